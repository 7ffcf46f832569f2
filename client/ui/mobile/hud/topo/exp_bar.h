#pragma once
// The thin experience bar along the screen's bottom edge; a tap on it or
// just above shows the numbers for a while.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/ui/mobile/hud/topo/topo_rules.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class PanelContainer;
}  // namespace engine

namespace client {

class MBar;

class MExpBar : public engine::Control {
 public:
  MExpBar();
  std::string_view get_class() const override { return "MExpBar"; }

  void set_xp(int64_t current, int64_t maximum);
  void set_level(int level);
  int level() const { return _level; }
  void show_numbers();

  bool numbers_shown() const;
  const engine::Label& numbers() const { return *_text; }
  const engine::PanelContainer& pill() const { return *_pill; }
  const MBar& bar() const { return *_bar; }

  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;
  void _gui_input(engine::InputEvent& e) override;

 protected:
  bool _has_point(engine::Vector2 local) const override;
  engine::Rect2 _point_area() const override;

 private:
  void _refresh();
  void _place_pill();

  int _level = 1;
  int64_t _current = 0, _maximum = 1;
  MBar* _bar = nullptr;
  engine::PanelContainer* _pill = nullptr;
  engine::Label* _text = nullptr;
  XpNumbersTimer _timer;
};

}  // namespace client
