/*
 * Supplies the quest header's icon, preferring the shipped picture and otherwise building a badge
 * texture that is kept in the engine's services for later calls.
 */
#include "client/hud/notices/quest_icon.h"

#include "client/tokens/palette.h"
#include "engine/core/services.h"
#include "engine/core/state_slot.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace client {
namespace {

struct QuestIconTexture {
  std::shared_ptr<engine::Texture> drawn;
};

}  // namespace

engine::Image quest_icon_image() {
  const int n = QUEST_ICON_PX;
  engine::Image img(n, n, 0);
  const uint32_t ring = Palette::GOLD.to_rgba32(), body = Palette::BG_DEEPEST.to_rgba32(),
                 mark = Palette::GOLD_BRIGHT.to_rgba32();
  // Distances in half pixels from the middle, so the disc is symmetric.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Doubling puts the middle between pixels 7 and 8. Pixel (0, 7) gives 225 + 1 = 226, which
      // is ring; (2, 7) gives 122, which is body; the corner (0, 0) gives 450 and is left
      // unpainted.
      const int dx = 2 * x - (n - 1), dy = 2 * y - (n - 1), d2 = dx * dx + dy * dy;
      if (d2 <= 240) img.set_pixel(x, y, d2 >= 12 * 12 ? ring : body);  // radius 7.75 px, ring 1.75
    }
  img.fill_rect(7, 3, 2, 7, mark);   // the stroke
  img.fill_rect(7, 11, 2, 2, mark);  // the dot
  return img;
}

std::shared_ptr<engine::Texture> quest_header_icon(const char* shipped_path) {
  // A file that exists but yields no texture also falls through to the drawn badge.
  if (engine::vfs::exists(shipped_path))
    if (auto shipped = engine::texture_cache().get(shipped_path)) return shipped;
  auto& slot = engine::services::state<QuestIconTexture>().drawn;
  if (!slot) slot = engine::Texture::create_from_image(quest_icon_image(), engine::TextureFilter::Nearest);
  return slot;
}

}  // namespace client
