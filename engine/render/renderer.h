#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/image.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/frame_key.h"
#include "engine/render/light_pass.h"
#include "engine/render/program_binary_cache.h"
#include "engine/render/shader_registry.h"
#include "engine/render/sliding_picture.h"

namespace engine {

// The GL half: submits what the BatchBuilder built, on an OpenGL 3.3 core or
// OpenGL ES 3.0 context that the caller made current (SDL window of the app,
// or GlWindow in tests). All GL stays on the thread owning the context.
// Call shutdown() (or destroy the renderer) while the context is still
// current: GL objects must die before their context.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False, with the reason, when no usable context is current.
  bool init(std::string* error = nullptr);
  void shutdown();
  bool is_ready() const { return _ready; }
  bool is_gles() const { return _gles; }
  const std::string& gl_renderer_name() const { return _gl_renderer; }
  const std::string& gl_version() const { return _gl_version; }

  void set_clear_color(Color c) { _clear = c; }
  Color clear_color() const { return _clear; }
  void set_shader_registry(ShaderRegistry* registry);
  // Where linked programs are kept between runs (off while empty, as in
  // tests); used where the driver offers program binaries.
  void set_program_cache_folder(std::string folder) { _binaries.set_folder(std::move(folder)); }
  // True once a program of this run came from the folder rather than the compiler.
  bool loaded_program_binary() const { return _loaded_binary; }
  void set_glyph_rasterizer(GlyphRasterizer* r) {
    for (Stream* st : {&_main, &_ground, &_overlay}) st->builder.set_glyph_rasterizer(r);
  }
  // Seconds, handed to programs as u_time.
  void set_time(float seconds) { _time = seconds; }
  // True when the last render used a shader that reads the time: such a
  // frame changes even when nothing in the tree did. Also after a frame
  // that showed a picture kept only while the view moves: should the view
  // stand with nothing else changing, the next frame is drawn whole, as its
  // items draw, instead of that picture staying on screen.
  bool last_frame_animated() const { return _used_time || _static_shown_animated || _slid_shown || _overlay_shown; }
  BatchBuilder& builder() { return _main.builder; }

  // Clears and draws `frame` into the default framebuffer of `size` pixels.
  // When the frame holds lights, the layers they reach go through the light
  // pass (LightPass): each is drawn into a layer target and multiplied by
  // its light target on the way to the screen.
  void render(const CanvasFrame& frame, Vector2i size);
  // Builds the batches of `frame` at `size` for the render or render_kept
  // of it that follows, with no GL: the app builds its first frame while the
  // context is lent to the warm-up, so that frame's own work runs beside the
  // driver's. The frame must not change before that render; any other
  // build in between, a frame with lights or a static cache builds again.
  void build_ahead(const CanvasFrame& frame, Vector2i size);
  // As render, through a picture kept between frames: only what `damage`
  // covers is drawn again (every pass scissored to it), then the whole
  // picture is copied to the default framebuffer. On software GL drawing is
  // what costs, and a frame that changed a flame need not shade the screen.
  // The first frame at a size, or one where no render target can be made,
  // is drawn whole.
  void render_kept(const CanvasFrame& frame, Vector2i size, const FrameDamage& damage);
  // Where render_kept keeps its picture: in the default framebuffer itself
  // when its back buffer is known to hold the last frame after a swap, else
  // in a render target copied to it each frame.
  enum class Keeping { Target, BackBuffer };
  // Learns whether the back buffer holds what was drawn across a swap,
  // from the frames' own swaps rather than with swaps of its own before the
  // first frame: that one is shown as soon as it is drawn, and two pixels of
  // the next one drawn are marked a shade off what it drew just before its
  // swap (before_swap), read back after it (after_swap) and given back what
  // the frame drew there. Until it answers, frames are drawn whole into the
  // back buffer. Only software GL is asked (it swaps by copying; a GPU's copy
  // of a target costs little).
  void probe_back_buffer();
  // Draws, unseen, into the bound framebuffer with the default program in
  // each of the first frame's states (FIRST_FRAME_STATES, draw_states.h):
  // drivers build their code for a state on its first draw (on software GL,
  // milliseconds), so the first frame need not wait for it. Any thread where
  // the context is current may call it; it changes nothing the renderer
  // keeps, and leaves no program, array or texture bound. `screen`, the
  // default framebuffer's size (none: left alone), is cleared first, before
  // the first frame draws it whole: software GL touches its memory for the
  // first time there, on its raster threads while the code is built here.
  void warm_up(Vector2i screen = {});
  // True until the probe has answered.
  bool probing_back_buffer() const { return _probe != Probe::Off; }
  // Around each swap of the default framebuffer, after everything of the
  // frame (overlays, a capture) was drawn or read.
  void before_swap() {
    if (_probe == Probe::Armed) mark_back_buffer();
  }
  void after_swap() {
    if (_probe == Probe::FirstFrame)
      _probe = Probe::Armed;
    else if (_probe == Probe::Marked)
      read_back_buffer_marks();
  }
  // A keeping set by hand ends the probe.
  void set_keeping(Keeping k) {
    _keeping = k;
    _probe = Probe::Off;
  }
  Keeping keeping() const { return _keeping; }
  // The light plan of the last render.
  const LightPass& light_pass() const { return _lights; }
  // Draws `frame` into a GPU-only texture (Texture::create_gpu_only), cleared
  // to `clear` first. Its pixels end up bottom-up and premultiplied; drawing
  // it through a DrawList handles both.
  bool render_to_texture(Texture& target, const CanvasFrame& frame, Color clear = Color::transparent());
  // The current default framebuffer as a texture (for effects that read the
  // screen behind them); one texture reused while the size stays.
  std::shared_ptr<Texture> copy_screen();

