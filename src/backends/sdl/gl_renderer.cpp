#include "backends/sdl/gl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "backends/sdl/raster_cache.h"
#include "platform/render/render_geometry.h"
#include "platform/render/viewport.h"

namespace engine::sdl {
namespace {

// Positions arrive in window pixels (y down) and are mapped to clip space here.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, a_pos.z, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// Sprites: no discard, so that the software GL can test the depth before shading.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Masks: pixels below half alpha are left out of the stencil.
constexpr const char* kMaskFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    if (c.a < 0.5) discard;
    o_color = c;
}
)";

GlName compile(GLenum type, const char* source) {
    GlName shader(glCreateShader(type), [](GLuint n) { glDeleteShader(n); });
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint ok = 0;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader.get(), sizeof log, nullptr, log);
        throw std::runtime_error(std::string("sprite shader does not compile: ") + log);
    }
    return shader;
}

GlName new_program() { return GlName(glCreateProgram(), [](GLuint n) { glDeleteProgram(n); }); }

// `retrievable`: the program's binary will be asked for, to keep it.
GlName link_program(const char* fragment_shader, bool retrievable) {
    const GlName vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GlName fs = compile(GL_FRAGMENT_SHADER, fragment_shader);
    GlName program = new_program();
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    if (retrievable) glProgramParameteri(program.get(), GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program.get());
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
        throw std::runtime_error(std::string("sprite shader does not link: ") + log);
    }
    return program;
}

// A kept program file: "NSP1", the driver's binary format and the binary's size (32-bit
// little-endian each), then the binary. The driver checks the binary itself as well.
constexpr std::array<char, 4> kProgramMagic{'N', 'S', 'P', '1'};
constexpr std::size_t kProgramHeader = 12;
constexpr std::size_t kMaxProgramBytes = 4u << 20;
constexpr std::string_view kProgramPrefix = "sprite-";
constexpr std::string_view kMaskProgramPrefix = "mask-";

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string gl_string(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s != nullptr ? reinterpret_cast<const char*>(s) : "";
}

// Named by the shaders' text and the driver, so an edited shader or another driver misses.
std::filesystem::path program_file(const std::filesystem::path& folder, std::string_view prefix,
                                   const char* fragment_shader) {
    std::uint64_t h = fnv1a(kVertexShader);
    h = fnv1a(fragment_shader, h);
    for (GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) h = fnv1a(gl_string(e), h);
    char name[48];
    std::snprintf(name, sizeof name, "%.*s%016llx.bin", static_cast<int>(prefix.size()), prefix.data(),
                  static_cast<unsigned long long>(h));
    return folder / name;
}

std::uint32_t get_u32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

void put_u32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (8 * i));
}

// The program kept in `file`; an empty name if there is none, it is malformed, or the
// driver does not take it.
GlName load_program(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[kProgramHeader];
    if (!in || !in.read(header, kProgramHeader) || std::memcmp(header, kProgramMagic.data(), 4) != 0) return {};
    const GLenum format = get_u32(header + 4);
    const std::uint32_t size = get_u32(header + 8);
    if (size == 0 || size > kMaxProgramBytes) return {};
    std::vector<char> binary(size);
    if (!in.read(binary.data(), size) || in.peek() != std::char_traits<char>::eof()) return {};
    GlName program = new_program();
    glProgramBinary(program.get(), format, binary.data(), static_cast<GLsizei>(size));
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    // A format this driver does not know is a GL error, not only a failed link.
    while (glGetError() != GL_NO_ERROR) {}
    if (!ok) return {};
    return program;
}

