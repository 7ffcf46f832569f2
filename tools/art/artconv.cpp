// The pixel and sample work of tools/fetch-art, driven by a script on
// standard input so that one process converts the whole set:
//
//   canvas OUT W H                 start a transparent W × H picture
//   blit SRC SX SY SW SH DX DY DW DH [R G B A]
//                                  nearest-neighbour copy of a source region
//                                  (clipped), optionally tinted toward the
//                                  colour R G B (0-255) by A (0-1), keeping
//                                  each pixel's brightness
//   clear                          make the black ground joined to the
//                                  canvas's edge transparent (an item
//                                  cell's backdrop, before the picture is
//                                  set on another ground)
//   end                            write the canvas as PNG
//   wav SRC OUT MAX_SECONDS        any file libsndfile reads → 16-bit mono WAV
//                                  (0: whole length)
//
// Built by tools/fetch-art with the compiler alone (SDL2_image, libsndfile),
// so fetching needs no configured build folder.
#include <SDL.h>
#include <SDL_image.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface rgba(SDL_Surface* s) {
  if (!s) return nullptr;
  Surface out(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0));
  SDL_FreeSurface(s);
  return out;
}

uint8_t* px(SDL_Surface* s, int x, int y) { return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4; }

struct Tint {
  double r = 0, g = 0, b = 0, a = 0;
};

void blit(SDL_Surface* src, SDL_Surface* dst, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
          const Tint& tint) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  for (int y = 0; y < dh; ++y) {
    const int ty = dy + y;
    if (ty < 0 || ty >= dst->h) continue;
    const int fy = sy + y * sh / dh;
    if (fy < 0 || fy >= src->h) continue;
    for (int x = 0; x < dw; ++x) {
      const int tx = dx + x;
      if (tx < 0 || tx >= dst->w) continue;
      const int fx = sx + x * sw / dw;
      if (fx < 0 || fx >= src->w) continue;
      const uint8_t* s = px(src, fx, fy);
      if (s[3] == 0) continue;
      uint8_t* d = px(dst, tx, ty);
      double c[3] = {double(s[0]), double(s[1]), double(s[2])};
      if (tint.a > 0) {
        const double lum = (0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]) / 255.0;
        const double t[3] = {tint.r, tint.g, tint.b};
        for (int k = 0; k < 3; ++k) c[k] = c[k] * (1 - tint.a) + std::min(255.0, lum * t[k] * 1.6) * tint.a;
      }
      // Sources are straight alpha; later blits go over earlier ones.
      const double a = s[3] / 255.0, da = d[3] / 255.0, oa = a + da * (1 - a);
      for (int k = 0; k < 3; ++k)
        d[k] = uint8_t(std::lround(oa > 0 ? (c[k] * a + d[k] * da * (1 - a)) / oa : 0));
      d[3] = uint8_t(std::lround(oa * 255));
    }
  }
}

bool to_wav(const std::string& in, const std::string& out, double max_s) {
  SF_INFO info{};
  SNDFILE* f = sf_open(in.c_str(), SFM_READ, &info);
  if (!f) {
    std::fprintf(stderr, "artconv: não abre %s: %s\n", in.c_str(), sf_strerror(nullptr));
    return false;
  }
  sf_count_t frames = info.frames;
  if (max_s > 0) frames = std::min<sf_count_t>(frames, sf_count_t(max_s * info.samplerate));
  std::vector<float> all(size_t(frames) * size_t(info.channels));
  const sf_count_t got = sf_readf_float(f, all.data(), frames);
  sf_close(f);
  std::vector<short> mono(size_t(std::max<sf_count_t>(got, 0)));
  for (size_t i = 0; i < mono.size(); ++i) {
    double v = 0;
    for (int c = 0; c < info.channels; ++c) v += all[i * size_t(info.channels) + size_t(c)];
    v /= info.channels;
    mono[i] = short(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  }
  // A cut sound fades out over its last 20 ms instead of clicking.
  if (got < info.frames) {
    const size_t fade = std::min(mono.size(), size_t(info.samplerate / 50));
    for (size_t i = 0; i < fade; ++i) {
      const size_t at = mono.size() - fade + i;
      mono[at] = short(mono[at] * double(fade - i) / double(fade));
    }
  }
  SF_INFO o{};
  o.samplerate = info.samplerate;
  o.channels = 1;
  o.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* w = sf_open(out.c_str(), SFM_WRITE, &o);
  if (!w) {
    std::fprintf(stderr, "artconv: não grava %s: %s\n", out.c_str(), sf_strerror(nullptr));
    return false;
  }
  sf_write_short(w, mono.data(), sf_count_t(mono.size()));
  sf_close(w);
  return true;
}

// Item cells sit on solid black; skill cells on a faint veil. Only black
// reachable from the edge goes, so dark strokes inside the picture stay.
void clear_ground(SDL_Surface* s) {
  constexpr int DARK = 8;
  std::vector<char> seen(size_t(s->w) * size_t(s->h), 0);
  std::vector<std::pair<int, int>> todo;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h || seen[size_t(y) * size_t(s->w) + size_t(x)]) return;
    seen[size_t(y) * size_t(s->w) + size_t(x)] = 1;
    const uint8_t* p = px(s, x, y);
    if (p[3] == 0 || std::max({p[0], p[1], p[2]}) <= DARK) todo.emplace_back(x, y);
  };
  for (int x = 0; x < s->w; ++x) push(x, 0), push(x, s->h - 1);
  for (int y = 0; y < s->h; ++y) push(0, y), push(s->w - 1, y);
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    uint8_t* p = px(s, x, y);
    p[0] = p[1] = p[2] = p[3] = 0;
    push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
  }
}

}  // namespace

int main() {
  std::map<std::string, Surface> sources;
  auto source = [&](const std::string& path) -> SDL_Surface* {
    auto it = sources.find(path);
    if (it == sources.end()) it = sources.emplace(path, rgba(IMG_Load(path.c_str()))).first;
    if (!it->second) std::fprintf(stderr, "artconv: imagem ilegível %s\n", path.c_str());
    return it->second.get();
  };
  Surface canvas;
  std::string canvas_out;
  std::string line;
  int line_no = 0, failures = 0;
  while (std::getline(std::cin, line)) {
    ++line_no;
    std::istringstream in(line);
    std::string op;
    if (!(in >> op) || op[0] == '#') continue;
    if (op == "canvas") {
      int w = 0, h = 0;
      in >> canvas_out >> w >> h;
      canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
      if (canvas) SDL_memset(canvas->pixels, 0, size_t(canvas->pitch) * size_t(h));
    } else if (op == "blit" && canvas) {
      std::string src;
      int v[8] = {};
      in >> src;
      for (int& x : v) in >> x;
      Tint t;
      if (in >> t.r >> t.g >> t.b >> t.a) {
      } else {
        t = {};
      }
      if (SDL_Surface* s = source(src)) blit(s, canvas.get(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], t);
      else ++failures;
    } else if (op == "clear" && canvas) {
      clear_ground(canvas.get());
    } else if (op == "end" && canvas) {
      if (IMG_SavePNG(canvas.get(), canvas_out.c_str()) != 0) {
        std::fprintf(stderr, "artconv: não grava %s\n", canvas_out.c_str());
        ++failures;
      }
      canvas.reset();
    } else if (op == "wav") {
      std::string src, out;
      double max_s = 0;
      in >> src >> out >> max_s;
      if (!to_wav(src, out, max_s)) ++failures;
    } else {
      std::fprintf(stderr, "artconv: linha %d não entendida: %s\n", line_no, line.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
