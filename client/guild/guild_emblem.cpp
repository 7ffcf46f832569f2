/*
 * Converts guild emblems between their text code, a grid of palette indices, an image and a
 * ready-made control, and offers the fill tool for editing the grid. Reading functions check the
 * code with valid before decoding it, which keeps digit's -1 from ever being used as a palette
 * index. Only shown, and view through it, swaps in the default design; to_image and texture draw
 * the code they are given.
 */
#include "client/guild/guild_emblem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/texture_rect.h"

namespace client::guild_emblem {

namespace {
int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Built by rule rather than stored: the rule is the design.
std::string build_default() {
  Cells c{};
  for (int y = 3; y <= 21; ++y) {
    // Half the shield's width in cells, measured from the centre line at 11.5. It stays 8 down to
    // row 13, giving columns 4 to 19, then shrinks to 0.5 at row 21, where only columns 11 and 12
    // remain as the tip.
    const double half = y < 14 ? 8.0 : 8.0 * (21.0 - y) / 7.0 + 0.5;
    for (int x = 0; x < N; ++x) {
      const double d = std::abs(x - 11.5);
      if (d > half) continue;
      const bool edge = d > half - 1.0 || y == 3 || y == 21;
      c[y * N + x] = edge ? 4 : (x < 12 ? 8 : 9);
    }
  }
  // The cross is painted after the shield because it overwrites cells already filled.
  for (int y = 8; y <= 14; ++y) c[y * N + 11] = c[y * N + 12] = 5;
  for (int y = 10; y <= 11; ++y)
    for (int x = 8; x <= 15; ++x) c[y * N + x] = 5;
  return code_of(c);
}
}  // namespace

std::string blank() { return std::string(LEN, '0'); }

bool valid(std::string_view code) {
  return code.size() == size_t(LEN) && std::all_of(code.begin(), code.end(), [](char c) { return digit(c) >= 0; });
}

std::string default_code() { return build_default(); }

std::string shown(std::string_view code) {
  if (!valid(code) || std::all_of(code.begin(), code.end(), [](char c) { return c == '0'; })) return default_code();
  return std::string(code);
}

Cells cells(std::string_view code) {
  Cells c{};
  if (!valid(code)) return c;
  for (int i = 0; i < LEN; ++i) c[i] = digit(code[i]);
  return c;
}

std::string code_of(const Cells& cells) {
  std::string code(LEN, '0');
  // The clamp keeps an out-of-range cell from indexing past the 16 digits.
  for (int i = 0; i < LEN; ++i) code[i] = HEX[std::clamp(cells[i], 0, 15)];
  return code;
}

engine::Image to_image(std::string_view code) {
  engine::Image img = engine::Image::made(N, N);
  if (!valid(code)) return img;
  // Cell 25 becomes pixel (1, 1): 25 % 24 and 25 / 24.
  for (int i = 0; i < LEN; ++i) img.set_pixel(i % N, i / N, PALETTE[digit(code[i])]);
  return img;
}

std::shared_ptr<engine::Texture> texture(std::string_view code) {
  return engine::Texture::create_from_image(to_image(code), engine::TextureFilter::Nearest);
}

std::unique_ptr<engine::TextureRect> view(std::string_view code, int size) {
  auto rect = std::make_unique<engine::TextureRect>("GuildEmblem");
  rect->set_texture(texture(shown(code)));
  rect->set_expand_mode(engine::ExpandMode::IgnoreSize);
  rect->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  rect->set_texture_filter(engine::TextureFilter::Nearest);
  rect->set_custom_minimum_size({float(size), float(size)});
  rect->set_size({float(size), float(size)});
  rect->set_mouse_filter(engine::MouseFilter::Ignore);
  return rect;
}

void flood_fill(Cells& cells, int x, int y, int value) {
  if (x < 0 || x >= N || y < 0 || y >= N) return;
  const int target = cells[y * N + x];
  // Without this the loop would never end, since a repainted cell would still match the target and
  // be pushed again.
  if (target == value) return;
  std::vector<int> stack{y * N + x};
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    // A cell can be pushed by several neighbours before it is popped; later copies are skipped
    // here.
    if (cells[i] != target) continue;
    cells[i] = value;
    const int cx = i % N, cy = i / N;
    // The column tests stop the fill from wrapping between rows: cell 23 ends the first row, and
    // 23 + 1 would be the start of the second.
    if (cx > 0) stack.push_back(i - 1);
    if (cx < N - 1) stack.push_back(i + 1);
    if (cy > 0) stack.push_back(i - N);
    if (cy < N - 1) stack.push_back(i + N);
  }
}

}  // namespace client::guild_emblem