// Keeps the program's binary in `file` (written under a temporary name, then renamed), and
// removes the programs of other drivers or shaders kept beside it under the same prefix.
// Failing is harmless: the next start compiles again.
void store_program(GLuint program, const std::filesystem::path& file, std::string_view prefix) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxProgramBytes) return;
    std::vector<char> bytes(kProgramHeader + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + kProgramHeader);
    while (glGetError() != GL_NO_ERROR) {}
    if (written <= 0) return;
    bytes.resize(kProgramHeader + static_cast<std::size_t>(written));
    std::memcpy(bytes.data(), kProgramMagic.data(), 4);
    put_u32(bytes.data() + 4, format);
    put_u32(bytes.data() + 8, static_cast<std::uint32_t>(written));

    std::error_code ec;
    const auto folder = file.parent_path();
    std::filesystem::create_directories(folder, ec);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.path() != file) std::filesystem::remove(entry.path(), ec);
    }
    const auto temporary = std::filesystem::path(file).concat(".tmp" + std::to_string(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::filesystem::path default_program_cache_folder() {
    const auto sprites = default_raster_cache_folder();
    return sprites.empty() ? sprites : sprites.parent_path() / "shaders";
}

GlRenderer::Program GlRenderer::make_program(bool mask) const {
    const char* fragment = mask ? kMaskFragmentShader : kFragmentShader;
    const std::string_view prefix = mask ? kMaskProgramPrefix : kProgramPrefix;
    const auto file = program_cache_.empty() ? program_cache_ : program_file(program_cache_, prefix, fragment);
    Program p;
    if (!file.empty()) p.name = load_program(file);
    p.from_cache = static_cast<bool>(p.name);
    if (!p.name) {
        p.name = link_program(fragment, !file.empty());
        if (!file.empty()) store_program(p.name.get(), file, prefix);
    }
    p.u_screen = glGetUniformLocation(p.name.get(), "u_screen");
    p.u_texture = glGetUniformLocation(p.name.get(), "u_texture");
    return p;
}

GlRenderer::GlRenderer(const std::filesystem::path& program_cache) : program_cache_(program_cache) {
    sprite_program_ = make_program(false);
    program_from_cache_ = sprite_program_.from_cache;

    vertex_array_ = make_vertex_array_name();
    vertex_buffer_ = make_buffer_name();
    glBindVertexArray(vertex_array_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.get());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload_rgba(white, 1, 1, 1);
    if (!white_) throw std::runtime_error("cannot create the 1x1 white texture");

    // Without a depth buffer hidden layers cannot be rejected: everything is drawn blended.
    glGetIntegerv(GL_DEPTH_BITS, &depth_bits_);
    while (glGetError() != GL_NO_ERROR) {}
    reject_hidden_ = depth_bits_ > 0;
}

GlRenderer::~GlRenderer() = default;

GlRenderer::Batch& GlRenderer::batch_for(Pass pass, const TexturePtr& tex, std::uint8_t stencil, float z) {
    const bool depth_tested =
        reject_hidden_ && (pass == Pass::Opaque || ((pass == Pass::Sprite || pass == Pass::SpriteInMask) && z > nearest_opaque_));
    // A sprite in front of every opaque one may still join a batch that tests the depth: the
    // test never rejects it.
    if (batches_.empty() || batches_.back().pass != pass || batches_.back().texture->gl() != tex->gl() ||
        batches_.back().stencil != stencil || (depth_tested && !batches_.back().depth_tested)) {
        batches_.push_back({tex, pass, static_cast<int>(vertices_.size()), 0, stencil, depth_tested});
    }
    return batches_.back();
}

void GlRenderer::push_polygon(Pass pass, const TexturePtr& tex, const Affine2& m, const std::vector<Vec2>& poly,
                              Color c, std::uint8_t stencil, float z) {
    if (poly.size() < 3) return;
    const std::uint8_t r = to_byte(c.r), g = to_byte(c.g), b = to_byte(c.b), a = to_byte(c.a);
    Batch& batch = batch_for(pass, tex, stencil, z);
    const Texture& t = *tex;
    const float du = t.u1 - t.u0, dv = t.v1 - t.v0;
    auto vertex = [&](Vec2 p) {
        const Vec2 s = m.apply(p);
        // Unit quad to texture: x -0.5 is u0; y +0.5 is the top row, v0.
        vertices_.push_back({s.x, s.y, z, t.u0 + (p.x + 0.5f) * du, t.v0 + (0.5f - p.y) * dv, r, g, b, a});
    };
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        vertex(poly[0]);
        vertex(poly[i]);
        vertex(poly[i + 1]);
    }
    batch.count += static_cast<int>(3 * (poly.size() - 2));
}

void GlRenderer::push_quad(Pass pass, const TexturePtr& tex, const Affine2& m, Color c, std::uint8_t stencil,
                           float z) {
    static const std::vector<Vec2> kQuad{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    push_polygon(pass, tex, m, kQuad, c, stencil, z);
}

void GlRenderer::gather(const DrawList& frame, SpriteStore& sprites, TextCache& texts) {
    vertices_.clear();
    batches_.clear();
    stats_ = {};

    const Viewport vp = Viewport::fit(frame.camera, static_cast<float>(width_), static_cast<float>(height_));
    const int vx = static_cast<int>(std::lround(vp.x)), vw = static_cast<int>(std::lround(vp.w));
    const int vy = static_cast<int>(std::lround(vp.y)), vh = static_cast<int>(std::lround(vp.h));
    view_[0] = vx;
    view_[1] = height_ - vy - vh;
    view_[2] = vw;
    view_[3] = vh;
    background_ = frame.camera.background;

    // SVG px are drawn at 100 per world unit; match the screen's pixels per world unit.
    if (frame.camera.ortho_size > 0) sprites.set_raster_scale(vp.h / (2 * vp.half_height) / 100.0f);

    gather_sprites(frame, world_to_screen_affine(vp), sprites);
    for (const DrawUi& ui : frame.ui) gather_ui(ui, vp, sprites, texts);
    for (const DrawOverlay& o : frame.overlays) gather_overlay(o, texts);
}

namespace {
// Blended at no alpha (a hidden panel, a faded cover), a sprite leaves every pixel as it was.
bool invisible(const Color& c) { return to_byte(c.a) == 0; }

// Window pixels a unit quad placed by `m` covers, along its own two sides.
Vec2 drawn_size(const Affine2& m) { return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)}; }
}  // namespace

