#pragma once
#include "engine/core/color.h"
#include "engine/render/bad_input.h"
#include "engine/render/canvas_item.h"

namespace engine {

// One colour multiplied into everything of the canvas layer it sits in (day
// and night, seasons): the default canvas through the viewport's canvas
// modulate, another layer through its record's modulate. Hidden or out of
// the tree, it tints nothing and the layer is white again. With two tints in
// one layer the later one in tree order wins.
class CanvasTint : public CanvasItem {
 public:
  explicit CanvasTint(std::string name = {}) : CanvasItem(std::move(name)) {}
  std::string_view get_class() const override { return "CanvasTint"; }

  // Channels that are not finite are refused (one warning); the colour stays.
  void set_color(Color c);
  Color get_color() const { return _color; }

 protected:
  void _gathered(CanvasFrame& frame, CanvasLayerRecord& layer, const Transform2D& to_layer) override;

 private:
  Color _color = Color::white();
  BadInputLog _bad;
};

}  // namespace engine
