#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/image.h"

namespace engine {

enum class TextureFilter : uint8_t { Inherit, Nearest, Linear };

// How a texture's texels are held. Rgba: four bytes. LuminanceAlpha: two,
// a grey level and an alpha, drawn as (l, l, l, a): text in one colour is
// white where a glyph lies and clear elsewhere, so half the bytes hold it
// whole, on the CPU and in the driver.
enum class TexelFormat : uint8_t { Rgba, LuminanceAlpha };

// A texture: CPU pixels plus a lazily made GL copy. Creating, updating and
// querying need no GL at all, so headless tests can make and draw textures;
// the renderer uploads (and re-uploads dirty parts) when it first draws one.
// A region texture shares its sheet's pixels: drawing it draws a part of the
// sheet, and items drawn from regions of one sheet batch together.
class Texture {
 public:
  // Pixels kept as given (straight alpha). An empty image gives null. A
  // filter of Inherit leaves the choice to the drawing item (else linear).
  static std::shared_ptr<Texture> create_from_image(Image image, TextureFilter filter = TextureFilter::Linear);
  // Pixels shared with their holder rather than copied: the first update or
  // replace takes a copy of its own. With `remake`, the texture's hold on
  // them goes after a whole upload, as a remakeable texture's (the holder's
  // copy lives while the holder keeps it), and `remake` gives them again
  // when asked (drawn on a new context, read, written). Null for a null or
  // empty image.
  using SharedRemake = std::function<std::shared_ptr<const Image>()>;
  static std::shared_ptr<Texture> create_shared(std::shared_ptr<const Image> image,
                                                TextureFilter filter = TextureFilter::Linear,
                                                SharedRemake remake = {});
  // `region` in the sheet's pixels (clamped to it); regions of regions resolve
  // to the root sheet. Null when the sheet is null or the region empty.
  static std::shared_ptr<Texture> create_region(std::shared_ptr<Texture> sheet, Rect2 region);
  // A texture of a known size whose pixels `decode` gives the first time
  // they are asked for (drawn, read, updated): art that may never show costs
  // no decoding. A decode that fails or gives another size leaves the size
  // transparent, with one log line naming `identity`. Null when the size is
  // empty or there is no decoder.
  static std::shared_ptr<Texture> create_deferred(int width, int height, std::function<std::optional<Image>()> decode,
                                                  std::string identity, TextureFilter filter = TextureFilter::Linear);
  // Pixels that `remake` gives again on demand (a file re-read, a generator
  // run again): once uploaded they may be let go, the driver keeping its own
  // copy, and come back when asked for. Null for an empty image.
  static std::shared_ptr<Texture> create_remakeable(Image image, std::function<std::optional<Image>()> remake,
                                                    TextureFilter filter = TextureFilter::Linear);
  // A transparent texture of two bytes a texel (see TexelFormat), written
  // by update() from grey pixels (red taken as the grey level). Null for an
  // empty size.
  static std::shared_ptr<Texture> create_luminance_alpha(int width, int height,
                                                         TextureFilter filter = TextureFilter::Linear);
  // GL-only colour buffer of a render target: rows bottom-up, premultiplied.
  static std::shared_ptr<Texture> create_gpu_only(int width, int height, std::string identity);
  // The shared 1x1 white texture used for untextured drawing.
  static const std::shared_ptr<Texture>& white();
  // Counts every change of any texture's pixels (made, updated, replaced):
  // a frame drawn after no change of it shows the same textures.
  static uint64_t content_generation();
  // The content generation at this texture's own last change (0: as made):
  // a holder of a few textures tells whether any of them changed.
  uint64_t content_version() const { return root()->_content_version; }

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  Vector2 size() const { return {float(_width), float(_height)}; }
  const std::string& identity() const { return _identity; }
  void set_identity(std::string id) { _identity = std::move(id); }
  // Resource path when it came from a file, empty otherwise.
  const std::string& path() const { return _path; }
  void set_path(std::string p) { _path = std::move(p); }

  TextureFilter filter() const { return _base ? _base->filter() : _filter; }
  void set_filter(TextureFilter f) { (_base ? _base->_filter : _filter) = f; }

  bool is_region() const { return _base != nullptr; }
  // The sheet that owns the pixels (this when not a region).
  Texture* root() { return _base ? _base.get() : this; }
  const Texture* root() const { return _base ? _base.get() : this; }
  // This texture's rect inside root(), in pixels.
  Rect2 region() const { return _region; }

  // Normalised coordinates in root() of a pixel rect given in this texture's
  // own space; applies the v flip of GPU-only targets.
  Rect2 uv_rect(Rect2 src_pixels) const;
  Vector2 uv_of(Vector2 normalized_in_this) const;