void GlRenderer::push_part(Pass pass, const Quad& q, std::uint8_t stencil) {
    const UnitRect& d = q.part;
    if (d.empty()) return;
    if (q.hole.empty()) {
        push_polygon(pass, q.texture, q.m, {{d.x0, d.y0}, {d.x1, d.y0}, {d.x1, d.y1}, {d.x0, d.y1}}, q.color, stencil, q.z);
        return;
    }
    // A three by three grid whose middle cell is the hole: neighbouring cells share whole
    // edges (the same vertices), so every pixel is drawn once, as by one quad.
    const float xs[4] = {d.x0, q.hole.x0, q.hole.x1, d.x1}, ys[4] = {d.y0, q.hole.y0, q.hole.y1, d.y1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if ((i == 1 && j == 1) || xs[i] >= xs[i + 1] || ys[j] >= ys[j + 1]) continue;
            push_polygon(pass, q.texture, q.m, {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}},
                         q.color, stencil, q.z);
        }
}

namespace {
// The unit quad onto a rectangle of it.
Affine2 rect_affine(const UnitRect& r) {
    return {r.x1 - r.x0, 0, 0, r.y1 - r.y0, (r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}
}  // namespace

// Later sprites are nearer: depth runs from 1 (behind everything) down towards -1.
float GlRenderer::depth_of(std::size_t i) const {
    const std::size_t n = textures_.size();
    return 1.0f - 2.0f * static_cast<float>(i + 1) / static_cast<float>(n + 1);
}

bool GlRenderer::untinted(const DrawSprite& s) const {
    return reject_hidden_ && s.mask == MaskMode::None && s.color.a >= 1.0f;
}

bool GlRenderer::drawn_opaque(const DrawSprite& s, const TexturePtr& tex) const {
    return untinted(s) && tex && tex->opaque;
}

UnitRect GlRenderer::core_of(const DrawSprite& s, const TexturePtr& tex) const {
    return untinted(s) && !tex->opaque ? tex->core : UnitRect{0, 0, 0, 0};
}

void GlRenderer::count_blended(const Quad& q, const PixelRect& view) {
    const float view_area = std::max(1.0f, (view.x1 - view.x0) * (view.y1 - view.y0));
    const float area = std::abs(q.m.a * q.m.d - q.m.b * q.m.c) * (q.part.area() - q.hole.area());
    const PixelRect b = quad_bounds(q.m * rect_affine(q.part));
    const float bw = b.x1 - b.x0, bh = b.y1 - b.y0;
    const float in_view = std::max(0.0f, std::min(b.x1, view.x1) - std::max(b.x0, view.x0)) *
                          std::max(0.0f, std::min(b.y1, view.y1) - std::max(b.y0, view.y0));
    if (bw > 0 && bh > 0) stats_.blended_views += area * (in_view / (bw * bh)) / view_area;
}

void GlRenderer::gather_sprites(const DrawList& frame, const Affine2& world, SpriteStore& sprites) {
    // The view in window pixels, y down.
    const PixelRect view{static_cast<float>(view_[0]), static_cast<float>(height_ - view_[1] - view_[3]),
                         static_cast<float>(view_[0] + view_[2]), static_cast<float>(height_ - view_[1])};
    const std::size_t first = ask_textures(frame, world, view, sprites);
    nearest_opaque_ = 2;
    if (reject_hidden_) push_opaque(frame, world, first);
    push_blended(frame, world, view, first, sprites);
}

std::size_t GlRenderer::ask_textures(const DrawList& frame, const Affine2& world, const PixelRect& view,
                                     SpriteStore& sprites) {
    // Textures are asked for front to back, so that behind an opaque sprite (or core)
    // covering the whole view nothing is asked for (nor waited for while it loads); off-view
    // ones neither. Returns the first sprite drawn.
    const std::size_t n = frame.sprites.size();
    textures_.assign(n, nullptr);
    const std::string* last_name = nullptr;  // consecutive sprites usually share a name
    const TexturePtr* last_tex = nullptr;
    for (std::size_t i = n; i-- > 0;) {
        const DrawSprite& s = frame.sprites[i];
        const Affine2 m = world * s.world;
        if (reject_hidden_ && !quad_touches(m, view)) continue;
        if (last_name == nullptr || *last_name != s.sprite) {
            last_name = &s.sprite;
            last_tex = &sprites.get(s.sprite, drawn_size(m));
        }
        if (!*last_tex) continue;
        textures_[i] = *last_tex;
        const UnitRect c = core_of(s, *last_tex);
        if ((drawn_opaque(s, *last_tex) && quad_covers(m, view)) || (!c.empty() && quad_covers(m * rect_affine(c), view)))
            return i;
    }
    return 0;
}

void GlRenderer::push_opaque(const DrawList& frame, const Affine2& world, std::size_t first) {
    // Opaque sprites and cores, front to back: each pixel is written once, by the nearest.
    run_.clear();
    for (std::size_t i = frame.sprites.size(); i-- > first;) {
        const DrawSprite& s = frame.sprites[i];
        if (!textures_[i]) continue;
        UnitRect drawn;
        if (drawn_opaque(s, textures_[i])) {
            ++stats_.opaque;
        } else {
            drawn = core_of(s, textures_[i]);
            if (drawn.empty()) continue;
            ++stats_.cores;
        }
        run_.push_back({textures_[i], world * s.world, s.color, depth_of(i), drawn});
        nearest_opaque_ = std::min(nearest_opaque_, depth_of(i));
    }
    stats_.sprites += stats_.opaque;
    push_grouped(Pass::Opaque, run_, true);
}

void GlRenderer::push_blended(const DrawList& frame, const Affine2& world, const PixelRect& view, std::size_t first,
                              SpriteStore& sprites) {
    std::vector<const TexturePtr*> mask_textures;
    mask_textures.reserve(frame.masks.size());
    for (const DrawMask& mask : frame.masks) mask_textures.push_back(&sprites.get(mask.sprite, drawn_size(world * mask.world)));
    auto write_mask = [&](std::size_t i, std::uint8_t value) {
        if (*mask_textures[i]) push_quad(Pass::Mask, *mask_textures[i], world * frame.masks[i].world, Color::white(), value);
    };
    // The part of a blended sprite worth drawing (all of it on the plain path).
    auto part = [&](const TexturePtr& tex) { return reject_hidden_ ? tex->drawn : UnitRect{}; };

    // The stencil holds `value` where the clip in force covers; a new clip takes the next
    // value, and once the 255 values are used up the stencil is cleared and they start again.
    run_.clear();
    std::optional<int> clip_in_force;
    std::uint8_t value = 0;
    for (std::size_t i = first; i < frame.sprites.size(); ++i) {
        const DrawSprite& s = frame.sprites[i];
        if (!textures_[i] || drawn_opaque(s, textures_[i])) continue;
        const TexturePtr& tex = textures_[i];
        const Quad q{tex, world * s.world, s.color, depth_of(i), part(tex), core_of(s, tex)};
        if (q.part.empty() || (reject_hidden_ && invisible(s.color))) continue;  // nothing of it shows
        if (s.mask != MaskMode::InsideMask) {
            run_.push_back(q);
            count_blended(q, view);
            ++stats_.sprites;
            continue;
        }
        push_grouped(Pass::Sprite, run_, false);
        const bool all = s.mask_index == DrawSprite::kAllMasks;
        if (!all && (s.mask_index < 0 || static_cast<std::size_t>(s.mask_index) >= frame.masks.size())) continue;
        if (clip_in_force != s.mask_index) {
            if (value == 255) {
                batches_.push_back({white_, Pass::ClearStencil, static_cast<int>(vertices_.size()), 0, 0});
                value = 0;
            }
            ++value;
            clip_in_force = s.mask_index;
            if (all) {
                for (std::size_t k = 0; k < frame.masks.size(); ++k) write_mask(k, value);
            } else {
                write_mask(static_cast<std::size_t>(s.mask_index), value);
            }
        }
        push_part(Pass::SpriteInMask, q, value);
        count_blended(q, view);
        ++stats_.sprites;
    }
    push_grouped(Pass::Sprite, run_, false);
}

void GlRenderer::push_grouped(Pass pass, std::vector<Quad>& quads, bool any_order) {
    // How far back a quad looks for its texture's group: enough for a grid of tiles between
    // a few other pieces, little enough to stay cheap with thousands of sprites.
    constexpr std::size_t kLookBack = 24;
    if (!reject_hidden_) {
        for (const Quad& q : quads) push_part(pass, q);
        quads.clear();
        return;
    }
    // A group of a few quads whose joint bounds overlap is looked at quad by quad.
    constexpr std::size_t kFewQuads = 8;
    groups_.clear();
    boxes_.clear();
    for (const Quad& q : quads) boxes_.push_back(quad_bounds(q.m * rect_affine(q.part)));
    auto overlaps = [&](const Group& g, const PixelRect& box) {
        if (!overlap(g.bounds, box)) return false;
        if (g.quads.size() > kFewQuads) return true;
        return std::any_of(g.quads.begin(), g.quads.end(), [&](std::size_t k) { return overlap(boxes_[k], box); });
    };
    for (std::size_t q = 0; q < quads.size(); ++q) {
        const PixelRect& box = boxes_[q];
        Group* joined = nullptr;
        for (std::size_t g = groups_.size(); g-- > 0 && groups_.size() - g <= kLookBack;) {
            if (groups_[g].texture == quads[q].texture->gl()) {
                joined = &groups_[g];
                break;
            }
            if (!any_order && overlaps(groups_[g], box)) break;
        }
        if (joined == nullptr) {
            groups_.push_back({quads[q].texture->gl(), box, {}});
            joined = &groups_.back();
        }
        joined->bounds = {std::min(joined->bounds.x0, box.x0), std::min(joined->bounds.y0, box.y0),
                          std::max(joined->bounds.x1, box.x1), std::max(joined->bounds.y1, box.y1)};
        joined->quads.push_back(q);
    }
    for (const Group& g : groups_)
        for (std::size_t q : g.quads) push_part(pass, quads[q]);
    quads.clear();
}

void GlRenderer::gather_ui(const DrawUi& ui, const Viewport& vp, SpriteStore& sprites, TextCache& texts) {
    if (reject_hidden_ && invisible(ui.color)) return;
    const Affine2 canvas = canvas_to_screen_affine(vp);
    const float scale = vp.canvas_scale();
    if (!ui.text.empty()) {
        // A text that grows or shrinks would need a texture at every pixel size: above 32 px
        // it is made at sizes a sixteenth apart and drawn stretched by the difference.
        const float exact = ui.font_size * scale;
        const float step = std::max(1.0f, std::floor(exact / 16));
        const int px = static_cast<int>(std::lround(std::round(exact / step) * step));
        const float stretch = step > 1 ? exact / static_cast<float>(px) : 1.0f;
        // The wrap width in the text's own ems, so that one pixel size keeps one layout.
        const float wrap_px = step > 1 ? ui.size.x * static_cast<float>(px) / ui.font_size : ui.size.x * scale;
        const int wrap = std::max(0, static_cast<int>(std::lround(wrap_px)));
        const TexturePtr tex = texts.get(ui.text, px, wrap, ui.align);
        if (!tex) return;
        const Vec2 text_size{static_cast<float>(tex->width) * stretch / scale, static_cast<float>(tex->height) * stretch / scale};
        float offset = 0;
        if (ui.align == TextAlign::Left) offset = (text_size.x - ui.size.x) * 0.5f;
        if (ui.align == TextAlign::Right) offset = (ui.size.x - text_size.x) * 0.5f;
        const Affine2 box = placed_quad(ui.center, {1, 1}, ui.rotation_deg);
        const Vec2 center = box.apply({offset, 0});
        push_quad(Pass::Ui, tex, canvas * placed_quad(center, text_size, ui.rotation_deg), ui.color);
        return;
    }
    const TexturePtr* tex = &white_;
    if (!ui.sprite.empty()) {
        tex = &sprites.get(ui.sprite, drawn_size(canvas * placed_quad(ui.center, ui.size, ui.rotation_deg)));
        if (!*tex) return;
    }
    push_polygon(Pass::Ui, *tex, canvas * placed_quad(ui.center, ui.size, ui.rotation_deg),
                 fill_polygon(ui.fill_method, ui.fill_amount), ui.color);
}

void GlRenderer::gather_overlay(const DrawOverlay& o, TextCache& texts) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const Vec2 center{(o.x + o.w * 0.5f) * w, (o.y + o.h * 0.5f) * h};
    const Affine2 rect{o.w * w, 0, 0, -o.h * h, center.x, center.y};
    push_quad(Pass::Overlay, white_, rect, o.color);
    // A text longer than its box (another language's) is drawn smaller to fit it.
    const int wrap = static_cast<int>(o.w * w);
    const int px = texts.fitted_size(o.text, static_cast<int>(std::lround(o.font_px)), wrap, static_cast<int>(o.h * h));
    const TexturePtr tex = texts.get(o.text, px, wrap, TextAlign::Center);
    if (!tex) return;
    // Dark label on a light panel, light label on a dark one.
    const float luma = 0.299f * o.color.r + 0.587f * o.color.g + 0.114f * o.color.b;
    const Color label = luma > 0.5f ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
    const Affine2 text{static_cast<float>(tex->width), 0, 0, -static_cast<float>(tex->height), center.x, center.y};
    push_quad(Pass::Overlay, tex, text, label);
}

int GlRenderer::execute() const {
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (reject_hidden_ ? GL_DEPTH_BUFFER_BIT : 0));

