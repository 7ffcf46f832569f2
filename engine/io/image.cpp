/*
 * Holds a picture as tightly packed rows of four bytes per pixel (red, green, blue, alpha, not
 * premultiplied) and decodes, saves, copies and recolours it. decode looks at the signature: PNG
 * data goes to the png functions, the rest through decode_other to an SDL_image library opened on
 * first need. Region operations clip their rectangles first and then index the pixels without
 * further checks, so the clipping must stay ahead of the loops. An identity string travels beside
 * the pixels: decoding sets it to the name, made gives a fresh one, and tinted and hsv_adjusted
 * extend it with their parameters.
 */
#include "engine/io/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/worker_pool.h"
#include "engine/io/image_png.h"

namespace engine {

namespace {

// Larger images are refused: a damaged header must not make us allocate
// gigabytes.
constexpr int MAX_SIDE = 16384;

// The upper bound keeps width times height times 4 at 1 GiB or less.
bool valid_size(int w, int h) { return w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE; }

// Clips the rect (x, y, w, h) to 0..W x 0..H in place; false when empty.
bool clip(int& x, int& y, int& w, int& h, int W, int H) {
  // A negative start shortens the rect by the part outside: x = -3 with w = 10 becomes x = 0 with
  // w = 7. The width must be changed before x is reset.
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    y = 0;
  }
  if (x + w > W) w = W - x;
  if (y + h > H) h = H - y;
  return w > 0 && h > 0;
}

// Clips a source rect against the source and its destination against the
// target together, so both stay aligned.
bool clip_copy(int& sx, int& sy, int& sw, int& sh, int& dx, int& dy, int SW, int SH, int DW, int DH) {
  // Handles one axis; whatever is cut from one rect moves the start of the other. With s = -2, len
  // = 10, d = 5, the copy becomes s = 0, len = 8, d = 7, so each source pixel still lands where it
  // would have.
  auto clip_axis = [](int& s, int& len, int& d, int S, int D) {
    if (s < 0) {
      len += s;
      d -= s;
      s = 0;
    }
    if (d < 0) {
      len += d;
      s -= d;
      d = 0;
    }
    // The far ends are cut last, once both starts are final. With s = 6, len = 8 and a source 10
    // wide, 4 pixels remain.
    if (s + len > S) len = S - s;
    if (d + len > D) len = D - d;
    return len > 0;
  };
  return clip_axis(sx, sw, dx, SW, DW) && clip_axis(sy, sh, dy, SH, DH);
}

// Clamps to 0..255 and rounds to nearest: 0.5 gives 127.5 and so 128. The range tests come before
// the multiplication, so infinities never reach lround.
uint8_t to_byte(float v) {
  if (!(v > 0.0f)) return 0;  // NaN too
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}

std::string lower_extension(std::string_view name) {
  size_t slash = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  // A dot before the last separator belongs to a directory, so "a.b/c" has no extension, while
  // "x/Hero.PNG" gives "png".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(name.substr(dot + 1));
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The general picture library (JPEG, WebP and the rest) and the libraries it
// brings are opened by the first picture that is not a PNG, not by the
// program's start: every game picture is a PNG, and each library loaded
// before the first frame slows the GL driver's own loading.
struct SdlImage {
  // decltype takes the signatures from the SDL_image header without using the functions, so the
  // program needs no link to the library.
  decltype(&::IMG_Init) init = nullptr;
  decltype(&::IMG_LoadTyped_RW) load_typed = nullptr;
};

// Null (and one log line, once) when the library or an entry point is missing.
const SdlImage* sdl_image() {
  // The initialiser of a static local runs once even when several threads arrive together, and a
  // null result is kept as well, so a failed load is not tried again.
  static const SdlImage* loaded = []() -> const SdlImage* {
    void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      log_error(std::string("[Image] SDL2_image could not be loaded, pictures other than PNG stay unread: ") +
                (why ? why : "unknown"));
      return nullptr;
    }
    static SdlImage s;
    s.init = reinterpret_cast<decltype(s.init)>(dlsym(lib, "IMG_Init"));
    s.load_typed = reinterpret_cast<decltype(s.load_typed)>(dlsym(lib, "IMG_LoadTyped_RW"));
    if (!s.init || !s.load_typed) {
      log_error("[Image] SDL2_image lacks an entry point this client needs");
      return nullptr;
    }
    s.init(IMG_INIT_JPG | IMG_INIT_WEBP);
    return &s;
  }();
  return loaded;
}

// Atomic, so that images made on different threads at the same time still get different
// identities.
std::atomic<uint64_t> g_made_counter{0};

// SDL keeps per-thread state (its error text) that it frees only for its own
// threads; a worker that decoded frees it when it ends.
struct SdlThreadState {
  ~SdlThreadState() { SDL_TLSCleanup(); }
};
// Called before SDL is used for decoding. The first call on a worker constructs the thread_local,
// whose destructor then runs at the end of that thread; on other threads nothing is registered.
void note_worker_use() {
  if (!WorkerPool::on_worker_thread()) return;
  thread_local SdlThreadState state;
  (void)state;
}

}  // namespace

