// Draws a DrawList with OpenGL ES 3.0: letterboxed world sprites with stencil masks, then
// the UI in canvas units, then the overlays. Quads are gathered into one vertex buffer;
// consecutive quads with the same texture and pass share one draw call.
//
// What the software GL pays for is pixels, so hidden ones are not drawn: world sprites
// outside the view are skipped, and so is everything behind an opaque sprite that covers
// the whole view (those are not even loaded). Each world sprite gets a depth from its place
// in the list; fully opaque ones (an opaque texture, untinted alpha) are drawn first, front
// to back, without blending and writing depth, and the rest follow back to front, blended,
// tested against that depth, so the layers under an opaque one cost nothing while what is
// in front of what stays as the list says. A blended sprite is drawn only over the part of
// its texture that is not fully transparent, and a large fully opaque rectangle inside it
// (its core) is drawn with the opaque ones, so what lies behind that is rejected too; the
// rest of it is drawn blended in its place in the list. A masked sprite's
// own mask is written into the stencil with a value of its own just before the first
// sprite it clips, so each mask clips only its sprites and overlapping masks do not mix. The gathered frame
// is kept so that it can be drawn again for read-back.
//
// The linked programs can be kept on disk (the driver's program binary), so that a
// start after the first does not compile the shaders again; a binary the driver no longer
// takes (another driver, another version) is compiled afresh and replaced.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "backends/sdl/gl_objects.h"
#include "platform/render/render_geometry.h"
#include "backends/sdl/sprite_store.h"
#include "backends/sdl/text_cache.h"
#include "platform/core/image.h"
#include "platform/render/draw_list.h"
#include "platform/render/viewport.h"

namespace engine::sdl {

struct FrameStats {
    int draw_calls = 0;
    int sprites = 0;  // world sprites drawn (missing ones not counted)
    int opaque = 0;   // of which drawn unblended, hiding what lies behind them
    int cores = 0;    // of the others, those whose opaque core was drawn unblended
    // World pixels drawn blended, in views' worth (by the bounds of each piece in the view).
    float blended_views = 0;
};

// $XDG_CACHE_HOME/tovrin-nail-spa/shaders (beside the sprite cache); empty when unknown.
std::filesystem::path default_program_cache_folder();

class GlRenderer {
public:
    // Needs a current GL ES 3.0 context; throws std::runtime_error on failure. With a
    // folder, the linked program is read from and kept there.
    explicit GlRenderer(const std::filesystem::path& program_cache = {});
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // Gathers and draws the frame into the current framebuffer of `width` x `height` pixels.
    void render(const DrawList& frame, int width, int height, SpriteStore& sprites, TextCache& texts);
    // Draws the last frame again and reads it back (RGBA, top row first, opaque).
    std::optional<Image> read_back();
    // Reads what the framebuffer holds now (before the swap, the frame just drawn).
    std::optional<Image> read_pixels() const;
    FrameStats last_frame_stats() const { return stats_; }
    // The plain path: every sprite drawn blended in list order, nothing skipped or regrouped
    // (what the usual path is checked against, and what a window without a depth buffer
    // always takes).
    void set_plain_path(bool plain) { reject_hidden_ = !plain && depth_bits_ > 0; }
    // True when the sprite program came from the program cache rather than the compiler.
    bool program_from_cache() const { return program_from_cache_; }

private:
    enum class Pass : std::uint8_t { Opaque, Mask, Sprite, SpriteInMask, Ui, Overlay, ClearStencil };
    struct Vertex {
        float x, y, z, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        TexturePtr texture;
        Pass pass;
        int first;
        int count;
        std::uint8_t stencil = 0;  // the value masks write and masked sprites test
        bool depth_tested = false;  // a world sprite an opaque one may hide
    };