    // The bars stay black: everything but the overlays is scissored to the view.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view_[0], view_[1], view_[2], view_[3]);
    glClearColor(background_.r, background_.g, background_.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    if (batches_.empty()) return 0;
    const Program* in_use = nullptr;
    auto use = [&](const Program& p) {
        if (in_use == &p) return;
        in_use = &p;
        glUseProgram(p.name.get());
        glUniform2f(p.u_screen, static_cast<float>(width_), static_cast<float>(height_));
        glUniform1i(p.u_texture, 0);
    };
    use(sprite_program_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertex_array_.get());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    int calls = 0;
    std::optional<Pass> pass;
    std::uint8_t stencil = 0;
    bool depth_tested = false;
    for (const Batch& b : batches_) {
        if (b.pass == Pass::ClearStencil) {
            glStencilMask(0xff);
            glClear(GL_STENCIL_BUFFER_BIT);
            continue;
        }
        if (pass != b.pass || stencil != b.stencil || depth_tested != b.depth_tested) {
            pass = b.pass;
            stencil = b.stencil;
            depth_tested = b.depth_tested;
            // World sprites behind an opaque one test the depth the opaque ones wrote; masks,
            // the UI and the overlays lie above the world and do not.
            if (b.depth_tested) glEnable(GL_DEPTH_TEST);
            else glDisable(GL_DEPTH_TEST);
            glDepthMask(b.pass == Pass::Opaque ? GL_TRUE : GL_FALSE);
            if (b.pass == Pass::Opaque) glDisable(GL_BLEND);
            else glEnable(GL_BLEND);
            switch (b.pass) {
                case Pass::Mask:
                    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                    glEnable(GL_STENCIL_TEST);
                    glStencilFunc(GL_ALWAYS, b.stencil, 0xff);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                    use(mask_program_);
                    break;
                case Pass::SpriteInMask:
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    glEnable(GL_STENCIL_TEST);
                    glStencilFunc(GL_EQUAL, b.stencil, 0xff);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                    use(sprite_program_);
                    break;
                case Pass::Opaque:
                case Pass::Sprite:
                case Pass::Ui:
                case Pass::Overlay:
                case Pass::ClearStencil:
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    glDisable(GL_STENCIL_TEST);
                    use(sprite_program_);
                    break;
            }
            if (b.pass == Pass::Overlay) glDisable(GL_SCISSOR_TEST);
            else glEnable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture->gl());
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return calls;
}

void GlRenderer::render(const DrawList& frame, int width, int height, SpriteStore& sprites, TextCache& texts) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (!warmed_up_) {
        // The first draw makes the GL build its pipeline for this shader and blending (on
        // the CPU with software GL). Drawn before the first frame is gathered, an invisible
        // quad has that done while the workers still prepare the frame's sprites.
        warmed_up_ = true;
        vertices_.clear();
        batches_.clear();
        push_quad(Pass::Sprite, white_, Affine2{1, 0, 0, 1, 0.5f, 0.5f}, Color{1, 1, 1, 0});
        glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        execute();
    }
    gather(frame, sprites, texts);
    // The mask program is made when a frame first has masks (few scenes do).
    if (!mask_program_.name && std::any_of(batches_.begin(), batches_.end(), [](const Batch& b) { return b.pass == Pass::Mask; }))
        mask_program_ = make_program(true);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    stats_.draw_calls = execute();
    have_frame_ = true;
}

std::optional<Image> GlRenderer::read_back() {
    if (!have_frame_) return std::nullopt;
    execute();
    return read_pixels();
}

std::optional<Image> GlRenderer::read_pixels() const {
    if (!have_frame_) return std::nullopt;
    Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL rows run bottom to top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(img.rgba.begin() + y * row, img.rgba.begin() + (y + 1) * row,
                         img.rgba.begin() + (height_ - 1 - y) * row);
    }
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace engine::sdl
