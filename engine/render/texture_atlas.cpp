/*
 * Fits images into square pages, trying the pages in the order they were made and adding one only
 * when none has room. add() goes through allocate(), then copies the pixels into the slot and
 * wraps it as a region.
 */
#include "engine/render/texture_atlas.h"

#include "engine/core/log.h"

namespace engine {

TextureAtlas::TextureAtlas(std::string name, int page_size, int padding, TextureFilter filter)
    : _name(std::move(name)), _page_size(page_size), _padding(padding), _filter(filter) {}

TextureAtlas::Slot TextureAtlas::allocate(int w, int h) {
  for (Page& p : _pages) {
    if (auto r = p.packer.insert(w, h)) return {p.texture, *r};
  }
  // The new packer is tried before its page exists, so an image too large even for an empty page
  // costs no texture.
  ShelfPacker packer(_page_size, _page_size, _padding);
  auto r = packer.insert(w, h);
  if (!r) {
    log_warning("[TextureAtlas] image too large for the atlas " + _name + ": " + std::to_string(w) + "x" +
                std::to_string(h));
    return {};
  }
  Image img(_page_size, _page_size);
  img.set_identity(_name + ":page" + std::to_string(_pages.size()));
  auto tex = Texture::create_from_image(std::move(img), _filter);
  _pages.push_back({tex, std::move(packer)});
  return {tex, *r};
}

std::shared_ptr<Texture> TextureAtlas::add(const Image& image) {
  if (image.empty()) return nullptr;
  Slot s = allocate(image.width(), image.height());
  if (!s.page) return nullptr;
  s.page->update(image, s.rect.position.x, s.rect.position.y);
  return Texture::create_region(s.page, s.rect.to_float());
}

void TextureAtlas::clear() { _pages.clear(); }

}  // namespace engine
