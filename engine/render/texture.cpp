/*
 * Creates textures and keeps their CPU pixels, dirty area and content version. Pixels may be
 * owned, shared, packed as luminance and alpha, decoded on first use, or released and remade;
 * _pixels() hides the difference from readers. A region holds a rectangle and a pointer to its
 * base, so pixel access goes through root(). update() and replace() change the CPU side and mark
 * what is dirty. No GL is called here: destroyed textures queue their ids for other code to take
 * and delete.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_made_ids{0};
uint64_t g_generation = 0;
uint64_t g_generation_counter = 0;
std::vector<unsigned> g_pending_deletes;
std::vector<unsigned> g_pending_fbo_deletes;
}  // namespace

namespace gpu_lifetime {
uint64_t current_generation() { return g_generation; }
void set_current_generation(uint64_t g) { g_generation = g; }
uint64_t next_generation() { return ++g_generation_counter; }
void queue_texture_delete(unsigned id) { g_pending_deletes.push_back(id); }
void queue_framebuffer_delete(unsigned id) { g_pending_fbo_deletes.push_back(id); }
// Appends to what `out` already holds, then empties the queue, so an id is handed over once.
void take_framebuffer_deletes(std::vector<unsigned>& out) {
  out.insert(out.end(), g_pending_fbo_deletes.begin(), g_pending_fbo_deletes.end());
  g_pending_fbo_deletes.clear();
}
void take_texture_deletes(std::vector<unsigned>& out) {
  out.insert(out.end(), g_pending_deletes.begin(), g_pending_deletes.end());
  g_pending_deletes.clear();
}
}  // namespace gpu_lifetime

std::shared_ptr<Texture> Texture::create_from_image(Image image, TextureFilter filter) {
  if (image.empty()) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->_width = image.width();
  t->_height = image.height();
  t->_identity = image.identity().empty() ? "texture:" + std::to_string(++g_made_ids) : image.identity();
  t->_filter = filter;  // Inherit: the drawing item decides (linear when nobody does)
  t->_image = std::move(image);
  t->_region = Rect2(0, 0, float(t->_width), float(t->_height));
  return t;
}

std::shared_ptr<Texture> Texture::create_luminance_alpha(int width, int height, TextureFilter filter) {
  if (width <= 0 || height <= 0) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->_width = width;
  t->_height = height;
  t->_identity = "texture:" + std::to_string(++g_made_ids);
  t->_filter = filter;
  t->_format = TexelFormat::LuminanceAlpha;
  // Two bytes a texel, starting fully transparent: a 256 x 256 page takes 131072 bytes, where RGBA
  // takes 262144.
  t->_la.assign(size_t(width) * size_t(height) * 2, 0);
  t->_region = Rect2(0, 0, float(width), float(height));
  return t;
}

std::shared_ptr<Texture> Texture::create_shared(std::shared_ptr<const Image> image, TextureFilter filter,
                                                SharedRemake remake) {
  if (!image || image->empty()) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->_width = image->width();
  t->_height = image->height();
  t->_identity = image->identity().empty() ? "texture:" + std::to_string(++g_made_ids) : image->identity();
  t->_filter = filter;
  t->_shared = std::move(image);
  t->_remake = std::move(remake);
  t->_region = Rect2(0, 0, float(t->_width), float(t->_height));
  return t;
}

std::shared_ptr<Texture> Texture::create_remakeable(Image image, std::function<std::optional<Image>()> remake,
                                                    TextureFilter filter) {
  if (image.empty()) return nullptr;
  // The name is settled first and captured below, so a remade image carries the same identity as
  // the one it replaces.
  if (image.identity().empty()) image.set_identity("texture:" + std::to_string(++g_made_ids));
  const std::string identity = image.identity();
  SharedRemake again;
  if (remake)
    again = [remake = std::move(remake), identity]() -> std::shared_ptr<const Image> {
      std::optional<Image> img = remake();
      if (!img) return nullptr;
      img->set_identity(identity);
      return std::make_shared<const Image>(std::move(*img));
    };
  return create_shared(std::make_shared<const Image>(std::move(image)), filter, std::move(again));
}

// Returns the root's pixels as RGBA, or null for a GPU-only texture, producing them first if
// needed. With `keep` set, a texture that can be remade is marked as read on the CPU, and
// release_pixels() refuses from then on; otherwise the pointer may die at the next release.
const Image* Texture::_pixels(bool keep) const {
  const Texture* r = root();
  if (r->_gpu_only) return nullptr;
  if (r->_format == TexelFormat::LuminanceAlpha) {
    // The RGBA copy is built on first read and kept; update() then has to write to both.
    if (r->_image.empty()) {
      r->_image = Image(r->_width, r->_height);
      r->_image.set_identity(r->_identity);
      uint8_t* d = r->_image.data();
      const uint8_t* la = r->_la.data();
      for (size_t i = 0, n = size_t(r->_width) * size_t(r->_height); i < n; ++i, d += 4, la += 2)
        d[0] = d[1] = d[2] = la[0], d[3] = la[1];
    }
    return &r->_image;
  }
  if (r->_deferred) r->_decode_deferred();
  if (!r->_remake) return r->_shared ? r->_shared.get() : &r->_image;
  if (keep) r->_read_on_cpu.store(true, std::memory_order_relaxed);
  std::lock_guard lock(r->_remake_mutex);
  if (r->_released) {
    std::shared_ptr<const Image> img = r->_remake();
    if (img && img->width() == r->_width && img->height() == r->_height) {
      r->_shared = std::move(img);
    } else {
      // The source changed or vanished since: the driver's copy is what was
      // shown, so a blank stands in only for the CPU reader, once logged.
      log_warning_once("Texture:remake:" + r->_identity,
                       "[Texture] " + r->_identity + (img ? ": remade at another size; left blank" : ": could not be remade; left blank"));
      auto blank = std::make_shared<Image>(r->_width, r->_height);
      blank->set_identity(r->_identity);
      r->_shared = std::move(blank);
    }
    // Cleared for a blank too, so a failed remake is not tried again until the pixels are released
    // again.
    r->_released = false;
  }
  return r->_shared.get();
}

// Refuses when nothing could bring the pixels back, or when a CPU reader asked to keep them. True
// also covers pixels that an earlier call had already dropped.
bool Texture::release_pixels() {
  Texture* r = root();
  if (!r->_remake || r->_gpu_only || r->_read_on_cpu.load(std::memory_order_relaxed)) return false;
  {
    std::lock_guard lock(r->_remake_mutex);
    if (!r->_released) {
      r->_shared.reset();
      r->_released = true;
    }
  }
  // Runs after the lock above is let go, so this call holds one mutex at a time.
  if (const std::shared_ptr<Texture> other = r->_along.lock(); other && other.get() != r) other->release_pixels();
  return true;
}

// Lends the pixels for the length of the callback; the reference must not be kept, since a
// temporary or remade image goes away afterwards. For a GPU-only texture the callback is not run.
void Texture::read_once(const std::function<void(const Image&)>& read) const {
  const Texture* r = root();
  if (r->_format == TexelFormat::LuminanceAlpha && r->_image.empty()) {
    // Read as RGBA for this reader alone.
    Image rgba(r->_width, r->_height);
    uint8_t* d = rgba.data();
    const uint8_t* la = r->_la.data();
    for (size_t i = 0, n = size_t(r->_width) * size_t(r->_height); i < n; ++i, d += 4, la += 2)
      d[0] = d[1] = d[2] = la[0], d[3] = la[1];
    read(rgba);
    return;
  }
  // Noted before _pixels() can remake anything, so that the texture is left as it was found.
  const bool was_let_go = !holds_pixels();
  if (const Image* img = _pixels(false)) read(*img);
  if (was_let_go) const_cast<Texture*>(root())->release_pixels();
}

void Texture::mark_drawn() {
  static uint64_t clock = 0;  // drawing happens on one thread
  // Stamped on the root, so drawing a region counts as drawing its sheet; a larger number means
  // drawn later.
  root()->_last_drawn = ++clock;
}

bool Texture::holds_pixels() const {
  const Texture* r = root();
  if (r->_gpu_only) return false;
  std::lock_guard lock(r->_remake_mutex);
  return !r->_released;
}

std::shared_ptr<Texture> Texture::create_deferred(int width, int height, std::function<std::optional<Image>()> decode,
                                                  std::string identity, TextureFilter filter) {
  if (width <= 0 || height <= 0 || !decode) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->_width = width;
  t->_height = height;
  t->_identity = identity.empty() ? "texture:" + std::to_string(++g_made_ids) : std::move(identity);
  t->_filter = filter;
  t->_region = Rect2(0, 0, float(width), float(height));
  t->_deferred = true;
  t->_decode = std::move(decode);
  return t;
}

void Texture::_decode_deferred() const {
  // Threads that arrive together wait for one decode, and later calls pass straight through.
  std::call_once(_decode_once, [this] {
    std::optional<Image> img = _decode();
    _decode = nullptr;
    if (img && img->width() == _width && img->height() == _height) {
      img->set_identity(_identity);
      _image = std::move(*img);
    } else {
      log_warning("[Texture] " + _identity + (img ? ": decoded at another size; left blank" : ": did not decode; left blank"));
      // A blank of the promised size keeps existing regions and texture coordinates valid.
      _image = Image(_width, _height);
      _image.set_identity(_identity);
    }
    // Stored last, with release order, so a thread that loads the flag with acquire also sees the
    // finished image.
    _decoded_flag.store(true, std::memory_order_release);
  });
}

std::shared_ptr<Texture> Texture::create_region(std::shared_ptr<Texture> sheet, Rect2 region) {
  if (!sheet) return nullptr;
  Rect2 r = region.abs();
  Rect2 offset = sheet->_region;  // this sheet's place inside its own root
  // A region of a region resolves to root pixels: (10, 10, 100, 20) of a sheet at (100, 50, 64,
  // 64) becomes (110, 60, 54, 20), cut at the sheet's right edge, 164.
  r.position += offset.position;
  r = r.intersection(offset);
  if (!r.has_area()) return nullptr;
  // Pointing at the root keeps the chain one level deep and the owner of the pixels alive.
  std::shared_ptr<Texture> base = sheet->_base ? sheet->_base : sheet;
  std::shared_ptr<Texture> t(new Texture());
  t->_width = int(r.size.x);
  t->_height = int(r.size.y);
  t->_identity = sheet->_identity + "#" + std::to_string(int(r.position.x)) + "," + std::to_string(int(r.position.y)) +
                 "," + std::to_string(t->_width) + "," + std::to_string(t->_height);
  t->_path = sheet->_path;
  t->_base = std::move(base);
  t->_region = r;
  return t;
}

std::shared_ptr<Texture> Texture::create_gpu_only(int width, int height, std::string identity) {
  if (width <= 0 || height <= 0) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->_width = width;
  t->_height = height;
  t->_identity = std::move(identity);
  t->_region = Rect2(0, 0, float(width), float(height));
  t->_flipped_v = true;
  t->_premultiplied = true;
  t->_gpu_only = true;
  t->_filter = TextureFilter::Nearest;
  return t;
}

const std::shared_ptr<Texture>& Texture::white() {
  // Never destroyed: it may be drawn from other statics' destructors.
  static const std::shared_ptr<Texture>* tex = [] {
    Image img(1, 1, 0xffffffffu);
    img.set_identity("texture:white");
    return new std::shared_ptr<Texture>(create_from_image(std::move(img), TextureFilter::Nearest));
  }();
  return *tex;
}

Texture::~Texture() {
  // Regions own no GPU objects. An id of an older generation is not queued, since the same number
  // may by now belong to something else in the current one.
  if (!_base && _gpu.generation != 0 && _gpu.generation == gpu_lifetime::current_generation()) {
    if (_gpu.id) gpu_lifetime::queue_texture_delete(_gpu.id);
    if (_gpu.fbo) gpu_lifetime::queue_framebuffer_delete(_gpu.fbo);
  }
}

Rect2 Texture::uv_rect(Rect2 src) const {
  const Texture* r = root();
  float rw = float(r->_width), rh = float(r->_height);
  // With a 256 x 128 root and this region at (64, 32), src (0, 0, 32, 32) gives uv (0.25, 0.25,
  // 0.125, 0.25). If the root is flipped, y becomes 0.75 and the height -0.25, so v runs down from
  // 0.75 to 0.5.
  Rect2 px(src.position + _region.position, src.size);
  Rect2 uv(px.position.x / rw, px.position.y / rh, px.size.x / rw, px.size.y / rh);
  if (r->_flipped_v) {
    uv.position.y = 1.0f - uv.position.y;
    uv.size.y = -uv.size.y;
  }
  return uv;
}

Vector2 Texture::uv_of(Vector2 n) const {
  Rect2 uv = uv_rect(Rect2(0, 0, float(_width), float(_height)));
  return uv.position + uv.size * n;
}

namespace {
std::atomic<uint64_t> g_content_generation{0};
}  // namespace

// Relaxed order is enough for a plain counter; it does not publish the pixels to other threads.
uint64_t Texture::content_generation() { return g_content_generation.load(std::memory_order_relaxed); }

void Texture::update(const Image& src, int x, int y) {
  const uint64_t version = g_content_generation.fetch_add(1, std::memory_order_relaxed) + 1;
  Texture* r = root();
  r->_content_version = version;
  if (r->_gpu_only || src.empty()) return;
  if (r->_deferred) r->_decode_deferred();
  // Released pixels are brought back before the remake function is dropped, as nothing could
  // restore them later. _pixels() takes the same mutex, so it has to run before the lock.
  if (r->_remake) {
    // Written to: the source no longer gives these pixels.
    r->_pixels(false);
    std::lock_guard lock(r->_remake_mutex);
    r->_remake = nullptr;
  }
  if (r->_shared) {
    // Copy on write: the shared image is const and others may hold it.
    r->_image = *r->_shared;
    r->_shared.reset();
  }
  int dx = x + int(_region.position.x), dy = y + int(_region.position.y);
  if (r->_format == TexelFormat::LuminanceAlpha) {
    // Starts past the source rows and columns that fall off the top or left: dx = -3 begins at
    // source column 3. Red is taken as the luminance.
    for (int sy = std::max(0, -dy); sy < src.height() && dy + sy < r->_height; ++sy)
      for (int sx = std::max(0, -dx); sx < src.width() && dx + sx < r->_width; ++sx) {
        const uint8_t* p = src.data() + (size_t(sy) * size_t(src.width()) + size_t(sx)) * 4;
        uint8_t* d = r->_la.data() + (size_t(dy + sy) * size_t(r->_width) + size_t(dx + sx)) * 2;
        d[0] = p[0], d[1] = p[3];
      }
  }
  // A luminance texture is blitted only when its RGBA copy exists, to keep the two in step.
  if (r->_format == TexelFormat::Rgba || !r->_image.empty())
    r->_image.blit(src, 0, 0, src.width(), src.height(), dx, dy);
  Gpu& g = r->_gpu;
  // The part that landed, clipped to the root: a source 16 wide at dx = -4 gives x 0 and width 12.
  Rect2i add(std::max(0, dx), std::max(0, dy), 0, 0);
  add.size = Vector2i(std::min(r->_width, dx + src.width()) - add.position.x,
                      std::min(r->_height, dy + src.height()) - add.position.y);
  if (add.size.x <= 0 || add.size.y <= 0) return;
  // A second write grows the rect to the box around both: (0, 0, 8, 8) and (24, 0, 8, 8) give (0,
  // 0, 32, 8). An empty rect on a dirty texture, as replace() leaves it, stands for the whole and
  // is not narrowed.
  if (!g.dirty) {
    g.dirty = true;
    g.dirty_rect = add;
  } else if (g.dirty_rect.size.x > 0) {
    Rect2 m = g.dirty_rect.to_float().merge(add.to_float());
    g.dirty_rect = Rect2i(int(m.position.x), int(m.position.y), int(m.size.x), int(m.size.y));
  }
}

void Texture::replace(Image image) {
  if (_base || _gpu_only || image.empty()) return;
  if (_deferred) _decode_deferred();  // spends the decoder: the new pixels win
  _content_version = g_content_generation.fetch_add(1, std::memory_order_relaxed) + 1;
  _width = image.width();
  _height = image.height();
  {
    std::lock_guard lock(_remake_mutex);
    _image = std::move(image);
    // The old source would bring back the old pixels, so it goes along with them.
    _remake = nullptr;
    _released = false;
  }
  _format = TexelFormat::Rgba;
  _la = {};
  _shared.reset();
  _region = Rect2(0, 0, float(_width), float(_height));
  _gpu.dirty = true;
  _gpu.dirty_rect = Rect2i();
}

}  // namespace engine
