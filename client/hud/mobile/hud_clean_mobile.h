#pragma once
// The phone layout of the desktop HUD: the same restyler node ("HudClean")
// giving up the desktop's top band for a fixed arrangement on a 1300 × 600
// design frame scaled to the screen and applied again every 0.1 s. It
// gives the frames a dark thin-lined look with the phone fonts, hides what
// the touch controls and the phone overlay replace, takes docked widgets
// out of their docks, fits the chat window above the virtual keyboard and
// creates the phone overlay (HudMobileWire).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "client/hud/desktop/hud_clean.h"
#include "client/hud/mobile/hud_mobile_model.h"
#include "client/tokens/ui_tokens.h"
#include "client/hud/mobile/hud_mobile_wire.h"
#include "engine/ui/theme.h"

namespace engine {
class Button;
class CanvasLayer;
class Control;
class StyleBoxFlat;
namespace text {
class Font;
}
}  // namespace engine

namespace client {

class HudCleanMobile : public HudClean, public MobileWireHost {
 public:
  HudCleanMobile();
  std::string_view get_class() const override { return "HudCleanMobile"; }

  HudMobileModel::Frame frame() const override;
  engine::ThemePtr _mobile_theme() override;
  std::shared_ptr<engine::text::Font> mono(int size) override;
  bool in_party() const override { return _party; }

  void place_top() override;
  void _layout();

  engine::Control* mobile_layer() const { return _layer.get(); }
  HudMobileWire* wire() const;

  // The looks the phone overlay shares.
  static std::shared_ptr<engine::StyleBoxFlat> wire_panel(float opacity = 0.78f);
  std::shared_ptr<engine::StyleBoxFlat> wire_box(float left, float right, float vertical, float opacity = 0.78f) const;
  void flat_button(engine::Button* b, float side) const override;
  void line_icon(engine::Control* host, const std::string& kind, float size,
                 engine::Color color = UITokens::TEXT_100) const override;

 protected:
  void _start() override;
  void _style() override;
  void _place() override;
  void _place_ornaments() override;

 private:
  void _ensure_overlay();
  void _free_docked();
  bool _party_test() const;
  void _place_table();
  void _fit_widgets();
  void _fit_profile(PlayerProfile* profile);
  void _fit_target(TargetFrame* target);
  void _fit_quest(QuestTracker* quest);
  void _fit_feed(engine::Control* feed);
  void _minimap();
  void _centre_target();
  void _chat_rule();
  void _fit_chat(engine::Control* chat);
  void _chat_tabs(engine::Control* chat);
  void _xp_bars();

  engine::Ref<engine::Control> _layer;
  engine::Ref<engine::CanvasLayer> _wire_layer;
  engine::Ref<HudMobileWire> _wire;
  // The line icon drawn into each host, by the host's instance id.
  mutable std::map<uint64_t, engine::Ref<engine::Control>> _icons;
  engine::ThemePtr _theme;
  std::map<int, std::shared_ptr<engine::text::Font>> _mono;
  HudMobileModel::ChatCover _cover;
  std::map<std::string, bool> _tab_on;
  bool _party = false;
  bool _start_styled = false;
};

}  // namespace client
