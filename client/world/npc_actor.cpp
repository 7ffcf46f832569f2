#include "client/world/npc_actor.h"

#include <cctype>

#include "client/lpc/lpc_character.h"
#include "client/ui_kit/hud_theme.h"
#include "client/world/npc_looks.h"
#include "engine/ui/label.h"

namespace client {

std::string NpcActor::direction_of(const std::string& facing) {
  if (facing == "north" || facing == "up") return "up";
  if (facing == "west" || facing == "left") return "left";
  if (facing == "east" || facing == "right") return "right";
  return "down";
}

void NpcActor::setup(const std::string& role, const std::string& npc_id, const std::string& village, bool main,
                     const std::string& facing) {
  _role = role;
  _npc_id = npc_id;
  _village = village;
  _main = main;
  _facing = direction_of(facing);
  if (!_character) {
    _character = add_child<LPCCharacter>();
    _character->set_position({-32, -60});  // the frame's top sits 60 px above the feet
  }
  npc_looks::build(*_character, npc_looks::look_for(role, npc_id, village));
  _character->play("idle", _facing);
  // A main person is named by its role's title, else the role capitalised.
  if (main && !role.empty()) {
    std::string title(npc_looks::outdoor_label(role));
    if (title.empty()) {
      title = role;
      title[0] = char(std::toupper(static_cast<unsigned char>(title[0])));
    }
    set_title(title);
  }
}

void NpcActor::setup_outdoor(const std::string& role, const std::string& npc_id, const std::string& village,
                             const std::string& facing, const std::string& behavior, float radius) {
  _behavior = behavior;
  _radius = radius;
  setup(role, npc_id, village, false, facing);
  if (const auto label = npc_looks::outdoor_label(role); !label.empty()) set_title(std::string(label));
}

void NpcActor::set_name_text(const std::string& name) {
  _name_text = name;
  relabel();
}

void NpcActor::set_title(const std::string& title) {
  _title = title;
  relabel();
}

void NpcActor::relabel() {
  std::string text = _name_text;
  if (!_title.empty()) text += (text.empty() ? "" : "\n") + _title;
  if (!_label) {
    _label = add_child<engine::Label>("NameLabel");
    _label->set_theme(HudTheme::get());
    _label->add_theme_font_size_override("font_size", 12);
    _label->add_theme_color_override("font_outline_color", engine::Color::black());
    _label->add_theme_constant_override("outline_size", 4);
    _label->set_horizontal_alignment(engine::HAlignment::Center);
    _label->set_mouse_filter(engine::MouseFilter::Ignore);
    _label->set_z_index(60);
  }
  _label->set_text(text);
  const engine::Vector2 size = _label->get_minimum_size();
  _label->set_size(size);
  _label->set_position({-size.x / 2, -64 - size.y});
  _label->set_visible(!text.empty());
}

}  // namespace client
