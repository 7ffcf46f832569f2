#include "engine/io/image_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine::png {

namespace {

// libpng reports errors by longjmp. Everything a jump can cross is plain data
// (these structs, the libpng frames and the steps below, which hold no object
// with a destructor); the C++ objects live in the callers, which the jump
// never leaves.
struct Reader {
  const unsigned char* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  char why[200] = {};
};

struct Writer {
  std::string* out = nullptr;
  char why[200] = {};
};

[[noreturn]] void on_error(png_structp p, png_const_charp msg) {
  char* why = static_cast<char*>(png_get_error_ptr(p));
  std::snprintf(why, 200, "%s", msg ? msg : "unknown error");
  png_longjmp(p, 1);
}

// Harmless remarks (sRGB profiles, unknown chunks) stay out of the log.
void on_warning(png_structp, png_const_charp) {}

void on_read(png_structp p, png_bytep dst, size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(p));
  if (r->size - r->pos < n) png_error(p, "file truncated");
  std::memcpy(dst, r->data + r->pos, n);
  r->pos += n;
}

void on_write(png_structp p, png_bytep src, size_t n) {
  // encode() reserved the worst case: appending never throws inside libpng.
  static_cast<Writer*>(png_get_io_ptr(p))->out->append(reinterpret_cast<const char*>(src), n);
}

void on_flush(png_structp) {}

bool read_size(png_structp p, png_infop info, png_uint_32* w, png_uint_32* h) {
  if (setjmp(png_jmpbuf(p))) return false;
  png_read_info(p, info);
  *w = png_get_image_width(p, info);
  *h = png_get_image_height(p, info);
  return true;
}

// Every colour type and depth becomes RGBA8, as the general picture library
// gave it.
bool prepare_rgba8(png_structp p, png_infop info, size_t* rowbytes) {
  if (setjmp(png_jmpbuf(p))) return false;
  png_set_strip_16(p);
  png_set_expand(p);  // palette to RGB, grey under 8 bits to 8, transparency chunk to alpha
  png_set_gray_to_rgb(p);
  png_set_add_alpha(p, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(p);
  png_read_update_info(p, info);
  *rowbytes = png_get_rowbytes(p, info);
  return true;
}

bool read_rows(png_structp p, png_bytepp rows) {
  if (setjmp(png_jmpbuf(p))) return false;
  // What follows the pixels (text, time, the end chunk) is not read: a file
  // cut after its last pixel still shows.
  png_read_image(p, rows);
  return true;
}

bool write_rows(png_structp p, png_infop info, int w, int h, png_bytepp rows) {
  if (setjmp(png_jmpbuf(p))) return false;
  png_set_IHDR(p, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(p, info);
  png_write_image(p, rows);
  png_write_end(p, nullptr);
  return true;
}

struct ReadStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct WriteStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteStruct() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

bool has_signature(std::string_view bytes) {
  return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

bool decode(std::string_view bytes, int max_side, PngPixels& out, std::string& why) {
  Reader r;
  r.data = reinterpret_cast<const unsigned char*>(bytes.data());
  r.size = bytes.size();
  ReadStruct s;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, r.why, on_error, on_warning);
  if (s.png) s.info = png_create_info_struct(s.png);
  if (!s.png || !s.info) {
    why = "out of memory";
    return false;
  }
  png_set_read_fn(s.png, &r, on_read);
  png_uint_32 w = 0, h = 0;
  if (!read_size(s.png, s.info, &w, &h)) {
    why = r.why;
    return false;
  }
  if (w == 0 || h == 0 || w > static_cast<png_uint_32>(max_side) || h > static_cast<png_uint_32>(max_side)) {
    why = "invalid size " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  size_t rowbytes = 0;
  if (!prepare_rgba8(s.png, s.info, &rowbytes)) {
    why = r.why;
    return false;
  }
  if (rowbytes != static_cast<size_t>(w) * 4) {
    why = "unexpected row layout";
    return false;
  }
  std::vector<uint8_t> px(rowbytes * h);
  std::vector<png_bytep> rows(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = px.data() + rowbytes * y;
  if (!read_rows(s.png, rows.data())) {
    why = r.why;
    return false;
  }
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.rgba = std::move(px);
  return true;
}

bool encode(const uint8_t* rgba, int width, int height, std::string& out, std::string& why) {
  if (!rgba || width <= 0 || height <= 0) {
    why = "empty image";
    return false;
  }
  Writer wr;
  out.clear();
  // Stored blocks and chunk headers add well under 0.5 % to the raw rows.
  const size_t raw = (static_cast<size_t>(width) * 4 + 1) * static_cast<size_t>(height);
  out.reserve(raw + raw / 200 + 64 * 1024);
  wr.out = &out;
  WriteStruct s;
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, wr.why, on_error, on_warning);
  if (s.png) s.info = png_create_info_struct(s.png);
  if (!s.png || !s.info) {
    why = "out of memory";
    return false;
  }
  png_set_write_fn(s.png, &wr, on_write, on_flush);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba) + static_cast<size_t>(width) * 4 * y;
  if (!write_rows(s.png, s.info, width, height, rows.data())) {
    why = wr.why;
    return false;
  }
  return true;
}

}  // namespace engine::png