Image::Image(int width, int height) : Image(width, height, 0u) {}

Image::Image(int width, int height, uint32_t rgba) {
  // A width or height of zero or less leaves the members at their defaults instead of reaching
  // resize as a huge unsigned size.
  if (width <= 0 || height <= 0) return;
  _w = width;
  _h = height;
  _px.resize(static_cast<size_t>(_w) * static_cast<size_t>(_h) * 4);
  // The colour is packed as 0xRRGGBBAA and split by shifts, so the bytes come out in R, G, B, A
  // order on any machine. 0xFF000080 is red at about half alpha.
  if (rgba != 0) {
    const uint8_t p[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    for (size_t i = 0; i < _px.size(); i += 4) std::memcpy(&_px[i], p, 4);
  }
}

Image Image::made(int width, int height, uint32_t rgba) {
  Image img(width, height, rgba);
  img._identity = "made:" + std::to_string(++g_made_counter);
  return img;
}

// Outside the image the result is 0, which cannot be told from a fully transparent black pixel.
uint32_t Image::get_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return 0;
  // The cast makes the whole index a size_t calculation, so large images do not overflow int.
  const uint8_t* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void Image::set_pixel(int x, int y, uint32_t rgba) {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return;
  uint8_t* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
  p[0] = uint8_t(rgba >> 24);
  p[1] = uint8_t(rgba >> 16);
  p[2] = uint8_t(rgba >> 8);
  p[3] = uint8_t(rgba);
}

Color Image::get_color(int x, int y) const {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return Color::transparent();
  return Color::hex(get_pixel(x, y));
}

void Image::set_color(int x, int y, const Color& c) {
  set_pixel(x, y,
            (uint32_t(to_byte(c.r)) << 24) | (uint32_t(to_byte(c.g)) << 16) | (uint32_t(to_byte(c.b)) << 8) |
                uint32_t(to_byte(c.a)));
}

std::optional<Image> Image::decode(std::string_view bytes, std::string_view name_hint) {
  // The upper limit exists because decode_other passes the size to SDL as an int.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    log_warning("[Image] data empty or too large: " + std::string(name_hint));
    return std::nullopt;
  }
  // The magic bytes decide the decoder, whatever the name says.
  if (png::has_signature(bytes)) {
    png::PngPixels px;
    std::string why;
    // MAX_SIDE goes into the PNG decoder as its size limit; the other formats are checked with
    // valid_size after loading.
    if (!png::decode(bytes, MAX_SIDE, px, why)) {
      log_warning("[Image] could not decode " + std::string(name_hint) + ": " + why);
      return std::nullopt;
    }
    Image img;
    img._w = px.width;
    img._h = px.height;
    img._px = std::move(px.rgba);
    img._identity = std::string(name_hint);
    return img;
  }
  return decode_other(bytes, name_hint);
}

