#include "platform/physics/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Separation below which two boxes count as touching (the same bound b2TestOverlap uses).
constexpr float kTouchDistance = 10.0f * b2_epsilon;
// Pushed poses closer than this to the current one are treated as unchanged, so that a
// gravity body's pose read back by the core and pushed again does not count as a move.
constexpr float kPoseTolerance = 1e-5f;
// Turning is swept in segments of at most this angle; the hull of a segment's end poses
// misses the outer arc of a turning box by under 0.4% of its radius.
constexpr float kMaxSegmentTurn = 10.0f * kDegToRad;
// Long moves are cut into segments of a few box sizes so the broad-phase box of each stays
// tight; each segment is still exact for sliding. Teleports far away are capped in segments.
constexpr float kSegmentLengthInBoxes = 2.0f;
constexpr int kMaxSegments = 64;

// Column-major 2x2 matrix, the linear part of an Affine2.
struct Mat2 {
    float a = 1, b = 0, c = 0, d = 1;
};

Mat2 rotation(float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    return {cs, sn, -sn, cs};
}

Mat2 operator*(const Mat2& m, const Mat2& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d, m.b * n.c + m.d * n.d};
}

Mat2 lerp(const Mat2& m, const Mat2& n, float t) {
    return {std::lerp(m.a, n.a, t), std::lerp(m.b, n.b, t), std::lerp(m.c, n.c, t), std::lerp(m.d, n.d, t)};
}

// The same angle in [-pi, pi], so a turn is swept the short way round.
float wrap_angle(float a) { return std::remainder(a, 2 * std::numbers::pi_v<float>); }

// A box as Box2D holds it: a body at the box centre turned by the angle of the box's x axis,
// carrying the rest of the map (size, skew, mirroring) as its local shape.
struct Pose {
    b2Vec2 centre{0, 0};
    float angle = 0;
    Mat2 local;  // rotation(angle) * local is the linear part of the world map
};

Pose pose_of(const Affine2& m) {
    Pose p;
    p.centre.Set(m.tx, m.ty);
    p.angle = (m.a == 0 && m.b == 0) ? 0.0f : std::atan2(m.b, m.a);
    p.local = rotation(-p.angle) * Mat2{m.a, m.b, m.c, m.d};
    return p;
}

Affine2 affine_of(const Pose& p) {
    const Mat2 l = rotation(p.angle) * p.local;
    return {l.a, l.b, l.c, l.d, p.centre.x, p.centre.y};
}

Pose interpolate(const Pose& from, const Pose& to, float t) {
    Pose p;
    p.centre = from.centre + t * (to.centre - from.centre);
    p.angle = from.angle + t * wrap_angle(to.angle - from.angle);
    p.local = lerp(from.local, to.local, t);
    return p;
}

using Corners = std::array<b2Vec2, 4>;
const Corners kUnitCorners = {
    b2Vec2{-0.5f, -0.5f}, b2Vec2{0.5f, -0.5f}, b2Vec2{0.5f, 0.5f}, b2Vec2{-0.5f, 0.5f}};

