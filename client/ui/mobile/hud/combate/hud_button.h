#pragma once
// The round button of the touch combat cluster: a sprite or a ringed disc,
// an icon, initials or a glyph, and a cooldown sweep. It never takes pointer
// input; the combat area routes fingers to it and asks `hit_dist`.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/combate/hud_button_rules.h"
#include "engine/render/draw_list.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class Texture;
}  // namespace engine

namespace client {

class MHudBtn : public engine::Control {
 public:
  enum class Glyph { NONE, SWORD, CROSSHAIR };
  using R = HudButtonRules;
  static constexpr const char* SWORD_PATH = "assets/ui/mobile/icons/sword.png";
  static constexpr const char* TARGET_PATH = "assets/ui/mobile/icons/target_cycle.png";

  explicit MHudBtn(float diameter = UITokens::HUD_SKILL);
  std::string_view get_class() const override { return "MHudBtn"; }

  float diameter() const { return _diameter; }
  engine::Vector2 center() const;
  float hit_dist(engine::Vector2 p) const { return R::hit_dist(center(), p); }

  void set_gold(bool on);
  void set_glyph(Glyph g);
  void set_icon(std::shared_ptr<engine::Texture> icon);
  void set_initials(std::string text);
  void set_caption(const std::string& text, bool centred = false);
  void set_cooldown_text(const std::string& text);
  void set_pressed(bool on);
  void set_no_mana(bool on);
  void set_dimmed(bool on);
  void set_cooldown_frac(float f);

  bool gold() const { return _gold; }
  Glyph glyph() const { return _glyph; }
  bool pressed() const { return _pressed; }
  bool no_mana() const { return _no_mana; }
  bool dimmed() const { return _dimmed; }
  float cooldown_frac() const { return _cooldown; }
  const std::string& initials() const { return _initials; }
  const std::shared_ptr<engine::Texture>& icon() const { return _icon; }
  const engine::Label& caption_label() const { return *_caption; }
  const engine::Label& cooldown_label() const { return *_cd_label; }
  // What the last draw used for its ring, when it drew a disc (tests).
  engine::Color ring_color() const;
  bool drew_sprite() const { return _drew_sprite; }

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  void _fan(engine::DrawList& list, engine::Vector2 c, float r, float from, float sweep, int steps,
            engine::Color colour, const std::shared_ptr<engine::Texture>& tex);

  float _diameter;
  bool _gold = false;
  Glyph _glyph = Glyph::NONE;
  std::shared_ptr<engine::Texture> _icon;
  std::string _initials;
  bool _has_caption = false;
  bool _pressed = false, _no_mana = false, _dimmed = false;
  float _cooldown = 0;
  bool _drew_sprite = false;
  engine::Label* _caption = nullptr;
  engine::Label* _cd_label = nullptr;
  std::vector<engine::Vertex> _verts;
  std::vector<uint32_t> _idx;
};

}  // namespace client
