#pragma once
// One of nine line icons drawn on a 24-unit grid centred in the control
// (the phone overlay's buttons). Any other kind draws nothing.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/control.h"

namespace client {

class LineIcon : public engine::Control {
 public:
  static constexpr float GRID = 24.0f;
  static constexpr float MIN_LINE_WIDTH = 1.2f;
  static constexpr engine::Color DEFAULT_COLOR{0.925f, 0.918f, 0.89f};  // TEXT_100

  struct Stroke {
    std::vector<engine::Vector2> points;  // grid units
    bool closed = false;
  };
  struct Knob {
    engine::Vector2 centre;  // grid units
    float radius = 0;
  };
  struct Shape {
    std::vector<Stroke> strokes;
    std::vector<Knob> knobs;
  };
  // Where the grid lands in a control of `size`.
  struct Geometry {
    float unit = 1;           // screen units per grid unit
    engine::Vector2 offset;   // top-left of the grid
    float line_width = 1.2f;
  };

  explicit LineIcon(std::string kind = "menu", engine::Color color = DEFAULT_COLOR, std::string name = "LineIcon");
  std::string_view get_class() const override { return "LineIcon"; }

  void set_kind(std::string kind);
  const std::string& kind() const { return _kind; }
  void set_color(engine::Color c);
  engine::Color color() const { return _color; }
  void set_stroke(float s);
  float stroke() const { return _stroke; }

  static Shape shape(std::string_view kind);
  static Geometry geometry(engine::Vector2 size, float stroke);

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  std::string _kind;
  engine::Color _color;
  float _stroke = 1.8f;
};

}  // namespace client
