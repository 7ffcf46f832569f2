#pragma once
// Offers the nearest building door around the hero ("[F] Entrar  Casa")
// and enters it on F; the touch HUD's interact button sends the same F.
#include <string>

#include "client/world/places/place_reach.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace client {

class InteriorManager;

namespace door_prompt {
inline constexpr float SHOW_PX = 84.0f;
inline constexpr double TICK = 0.15;
// The record's "title", else the id's words capitalised ("casa_velha" →
// "Casa Velha").
std::string title(const engine::Dict& record, const std::string& interior_id);
// "[F] Entrar  Título", or "Toque Entrar  Título".
std::string text(const std::string& title, bool touch);
}  // namespace door_prompt

class DoorPrompt : public engine::Node2D {
 public:
  DoorPrompt();
  ~DoorPrompt() override;
  std::string_view get_class() const override { return "DoorPrompt"; }

  engine::Node2D* door() const { return _door.get(); }
  engine::Label* label() const { return _reach.label(); }
  // One look for the nearest door (the 0.15 s clock runs it).
  void refresh();
  void _unhandled_input(engine::InputEvent& e) override;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;

 private:
  engine::Node2D* player() const;
  InteriorManager* interiors() const;
  void withdraw();
  places::ReachPrompt _reach{*this, "Entrar", ""};
  engine::Ref<engine::Node2D> _door;
  std::string _announced;
  double _clock = 0;
};

}  // namespace client
