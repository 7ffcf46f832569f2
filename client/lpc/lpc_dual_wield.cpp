/*
 * Derives second-weapon images from existing sheets. The set functions mostly only wrap each sheet
 * in a making that runs when its image is first asked for; mirror_sheet and mirror_arm_sheet then
 * do the pixel work. Results go into the shared made_sheets() store under a name built from the
 * source's identity, so equal requests meet there, and the source is let go once its result
 * exists.
 */
#include "client/lpc/lpc_dual_wield.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace client {

namespace {

// The made sheet `identity` names, or `make()` kept under it (its result
// given that identity). Sources without an identity are made afresh each
// time.
template <class Make>
SheetImage cached(const std::string& identity, Make make) {
  if (!identity.empty())
    if (SheetImage hit = made_sheets().find(identity)) return hit;
  std::optional<engine::Image> made = make();
  if (!made) return nullptr;
  // Named before keep(), which files an image under its own identity and ignores one without.
  if (!identity.empty()) made->set_identity(identity);
  auto out = std::make_shared<const engine::Image>(std::move(*made));
  made_sheets().keep(out);
  return out;
}

std::string mirrored_name(const std::string& identity) { return identity + "|mirrored"; }

}  // namespace

std::optional<engine::Image> LPCDualWield::mirror_sheet(const engine::Image& sheet, int rows) {
  if (rows <= 0 || sheet.empty()) return std::nullopt;
  // Cells are square, their side taken from the height: 576 × 256 with 4 rows gives 64-pixel cells
  // in 9 columns. A sheet lower than its row count gives 0, which would divide by zero below.
  const int size = sheet.height() / rows;
  if (size <= 0) return std::nullopt;
  const int cols = sheet.width() / size;
  engine::Image out = engine::Image::made(sheet.width(), sheet.height());
  for (int r = 0; r < rows; ++r) {
    // Flipping turns a left-facing figure into a right-facing one, so its row has to change places
    // too.
    const int to = rows == 4 && r == 1 ? 3 : rows == 4 && r == 3 ? 1 : r;
    for (int c = 0; c < cols; ++c) {
      out.blit(sheet, c * size, r * size, size, size, c * size, to * size);
      out.flip_region_h(c * size, to * size, size, size);
    }
  }
  return out;
}

engine::Image LPCDualWield::mirror_arm_sheet(const engine::Image& sheet, double shift) {
  engine::Image out = made_copy(sheet);
  if (sheet.height() / 4 != FRAME) return out;
  const int cols = sheet.width() / FRAME;
  if (cols <= 0) return out;
  // With 6 columns and a shift of 0.5, k is 3: column 0 takes cell 3 and column 4 takes cell 1.
  const int k = static_cast<int>(std::round(cols * shift));  // halves away from zero
  for (int row : {0, 2}) {
    for (int c = 0; c < cols; ++c) {
      // The second modulo keeps a negative shift in range: -3 of 6 becomes 3.
      const int from = ((c + k) % cols + cols) % cols;
      engine::Image cell = sheet.sub_image(from * FRAME, row * FRAME, FRAME, FRAME);
      cell.flip_region_h(0, 0, FRAME, FRAME);
      // Only the left 24 pixels of the flipped cell are laid over the copy, which are the source
      // cell's right 24 in reverse. Cells are read from `sheet`, not `out`, so replaced columns
      // never feed later ones.
      out.blit(cell, 0, 0, ARM_EDGE_X, FRAME, c * FRAME, row * FRAME);
    }
  }
  return out;
}

ImageSet LPCDualWield::mirror_textures(const ImageSet& set, std::span<const AnimDef> table) {
  // Copied because the making may run after the caller's table is gone.
  const std::vector<AnimDef> defs(table.begin(), table.end());
  return turned(
      set,
      [defs](const std::string& anim, const Sheet& source) -> SheetImage {
        const int rows = anim_rows(anim, defs);
        // Asked before source.get(), so a mirrored sheet already in store spares loading its
        // source.
        if (const std::string known = source.identity(); !known.empty())
          if (SheetImage hit = made_sheets().find(mirrored_name(known))) return hit;
        const SheetImage sheet = source.get();
        if (!sheet) return nullptr;
        return cached(sheet->identity().empty() ? std::string() : mirrored_name(sheet->identity()),
                      [&] { return mirror_sheet(*sheet, rows); });
      },
      Imageless::LeftOut, mirrored_name);
}

ImageSet LPCDualWield::mirror_arms(const ImageSet& set, std::span<const AnimDef>, double shift,
                                   std::span<const std::string_view> anims) {
  ImageSet out = set;
  char shift_text[32];
  std::snprintf(shift_text, sizeof shift_text, "%g", shift);
  const std::string shift_key = shift_text;
  for (auto& [anim, image] : out.images) {
    bool listed = false;
    for (std::string_view a : anims) listed = listed || a == anim;
    if (!listed) continue;
    // A copy of the old handle: `image` is about to be replaced by the sheet whose making reads
    // from it.
    const Sheet from = image;
    const std::string name = anim;
    const auto key_of = [shift_key, name](const std::string& identity) {
      return identity.empty() ? std::string() : "arms:" + shift_key + ":" + name + ":" + identity;
    };
    image = Sheet::later(
        [from, shift, key_of]() -> SheetImage {
          const SheetImage source = from.get();
          // Only 64-pixel sheets have the arm where the strip expects it.
          if (!source || source->height() / 4 != FRAME) return source;
          SheetImage out = cached(key_of(source->identity()),
                                  [&] { return std::optional<engine::Image>(mirror_arm_sheet(*source, shift)); });
          // Only after the result is made; the early return above hands out the source itself and
          // so keeps it.
          from.let_go();
          return out;
        },
        key_of(from.identity()));
  }
  return out;
}

std::optional<engine::Image> LPCDualWield::idle_from_walk(const engine::Image& walk) {
  if (walk.empty() || walk.height() / 4 != FRAME) return std::nullopt;
  engine::Image out = engine::Image::made(2 * FRAME, 4 * FRAME);
  bool any = false;
  for (int row : {1, 3}) {
    // One empty side is skipped; only two empty sides give none.
    if (walk.region_transparent(0, row * FRAME, FRAME, FRAME)) continue;
    any = true;
    // The first walk cell fills both idle columns, so the pose holds still.
    for (int col : {0, 1}) out.blit(walk, 0, row * FRAME, FRAME, FRAME, col * FRAME, row * FRAME);
  }
  if (!any) return std::nullopt;
  return out;
}


}  // namespace client