  // Pixels of the default framebuffer as last rendered, top row first.
  bool read_pixels(Image& out);
  // read_pixels + PNG; creates the folder.
  bool save_screenshot(const std::string& disk_path);

  const RenderStats& stats() const { return _stats; }
  // Programs linked or taken from the binary cache since the renderer started.
  uint64_t programs_built() const { return _programs_built; }
  // Bytes of vertices and indices sent to GL by the last upload.
  size_t last_upload_bytes() const { return _uploaded_bytes; }
  // What render_kept drew since the renderer started: frames drawn whole,
  // frames drawn by damage and the pixels those redrew (a measure of the
  // damage path on a real screen; tools/soak reads it from the log).
  struct KeptCounts {
    uint64_t whole = 0, by_damage = 0, damage_pixels = 0;
    // The vertex and index streams sent: bytes, and uploads by changed
    // ranges and whole.
    uint64_t upload_bytes = 0, range_uploads = 0, whole_uploads = 0;
  };
  const KeptCounts& kept_counts() const { return _kept_counts; }
  // The items of canvas layer `layer` at z `z_max` or below (the ground,
  // beneath everything that moves) kept drawn in a picture of their own:
  // render_kept draws that picture in their place, and draws them into it
  // again only where they changed, so a frame that moves a walker over the
  // ground shades the ground once. A size change, a new context, or an
  // item among them that clips, skips the light or reads the screen draws
  // them as before.
  // While the layer's view moves (the camera walks), they are kept instead
  // in a picture in the layer's own units that slides with the view
  // (SlidingPicture): only the strip the view newly shows, and what changed
  // among them, is drawn into it, and the frame shows it through the
  // layer's transform. A view that turns, or an item among them that draws
  // text or samples smoothly (neither survives a second sampling), draws
  // them item by item while it moves. MovingOnly keeps no picture of them
  // while the view stands: a still frame is then drawn exactly as without
  // any (a picture drawn into a render target may take the other texel
  // where a pixel's centre falls exactly on a texel's edge).
  // While the view moves, the layers above `layer` (the HUD, which stands
  // while the world scrolls beneath it) are kept too, in a picture of the
  // screen drawn again only where they changed and laid over the moving
  // world in one pass: a frame where only the world moved shades none of
  // their items (the vignette's fill too: laid with the HUD it costs less
  // than drawn on its own). Where that picture's pixels are see-through a
  // moving frame may differ from its items drawn one by one by a rounding
  // (at most OVERLAY_TOLERANCE a channel), and where a pixel's centre falls
  // exactly on the edge between two texels of a picture sampled by nearest
  // texel (a HUD at a fractional scale) it may take the other texel, a
  // pixel over; the frame the view stops in is drawn whole as before. A
  // layer that a light reaches, or an item among them that reads the screen
  // or blends by multiplying or opaquely, draws them as before. Texts are
  // shaped in the order the frame drawn item by item takes, so the glyphs'
  // places in their atlas are the same.
  static constexpr int OVERLAY_TOLERANCE = 2;
  enum class StaticPictures { StillAndMoving, MovingOnly };
  void set_static_cache(int layer, int z_max, StaticPictures pictures = StaticPictures::StillAndMoving);
  void clear_static_cache() {
    _static_on = false;
    _sliding.drop();
    drop_overlay();
  }
  // How often the picture was drawn since the renderer started: whole, in
  // changed parts only, and frames that took it as it was; and the same of
  // the sliding picture, with the texels drawn into it.
  struct StaticCounts {
    uint64_t whole = 0, by_damage = 0, kept = 0;
    uint64_t slid_whole = 0, slid_parts = 0, slid_kept = 0, slid_texels = 0;
    // The layers above, kept while the view moves: frames that showed that
    // picture, and how often it was drawn whole, in changed parts, or
    // taken as it was.
    uint64_t overlay_shown = 0, overlay_whole = 0, overlay_parts = 0, overlay_kept = 0;
  };
  const StaticCounts& static_counts() const { return _static_counts; }
  // Compiles every registered program now (instead of at first use); the
  // paths that failed. Developer probes and tests call it.
  std::vector<std::string> compile_all_programs();
  // Bytes of every texture uploaded by this renderer (video-memory accounting).
  size_t texture_bytes() const { return _texture_bytes; }
  // Draws with a base vertex per batch where the context has it (OpenGL
  // 3.2, OpenGL ES 3.2 or an extension); off, the indices are made absolute
  // on upload. Tests turn it off to check that road.
  void set_base_vertex_enabled(bool on) { _base_vertex = on && _base_vertex_supported; }
  bool base_vertex_enabled() const { return _base_vertex; }

