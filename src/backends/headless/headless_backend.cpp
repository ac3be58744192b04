/*
 * Turns text scripts into timed input, feeds it to a backend without a display, and paints draw
 * lists on the CPU. Each frame, poll plays the events due by the time that the following
 * advance_time will reach, so the two must run in that order. render only keeps a copy of the
 * list; the pixels are made when read_frame asks for them. Painting reduces sprites, interface
 * images and overlays to convex polygons in window pixels, all coloured by one fill routine, with
 * masks as polygons that limit it.
 */
#include "backends/headless/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/render/render_geometry.h"
#include "platform/render/viewport.h"

namespace engine {

// Events go into `out` as lines are read, so after an error it still holds those from the lines
// before the bad one, unsorted. Events already in `out` are kept and sorted in with the new ones.
// "0.5 down 2 -1" becomes a Down at 0.5 with world {2, -1}.
bool parse_input_script(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Cut before any parsing, so a comment may follow an event, and a line holding only a
        // comment counts as blank.
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream ls(line);
        double t;
        std::string kind;
        if (!(ls >> t)) {
            // The carriage return is in the set so that blank lines of a file with CRLF endings
            // are skipped too.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(n) + ": expected a time";
            return false;
        }
        // A NaN would break the ordering the sort below depends on, so the time must be finite as
        // well as not negative.
        if (!std::isfinite(t) || t < 0) {
            error = "line " + std::to_string(n) + ": the time must be 0 or more seconds";
            return false;
        }
        if (!(ls >> kind)) {
            error = "line " + std::to_string(n) + ": expected an event after the time";
            return false;
        }
        // Up and Escape keep this zero point, since play moves no pointer for them. The finger
        // stays 0, as no script line makes a touch event.
        ScriptedEvent e{ScriptedEvent::Down, t, {}, 0};
        if (kind == "down" || kind == "move") {
            float x, y;
            if (!(ls >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) {
                error = "line " + std::to_string(n) + ": \"" + kind + "\" needs X Y";
                return false;
            }
            e.kind = kind == "down" ? ScriptedEvent::Down : ScriptedEvent::Move;
            e.world = {x, y};
        } else if (kind == "up") {
            e.kind = ScriptedEvent::Up;
        } else if (kind == "key") {
            std::string key;
            ls >> key;
            // A bare "key" leaves the string empty and ends in the same error.
            if (key != "escape") {
                error = "line " + std::to_string(n) + ": only \"key escape\" is known";
                return false;
            }
            e.kind = ScriptedEvent::Escape;
        } else {
            error = "line " + std::to_string(n) + ": unknown event \"" + kind + "\"";
            return false;
        }
        // Only white space may remain: "1 up 3 4" is an error, so a misplaced position is not
        // silently dropped.
        if (std::string extra; ls >> extra) {
            error = "line " + std::to_string(n) + ": unexpected \"" + extra + "\" after the event";
            return false;
        }
        out.push_back(e);
    }
    // Stable, so lines with equal times keep their written order: a down and an up both at 1
    // remain a click.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

// Merges with what is still queued; at equal times the events queued earlier go first. An event
// whose time has already passed is due at the next play.
void ScriptPlayer::add(std::vector<ScriptedEvent> events) {
    for (auto& e : events) events_.push_back(e);
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

// Takes events from the front of the sorted queue and stops at the first that is not due or must
// wait. A waiting event also holds back those behind it, so the order never changes. The edges of
// the previous frame must be cleared before the call, or they would block new ones.
void ScriptPlayer::play(InputState& input, double frame_time) {
    escape_ = false;
    // The slack absorbs rounding in the summed frame times: an event at 1 still plays when the
    // frame time comes out as 0.9999999999.
    while (!events_.empty() && events_.front().time <= frame_time + 1e-9) {
        // A copy, because pop_front destroys the queued element while the switch still needs it.
        const ScriptedEvent e = events_.front();
        // Both flags set in one frame read as a press followed by its release. A Down after an Up
        // would look the same, so it waits.
        if ((e.kind == ScriptedEvent::Down && (input.pointer_down || input.pointer_up)) ||
            (e.kind == ScriptedEvent::Up && input.pointer_up))
            break;
        // Points into input.touches, which push_back may reallocate; the one push_back below runs
        // only while this is null. Ended touches don't match, so a finger id can be used again.
        Touch* finger = nullptr;
        for (auto& t : input.touches)
            if (t.finger_id == e.finger && t.phase != TouchPhase::Ended) finger = &t;
        const bool edge_now = std::any_of(input.touches.begin(), input.touches.end(), [&](const Touch& t) {
            return t.finger_id == e.finger && (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended);
        });
        // A touch has a single phase, so an end in the frame of its begin would overwrite Began
        // and hide the press. A begin and an end both at time 1 therefore take two frames, unlike
        // a pointer click.
        if ((e.kind == ScriptedEvent::TouchBegin || e.kind == ScriptedEvent::TouchEnd) && edge_now) break;
        events_.pop_front();
        // With no converter set, the script's coordinates are taken as window pixels.
        const Vec2 px = to_screen_ ? to_screen_(e.world) : Vec2{e.world.x, e.world.y};
        switch (e.kind) {
            case ScriptedEvent::Down:
                input.pointer_down = input.pointer_held = true;
                input.pointer = px;
                break;
            case ScriptedEvent::Move: input.pointer = px; break;
            case ScriptedEvent::Up:
                input.pointer_up = true;
                input.pointer_held = false;
                break;
            case ScriptedEvent::Escape:
                input.escape_down = input.escape_held = true;
                escape_ = true;
                break;
            case ScriptedEvent::TouchBegin:
                if (finger) break;
                input.multi_touch = true;
                input.touches.push_back({e.finger, px, TouchPhase::Began});
                // A finger leads only if no other does and the pointer is not already held, say by
                // a scripted Down. When the leader lifts, fingers still down do not inherit the
                // role; the next new touch may take it.
                if (!primary_finger_ && !input.pointer_held) {
                    primary_finger_ = e.finger;
                    input.pointer_down = input.pointer_held = true;
                    input.pointer = px;
                }
                break;
            case ScriptedEvent::TouchMove:
                if (!finger) break;
                finger->position = px;
                // Began survives a move in the same frame, so readers still see the press, at its
                // moved position.
                if (finger->phase != TouchPhase::Began) finger->phase = TouchPhase::Moved;
                if (primary_finger_ == e.finger) input.pointer = px;
                break;
            case ScriptedEvent::TouchEnd:
                if (!finger) break;
                // The touch stays in the list as Ended, so that this frame's readers can see the
                // lift.
                finger->phase = TouchPhase::Ended;
                if (primary_finger_ == e.finger) {
                    primary_finger_.reset();
                    input.pointer_up = true;
                    input.pointer_held = false;
                }
                break;
        }
    }
}

// Rates below 1 count as 1, which rules out a division by zero and keeps a normal step to at most
// one second.
HeadlessBackend::HeadlessBackend(float fps, int width, int height)
    : dt_(1.0f / std::max(1.0f, fps)), width_(width), height_(height) {}

// Looks ahead without moving the clock: at time 2 with a long frame of 0.5 pending, events up to
// 2.5 play now.
bool HeadlessBackend::poll(InputState& input) {
    input.begin_frame();
    input.window_w = static_cast<float>(width_);
    input.window_h = static_cast<float>(height_);
    input.escape_held = false;  // a scripted Escape is a press of one frame
    // Events due by the time this frame will show (the clock advances right after).
    script_.play(input, time_ + (long_frame_ > 0 ? long_frame_ : dt_));
    return true;
}

// The exchange uses up an injected long frame, so it lasts one step. time_ moves on even while
// paused, so scripted events still come due; only the first returned value drops to 0.
FrameTiming HeadlessBackend::advance_time() {
    const float dt = long_frame_ > 0 ? std::exchange(long_frame_, 0.0f) : dt_;
    time_ += dt;
    return {paused_ ? 0.0f : dt, dt};
}

void HeadlessBackend::render(const DrawList& frame) {
    last_ = frame;
    rendered_ = true;
    ++presented_;
}

void HeadlessBackend::preload_sprites(const std::vector<SpriteUse>& sprites) {
    if (recording_sprites_) preloaded_.insert(preloaded_.end(), sprites.begin(), sprites.end());
}

// While recording, a later picture of the same name replaces the earlier one.
void HeadlessBackend::set_image_sprite(const std::string& name, const Image& image) {
    if (recording_sprites_) images_[name] = image;
}

// Paints afresh on each call, and gives nothing until render has run once.
std::optional<Image> HeadlessBackend::read_frame() {
    if (!rendered_) return std::nullopt;
    return rasterize_flat(last_, width_, height_);
}

namespace {
// A convex polygon in window pixels.
using Polygon = std::vector<Vec2>;

// The cross product, whose sign tells on which side of the line a-b the point lies, with 0 on the
// line. For a (0,0), b (4,0), p (1,2) it is 4 * 2 - 0 * 1 = 8.
float edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Accepts either winding, so a mirrored quad works as well, and counts points on an edge as
// inside. An empty polygon would contain every point.
bool inside(const Polygon& q, Vec2 p) {
    bool all_left = true, all_right = true;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const float e = edge(q[i], q[(i + 1) % q.size()], p);
        all_left = all_left && e >= 0;
        all_right = all_right && e <= 0;
    }
    return all_left || all_right;
}

// The pixels whose centres lie inside the polygon take its colour; with `clips`, only those
// also inside at least one of them.
void fill(Image& img, const Polygon& poly, Color col, const std::vector<Polygon>* clips = nullptr) {
    if (poly.size() < 3) return;
    PixelRect box{poly[0].x, poly[0].y, poly[0].x, poly[0].y};
    for (const Vec2 p : poly) {
        box.x0 = std::min(box.x0, p.x), box.x1 = std::max(box.x1, p.x);
        box.y0 = std::min(box.y0, p.y), box.y1 = std::max(box.y1, p.y);
    }
    // Limits the scan to the image, so the pixel index stays in range and a polygon wholly outside
    // gives an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0))), x1 = std::min(img.width - 1, static_cast<int>(std::ceil(box.x1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0))), y1 = std::min(img.height - 1, static_cast<int>(std::ceil(box.y1)));
    const float a = std::clamp(col.a, 0.0f, 1.0f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            if (!inside(poly, p)) continue;
            // A null list means no clipping, but an empty one hides everything, since none_of
            // holds for an empty range. That is the case of a sprite inside all masks when the
            // frame has none.
            if (clips && std::none_of(clips->begin(), clips->end(), [&](const Polygon& c) { return inside(c, p); })) continue;
            std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            // Blends by alpha and cuts the fraction off: 100 under a full channel at alpha 0.5
            // gives 50 + 127.5, stored as 177.
            px[0] = static_cast<std::uint8_t>(px[0] * (1 - a) + 255 * std::clamp(col.r, 0.0f, 1.0f) * a);
            px[1] = static_cast<std::uint8_t>(px[1] * (1 - a) + 255 * std::clamp(col.g, 0.0f, 1.0f) * a);
            px[2] = static_cast<std::uint8_t>(px[2] * (1 - a) + 255 * std::clamp(col.b, 0.0f, 1.0f) * a);
            px[3] = 255;
        }
}

// The part of the unit quad placed by `m` that an image fill shows, as convex pieces: the
// pie of a radial fill past its half is not convex, so it goes as the triangles of its fan.
std::vector<Polygon> filled_pieces(const Affine2& m, FillMethod method, float amount) {
    Polygon shape = fill_polygon(method, amount);
    for (Vec2& p : shape) p = m.apply(p);
    if (method != FillMethod::Radial360 || shape.size() < 3) return {shape};
    std::vector<Polygon> fan;
    // Triangles share corner 0: five corners give 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t i = 1; i + 1 < shape.size(); ++i) fan.push_back({shape[0], shape[i], shape[i + 1]});
    return fan;
}

// A world quad in window pixels, each corner taken through the viewport the way the
// pointer's hit tests take points.
Polygon on_screen(const Viewport& vp, const Affine2& m) {
    Polygon q = fill_polygon(FillMethod::None, 1);
    for (Vec2& p : q) p = vp.world_to_screen(m.apply(p));
    return q;
}
}  // namespace

// Later layers cover earlier ones: background, sprites, interface images, overlays, each in list
// order. Nothing is sorted here.
Image rasterize_flat(const DrawList& frame, int width, int height) {
    Image img{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    const Viewport vp = Viewport::fit(frame.camera, static_cast<float>(width), static_cast<float>(height));
    const Color bg = frame.camera.background;
    for (int y = static_cast<int>(vp.y); y < static_cast<int>(vp.y + vp.h) && y < height; ++y)
        for (int x = static_cast<int>(vp.x); x < static_cast<int>(vp.x + vp.w) && x < width; ++x) {
            auto* px = &img.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            px[0] = static_cast<std::uint8_t>(255 * bg.r);
            px[1] = static_cast<std::uint8_t>(255 * bg.g);
            px[2] = static_cast<std::uint8_t>(255 * bg.b);
        }
    // The buffer starts as zeros, so this makes the bars around the viewport opaque black instead
    // of transparent.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    // Masks clip as their whole quad: there are no sprite pixels here to cut a shape.
    std::vector<Polygon> all_masks;
    // One polygon per mask in the same order, because mask_index is a position in this list.
    for (auto& m : frame.masks) all_masks.push_back(on_screen(vp, m.world));
    std::vector<Polygon> one_mask(1);
    for (auto& s : frame.sprites) {
        const std::vector<Polygon>* clips = nullptr;
        if (s.mask == MaskMode::InsideMask) {
            if (s.mask_index == DrawSprite::kAllMasks) {
                clips = &all_masks;
            } else if (s.mask_index >= 0 && static_cast<std::size_t>(s.mask_index) < all_masks.size()) {
                one_mask[0] = all_masks[static_cast<std::size_t>(s.mask_index)];
                clips = &one_mask;
            } else {
                // An index that names no mask, such as 2 when there are two, drops the sprite
                // instead of drawing it unclipped.
                continue;
            }
        }
        fill(img, on_screen(vp, s.world), s.color, clips);
    }
    const Affine2 canvas = canvas_to_screen_affine(vp);
    for (auto& u : frame.ui) {
        // An element with text leaves no pixels, so pixel checks cannot see it.
        if (!u.text.empty()) continue;
        for (const Polygon& piece : filled_pieces(canvas * placed_quad(u.center, u.size, u.rotation_deg), u.fill_method, u.fill_amount))
            fill(img, piece, u.color);
    }
    for (auto& o : frame.overlays) {
        // Overlays are fractions of the whole window and ignore the viewport, so they can cover
        // the bars. At width 1280, x 0.25 and w 0.5 span pixels 320 to 960.
        const float x0 = o.x * width, y0 = o.y * height, x1 = (o.x + o.w) * width, y1 = (o.y + o.h) * height;
        fill(img, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, o.color);
    }
    return img;
}

}  // namespace engine
