#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/shelf_packer.h"
#include "engine/render/texture.h"

namespace engine {

// Pages of one size, filled with small images by a shelf packer. Each added
// image becomes a region texture of its page, so everything drawn from one
// page batches together. Glyph caches use `allocate` and write the pixels
// themselves with `Texture::update`.
class TextureAtlas {
 public:
  struct Slot {
    std::shared_ptr<Texture> page;
    Rect2i rect;
  };

  TextureAtlas(std::string name, int page_size = 1024, int padding = 1, TextureFilter filter = TextureFilter::Linear);
  // Space for a w x h image; a new page when the others are full. An empty
  // slot (null page) when it can never fit.
  Slot allocate(int w, int h);
  // Copies `image` in and returns its region texture (null when too big).
  std::shared_ptr<Texture> add(const Image& image);
  size_t page_count() const { return _pages.size(); }
  const std::shared_ptr<Texture>& page(size_t i) const { return _pages[i].texture; }
  void clear();

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    ShelfPacker packer;
  };
  std::string _name;
  int _page_size, _padding;
  TextureFilter _filter;
  std::vector<Page> _pages;
};

}  // namespace engine