 private:
  struct Program {
    unsigned id = 0;
    bool failed = false;
    int loc_screen = -1, loc_texture = -1, loc_time = -1;
    std::unordered_map<std::string, int> locations;
    // The sources it was built from, to keep it when others change.
    std::string vertex, fragment;
    int location(const std::string& name);
  };

  Program* program_for(const Material* m);
  bool compile(Program& p, const std::string& vertex, const std::string& fragment, const std::string& name);
  // A linked program from the binary cache, 0 when there is none the driver takes.
  unsigned load_binary(const std::string& vertex, const std::string& fragment);
  void store_binary(unsigned program, const std::string& vertex, const std::string& fragment);
  void finish_program(Program& p, unsigned program);
  void ensure_texture(Texture& t);
  // `upload`: write the builder's arrays into the GL buffers first (false:
  // they hold them already, from the last submit of the same build).
  void submit(Vector2i size, bool to_texture, bool upload = true);
  // The bound target cleared, and the built frame drawn, inside each
  // damaged rectangle, or whole when the frame is not drawn by damage.
  void clear_damaged(Vector2i size, Color c);
  void submit_damaged(Vector2i size, bool to_texture);
  void upload_arrays();
  void apply_uniforms(Program& p, const Material& m, int& next_unit);
  void process_deletes();
  void render_lit(const CanvasFrame& frame, Vector2i size);
  void draw_to_screen(const CanvasFrame& frame, Vector2i size, RenderStats& total);
  void fence_frame();
  void mark_back_buffer();
  void read_back_buffer_marks();
  void draw_batch(const Batch& b);
  struct IndexRun {
    uint32_t first = 0, count = 0;
  };
  // `runs` null: the whole batch.
  void draw_runs(const Batch& b, const IndexRun* runs, size_t count);
  void damaged_runs(const Batch& b, std::vector<IndexRun>& out) const;
  void reach_rects(const Batch& b);
  void draw_reached(const Batch& b, Vector2i size);
  // A damaged rectangle a batch reaches, and the end of its runs in _runs.
  struct Reach {
    uint32_t rect = 0, runs_end = 0;
  };
  std::vector<Reach> _reach;
  std::vector<IndexRun> _scratch_runs;
  void box_chunks();
  void render_passes(const CanvasFrame& frame, Vector2i size);
  bool ensure_fbo(Texture& target);
  void ensure_stencil();
  // Scissors to `clip` (target pixels, top-left origin) within the damage
  // being drawn, or to the damage alone; off when there is neither.
  void scissor_to(const Rect2i* clip, Vector2i size);
  // What of the frame reads the clock or the screen, added to `damage`
  // (which turns whole when a reader of the screen is among them).
  void add_animated(const CanvasFrame& frame, Vector2i size, FrameDamage& damage);

