#pragma once
// The short text that rises over a unit when it is hit, healed or missed.
// Each number is its own node: it moves along its kind's curve, fades in
// three steps and frees itself. At most MAX_LIVE live at once, criticals
// excepted; the count is the tree's state.
#include <memory>
#include <string>

#include "client/vfx/vfx_number_model.h"
#include "engine/core/random.h"
#include "engine/render/node_2d.h"

namespace engine::text {
class Font;
}

namespace client {

class FloatingNumber : public engine::Node2D {
 public:
  struct Counter {
    int live = 0;
    engine::Rng rng{0x5eed};
  };
  static Counter& counter();
  static int live_count() { return counter().live; }

  // Adds the number under `parent` at `world` (plus a small jitter); null
  // when the cap drops it.
  static FloatingNumber* spawn(engine::Node* parent, engine::Vector2 world, const std::string& text,
                               engine::Color color, const std::string& kind = "dmg", double big = 1.0);

  FloatingNumber(std::string text, engine::Color color, vfx_number::NumberMotion motion, engine::Vector2 start);
  ~FloatingNumber() override;
  std::string_view get_class() const override { return "FloatingNumber"; }
  const vfx_number::NumberMotion& motion() const { return _motion; }
  double age() const { return _age; }
  const std::string& text() const { return _text; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  std::string _text;
  engine::Color _color;
  vfx_number::NumberMotion _motion;
  engine::Vector2 _start;  // world point until placed, then in the parent's space
  double _age = 0;
  bool _counted = false;  // in the live count while in the tree
  float _text_x = 0;  // left of the centred text, measured once
  std::shared_ptr<engine::text::Font> _font;
};

}  // namespace client