  TexelFormat format() const { return root()->_format; }
  // The (l, a) pairs of a LuminanceAlpha sheet, rows top-down; null otherwise.
  const uint8_t* luminance_alpha() const {
    return root()->_format == TexelFormat::LuminanceAlpha ? root()->_la.data() : nullptr;
  }
  bool flipped_v() const { return root()->_flipped_v; }
  bool premultiplied() const { return root()->_premultiplied; }
  bool gpu_only() const { return root()->_gpu_only; }

  // CPU pixels of the sheet (null for GPU-only textures); a deferred sheet
  // decodes here. A texture read here keeps its pixels from then on: its
  // reader (hit-testing, a recolour) will want them again. A LuminanceAlpha
  // sheet gives them as RGBA, kept in step with it from the first read on.
  const Image* image() const { return _pixels(true); }
  // The pixels for the renderer's upload, re-made when they were let go;
  // reading them here does not make them kept.
  const Image* upload_pixels() const { return _pixels(false); }
  // The pixels for a reader that measures them once and keeps its answer
  // (a used-rectangle scan): they stay free to go after the upload, and
  // pixels already let go are made again for the read and go again after.
  // `read` is not called for GPU-only textures.
  void read_once(const std::function<void(const Image&)>& read) const;
  // False while a deferred sheet has not decoded yet.
  bool decoded() const { return !root()->_deferred || root()->_decoded_flag.load(std::memory_order_acquire); }
  // Lets the CPU pixels go when they can be made again and nobody but the
  // renderer has read them (called after a whole upload). True when let go.
  bool release_pixels();
  // True while the CPU pixels are held (always for textures that cannot
  // remake theirs).
  bool holds_pixels() const;
  // `other` lets its pixels go whenever this texture lets go of its own: a
  // texture holding the drawn part of another's pixels (a sheet's frames
  // packed) is what the driver keeps, and the other's CPU copy then waits
  // in its source too, until something asks for it.
  void release_along(std::weak_ptr<Texture> other) { root()->_along = std::move(other); }
  // Copies `src` into the sheet at (x, y) (clipped) and marks that part for
  // re-upload. Regions write into their sheet at their own offset.
  void update(const Image& src, int x, int y);
  // Replaces the whole image (size may change).
  void replace(Image image);
  size_t byte_size() const {
    return size_t(_width) * size_t(_height) * (root()->_format == TexelFormat::LuminanceAlpha ? 2 : 4);
  }
  // When this sheet was last drawn, in an order shared by all textures (0:
  // never): owners weighing their textures let the least recent go first.
  uint64_t last_drawn() const { return root()->_last_drawn; }
  void mark_drawn();

  // GL state, owned by the renderer. `generation` tells which GL context the
  // id belongs to; an id from an older context is stale.
  struct Gpu {
    unsigned id = 0;
    unsigned fbo = 0;  // render targets only
    uint64_t generation = 0;
    bool dirty = true;
    Rect2i dirty_rect;  // empty size with dirty = whole image
    int uploaded_w = 0, uploaded_h = 0;
  };
  Gpu& gpu() { return root()->_gpu; }

 private:
  Texture() = default;
  void _decode_deferred() const;
  const Image* _pixels(bool keep) const;
  int _width = 0, _height = 0;
  std::string _identity, _path;
  TextureFilter _filter = TextureFilter::Linear;
  // Filled once by the decoder of a deferred texture (which may be asked
  // from any thread), then as any other texture's.
  mutable Image _image;
  // Set: the pixels, not _image (those of a remakeable texture too).
  mutable std::shared_ptr<const Image> _shared;
  bool _deferred = false;
  mutable std::function<std::optional<Image>()> _decode;
  mutable std::once_flag _decode_once;
  mutable std::atomic<bool> _decoded_flag{false};
  // Remakeable pixels: the source, whether they are held now, and whether
  // anyone but the renderer read them (then they stay).
  SharedRemake _remake;
  mutable std::mutex _remake_mutex;
  mutable bool _released = false;
  mutable std::atomic<bool> _read_on_cpu{false};
  std::weak_ptr<Texture> _along;  // see release_along()
  std::shared_ptr<Texture> _base;
  Rect2 _region;
  bool _flipped_v = false, _premultiplied = false, _gpu_only = false;
  TexelFormat _format = TexelFormat::Rgba;
  std::vector<uint8_t> _la;  // LuminanceAlpha texels; _image then only for a CPU reader
  uint64_t _content_version = 0;
  uint64_t _last_drawn = 0;
  Gpu _gpu;
};

// GL objects must die while their context is current; textures freed at any
// time hand their ids here and the renderer deletes them on the next frame.
namespace gpu_lifetime {
uint64_t current_generation();   // 0 while no context
void set_current_generation(uint64_t g);
uint64_t next_generation();
void queue_texture_delete(unsigned id);
void queue_framebuffer_delete(unsigned id);
void take_framebuffer_deletes(std::vector<unsigned>& out);
// Moves the queued ids out (the caller deletes them with GL).
void take_texture_deletes(std::vector<unsigned>& out);
}  // namespace gpu_lifetime

}  // namespace engine
