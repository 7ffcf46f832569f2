#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/canvas_frame.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_rasterizer.h"
#include "engine/render/shader_registry.h"

namespace engine {

// One draw call: a run of triangles with the same texture, material, blend,
// filter and clip.
struct Batch {
  Texture* texture = nullptr;          // root sheet; the white texture when untextured
  const Material* material = nullptr;  // null: the plain program
  BlendMode blend = BlendMode::Mix;    // never Inherit
  TextureFilter filter = TextureFilter::Linear;  // never Inherit
  bool has_clip = false;
  Rect2i clip;  // target pixels, top-left origin
  uint32_t first_index = 0, index_count = 0;
  bool untextured = false;  // every command in it was untextured
  // Rounded clips: a mask batch writes its triangles into the stencil buffer
  // (no colour); batches with `stencil` draw only where the last mask did.
  bool mask = false;
  bool stencil = false;
  uint32_t mask_id = 0;  // which mask a stencilled batch needs
};

struct RenderStats {
  uint32_t draw_calls = 0;
  uint32_t items = 0;      // items whose commands were drawn
  uint32_t culled_items = 0;
  uint32_t commands = 0;
  uint32_t skipped_commands = 0;  // material fallback "draw nothing", bad fonts
  uint32_t vertices = 0;
  uint32_t indices = 0;
  uint32_t layers = 0;
};

// The CPU half of the renderer: orders a frame's layers and items, folds
// transforms and colours into one vertex stream and cuts it into batches.
// Needs no GL; the renderer submits what it built, tests read it directly.
// Buffers are kept between frames, so a warm frame allocates nothing.
class BatchBuilder {
 public:
  void set_shader_registry(const ShaderRegistry* registry) { _registry = registry; }
  void set_glyph_rasterizer(GlyphRasterizer* rasterizer) { _rasterizer = rasterizer; }
  // Items wholly outside [0, size) are skipped; a zero size draws everything.
  void set_cull_size(Vector2i size) { _cull = size; }
  // Programs the GL side could not build: treated as missing from now on.
  void mark_program_failed(const std::string& path) { _failed.insert(path); }
  void reset_failed_programs() { _failed.clear(); }
  bool material_usable(const Material& m) const;

  void build(const CanvasFrame& frame);

  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  const std::vector<Batch>& batches() const { return _batches; }
  const RenderStats& stats() const { return _stats; }

 private:
  void add_item(const CanvasLayerRecord& layer, const CanvasItemRecord& item);
  void add_text(const TextRun& run, const Transform2D& xf, const Color& modulate, const Batch& key);
  Batch& batch_for(const Batch& key);
  uint32_t ensure_mask(const Rect2& shape_px, float radius_px, const Batch& clip_key);

  const ShaderRegistry* _registry = nullptr;
  GlyphRasterizer* _rasterizer = nullptr;
  Vector2i _cull;
  std::unordered_set<std::string> _failed;
  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<Batch> _batches;
  std::vector<uint32_t> _layer_order, _item_order;
  std::vector<GlyphQuad> _glyphs;
  std::vector<Vector2> _mask_points;
  uint32_t _mask_count = 0;
  Rect2 _mask_shape;
  float _mask_radius = 0;
  RenderStats _stats;
};

}  // namespace engine
