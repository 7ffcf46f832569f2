#pragma once
// The villages' service buildings and their mailboxes: a prompt while the
// hero stands at one, and F, a click or a tap opens the mail window.
// Created by the world loader, at the world origin.
#include <string>
#include <vector>

#include "client/world/places/city_services_model.h"
#include "client/world/ground/place_host.h"
#include "client/world/places/place_reach.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Label;
}

namespace client {

class CityServices : public engine::Node2D, public PlacePrompt {
 public:
  CityServices() : Node2D("CityServices") {}
  std::string_view get_class() const override { return "CityServices"; }

  // The mail window opens when something listens to the HUD hub's
  // mailbox_requested; else the player is told the mail is coming.
  void open_mailbox(const std::string& npc_id);

  const std::vector<city_services::Mailbox>& mailboxes() const { return _mailboxes; }
  int in_reach() const;  // the mailbox index, -1
  const engine::Control* prompt() const override;
  engine::Label* prompt_label() const { return _reach.label(); }

  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

 private:
  void build(const city_services::ServiceEntry& e);

  std::vector<city_services::Mailbox> _mailboxes;
  std::vector<engine::Vector2> _uses, _tops;  // the mailboxes' points, for the reach rules
  places::ReachPrompt _reach{*this, "Abrir", "Chegue mais perto da caixa de correio"};
  engine::Ref<engine::Node2D> _player;
  bool _loaded = false;
};

}  // namespace client
