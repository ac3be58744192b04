#include "backends/headless/headless_backend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/render/viewport.h"

namespace engine {

bool parse_input_script(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream ls(line);
        double t;
        std::string kind;
        if (!(ls >> t)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(n) + ": expected a time";
            return false;
        }
        if (!std::isfinite(t) || t < 0) {
            error = "line " + std::to_string(n) + ": the time must be 0 or more seconds";
            return false;
        }
        if (!(ls >> kind)) {
            error = "line " + std::to_string(n) + ": expected an event after the time";
            return false;
        }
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
            if (key != "escape") {
                error = "line " + std::to_string(n) + ": only \"key escape\" is known";
                return false;
            }
            e.kind = ScriptedEvent::Escape;
        } else {
            error = "line " + std::to_string(n) + ": unknown event \"" + kind + "\"";
            return false;
        }
        if (std::string extra; ls >> extra) {
            error = "line " + std::to_string(n) + ": unexpected \"" + extra + "\" after the event";
            return false;
        }
        out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

HeadlessBackend::HeadlessBackend(float fps, int width, int height)
    : dt_(1.0f / std::max(1.0f, fps)), width_(width), height_(height) {}

void HeadlessBackend::add_events(std::vector<ScriptedEvent> events) {
    for (auto& e : events) events_.push_back(e);
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

bool HeadlessBackend::poll(InputState& input) {
    input.begin_frame();
    input.window_w = static_cast<float>(width_);
    input.window_h = static_cast<float>(height_);
    input.escape_held = false;
    // Events due by the time this frame will show (the clock advances right after).
    const double frame_time = time_ + (long_frame_ > 0 ? long_frame_ : dt_);
    while (!events_.empty() && events_.front().time <= frame_time + 1e-9) {
        const ScriptedEvent e = events_.front();
        // A press and its release may fall in one frame (a quick click, as on the desktop);
        // any other second edge waits for the next frame.
        if ((e.kind == ScriptedEvent::Down && (input.pointer_down || input.pointer_up)) ||
            (e.kind == ScriptedEvent::Up && input.pointer_up))
            break;
        // A finger's second edge in one frame also waits for the next.
        Touch* finger = nullptr;
        for (auto& t : input.touches)
            if (t.finger_id == e.finger && t.phase != TouchPhase::Ended) finger = &t;
        const bool edge_now = std::any_of(input.touches.begin(), input.touches.end(), [&](const Touch& t) {
            return t.finger_id == e.finger && (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended);
        });
        if ((e.kind == ScriptedEvent::TouchBegin || e.kind == ScriptedEvent::TouchEnd) && edge_now) break;
        events_.pop_front();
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
            case ScriptedEvent::Escape: input.escape_down = input.escape_held = true; break;
            // Touches as a touch screen gives them: the first finger down also drives the
            // primary pointer until it lifts.
            case ScriptedEvent::TouchBegin:
                if (finger) break;
                input.multi_touch = true;
                input.touches.push_back({e.finger, px, TouchPhase::Began});
                if (!primary_finger_ && !input.pointer_held) {
                    primary_finger_ = e.finger;
                    input.pointer_down = input.pointer_held = true;
                    input.pointer = px;
                }
                break;
            case ScriptedEvent::TouchMove:
                if (!finger) break;
                finger->position = px;
                if (finger->phase != TouchPhase::Began) finger->phase = TouchPhase::Moved;
                if (primary_finger_ == e.finger) input.pointer = px;
                break;
            case ScriptedEvent::TouchEnd:
                if (!finger) break;
                finger->phase = TouchPhase::Ended;
                if (primary_finger_ == e.finger) {
                    primary_finger_.reset();
                    input.pointer_up = true;
                    input.pointer_held = false;
                }
                break;
        }
    }
    return true;
}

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

void HeadlessBackend::set_image_sprite(const std::string& name, const Image& image) {
    if (recording_sprites_) images_[name] = image;
}

std::optional<Image> HeadlessBackend::read_frame() {
    if (!rendered_) return std::nullopt;
    return rasterize_flat(last_, width_, height_);
}

namespace {
using Quad = std::array<Vec2, 4>;

float edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool inside(const Quad& q, Vec2 p) {
    const float e0 = edge(q[0], q[1], p), e1 = edge(q[1], q[2], p), e2 = edge(q[2], q[3], p), e3 = edge(q[3], q[0], p);
    return (e0 >= 0 && e1 >= 0 && e2 >= 0 && e3 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0 && e3 <= 0);
}

// Fills the quad; with `clips`, only the pixels inside at least one of them.
void fill_quad(Image& img, Vec2 c0, Vec2 c1, Vec2 c2, Vec2 c3, Color col, const std::vector<Quad>* clips = nullptr) {
    const Quad quad{c0, c1, c2, c3};
    const Vec2 pts[4] = {c0, c1, c2, c3};
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (auto& p : pts) {
        minx = std::min(minx, p.x); maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y); maxy = std::max(maxy, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minx))), x1 = std::min(img.width - 1, static_cast<int>(std::ceil(maxx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(miny))), y1 = std::min(img.height - 1, static_cast<int>(std::ceil(maxy)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            if (!inside(quad, p)) continue;
            if (clips && std::none_of(clips->begin(), clips->end(), [&](const Quad& c) { return inside(c, p); })) continue;
            std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            const float a = std::clamp(col.a, 0.0f, 1.0f);
            px[0] = static_cast<std::uint8_t>(px[0] * (1 - a) + 255 * std::clamp(col.r, 0.0f, 1.0f) * a);
            px[1] = static_cast<std::uint8_t>(px[1] * (1 - a) + 255 * std::clamp(col.g, 0.0f, 1.0f) * a);
            px[2] = static_cast<std::uint8_t>(px[2] * (1 - a) + 255 * std::clamp(col.b, 0.0f, 1.0f) * a);
            px[3] = 255;
        }
}
}  // namespace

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
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    auto screen_quad = [&](const Affine2& m) {
        auto corner = [&](float u, float v) { return vp.world_to_screen(m.apply({u, v})); };
        return Quad{corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f)};
    };
    // Masks clip as their whole quad: there are no sprite pixels here to cut a shape.
    std::vector<Quad> all_masks;
    for (auto& m : frame.masks) all_masks.push_back(screen_quad(m.world));
    std::vector<Quad> one_mask(1);
    for (auto& s : frame.sprites) {
        const std::vector<Quad>* clips = nullptr;
        if (s.mask == MaskMode::InsideMask) {
            if (s.mask_index == DrawSprite::kAllMasks) {
                clips = &all_masks;
            } else if (s.mask_index >= 0 && static_cast<std::size_t>(s.mask_index) < all_masks.size()) {
                one_mask[0] = all_masks[static_cast<std::size_t>(s.mask_index)];
                clips = &one_mask;
            } else {
                continue;
            }
        }
        const Quad q = screen_quad(s.world);
        fill_quad(img, q[0], q[1], q[2], q[3], s.color, clips);
    }
    for (auto& u : frame.ui) {
        if (!u.text.empty()) continue;
        float w = u.size.x, h = u.size.y;
        float cx = u.center.x;
        if (u.fill_method == FillMethod::Horizontal) { cx -= w * (1 - u.fill_amount) / 2; w *= u.fill_amount; }
        if (u.fill_method == FillMethod::Vertical) h *= u.fill_amount;
        auto corner = [&](float dx, float dy) { return vp.canvas_to_screen({cx + dx * w, u.center.y + dy * h}); };
        fill_quad(img, corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f), u.color);
    }
    for (auto& o : frame.overlays) {
        auto p = [&](float fx, float fy) { return Vec2{fx * width, fy * height}; };
        fill_quad(img, p(o.x, o.y), p(o.x + o.w, o.y), p(o.x + o.w, o.y + o.h), p(o.x, o.y + o.h), o.color);
    }
    return img;
}

}  // namespace engine
