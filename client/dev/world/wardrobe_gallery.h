#pragma once
// Every wardrobe outfit standing in rows with its label: the class outfits
// one row per class (its name at the row's head), the townsfolk in a block
// beside them; the camera fits the whole to the window.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class Camera2D;
}

namespace client::dev {

inline constexpr const char* WARDROBE_GALLERY_SCENE = "scripts/world/wardrobe_gallery";

struct GallerySpot {
  engine::Vector2 cell;  // top-left of the figure's cell
  std::string label;
  std::string cls;  // the class built ("Warrior" for townsfolk)
  std::string sex;
  size_t outfit = 0;  // index in its table
  bool townsfolk = false;
};
struct GalleryLayout {
  std::vector<GallerySpot> spots;
  std::vector<std::pair<engine::Vector2, std::string>> row_heads;
  engine::Vector2 size;  // the whole content
};
inline constexpr engine::Vector2 GALLERY_CELL{100, 96};
inline constexpr float GALLERY_MARGIN = 24;
inline constexpr float GALLERY_HEAD_W = 84;
inline constexpr int TOWNSFOLK_COLUMNS = 4;
GalleryLayout wardrobe_gallery_layout();
// The zoom that shows `content` whole in `view`, never above 1.
float fit_zoom(engine::Vector2 content, engine::Vector2 view);

class WardrobeGallery : public engine::Node2D {
 public:
  WardrobeGallery() : engine::Node2D("WardrobeGallery") {}
  void _ready() override;
  void _process(double delta) override;
  int figure_count() const { return _figures; }

 private:
  engine::Camera2D* _camera = nullptr;
  engine::Vector2 _content;
  int _figures = 0;
};

}  // namespace client::dev
