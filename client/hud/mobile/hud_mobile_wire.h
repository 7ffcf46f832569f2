#pragma once
// The phone overlay over the desktop HUD: bag and menu buttons (with the
// mail dot), the full-screen menu grid, the ping, the quest chip shown in
// a party, a party member's hold menu, three quick-use buttons and chips
// at the screen edge pointing to party members out of view. It opens no
// window itself: the bag, the tiles and the chip go out on the hidden top
// bar's action_requested.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/mobile/hud_mobile_model.h"
#include "client/hud/mobile/hud_mobile_wire_model.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "engine/ui/theme.h"

namespace engine {
class Button;
class Label;
class PanelContainer;
class TextureRect;
namespace text {
class Font;
}
}  // namespace engine

namespace client {

// What the overlay asks of the phone layout that makes it: the design
// frame, the theme, the phone fonts and looks, and whether the hero is in
// a party.
class MobileWireHost {
 public:
  virtual ~MobileWireHost() = default;
  virtual HudMobileModel::Frame frame() const = 0;
  virtual engine::ThemePtr _mobile_theme() = 0;
  virtual std::shared_ptr<engine::text::Font> mono(int size) = 0;
  virtual bool in_party() const = 0;
  virtual void flat_button(engine::Button* b, float side) const = 0;
  virtual void line_icon(engine::Control* host, const std::string& kind, float size,
                         engine::Color color = UITokens::TEXT_100) const = 0;

  // The design frame's scaling for the current HUD size.
  engine::Vector2 _m(float x, float y) const { return frame().m(x, y); }
  float _ms(float v) const { return frame().ms(v); }
  engine::Vector2 _vhud() const { return frame().hud(); }
};

class HudMobileWire : public engine::Control {
 public:
  HudMobileWire();
  std::string_view get_class() const override { return "HudMobileWire"; }

  // The phone layout that makes it, set before the overlay enters the tree.
  template <class H>
  void set_host(H* layout) {
    _hm = engine::Ref<engine::Node>(layout);
    _host = layout;
  }
  MobileWireHost* host() const { return _hm ? _host : nullptr; }

  void open_member_menu(const std::string& u, const std::string& name_, float y);
  void toggle_grid();
  void close_grid();
  void refresh();
  void update_allies();
  // The id goes out on the top bar's action_requested.
  void emit_action(const std::string& id);
  void pick_member(const std::string& entry);

  engine::Button* bag_button() const { return _bag.get(); }
  engine::Label* bag_count() const { return _bag_count.get(); }
  engine::Button* menu_button() const { return _menu.get(); }
  engine::Control* mail_dot() const { return _dot.get(); }
  engine::Control* grid() const { return _grid.get(); }
  engine::Control* grid_panel() const { return _grid_panel.get(); }
  engine::Button* tile(const std::string& id) const;
  engine::Button* grid_close() const { return _grid_close.get(); }
  engine::Control* ping_glyph() const { return _glyph.get(); }
  engine::Label* ping_label() const { return _ping.get(); }
  engine::Color ping_colour() const { return _ping_colour; }
  engine::Button* quest_chip() const { return _chip.get(); }
  engine::Label* chip_title() const { return _chip_title.get(); }
  engine::PanelContainer* member_menu() const { return _member.get(); }
  engine::Label* member_header() const { return _member_header.get(); }
  engine::Button* member_entry(const std::string& id) const;
  const std::string& member_user() const { return _member_user; }
  engine::Button* quick(int i) const;
  engine::Label* quick_count(int i) const;
  engine::TextureRect* quick_image(int i) const;
  engine::Control* quick_plus() const { return _plus.get(); }
  engine::Control* ally_chip(const std::string& user) const;
  int bag_items() const { return _bag_items; }

  void _enter_tree() override;
  void _process(double delta) override;
  void _input(engine::InputEvent& event) override;

 private:
  void _build();
  void _build_grid();
  void _build_member_menu();
  void _build_quick();
  void _layout();
  void _place(engine::Control* c, float x, float y, float w, float h);
  void _scale_touch(engine::Control* c);
  void _refresh_quick();

  struct Quick {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextureRect> image;
    engine::Ref<engine::Label> count;
  };
  engine::Ref<engine::Button> _bag, _menu, _chip, _grid_close;
  engine::Ref<engine::Label> _bag_count, _ping, _chip_title, _chip_objective, _chip_progress, _member_header;
  engine::Ref<engine::Node> _hm;
  MobileWireHost* _host = nullptr;  // _hm as the layout serves it, while _hm lives
  engine::Ref<engine::Control> _dot, _grid, _grid_panel, _glyph, _ping_row, _plus;
  engine::Ref<engine::PanelContainer> _member;
  std::map<std::string, engine::Ref<engine::Button>> _tiles, _entries;
  std::vector<Quick> _quick;
  struct AllyChip {
    engine::Ref<engine::Control> chip, arrow;
    engine::Ref<engine::Label> text;
  };
  std::map<std::string, AllyChip> _allies;
  std::string _member_user;
  engine::Color _ping_colour = UITokens::ALERT;
  int _bag_items = 0;
  double _clock = 0;
  bool _built = false;
};

}  // namespace client