std::optional<Image> Image::decode_other(std::string_view bytes, std::string_view name_hint) {
  std::string ext = lower_extension(name_hint);
  const char* type = nullptr;
  if (ext == "png") type = "PNG";
  else if (ext == "jpg" || ext == "jpeg") type = "JPG";
  else if (ext == "webp") type = "WEBP";
  const SdlImage* img_lib = sdl_image();
  if (!img_lib) {
    log_warning("[Image] could not decode " + std::string(name_hint) + ": no decoder for pictures other than PNG");
    return std::nullopt;
  }
  note_worker_use();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    log_warning("[Image] could not read " + std::string(name_hint) + ": " + SDL_GetError());
    return std::nullopt;
  }
  // The magic bytes decide the decoder; the type only breaks ties.
  SDL_Surface* loaded = img_lib->load_typed(rw, 1, type);
  // The 1 passed to load_typed makes it close rw, on failure too, so rw must not be touched or
  // closed from here on.
  if (!loaded) {
    log_warning("[Image] could not decode " + std::string(name_hint) + ": " + SDL_GetError());
    return std::nullopt;
  }
  if (!valid_size(loaded->w, loaded->h)) {
    log_warning("[Image] invalid size in " + std::string(name_hint));
    SDL_FreeSurface(loaded);
    return std::nullopt;
  }
  // RGBA32 names the byte order R, G, B, A whatever the machine's endianness, which is the layout
  // of _px. The converted surface is a separate one, so the loaded surface can be freed at once.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log_warning("[Image] could not convert " + std::string(name_hint) + ": " + SDL_GetError());
    return std::nullopt;
  }
  // Stays empty unless the pixels were copied, so a failed lock still passes through the
  // SDL_FreeSurface at the end and returns nullopt.
  std::optional<Image> out;
  Image img(rgba->w, rgba->h);
  bool locked = SDL_MUSTLOCK(rgba) ? SDL_LockSurface(rgba) == 0 : true;
  if (locked) {
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(img._w) * 4;
    // Rows may be padded: copy by pitch.
    for (int y = 0; y < img._h; ++y) std::memcpy(&img._px[y * row], src + static_cast<size_t>(y) * rgba->pitch, row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    img._identity = std::string(name_hint);
    out = std::move(img);
  } else {
    log_warning("[Image] could not lock the surface of " + std::string(name_hint));
  }
  SDL_FreeSurface(rgba);
  return out;
}

