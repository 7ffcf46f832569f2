#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/glyph_rasterizer.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

// Inherit takes the item's blend mode. Opaque writes the picture without
// reading what lies beneath: for a picture wholly opaque, where it draws
// what Mix draws at less cost on a software rasteriser (an item faded by
// its modulate, or drawn through a material, mixes as before).
enum class BlendMode : uint8_t { Inherit, Mix, Add, Multiply, PremultAlpha, Opaque };

// 32 bytes: position, normalised texture coordinate, colour (floats, so a
// modulate above 1 really brightens).
struct Vertex {
  Vector2 pos;
  Vector2 uv;
  Color color;
};

enum class DrawCommandType : uint8_t {
  Rect,
  RectOutline,
  Line,
  Polyline,
  Polygon,
  Circle,
  Arc,
  Texture,
  TexturePolygon,
  NineSlice,
  StyleBox,
  Text,
  Triangles,
};

struct DrawCommand {
  DrawCommandType type = DrawCommandType::Rect;
  BlendMode blend = BlendMode::Inherit;
  std::shared_ptr<Texture> texture;    // null: untextured (the white texture)
  std::shared_ptr<Material> material;  // null: the item's material
  uint32_t first_vertex = 0, vertex_count = 0;
  uint32_t first_index = 0, index_count = 0;  // indices are relative to first_vertex
  Rect2 bounds;  // of the vertices, in the list's space
  Color color;   // main colour as given (for inspection)
  int32_t text = -1;  // index into texts() for Text commands
};

// A text command, expanded into glyph quads when batches are built.
struct TextRun {
  FontHandle font;
  int size = 16;
  Color color;
  int outline_size = 0;
  Color outline_color;
  Transform2D transform;  // list space; origin at the pen start on the baseline
  std::string text;
  // The glyphs as the rasterizer with serial `quads_by` gave them: a run
  // never changes once recorded, so it is shaped once, not every frame.
  mutable std::vector<GlyphQuad> quads;
  mutable uint64_t quads_by = 0;
  mutable bool quads_ok = false;
};

enum class NineSliceAxis : uint8_t { Stretch, Tile, TileFit };

struct NineSlice {
  Rect2 src;  // part of the texture; empty = all of it
  float margin_left = 0, margin_top = 0, margin_right = 0, margin_bottom = 0;
  bool draw_center = true;
  NineSliceAxis axis_h = NineSliceAxis::Stretch, axis_v = NineSliceAxis::Stretch;
  Color modulate = Color::white();
};

// A flat style box's look, as the UI's style boxes hand it to the list.
struct FlatBox {
  Color bg_color{0.6f, 0.6f, 0.6f, 1};
  bool draw_center = true;
  float border_left = 0, border_top = 0, border_right = 0, border_bottom = 0;
  Color border_color{0.8f, 0.8f, 0.8f, 1};
  float radius_top_left = 0, radius_top_right = 0, radius_bottom_right = 0, radius_bottom_left = 0;
  int corner_detail = 8;  // points per rounded corner; 1 cuts the corner straight
  Color shadow_color{0, 0, 0, 0.6f};
  float shadow_size = 0;
  Vector2 shadow_offset;
  bool anti_aliased = true;
  float aa_size = 1;
};

// The recorded drawing of one canvas item. Shapes are tessellated when
// recorded (positions in the item's space, after the list's draw transform),
// so tests can read the exact geometry with no renderer; text stays a run
// until batching. `clear` keeps the buffers for the next redraw.
class DrawList {
 public:
  void clear();
  bool empty() const { return _commands.empty(); }

  // State for the commands that follow.
  void set_transform(const Transform2D& t) { _transform = t; }
  void set_transform(Vector2 position, float rotation = 0, Vector2 scale = {1, 1}) {
    _transform = Transform2D::from_parts(position, rotation, scale);
  }
  void reset_transform() { _transform = Transform2D(); }
  const Transform2D& transform() const { return _transform; }
  void set_blend_mode(BlendMode b) { _blend = b; }
  void set_material(std::shared_ptr<Material> m) { _material = std::move(m); }

