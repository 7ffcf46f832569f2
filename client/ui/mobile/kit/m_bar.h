#pragma once
// The touch interface's resource bar: a framed track and a fill coloured by
// role (health by how full it is), numbers on large bars, light and shade
// bands on framed ones, and a constant-rate slide unless motion is reduced.
// It never takes a touch.
#include <optional>

#include "client/ui/mobile/kit/bar_model.h"
#include "engine/ui/progress_bar.h"

namespace engine {
class Label;
class StyleBoxFlat;
}  // namespace engine

namespace client {

class MBar : public engine::ProgressBar {
 public:
  using Size = BarModel::Size;
  using Role = BarModel::Role;

  explicit MBar(Size size = Size::LG, Role role = Role::HP);
  std::string_view get_class() const override { return "MBar"; }

  void set_values(double current, double max, bool animate = true);

  void set_bar_size(Size s);
  Size bar_size() const { return _size; }
  void set_role(Role r);
  Role role() const { return _role; }
  void set_show_number(bool on);
  bool show_number() const { return _show_number; }
  void set_colorblind(bool on);
  bool colorblind() const { return _colorblind; }

  // What it shows (tests, screens).
  double target() const { return _target; }
  double displayed_ratio() const;
  bool sliding() const { return _sliding; }
  const engine::Label& number() const { return *_number; }
  std::optional<engine::Color> fill_color_applied() const { return _last_fill; }
  float ring_width() const { return _ring; }
  std::optional<BarModel::Bands> bands() const;

 protected:
  void _enter_tree() override;
  void _process(double delta) override;
  void _resized() override;
  void _draw(engine::DrawList& list) override;

 private:
  class Overlay;
  void _apply();
  void _show(double v);
  void _update_fill();
  void _update_number();

  Size _size;
  Role _role;
  bool _show_number = true;
  bool _colorblind = false;
  double _target = 0;
  float _ring = 0;
  std::shared_ptr<engine::StyleBoxFlat> _fill_base;
  std::optional<engine::Color> _last_fill;
  bool _sliding = false;
  double _slide_from = 0, _slide_elapsed = 0;
  engine::Label* _number = nullptr;
  engine::Control* _overlay = nullptr;
};

}  // namespace client