  bool _base_vertex = false, _base_vertex_supported = false;
  std::vector<uint32_t> _absolute;

  static constexpr size_t MAX_FRAMES_IN_FLIGHT = 2;
  std::vector<void*> _in_flight;  // GLsync of the frames not known done, oldest first

  ProgramBinaryCache _binaries;
  bool _binaries_supported = false, _loaded_binary = false;
  bool _ready = false, _gles = false;
  std::string _gl_renderer, _gl_version;
  uint64_t _generation = 0;
  Color _clear = Color::black();
  float _time = 0;
  float _kept_time = -1;  // the time the kept picture was drawn at
  bool _used_time = false;
  ShaderRegistry* _registry = nullptr;
  uint64_t _registry_version = 0;
  uint64_t _programs_built = 0;
  RenderStats _stats;
  // The built arrays reach GL through buffer pairs taken in turn: a pair
  // is sent only the ranges that the builds since its last turn wrote.
  struct Arrays {
    unsigned vao = 0, vbo = 0, ebo = 0;
    size_t vbo_capacity = 0, ebo_capacity = 0;
    uint64_t synced = 0;  // the build it holds (0: none)
    uint64_t used_in = 0;  // the frame that last drew from it
  };
  // One pair: each store kept costs memory as large as the arrays (a
  // crowd's are tens of megabytes). A pair whose frame the driver may still
  // be drawing from is not written into (that would wait for it): it gets a
  // fresh store, whole, as every frame did before.
  static constexpr size_t ARRAY_RING = 1;
  static constexpr size_t MAX_UPLOAD_RANGES = 64;
  uint64_t _frames_fenced = 0;
  bool frame_done(uint64_t frame);
  // A builder with GL arrays of its own. A picture drawn beside the frame
  // each frame (the ground's, the layers above) builds in its own: its
  // batches and sent arrays stay as they were while it stands, instead of
  // being built and sent again over the frame's, and the frame's over it.
  struct Stream {
    BatchBuilder builder;
    Arrays arrays[ARRAY_RING];
    size_t turn = 0;
  };
  Stream _main, _ground, _overlay;
  Stream* _stream = &_main;  // the one being built and drawn
  BatchBuilder& bld() { return _stream->builder; }
  const BatchBuilder& bld() const { return _stream->builder; }
  // Draws through `s` until it ends.
  class StreamScope {
   public:
    StreamScope(Renderer& r, Stream& s) : _r(r), _was(r._stream) { r._stream = &s; }
    ~StreamScope() { _r._stream = _was; }
    StreamScope(const StreamScope&) = delete;
    StreamScope& operator=(const StreamScope&) = delete;