  // Filled, or an outline of `width` centred on the rect's edge.
  void draw_rect(Rect2 rect, Color color, bool filled = true, float width = 1);
  // width <= 0 draws a 1-pixel line.
  void draw_line(Vector2 a, Vector2 b, Color color, float width = 1, bool antialiased = false);
  void draw_polyline(const std::vector<Vector2>& points, Color color, float width = 1, bool antialiased = false,
                     bool closed = false);
  void draw_dashed_line(Vector2 a, Vector2 b, Color color, float width = 1, float dash = 3, float gap = 3);
  void draw_dashed_rect(Rect2 rect, Color color, float width = 1, float dash = 3, float gap = 3);
  void draw_dashed_arc(Vector2 center, float radius, float start_angle, float end_angle, int segments, Color color,
                       float width = 1, float dash = 3, float gap = 3);
  // Refuses (false, one log line, nothing drawn) what triangulate_polygon refuses.
  bool draw_colored_polygon(const std::vector<Vector2>& points, Color color);
  // colors: one for all or one per point; uvs: none or one per point
  // (normalised in the texture).
  bool draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                    const std::vector<Vector2>& uvs = {}, std::shared_ptr<Texture> texture = nullptr);
  // segments <= 0 picks a count from the radius.
  void draw_circle(Vector2 center, float radius, Color color, int segments = 0);
  void draw_arc(Vector2 center, float radius, float start_angle, float end_angle, int segments, Color color,
                float width = 1, bool antialiased = false);
  void draw_ring(Vector2 center, float radius, Color color, float width = 1, int segments = 32,
                 bool antialiased = false);

  void draw_texture(std::shared_ptr<Texture> texture, Vector2 position, Color modulate = Color::white());
  // A negative width or height mirrors; `tile` repeats at the texture's size.
  void draw_texture_rect(std::shared_ptr<Texture> texture, Rect2 rect, bool tile = false,
                         Color modulate = Color::white(), bool transpose = false);
  // `src` in the texture's pixels.
  void draw_texture_rect_region(std::shared_ptr<Texture> texture, Rect2 rect, Rect2 src,
                                Color modulate = Color::white(), bool flip_h = false, bool flip_v = false,
                                bool transpose = false);
  // The texture inside a rounded rect (a radius of half the short side or
  // more makes a circle or a pill): the mask for round minimaps and
  // portraits, usually of a render target.
  void draw_texture_rounded(std::shared_ptr<Texture> texture, Rect2 rect, float radius,
                            Color modulate = Color::white(), int corner_detail = 12);
  void draw_nine_slice(std::shared_ptr<Texture> texture, Rect2 rect, const NineSlice& slice);
  void draw_flat_box(Rect2 rect, const FlatBox& box);
  void draw_text(FontHandle font, Vector2 baseline, std::string_view text, int size, Color color,
                 int outline_size = 0, Color outline_color = Color::black());
  // Raw triangles (particles, custom meshes); positions in list space before
  // the draw transform.
  void draw_triangles(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                      std::shared_ptr<Texture> texture = nullptr);

  // Points of a rounded rect, clockwise on screen from the top-left corner,
  // `detail` + 1 per corner (radius clamped to half the short side).
  static void rounded_rect_points(Rect2 rect, float radius, int detail, std::vector<Vector2>& out);

  const std::vector<DrawCommand>& commands() const { return _commands; }
  // Changes whenever the list is cleared or recorded into: a frame whose
  // lists all kept their revision (and everything else) draws the same.
  // Unique across lists, so a new list at a freed one's address never
  // passes for it.
  uint64_t revision() const { return _revision; }
  // A digest of everything recorded: two lists with the same one draw the
  // same (textures and materials by identity).
  uint64_t content_hash() const;
  // What `c` draws (its vertices, indices, texture, material, colour, text),
  // wherever in the list it lies.
  uint64_t command_hash(const DrawCommand& c) const;
  // Takes back `revision` after a redraw that recorded what the list held at
  // it (its content_hash then): nothing it draws changed.
  void keep_revision(uint64_t revision) { _revision = revision; }
  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  const std::vector<TextRun>& texts() const { return _texts; }
  // Union of every command's bounds (kept until the list changes).
  Rect2 bounds() const;
  // What a command may cover once drawn: its bounds, or for text (whose
  // bounds are a guess until its glyphs are known) the glyphs' own boxes
  // once it was shaped, and before that a box wide enough to hold them.
  // What changed on screen is found from it.
  Rect2 reach(const DrawCommand& c) const;
  // The union of every command's reach (kept until the list changes or
  // its texts are shaped).
  Rect2 reach() const;

  // Called at each change of the list, for its owner (a canvas item marks
  // its canvas). A copy of the list does not take it.
  struct ChangeHook {
    void (*fn)(void*) = nullptr;
    void* owner = nullptr;
    ChangeHook() = default;
    ChangeHook(const ChangeHook&) {}
    ChangeHook& operator=(const ChangeHook&) { return *this; }
  };
  void set_change_hook(void (*fn)(void*), void* owner) {
    _hook.fn = fn;
    _hook.owner = owner;
  }

  // Where a batch builder keeps what it made of this list, so that it need
  // not look it up every frame. `by` names the builder and the generation
  // of its store; a copy of the list does not take it.
  struct BuiltCache {
    uint64_t by = 0;
    void* entry = nullptr;
    BuiltCache() = default;
    BuiltCache(const BuiltCache&) {}
    BuiltCache& operator=(const BuiltCache&) { return *this; }
  };
  mutable BuiltCache built_cache;

 private:
  DrawCommand& begin(DrawCommandType type, std::shared_ptr<Texture> texture, Color color);
  void end();
  uint32_t vtx(Vector2 p, Vector2 uv, Color c);  // index relative to the open command
  void tri(uint32_t a, uint32_t b, uint32_t c);
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  void add_textured_quad(Rect2 dst, Rect2 uv, Color c, bool transpose);
  void add_strip(const std::vector<Vector2>& pts, bool closed, float width, Color color, bool aa);
  void add_rect_ring(Rect2 outer, Rect2 inner, Color color);
  void add_contour_fill(const std::vector<Vector2>& contour, Color color);
  void add_contour_band(const std::vector<Vector2>& inner, const std::vector<Vector2>& outer, Color ci, Color co);

  void touch();
  void take_glyphs(TextRun& run);

  std::vector<DrawCommand> _commands;
  uint64_t _revision = 0;
  mutable uint64_t _bounds_revision = 0, _reach_revision = 0;
  mutable Rect2 _bounds, _reach;
  mutable uint64_t _reach_shaping = 0;  // the texts' shaping _reach was found with
  uint64_t shaping_digest() const;
  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<TextRun> _texts;
  // The runs of the recording before, whose glyphs a run of the same font,
  // size and text takes instead of being shaped again.
  std::vector<TextRun> _old_texts;
  size_t _old_cursor = 0;
  Transform2D _transform;
  BlendMode _blend = BlendMode::Inherit;
  std::shared_ptr<Material> _material;
  // Scratch buffers reused between calls.
  std::vector<Vector2> _scratch_a, _scratch_b, _scratch_c;
  std::vector<uint32_t> _scratch_idx;
  ChangeHook _hook;
};

}  // namespace engine
