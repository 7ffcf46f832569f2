#include "client/lpc/lpc_images.h"

namespace client {

SheetImage ImageSet::get(std::string_view anim) const {
  for (const auto& [name, image] : images)
    if (name == anim) return image;
  return nullptr;
}

void ImageSet::set(const std::string& anim, SheetImage image) {
  for (auto& [name, held] : images)
    if (name == anim) {
      held = std::move(image);
      return;
    }
  images.emplace_back(anim, std::move(image));
}

int anim_rows(std::string_view anim, std::span<const AnimDef> table) {
  for (const AnimDef& d : table)
    if (d.name == anim) return d.rows > 0 ? d.rows : 4;
  return 4;
}

engine::Image made_copy(const engine::Image& src) {
  engine::Image out = engine::Image::made(src.width(), src.height());
  out.blit(src, 0, 0, src.width(), src.height(), 0, 0);
  return out;
}

}  // namespace client