   private:
    Renderer& _r;
    Stream* _was;
  };
  std::vector<BatchBuilder::Range> _vertex_ranges, _index_ranges;  // scratch
  size_t _uploaded_bytes = 0;
  unsigned _vao = 0, _vbo = 0, _ebo = 0;  // the pair of the last upload
  unsigned _clear_vao = 0, _clear_vbo = 0;  // a quad over the whole target, for clears by damage
  unsigned _sampler_nearest = 0, _sampler_linear = 0;
  Program _default;
  // What build_ahead built: the builder's output for this frame and size.
  const CanvasFrame* _ahead = nullptr;
  uint64_t _ahead_build = 0;
  Vector2i _ahead_size;
  // The plain program without the vertex colour, built on its first batch;
  // failed: every batch keeps the plain one.
  Program _sampling;
  bool _sampling_tried = false;
  Program* sampling_program();
  std::unordered_map<std::string, Program> _programs;
  std::unordered_set<unsigned> _live_textures, _live_fbos;
  std::unordered_map<unsigned, size_t> _texture_sizes;
  // A target's depth-stencil buffer, made with its first mask (0 until then).
  struct FboStencil {
    unsigned renderbuffer = 0;
    Vector2i size;
  };
  std::unordered_map<unsigned, FboStencil> _fbo_stencils;  // by fbo
  size_t _texture_bytes = 0;
  std::vector<unsigned> _scratch_ids;
  Vector2i _screen_size;
  // The framebuffer frames are drawn into: 0, or the kept picture's.
  unsigned _screen_fbo = 0;
  std::shared_ptr<Texture> _kept;
  Keeping _keeping = Keeping::Target;
  // The back-buffer probe: the first frame is left alone, the next drawn one
  // is marked across its swap.
  enum class Probe { Off, FirstFrame, Armed, Marked };
  Probe _probe = Probe::Off;
  uint8_t _under_marks[8] = {};  // what the frame drew where the marks go
  uint8_t _marks[8] = {};
  Vector2i _kept_size;  // of the picture kept, (0, 0) when none is
  bool _damage_on = false;
  Rect2i _damage;  // the rectangle being drawn
  FrameDamage _kept_damage;
  KeptCounts _kept_counts;
  std::vector<Rect2i> _damage_rects;  // _kept_damage's pixels, apart
  std::shared_ptr<Texture> _screen_copy;
  // Light pass state, kept between frames.
  LightPass _lights;
  CanvasFrame _sub_frame;
  std::vector<uint32_t> _layer_order, _item_order;
  std::vector<IndexRun> _runs;  // scratch of reach_rects
  // Boxes of the built batches' triangles, CHUNK_TRIANGLES to a box, and
  // each batch's first box (one past the last batch: the count); empty
  // when the batches were not boxed.
  std::vector<Rect2> _chunks;
  std::vector<uint32_t> _chunk_first;
  std::shared_ptr<Texture> _light_target, _layer_target;
  // What the light target holds when one lit layer filled it whole: its
  // lights' digest (0: nothing to keep).
  uint64_t _light_target_key = 0;
  static uint64_t lights_key(const LightPass::LitLayer& lit, size_t layer_index);
  std::shared_ptr<Material> _lit_material;
  DrawList _composite;
  // The static picture: the frame split into the items it holds
  // (_static_frame, against its own key) and the rest with the picture in
  // their place (_composed). Gives the frame to draw; adds to `damage` where
  // the picture changed, or sets `whole`.
  const CanvasFrame& compose_static(const CanvasFrame& frame, Vector2i size, bool& whole);
  bool _static_on = false, _static_valid = false, _static_used_time = false;
  bool _static_while_still = true;
  bool _slid_shown = false;  // the last frame showed the sliding picture
  bool _static_shown_animated = false;  // the last frame showed a picture that reads the clock
  int _static_layer = 0, _static_z = 0;
  float _static_time = -1;
  Transform2D _static_transform;
  Rect2 _static_view;
  // What the picture's items draw with: each texture's and material's own
  // version, read again only when some texture or material changed.
  uint64_t static_inputs_digest() const;
  uint64_t _static_textures_seen = 0, _static_materials_seen = 0, _static_digest = 0;
  FrameKey _static_key;
  CanvasFrame _static_frame, _composed;
  DrawList _static_quad;
  std::shared_ptr<Texture> _static_target;
  StaticCounts _static_counts;
  // Whether the picture's items can stand in the sliding picture.
  bool _static_slidable = false;
  // The frame with the sliding picture in the place of layer `li`'s items,
  // null where it cannot stand (they are then drawn item by item).
  // `inputs_changed`: what they draw with changed (all drawn anew).
  const CanvasFrame* slide_static(const CanvasFrame& frame, size_t li, Vector2i size, bool inputs_changed);
  // _composed: `frame` with `quad` (drawn through `quad_transform`) in the
  // place of layer `li`'s held items; `keep_revision` when the quad's list
  // is the one the layer showed last.
  void compose_layers(const CanvasFrame& frame, size_t li, const DrawList& quad, const Transform2D& quad_transform,
                      bool keep_revision, BlendMode blend = BlendMode::Mix);
  // The layers above the static one while its view moves: _overlay_frame
  // holds them (against _overlay_key), _overlaid the frame with their
  // picture in their place. Gives the frame to draw.
  const CanvasFrame& compose_overlay(const CanvasFrame& frame, Vector2i size);
  // Whether the layers above can stand in a picture (see set_static_cache),
  // and where their items may draw (apart; true while a text among them
  // is not shaped yet, so reaches as far as a guess).
  bool overlay_keepable(const CanvasFrame& frame) const;
  bool cover_overlay(Vector2i size, std::vector<Rect2i>& out) const;
  // A kept picture (the static ground's, the HUD's) drawn again where
  // `redraw` says, counted as kept, drawn in parts or whole; `used_time`
  // says whether what it drew follows the clock.
  struct PictureCounts {
    uint64_t &kept, &parts, &whole;
  };
  void redraw_picture(Texture& target, const CanvasFrame& frame, const FrameDamage& redraw, bool& used_time,
                      PictureCounts counts);
  // The versions of every texture and material the frame's items draw with.
  static uint64_t inputs_digest(const CanvasFrame& frame);
  // Whether the frame's items show a render target.
  static bool draws_target(const CanvasFrame& frame);
  // Render targets drawn into from outside a frame (sub-viewports), and
  // what the layers above last saw of that count.
  uint64_t _targets_drawn = 0, _overlay_targets_seen = 0;
  bool _in_frame = false;
  class InFrame {
   public:
    explicit InFrame(Renderer& r) : _r(r), _was(r._in_frame) { r._in_frame = true; }
    ~InFrame() { _r._in_frame = _was; }
    InFrame(const InFrame&) = delete;
    InFrame& operator=(const InFrame&) = delete;