b2Vec2 apply(const Mat2& m, b2Vec2 v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

Corners local_corners(const Mat2& local) {
    Corners out;
    for (int i = 0; i < 4; ++i) out[i] = apply(local, kUnitCorners[i]);
    return out;
}

Corners world_corners(const Pose& p) {
    const Mat2 l = rotation(p.angle) * p.local;
    Corners out;
    for (int i = 0; i < 4; ++i) out[i] = p.centre + apply(l, kUnitCorners[i]);
    return out;
}

// The region a box covers while moving linearly between two poses is the convex hull of its
// corners at both ends. GJK works on the hull of any point set, so eight points are enough.
struct Hull {
    std::array<b2Vec2, 8> points;
    int count = 0;
    b2AABB bounds;

    void add(const Corners& c, b2Vec2 shift = {0, 0}) {
        for (const b2Vec2& v : c) points[count++] = v + shift;
    }
    void finish() {
        bounds.lowerBound = bounds.upperBound = points[0];
        for (int i = 1; i < count; ++i) {
            bounds.lowerBound = b2Min(bounds.lowerBound, points[i]);
            bounds.upperBound = b2Max(bounds.upperBound, points[i]);
        }
    }
};

bool touching(const b2Vec2* a, int na, const b2Vec2* b, int nb) {
    b2DistanceInput in;
    in.proxyA.m_vertices = a;
    in.proxyA.m_count = na;
    in.proxyA.m_radius = 0;
    in.proxyB.m_vertices = b;
    in.proxyB.m_count = nb;
    in.proxyB.m_radius = 0;
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < kTouchDistance;
}

b2AABB bounds_of(const Corners& c) {
    b2AABB box{c[0], c[0]};
    for (const b2Vec2& v : c) {
        box.lowerBound = b2Min(box.lowerBound, v);
        box.upperBound = b2Max(box.upperBound, v);
    }
    return box;
}

bool touching(const Hull& h, const Corners& c) { return touching(h.points.data(), h.count, c.data(), 4); }
bool touching(const Corners& a, const Corners& b) { return touching(a.data(), 4, b.data(), 4); }

bool near(const Affine2& m, const Affine2& n) {
    return std::abs(m.a - n.a) <= kPoseTolerance && std::abs(m.b - n.b) <= kPoseTolerance &&
           std::abs(m.c - n.c) <= kPoseTolerance && std::abs(m.d - n.d) <= kPoseTolerance &&
           std::abs(m.tx - n.tx) <= kPoseTolerance && std::abs(m.ty - n.ty) <= kPoseTolerance;
}

bool near(const Mat2& m, const Mat2& n) {
    return std::abs(m.a - n.a) <= kPoseTolerance && std::abs(m.b - n.b) <= kPoseTolerance &&
           std::abs(m.c - n.c) <= kPoseTolerance && std::abs(m.d - n.d) <= kPoseTolerance;
}

bool same(const BoxShape& s, const BoxShape& t) {
    const Affine2 &m = s.world, &n = t.world;
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty && s.z == t.z &&
           s.depth == t.depth && s.trigger == t.trigger && s.enabled == t.enabled;
}

float radius_of(const Mat2& local) {
    float r = 0;
    for (const b2Vec2& v : local_corners(local)) r = std::max(r, v.Length());
    return r;
}

// Box2D needs a proper polygon for the broad-phase and for falling bodies. Its hull routine
// rejects slivers, so very thin boxes get an axis-aligned box around their corners instead.
b2PolygonShape fixture_polygon(const Mat2& local) {
    const Corners c = local_corners(local);
    const float width = std::hypot(local.a, local.b);
    const float height = width > 0 ? std::abs(local.a * local.d - local.b * local.c) / width : 0;
    b2PolygonShape shape;
    if (std::min(width, height) > 4 * b2_linearSlop) {
        shape.Set(c.data(), 4);
    } else {
        float hx = b2_linearSlop, hy = b2_linearSlop;
        for (const b2Vec2& v : c) {
            hx = std::max(hx, std::abs(v.x));
            hy = std::max(hy, std::abs(v.y));
        }
        shape.SetAsBox(hx, hy);
    }
    return shape;
}

std::optional<float> hit_distance(const BoxShape& s, Vec2 point, float camera_z) {
    if (!s.enabled) return std::nullopt;
    const Affine2& m = s.world;
    const float det = m.a * m.d - m.b * m.c;
    if (std::abs(det) < 1e-12f) return std::nullopt;
    // Back into the unit square.
    const float px = point.x - m.tx, py = point.y - m.ty;
    const float u = (m.d * px - m.c * py) / det;
    const float v = (-m.b * px + m.a * py) / det;
    constexpr float edge = 0.5f + 1e-6f;
    if (std::abs(u) > edge || std::abs(v) > edge) return std::nullopt;
    const float distance = (s.z - s.depth / 2) - camera_z;
    if (distance < 0) return std::nullopt;
    return distance;
}

struct Collider {
    ColliderId id = 0;
    BoxShape shape;
    Pose now;        // pose pushed last (or simulated, for gravity bodies)
    Corners corners; // of now, in world space
    b2AABB bounds;   // of corners
    Pose prev;       // pose at the last step; the next sweep starts here
    b2Body* body = nullptr;  // owned by the b2World
    bool fresh = true;   // no step has seen it since it was added or enabled: no sweep yet
    bool dirty = false;  // queued in Impl::dirty
    bool moving = false; // a mover in the step under way
    bool gravity = false;
    std::uint32_t seen_in = 0, touched_in = 0;  // sweep serials, see sweep_against_still
    std::vector<ColliderId> partners;  // colliders it overlaps now, for trigger contacts

    bool overlaps(ColliderId other) const { return std::find(partners.begin(), partners.end(), other) != partners.end(); }
    void place(const Pose& p) {
        now = p;
        corners = world_corners(p);
        bounds = bounds_of(corners);
    }
};

bool pairs_report(const Collider& a, const Collider& b) { return a.shape.trigger || b.shape.trigger; }

// One moving collider's trip this step, cut into segments.
struct Sweep {
    ColliderId id = 0;
    Collider* collider = nullptr;
    int segments = 1;
    b2AABB bounds;
    Corners end;

    Pose at(float t) const { return interpolate(collider->prev, collider->now, t); }
};

}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, kGravity)};
    std::unordered_map<ColliderId, Collider> colliders;
    std::vector<ColliderId> dirty;
    std::vector<ColliderId> gravity;
    ColliderId next_id = 1;

    // Scratch kept between steps so sweeping does not allocate.
    std::vector<Sweep> sweeps;
    std::vector<Collider*> candidates;
    std::uint32_t sweep_serial = 0;

    Collider* find(ColliderId id) {
        auto it = colliders.find(id);
        return it == colliders.end() ? nullptr : &it->second;
    }
    const Collider* find(ColliderId id) const {
        auto it = colliders.find(id);
        return it == colliders.end() ? nullptr : &it->second;
    }

    void mark_dirty(ColliderId id, Collider& c) {
        if (!c.dirty) {
            c.dirty = true;
            dirty.push_back(id);
        }
    }

    static void unlink(Collider& a, Collider& b) {
        std::erase(a.partners, b.id);
        std::erase(b.partners, a.id);
    }

    void drop_all_pairs(ColliderId id, Collider& c) {
        for (ColliderId p : c.partners)
            if (Collider* other = find(p)) std::erase(other->partners, id);
        c.partners.clear();
    }

    static void make_fixture(Collider& c) {
        const b2PolygonShape polygon = fixture_polygon(c.now.local);
        b2FixtureDef def;
        def.shape = &polygon;
        def.density = 1;
        def.isSensor = c.shape.trigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);  // map nodes never move
        c.body->CreateFixture(&def);
    }

    // Records what a sweep found for one pair and reports it if it began.
    static void settle(Collider& a, Collider& b, bool touched_on_way, bool at_end, std::vector<ContactPair>& out) {
        const bool was = a.overlaps(b.id);
        if (touched_on_way && !was) out.push_back({std::min(a.id, b.id), std::max(a.id, b.id)});
        if (at_end && !was) {
            a.partners.push_back(b.id);
            b.partners.push_back(a.id);
        } else if (!at_end && was) {
            unlink(a, b);
        }
    }

    void prepare_sweep(Sweep& s) {
        const Collider& c = *s.collider;
        const float turn = std::abs(wrap_angle(c.now.angle - c.prev.angle));
        const float length = (c.now.centre - c.prev.centre).Length();
        const float box = std::max(radius_of(c.now.local), b2_linearSlop);
        const int by_turn = static_cast<int>(std::ceil(turn / kMaxSegmentTurn));
        const int by_length = static_cast<int>(std::ceil(length / (kSegmentLengthInBoxes * 2 * box)));
        s.segments = std::max({1, by_turn, std::min(by_length, kMaxSegments)});
        s.end = c.corners;
        Hull all;
        all.add(world_corners(c.prev));
        all.add(s.end);
        all.finish();
        s.bounds = all.bounds;
        // Turning bulges past the hull of the two end poses; widen by the box radius.
        if (turn > 0) {
            s.bounds.lowerBound -= b2Vec2(box, box);
            s.bounds.upperBound += b2Vec2(box, box);
        }
    }

    // A mover against colliders that did not move this step, found through the broad-phase.
    // Each candidate is stamped with the sweep's serial when first seen and when touched, so
    // nothing is tested twice and no set needs clearing.
    void sweep_against_still(const Sweep& s, std::vector<ContactPair>& out) {
        Collider& m = *s.collider;
        const std::uint32_t serial = ++sweep_serial;
        candidates.clear();
        Corners from = world_corners(m.prev);
        for (int k = 1; k <= s.segments; ++k) {
            const Corners to = k == s.segments ? s.end : world_corners(s.at(float(k) / s.segments));
            Hull hull;
            hull.add(from);
            hull.add(to);
            hull.finish();
            query(hull.bounds, [&](Collider& o) {
                if (&o == &m || o.moving || !pairs_report(m, o)) return;
                if (o.seen_in != serial) {
                    o.seen_in = serial;
                    candidates.push_back(&o);
                }
                if (o.touched_in != serial && b2TestOverlap(hull.bounds, o.bounds) && touching(hull, o.corners))
                    o.touched_in = serial;
            });
            from = to;
        }
        const b2AABB end_bounds = bounds_of(s.end);
        for (Collider* o : candidates) {
            const bool on_way = o->touched_in == serial;
            const bool at_end = on_way && b2TestOverlap(end_bounds, o->bounds) && touching(s.end, o->corners);
            settle(m, *o, on_way, at_end, out);
        }
        // Anything it overlapped before lies inside the first segment's hull and was a candidate;
        // this only guards the pair list against a partner the broad-phase did not return.
        for (std::size_t i = 0; i < m.partners.size();) {
            Collider* o = find(m.partners[i]);
            if (o && !o->moving && o->seen_in != serial) {
                unlink(m, *o);
            } else {
                ++i;
            }
        }
    }

    // Two movers: follow B, so A's hull per segment is shifted back by B's move in it.
    void sweep_pair(const Sweep& sa, const Sweep& sb, std::vector<ContactPair>& out) {
        Collider& a = *sa.collider;
        Collider& b = *sb.collider;
        if (!pairs_report(a, b)) return;
        bool on_way = false;
        if (b2TestOverlap(sa.bounds, sb.bounds)) {
            const int segments = std::max(sa.segments, sb.segments);
            Pose a_from = a.prev, b_from = b.prev;
            for (int k = 1; k <= segments && !on_way; ++k) {
                const float t = float(k) / segments;
                const Pose a_to = sa.at(t), b_to = sb.at(t);
                Hull hull;
                hull.add(world_corners(a_from));
                hull.add(world_corners(a_to), b_from.centre - b_to.centre);
                on_way = touching(hull, world_corners(b_from));
                a_from = a_to;
                b_from = b_to;
            }
        }
        const bool at_end = on_way && touching(sa.end, sb.end);
        settle(a, b, on_way, at_end, out);
    }

    template <typename F>
    void query(const b2AABB& box, F&& visit) const {
        struct Callback : b2QueryCallback {
            F& visit;
            explicit Callback(F& f) : visit(f) {}
            bool ReportFixture(b2Fixture* fixture) override {
                visit(*reinterpret_cast<Collider*>(fixture->GetUserData().pointer));
                return true;
            }
        } callback{visit};
        world.QueryAABB(&callback, box);
    }

    void simulate(float dt) {
        // Box2D keeps a list of every box added or moved until its next step takes them in,
        // and scans that list whenever a box is removed. Without falling bodies a step of zero
        // length does only that, so the list cannot grow for as long as the game runs.
        if (gravity.empty() || dt <= 0) {
            world.Step(0, kVelocityIterations, kPositionIterations);
            return;
        }
        world.Step(dt, kVelocityIterations, kPositionIterations);
        for (ColliderId id : gravity) {
            Collider& c = colliders.at(id);
            if (!c.shape.enabled) continue;
            Pose p = c.now;
            p.centre = c.body->GetPosition();
            p.angle = c.body->GetAngle();
            const Affine2 world_map = affine_of(p);
            if (!near(world_map, c.shape.world)) {
                c.place(p);
                c.shape.world = world_map;
                mark_dirty(id, c);
            }
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // No forces are ever applied (gravity acts inside the solver), so clearing them after
    // every step would only walk every body for nothing.
    impl_->world.SetAutoClearForces(false);
}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

ColliderId PhysicsWorld::add_box(const BoxShape& shape) {
    Impl& w = *impl_;
    const ColliderId id = w.next_id++;
    Collider& c = w.colliders[id];
    c.id = id;
    c.shape = shape;
    c.place(pose_of(shape.world));
    c.prev = c.now;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = c.now.centre;
    def.angle = c.now.angle;
    def.enabled = shape.enabled;
    c.body = w.world.CreateBody(&def);
    w.make_fixture(c);
    if (shape.enabled) w.mark_dirty(id, c);
    return id;
}

void PhysicsWorld::remove(ColliderId id) {
    Impl& w = *impl_;
    Collider* c = w.find(id);
    if (!c) return;
    w.drop_all_pairs(id, *c);
    w.world.DestroyBody(c->body);
    std::erase(w.gravity, id);
    std::erase(w.dirty, id);
    w.colliders.erase(id);
}

bool PhysicsWorld::set_shape(ColliderId id, const BoxShape& shape) {
    Impl& w = *impl_;
    Collider* found = w.find(id);
    if (!found) return false;
    Collider& c = *found;
    if (same(shape, c.shape)) return true;

    if (!near(shape.world, c.shape.world)) {
        const Pose p = pose_of(shape.world);
        if (!near(p.local, c.now.local)) {
            c.now.local = p.local;
            c.body->DestroyFixture(c.body->GetFixtureList());
            w.make_fixture(c);
        }
        c.place(p);
        c.shape.world = shape.world;
        c.body->SetTransform(p.centre, p.angle);
        if (c.gravity) c.body->SetAwake(true);
        // Box2D does not wake bodies resting on something that is moved by hand.
        for (b2ContactEdge* e = c.body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        w.mark_dirty(id, c);
    }

    if (shape.trigger != c.shape.trigger) {
        c.shape.trigger = shape.trigger;
        c.body->GetFixtureList()->SetSensor(shape.trigger);
        if (!shape.trigger) {
            for (std::size_t i = 0; i < c.partners.size();) {
                Collider& o = *w.find(c.partners[i]);
                if (!o.shape.trigger) {
                    w.unlink(c, o);
                } else {
                    ++i;
                }
            }
        }
        w.mark_dirty(id, c);
    }

    if (shape.enabled != c.shape.enabled) {
        c.shape.enabled = shape.enabled;
        c.body->SetEnabled(shape.enabled);
        if (shape.enabled) {
            c.fresh = true;
            w.mark_dirty(id, c);
        } else {
            w.drop_all_pairs(id, c);
        }
    }

    c.shape.z = shape.z;
    c.shape.depth = shape.depth;
    return true;
}

std::vector<ContactPair> PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    w.simulate(dt);

    std::vector<ContactPair> out;
    w.sweeps.clear();
    for (ColliderId id : w.dirty) {
        Collider* c = w.find(id);
        if (!c) continue;
        c->dirty = false;
        if (!c->shape.enabled) continue;
        if (c->fresh) {
            c->prev = c->now;
            c->fresh = false;
        }
        c->moving = true;
        Sweep& s = w.sweeps.emplace_back();
        s.id = id;
        s.collider = c;
    }
    w.dirty.clear();

    for (Sweep& s : w.sweeps) w.prepare_sweep(s);
    for (const Sweep& s : w.sweeps) w.sweep_against_still(s, out);
    for (std::size_t i = 0; i < w.sweeps.size(); ++i)
        for (std::size_t j = i + 1; j < w.sweeps.size(); ++j) w.sweep_pair(w.sweeps[i], w.sweeps[j], out);

    for (const Sweep& s : w.sweeps) {
        s.collider->prev = s.collider->now;
        s.collider->moving = false;
    }
    return out;
}

bool PhysicsWorld::add_gravity_body(ColliderId id) {
    Impl& w = *impl_;
    Collider* c = w.find(id);
    if (!c) return false;
    if (c->gravity) return true;
    c->gravity = true;
    c->body->SetType(b2_dynamicBody);
    c->body->SetAwake(true);
    w.gravity.push_back(id);
    return true;
}

std::optional<BodyPose> PhysicsWorld::body_pose(ColliderId id) const {
    const Collider* c = impl_->find(id);
    if (!c) return std::nullopt;
    return BodyPose{{c->now.centre.x, c->now.centre.y}, c->now.angle / kDegToRad};
}

std::vector<RayHit> PhysicsWorld::raycast(Vec2 point, float camera_z, float max_distance) const {
    const Impl& w = *impl_;
    std::vector<RayHit> hits;
    b2AABB box;
    box.lowerBound.Set(point.x - b2_epsilon, point.y - b2_epsilon);
    box.upperBound.Set(point.x + b2_epsilon, point.y + b2_epsilon);
    w.query(box, [&](const Collider& c) {
        const std::optional<float> d = hit_distance(c.shape, point, camera_z);
        if (d && *d <= max_distance) hits.push_back({c.id, *d});
    });
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.id < y.id;
    });
    return hits;
}

std::optional<float> PhysicsWorld::raycast_one(ColliderId id, Vec2 point, float camera_z) const {
    const Collider* c = impl_->find(id);
    if (!c) return std::nullopt;
    return hit_distance(c->shape, point, camera_z);
}

std::size_t PhysicsWorld::size() const { return impl_->colliders.size(); }

}  // namespace engine
