// The demo world's monster sheets and their manifest under
// assets/monsters/sprites/: a grey wolf and a bog slime (the slime tinted
// by the manifest), each with Idle, Walk, Attack and Death sheets of four
// frames in the four facing rows (down, up, left, right), drawn in blocks
// of plain colour by code so nothing binary is made by hand.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/core/dict_value.h"
#include "tests/support/world_writer.h"

namespace engine::test {

namespace {

constexpr int CELL = 48, FRAMES = 4, ROWS = 4;
constexpr int DOWN = 0, UP = 1, LEFT = 2, RIGHT = 3;
constexpr const char* ANIMS[] = {"Idle", "Walk", "Attack", "Death"};

uint32_t rgb(int r, int g, int b) { return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | 0xffu; }

// One cell's pen: rectangles in cell pixels, mirrored for the left row.
struct Pen {
  Image& img;
  int ox, oy;
  bool mirror;
  void box(int x, int y, int w, int h, uint32_t c) const {
    const int left = mirror ? CELL - x - w : x;
    img.fill_rect(ox + left, oy + y, w, h, c);
  }
};

// A wolf: side view in the left and right rows, front and back in the others.
void wolf(const Pen& p, int row, const std::string& anim, int f) {
  const uint32_t fur = rgb(128, 128, 136), dark = rgb(78, 78, 88), light = rgb(176, 176, 184);
  const uint32_t eye = rgb(250, 210, 70), mouth = rgb(190, 40, 40);
  const bool dead = anim == "Death";
  if (dead) {
    // Sinks and lies down over the four frames.
    const int drop = std::min(f, 3) * 3;
    if (row == LEFT || row == RIGHT) {
      p.box(8, 30 + drop / 2, 28, 10 - drop / 3, dark);
      p.box(10, 31 + drop / 2, 24, 7 - drop / 3, fur);
      p.box(34, 30 + drop, 10, 8, fur);
    } else {
      p.box(12, 28 + drop, 24, 12 - drop / 2, dark);
      p.box(14, 29 + drop, 20, 9 - drop / 2, fur);
      p.box(16, 22 + drop, 16, 10, fur);
    }
    return;
  }
  const int bob = anim == "Idle" ? (f % 2) : 0;
  const int lunge = anim == "Attack" ? std::array<int, 4>{0, 3, 6, 2}[size_t(f)] : 0;
  const int step = anim == "Walk" ? (f % 2 == 0 ? 2 : -2) : 0;
  if (row == LEFT || row == RIGHT) {
    const int x = lunge;
    p.box(4 + x, 20 + bob, 8, 4, dark);                // tail
    p.box(10 + x, 20 + bob, 24, 12, dark);             // body outline
    p.box(11 + x, 21 + bob, 22, 10, fur);              // body
    p.box(13 + x, 27 + bob, 18, 3, light);             // belly
    p.box(30 + x, 13 + bob, 11, 11, dark);             // head
    p.box(31 + x, 14 + bob, 9, 9, fur);
    p.box(36 + x, 9 + bob, 3, 5, dark);                // ear
    p.box(40 + x, 18 + bob, 5, 5, fur);                // snout
    p.box(37 + x, 16 + bob, 2, 2, eye);
    if (anim == "Attack" && f >= 1 && f <= 2) p.box(40 + x, 22 + bob, 5, 2, mouth);
    for (int leg = 0; leg < 4; ++leg) {
      const int lx = 12 + leg * 6 + x, lift = (leg % 2 == 0) ? step : -step;
      p.box(lx, 32, 3, 10 - std::max(0, lift), dark);
    }
    return;
  }
  const int y = row == DOWN ? lunge : -lunge;
  p.box(14, 20 + bob + y, 20, 18, dark);               // body
  p.box(15, 21 + bob + y, 18, 16, fur);
  p.box(16, 10 + bob + y, 16, 13, dark);               // head
  p.box(17, 11 + bob + y, 14, 11, fur);
  p.box(16, 6 + bob + y, 4, 5, dark);                  // ears
  p.box(28, 6 + bob + y, 4, 5, dark);
  if (row == DOWN) {
    p.box(19, 14 + bob + y, 3, 2, eye);
    p.box(26, 14 + bob + y, 3, 2, eye);
    p.box(21, 18 + bob + y, 6, 4, light);              // muzzle
    if (anim == "Attack" && f >= 1 && f <= 2) p.box(22, 21 + bob + y, 4, 2, mouth);
  } else {
    p.box(22, 34 + bob + y, 4, 8, dark);               // tail over the back
  }
  p.box(16, 38 + std::max(0, step), 4, 6 - std::max(0, step), dark);
  p.box(28, 38 + std::max(0, -step), 4, 6 - std::max(0, -step), dark);
}

// A slime: a stepped blob that breathes, hops, stretches and melts.
void slime(const Pen& p, int row, const std::string& anim, int f) {
  const uint32_t edge = rgb(40, 110, 50), body = rgb(90, 190, 90), shine = rgb(200, 250, 200), eye = rgb(20, 30, 20);
  int lift = 0, wide = 0, tall = 0;
  if (anim == "Idle") tall = f % 2 == 0 ? 0 : -2, wide = f % 2 == 0 ? 0 : 2;
  if (anim == "Walk") lift = std::array<int, 4>{0, 4, 6, 3}[size_t(f)], tall = lift > 0 ? 2 : -2;
  if (anim == "Attack") wide = std::array<int, 4>{0, 4, 8, 2}[size_t(f)], tall = -wide / 2;
  if (anim == "Death") wide = 4 + f * 3, tall = -(3 + f * 3);
  const int base = 44 - lift;
  const int w = 28 + wide, h = std::max(4, 20 + tall);
  const int x0 = (CELL - w) / 2, y0 = base - h;
  p.box(x0, y0 + h / 3, w, h - h / 3, edge);
  p.box(x0 + 3, y0, w - 6, h / 3 + 1, edge);
  p.box(x0 + 1, y0 + h / 3 + 1, w - 2, h - h / 3 - 2, body);
  p.box(x0 + 4, y0 + 1, w - 8, h / 3 + 1, body);
  p.box(x0 + 5, y0 + 2, 4, 2, shine);
  if (anim == "Death" && f >= 2) return;
  const int ey = y0 + h / 2;
  if (row == DOWN) {
    p.box(CELL / 2 - 6, ey, 3, 3, eye);
    p.box(CELL / 2 + 3, ey, 3, 3, eye);
  } else if (row != UP) {
    p.box(x0 + w - 9, ey, 3, 3, eye);
  }
}

Image sheet(const std::function<void(const Pen&, int, const std::string&, int)>& draw, const std::string& anim) {
  Image img(CELL * FRAMES, CELL * ROWS, 0x00000000u);
  for (int row = 0; row < ROWS; ++row)
    for (int f = 0; f < FRAMES; ++f) draw(Pen{img, f * CELL, row * CELL, row == LEFT}, row, anim, f);
  return img;
}

}  // namespace

bool write_demo_monsters(const WorldWriter& w) {
  struct Kind {
    const char* id;
    std::function<void(const Pen&, int, const std::string&, int)> draw;
    bool tinted;
  };
  const Kind kinds[] = {{"grey_wolf", wolf, false}, {"bog_slime", slime, true}};
  Dict entries = Dict::object();
  bool ok = true;
  for (const Kind& k : kinds) {
    Dict anims = Dict::object();
    for (const char* anim : ANIMS) {
      const std::string file = std::string(anim) + "/" + k.id + "_" + anim + "_full.png";
      ok &= w.write_png(std::string("assets/monsters/sprites/") + k.id + "/" + file, sheet(k.draw, anim));
      anims[anim] = Dict{{"frames", FRAMES}, {"file", file}};
    }
    Dict entry = Dict{{"anims", anims}, {"frame_size", CELL}, {"client_scale_hint", 1.0}};
    if (k.tinted) entry["tint"] = Dict{{"hue", 0.22}, {"sat", 1.15}, {"val", 1.0}};
    entries[k.id] = entry;
  }
  const Dict manifest = Dict{{"entries", entries}};
  ok &= w.write("assets/monsters/sprites/manifest.json", manifest.dump(2) + "\n");
  return ok;
}

}  // namespace engine::test