   private:
    Renderer& _r;
    bool _was;
  };
  void drop_overlay() {
    _overlay_quad.clear();
    _overlay_target.reset();
    _overlay_valid = false;
  }
  bool _static_moving = false;  // the static layer's view moved this frame
  bool _overlay_shown = false;  // the last frame showed the layers above as a picture
  bool _overlay_valid = false, _overlay_ok = false, _overlay_used_time = false, _overlay_cover_rough = false;
  uint64_t _overlay_textures_seen = 0, _overlay_materials_seen = 0, _overlay_digest = 0;
  float _overlay_time = -1;
  uint64_t _overlay_generation = 0;
  uint64_t _overlay_revision = 0;  // of the quad's layer
  FrameKey _overlay_key;
  CanvasFrame _overlay_frame, _overlaid;
  std::shared_ptr<Texture> _overlay_target;
  std::vector<Rect2i> _overlay_cover, _overlay_cover_now;
  DrawList _overlay_quad;
  SlidingPicture _sliding;
  std::shared_ptr<Texture> _slide_target;
  // Its items are compared in layer units from this corner, so a view that
  // moves marks nothing of them.
  Vector2i _slide_anchor;
  Vector2i _slide_screen;  // the target size it was made for
  uint64_t _slide_generation = 0;  // and the context
  FrameKey _slide_key;
  bool _slide_used_time = false;
  bool _slide_opaque = false;  // it holds the ground over the clear colour
  Color _slide_clear;
  float _slide_time = -1;
  std::vector<Rect2i> _slide_rects;
  std::vector<SlidingPicture::Piece> _slide_pieces, _slide_quad_pieces;
  DrawList _slide_quad;
};

}  // namespace engine
