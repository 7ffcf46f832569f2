#pragma once
// The builders of subclass cards and chips, shared with the phone's skill
// screens: a card shows the subclass's head (icon, name, role and element
// chips), its description, its skills, its bonus chips and a pick button.
#include <functional>
#include <memory>
#include <string>

#include "client/windows/skills/subclass_model.h"
#include "engine/core/color.h"

namespace engine {
class Control;
class PanelContainer;
}  // namespace engine

namespace client {

class SubclassUi {
 public:
  static constexpr float CARD_W = 232;
  static std::string role_name(const std::string& role) { return SubclassUiText::role_name(role); }
  static std::unique_ptr<engine::Control> chip(const std::string& text, engine::Color color);
  static std::unique_ptr<engine::Control> bonus_chips(const SubclassRecord& r);
  static std::unique_ptr<engine::PanelContainer> card(const SubclassRecord& r, bool current, const std::string& pick_text,
                                                      bool pick_enabled, const std::string& pick_tip,
                                                      std::function<void(const std::string&)> action);
};

}  // namespace client