bool Image::save_png(const std::string& disk_path) const {
  if (empty()) {
    log_warning("[Image] empty image not saved: " + disk_path);
    return false;
  }
  std::string bytes, why;
  if (!png::encode(_px.data(), _w, _h, bytes, why)) {
    log_warning("[Image] could not save " + disk_path + ": " + why);
    return false;
  }
  std::FILE* f = std::fopen(disk_path.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close counts as part of the write: buffered bytes may reach the disk only now, so a full
  // disk can show up here first. A file that was opened is closed even after a short write.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) {
    log_warning("[Image] could not save " + disk_path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

void Image::fill_rect(int x, int y, int w, int h, uint32_t rgba) {
  if (!clip(x, y, w, h, _w, _h)) return;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) set_pixel(xx, yy, rgba);
}

void Image::blit(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy) {
  // Source and target rows of one image may overlap, which memcpy does not allow, and earlier rows
  // would overwrite pixels still to be read. The copy has another address, so the recursion ends
  // after one step.
  if (&src == this) {
    Image copy = src;
    blit(copy, sx, sy, sw, sh, dx, dy);
    return;
  }
  if (!clip_copy(sx, sy, sw, sh, dx, dy, src._w, src._h, _w, _h)) return;
  for (int r = 0; r < sh; ++r)
    std::memcpy(&_px[((static_cast<size_t>(dy) + r) * _w + dx) * 4],
                &src._px[((static_cast<size_t>(sy) + r) * src._w + sx) * 4], static_cast<size_t>(sw) * 4);
}

void Image::blend(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy) {
  if (&src == this) {
    Image copy = src;
    blend(copy, sx, sy, sw, sh, dx, dy);
    return;
  }
  if (!clip_copy(sx, sy, sw, sh, dx, dy, src._w, src._h, _w, _h)) return;
  for (int r = 0; r < sh; ++r) {
    for (int c = 0; c < sw; ++c) {
      const uint8_t* s = &src._px[((static_cast<size_t>(sy) + r) * src._w + sx + c) * 4];
      uint8_t* d = &_px[((static_cast<size_t>(dy) + r) * _w + dx + c) * 4];
      const uint32_t sa = s[3], da = d[3];
      if (sa == 0) continue;
      // With an opaque source or an empty target the result is exactly the source pixel. Together
      // with the skip above, this also keeps a2 from being zero in the divisions below.
      if (sa == 255 || da == 0) {
        std::memcpy(d, s, 4);
        continue;
      }
      // Source-over on straight alpha, in units of 1/255^2 to stay exact.
      const uint32_t dw = da * (255 - sa);
      // For sa = da = 128, dw is 16256 and a2 is 48896, giving alpha 192; colours 200 over 100
      // give 167. Adding half the divisor rounds to nearest. The sums stay below 2^24, well within
      // 32 bits.
      const uint32_t a2 = sa * 255 + dw;
      for (int i = 0; i < 3; ++i) d[i] = uint8_t((s[i] * sa * 255 + d[i] * dw + a2 / 2) / a2);
      d[3] = uint8_t((a2 + 127) / 255);
    }
  }
}

// The result has the size asked for: parts of the rect outside this image are clipped by blit and
// keep the value the new image started with.
Image Image::sub_image(int x, int y, int w, int h) const {
  if (w <= 0 || h <= 0) return Image();
  Image out(w, h);
  out.blit(*this, x, y, w, h, 0, 0);
  return out;
}

void Image::flip_region_h(int x, int y, int w, int h) {
  if (!clip(x, y, w, h, _w, _h)) return;
  for (int yy = y; yy < y + h; ++yy) {
    uint8_t* row = &_px[(static_cast<size_t>(yy) * _w) * 4];
    // The two columns walk towards each other and swap whole pixels. With x = 2 and w = 5, columns
    // 2 and 6, then 3 and 5 change places, and column 4 stays.
    for (int a = x, b = x + w - 1; a < b; ++a, --b)
      for (int i = 0; i < 4; ++i) std::swap(row[a * 4 + i], row[b * 4 + i]);
  }
}

Image Image::resized_nearest(int w, int h) const {
  if (!valid_size(w, h) || empty()) return Image();
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    // Scales the row index down by integer division: from 4 rows to 8, row 5 reads row 2. As y is
    // below h, the result is always below _h. The product is 64-bit because the constructors set
    // no upper limit on the source size.
    const int syy = static_cast<int>(static_cast<int64_t>(y) * _h / h);
    for (int x = 0; x < w; ++x) {
      const int sxx = static_cast<int>(static_cast<int64_t>(x) * _w / w);
      std::memcpy(&out._px[(static_cast<size_t>(y) * w + x) * 4], &_px[(static_cast<size_t>(syy) * _w + sxx) * 4], 4);
    }
  }
  return out;
}

// Grey is the plain mean of the three channels, rounded down: (10, 20, 31) gives 20. Alpha is
// kept.
Image Image::to_grey() const {
  Image out = *this;
  for (size_t i = 0; i < out._px.size(); i += 4) {
    const uint8_t g = uint8_t((out._px[i] + out._px[i + 1] + out._px[i + 2]) / 3);
    out._px[i] = out._px[i + 1] = out._px[i + 2] = g;
  }
  // The copy brought the source's identity with it; it is dropped, since the pixels no longer
  // match that name.
  out._identity.clear();
  return out;
}

// The same mean as to_grey, but one byte per pixel without alpha, row after row with no padding.
std::vector<uint8_t> Image::grey8() const {
  std::vector<uint8_t> out(static_cast<size_t>(std::max(0, _w)) * std::max(0, _h));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = uint8_t((_px[i * 4] + _px[i * 4 + 1] + _px[i * 4 + 2]) / 3);
  return out;
}

Image Image::padded(int left, int top, int right, int bottom) const {
  left = std::max(0, left);
  top = std::max(0, top);
  right = std::max(0, right);
  bottom = std::max(0, bottom);
  // Summed in 64 bits, so large margins fail the MAX_SIDE test instead of overflowing int.
  const int64_t w = int64_t(_w) + left + right, h = int64_t(_h) + top + bottom;
  if (w > MAX_SIDE || h > MAX_SIDE || w <= 0 || h <= 0) return Image();
  Image out(static_cast<int>(w), static_cast<int>(h));
  out.blit(*this, 0, 0, _w, _h, left, top);
  return out;
}

Image::Rect Image::used_rect() const {
  // The minimums start past the far edge and the maximums at -1, so the first visible pixel sets
  // all four; a maxx still at -1 means that none was found. Visible pixels at (2, 3) and (5, 4)
  // give {2, 3, 4, 2}.
  int minx = _w, miny = _h, maxx = -1, maxy = -1;
  for (int y = 0; y < _h; ++y) {
    const uint8_t* row = &_px[static_cast<size_t>(y) * _w * 4];
    for (int x = 0; x < _w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      minx = std::min(minx, x);
      maxx = std::max(maxx, x);
      miny = std::min(miny, y);
      maxy = std::max(maxy, y);
    }
  }
  if (maxx < 0) return {};
  return {minx, miny, maxx - minx + 1, maxy - miny + 1};
}

bool Image::region_transparent(int x, int y, int w, int h) const {
  // Pixels outside the image count as transparent.
  if (!clip(x, y, w, h, _w, _h)) return true;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      if (_px[(static_cast<size_t>(yy) * _w + xx) * 4 + 3] != 0) return false;
  return true;
}

Image Image::tinted(const Color& c) const {
  Image out = *this;
  // Multiplies each channel, alpha included, by the tint as a byte; adding 127 before dividing by
  // 255 rounds to nearest. 200 times 128 gives 100, and a factor of 255 changes nothing.
  const uint32_t m[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
  for (size_t i = 0; i < out._px.size(); i += 4)
    for (int k = 0; k < 4; ++k) out._px[i + k] = uint8_t((out._px[i + k] * m[k] + 127) / 255);
  // An image without an identity stays without one: the suffix alone would be the same for
  // different pictures with the same tint.
  out._identity = _identity.empty() ? std::string() : _identity + "#tint:" + c.to_html(true);
  return out;
}

Image Image::hsv_adjusted(float hue_shift, float saturation_factor, float value_factor) const {
  Image out = *this;
  for (size_t i = 0; i < out._px.size(); i += 4) {
    // Fully transparent pixels keep their colour bytes unchanged.
    if (out._px[i + 3] == 0) continue;
    Color px(out._px[i] / 255.0f, out._px[i + 1] / 255.0f, out._px[i + 2] / 255.0f);
    float h, s, v;
    px.to_hsv(h, s, v);
    h = h + hue_shift;
    // Subtracting the floor wraps the hue into one turn in both directions: 1.2 becomes 0.2 and
    // -0.1 becomes 0.9. Saturation and value are clamped instead.
    h -= std::floor(h);
    s = std::clamp(s * saturation_factor, 0.0f, 1.0f);
    v = std::clamp(v * value_factor, 0.0f, 1.0f);
    Color r = Color::from_hsv(h, s, v);
    out._px[i] = to_byte(r.r);
    out._px[i + 1] = to_byte(r.g);
    out._px[i + 2] = to_byte(r.b);
  }
  if (!_identity.empty()) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "#hsv:%g,%g,%g", hue_shift, saturation_factor, value_factor);
    out._identity = _identity + buf;
  }
  return out;
}

}  // namespace engine
