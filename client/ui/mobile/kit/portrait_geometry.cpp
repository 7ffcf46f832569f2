/*
 * Works out a portrait's drawing geometry from its pixel size alone, and its frame colours from
 * its role; nothing is stored between calls. The clip square is the base: the image scale and the
 * silhouette are both measured from it.
 */
#include "client/ui/mobile/kit/portrait_geometry.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"

namespace client {

// At size 6 or below the side stops at 0 instead of going negative.
engine::Rect2 PortraitGeometry::clip(int size) {
  const float side = float(std::max(0, size - 2 * CLIP_INSET));
  return {float(CLIP_INSET), float(CLIP_INSET), side, side};
}

// Whole scales only: size 40 clips to 34, and 34 / 26 floors to 1; size 58 clips to 52 and gives
// 2.
int PortraitGeometry::pixel_scale(int size) {
  return std::max(1, int(std::floor(clip(size).size.y / HEAD_SPAN)));
}

engine::Vector2 PortraitGeometry::head_shift(int size) {
  return size < SMALL_PORTRAIT ? SMALL_HEAD_SHIFT : engine::Vector2{0, 0};
}

engine::Rect2 PortraitGeometry::mark_rect(int size) {
  return {float(size - MARK_SIZE), float(size - MARK_SIZE), float(MARK_SIZE), float(MARK_SIZE)};
}

// Each length and offset is floored to stay on whole pixels. Size 40 gives a head of 11 at (14, 9)
// and shoulders 25 by 10 at (7, 27), resting on the clip's bottom edge.
PortraitGeometry::Silhouette PortraitGeometry::silhouette(int size) {
  const engine::Rect2 inner = clip(size);
  const float w = inner.size.x, h = inner.size.y;
  const float head = std::floor(0.34f * w);
  const float sw = std::floor(0.76f * w), sh = std::floor(0.3f * h);
  Silhouette s;
  s.head = {inner.position.x + std::floor((w - head) / 2), inner.position.y + std::floor(0.18f * h), head, head};
  s.shoulders = {inner.position.x + std::floor((w - sw) / 2), inner.position.y + h - sh, sw, sh};
  return s;
}

// Pets and bosses get a ring only; their empty optionals mean no top or bottom line.
PortraitGeometry::Frame PortraitGeometry::frame(Role role) {
  using T = UITokens;
  switch (role) {
    case Role::PET: return {T::NP_PET, {}, {}};
    case Role::BOSS: return {T::NP_BOSS, {}, {}};
    case Role::HERO: break;
  }
  return {T::BRONZE_500, T::BRONZE_300, T::BRONZE_700};
}

}  // namespace client