    void gather(const DrawList& frame, SpriteStore& sprites, TextCache& texts);
    void gather_ui(const DrawUi& ui, const Viewport& vp, SpriteStore& sprites, TextCache& texts);
    void gather_overlay(const DrawOverlay& o, TextCache& texts);
    void gather_sprites(const DrawList& frame, const Affine2& world, SpriteStore& sprites);
    // A world sprite on its way into the vertex buffer: the `part` of its unit quad drawn,
    // less the `hole` (its core, drawn in the opaque pass) when that is not empty.
    struct Quad {
        TexturePtr texture;
        Affine2 m;
        Color color;
        float z;
        UnitRect part;
        UnitRect hole{0, 0, 0, 0};
    };
    // The three steps of gather_sprites: the textures asked for, front to back, down to the
    // first sprite an opaque one covering the view leaves visible (returned); the opaque
    // sprites and cores; the blended sprites and parts, with their masks.
    std::size_t ask_textures(const DrawList& frame, const Affine2& world, const PixelRect& view, SpriteStore& sprites);
    void push_opaque(const DrawList& frame, const Affine2& world, std::size_t first);
    void push_blended(const DrawList& frame, const Affine2& world, const PixelRect& view, std::size_t first,
                      SpriteStore& sprites);
    float depth_of(std::size_t i) const;  // of world sprite i
    bool untinted(const DrawSprite& s) const;  // drawn as its texture is: may hide what is behind
    bool drawn_opaque(const DrawSprite& s, const TexturePtr& tex) const;
    UnitRect core_of(const DrawSprite& s, const TexturePtr& tex) const;  // drawn with the opaque ones, or empty
    void count_blended(const Quad& q, const PixelRect& view);  // into stats_.blended_views
    // Pushes a quad's part (around its hole, as eight cells sharing their edges).
    void push_part(Pass pass, const Quad& q, std::uint8_t stencil = 0);
    // Pushes `quads` (in drawing order) regrouped by texture. With `any_order` (opaque ones
    // under depth) a quad joins the earlier group of its texture wherever it lies; else only
    // when no quad of the groups it would move under overlaps it, so that what is in front
    // of what stays.
    void push_grouped(Pass pass, std::vector<Quad>& quads, bool any_order);
    // `z` is the clip-space depth (-1 nearest); only world sprites use it.
    void push_polygon(Pass pass, const TexturePtr& tex, const Affine2& m, const std::vector<Vec2>& poly, Color c,
                      std::uint8_t stencil = 0, float z = 0);
    void push_quad(Pass pass, const TexturePtr& tex, const Affine2& m, Color c, std::uint8_t stencil = 0, float z = 0);
    Batch& batch_for(Pass pass, const TexturePtr& tex, std::uint8_t stencil, float z);
    // Sprites behind this depth may be hidden by an opaque one and test the depth; those in
    // front of every opaque sprite need not (most of a scene: its opaque ones are backdrops).
    float nearest_opaque_ = 2;
    int execute() const;  // returns the draw calls issued

    // The sprite program draws everything but masks; it has no discard, so that the software
    // GL tests the depth before shading. The mask program leaves out pixels below half alpha.
    struct Program {
        GlName name;
        GLint u_screen = -1, u_texture = -1;
        bool from_cache = false;
    };
    Program make_program(bool mask) const;
    std::filesystem::path program_cache_;
    bool program_from_cache_ = false;
    Program sprite_program_;
    Program mask_program_;
    GlName vertex_array_;
    GlName vertex_buffer_;
    TexturePtr white_;

    // The frame last gathered.
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<TexturePtr> textures_;  // each world sprite's, while gathering
    std::vector<Quad> run_;             // consecutive world sprites of one pass, while gathering
    struct Group {
        GLuint texture;
        PixelRect bounds;
        std::vector<std::size_t> quads;
    };
    std::vector<Group> groups_;
    std::vector<PixelRect> boxes_;  // the bounds of run_'s quads
    int width_ = 0, height_ = 0;
    int view_[4] = {0, 0, 0, 0};  // letterboxed view in GL pixels (x, y from bottom, w, h)
    Color background_;
    bool have_frame_ = false;
    bool warmed_up_ = false;
    int depth_bits_ = 0;
    bool reject_hidden_ = false;
    FrameStats stats_;
};

}  // namespace engine::sdl
