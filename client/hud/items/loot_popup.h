#pragma once
// A single loot card: icon, name and rarity word in the rarity colour and
// the quantity. It slides in from the right, stays four seconds, slides out
// and frees itself.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"
#include "engine/ui/panel_container.h"

namespace engine {
class ColorRect;
class Label;
class TextureRect;
class Tween;
}  // namespace engine

namespace client {

class LootPopup : public engine::PanelContainer {
 public:
  static constexpr double DURATION_VISIBLE = 4.0;
  static constexpr double ANIM_IN_DURATION = 0.35;
  static constexpr double ANIM_OUT_DURATION = 0.5;
  static constexpr float SLIDE_IN = 320;
  static constexpr float SLIDE_OUT = 120;
  static constexpr float ICON_INSET = 6;
  static constexpr float ICON_FRAME = 48;
  static constexpr const char* COIN_IMAGE = "assets/ui/kit/coin.png";
  static constexpr const char* FALLBACK_TEXT = "+";

  struct Word {
    std::string_view key, text;
  };
  static constexpr std::array<Word, 5> RARITY_NAMES{{{"common", "Comum"},
                                                      {"uncommon", "Incomum"},
                                                      {"rare", "Raro"},
                                                      {"epic", "Épico"},
                                                      {"legendary", "Lendário"}}};

  explicit LootPopup(std::string name = "LootPopup");
  std::string_view get_class() const override { return "LootPopup"; }

  void show_loot(const std::string& name, int quantity, const std::string& rarity, const std::string& category = {});

  // The rules, without the widget.
  static std::string_view rarity_name(std::string_view rarity);  // any case; else "Comum"
  static std::string guess_category(std::string_view name);
  // The sample item the icon lookup is asked about (empty for "currency").
  static engine::Dict sample_item(std::string_view category, std::string_view name);

  const engine::Label* name_label() const { return _name; }
  const engine::Label* rarity_label() const { return _rarity; }
  const engine::Label* quantity_label() const { return _quantity; }
  const engine::Label* fallback_label() const { return _fallback; }
  const engine::TextureRect* icon() const { return _icon; }
  const std::string& category() const { return _category; }

  engine::Signal<> dismissed;

 private:
  void tint(engine::Control* c, std::string_view variation, engine::Color color);
  void play();

  engine::ColorRect* _backdrop = nullptr;
  engine::Label *_fallback = nullptr, *_name = nullptr, *_rarity = nullptr, *_quantity = nullptr;
  engine::PanelContainer *_icon_frame = nullptr, *_quantity_frame = nullptr;
  engine::TextureRect* _icon = nullptr;
  std::string _category;
  engine::Ref<engine::Tween> _anim;
};

}  // namespace client
