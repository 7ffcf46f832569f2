#pragma once
// A number or word that pops up over the world, rises and fades (damage,
// critical hits, heals, mana, misses). With the new mobile HUD each request
// goes to the mobile combat text instead.
#include <string>

#include "client/hud/floating_text_sink.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace client {

class HUDManager;

class FloatingCombatText final : public FloatingTextSink {
 public:
  static constexpr float RISE_DISTANCE = 60.0f;
  static constexpr double DURATION = 1.0;
  static constexpr double GROW_END = 0.15, SHRINK_END = 1.15, FADE_START = 1.45, LIFETIME = 1.95;
  static constexpr float GROW_SCALE = 1.3f;
  static constexpr int Z = 100;
  static constexpr int OUTLINE = 4;
  static constexpr engine::Vector2 PIVOT{20, 10};

  // Positions are in the parent's coordinates. The label made, or null
  // when the request went to the mobile combat text.
  static engine::Label* spawn_text(engine::Node* parent, engine::Vector2 pos, const std::string& text,
                                   engine::Color color, int size = 20, const std::string& mobile_kind = {});
  static engine::Label* show_damage(engine::Node* parent, engine::Vector2 pos, int amount);
  static engine::Label* show_crit(engine::Node* parent, engine::Vector2 pos, int amount);
  static engine::Label* show_heal(engine::Node* parent, engine::Vector2 pos, int amount);
  static engine::Label* show_mana(engine::Node* parent, engine::Vector2 pos, int amount);
  static engine::Label* show_miss(engine::Node* parent, engine::Vector2 pos);

  // The sink the start-up unit installs for the HUD hub's relays.
  static FloatingCombatText& sink();

  // ---- FloatingTextSink
  void spawn(engine::Node* parent, engine::Vector2 pos, const std::string& text, engine::Color color,
             int size) override {
    spawn_text(parent, pos, text, color, size);
  }
  void damage(engine::Node* parent, engine::Vector2 pos, int amount) override { show_damage(parent, pos, amount); }
  void crit(engine::Node* parent, engine::Vector2 pos, int amount) override { show_crit(parent, pos, amount); }
  void heal(engine::Node* parent, engine::Vector2 pos, int amount) override { show_heal(parent, pos, amount); }
  void mana(engine::Node* parent, engine::Vector2 pos, int amount) override { show_mana(parent, pos, amount); }
  void miss(engine::Node* parent, engine::Vector2 pos) override { show_miss(parent, pos); }
};

}  // namespace client
