/*
 * Shows a label over the closest building door within reach and lets F go through it. A short
 * clock picks the door from the interior manager's facade doors, names it from the interior's data
 * and announces the title to the Interactables service. The key handler relies on the door the
 * last tick chose, so it measures the distance again before handing the facade to the manager.
 * Being inside an interior, finding no door near or leaving the tree withdraws both label and
 * announcement.
 */
#include "client/world/places/door_prompt.h"

#include <cctype>

#include "client/faces/hero_face.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/places/interior_manager.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {

using engine::Vector2;

namespace door_prompt {

std::string title(const engine::Dict& record, const std::string& interior_id) {
  const std::string t = engine::get_str(record, "title");
  if (!t.empty()) return t;
  std::string out = interior_id;
  bool start = true;
  for (char& c : out) {
    if (c == '_') c = ' ';
    if (c == ' ') {
      start = true;
      continue;
    }
    if (start) c = char(std::toupper(static_cast<unsigned char>(c)));
    start = false;
  }
  return out;
}

std::string text(const std::string& title, bool touch) { return std::string(touch ? "Toque" : "[F]") + " Entrar  " + title; }

}  // namespace door_prompt

DoorPrompt::DoorPrompt() : Node2D("DoorPrompt") {}
DoorPrompt::~DoorPrompt() = default;

void DoorPrompt::_enter_tree() {
  set_name("DoorPrompt");
  if (!_reach.label()) _reach.create(90, true);
  _reach.label()->set_theme(HudTheme::get());
  _reach.label()->set_theme_type_variation("SmallLabel");
  _reach.label()->set_size({220, 18});
  _reach.label()->set_horizontal_alignment(engine::HAlignment::Center);
  set_process_unhandled_input(true);
}

void DoorPrompt::_exit_tree() { withdraw(); }

engine::Node2D* DoorPrompt::player() const { return local_hero(); }

InteriorManager* DoorPrompt::interiors() const {
  return InteriorManager::current_manager();
}

void DoorPrompt::_process(double delta) {
  _clock += delta;
  if (_clock < door_prompt::TICK) return;
  _clock = 0;
  refresh();
}

void DoorPrompt::withdraw() {
  _door = {};
  if (_reach.label()) _reach.label()->hide();
  // An empty _announced means the service holds nothing from this node, so repeated calls from
  // refresh clear it once.
  if (_announced.empty()) return;
  _announced.clear();
  if (auto* actions = engine::services::get<Interactables>()) actions->clear_interactable(this);
}

void DoorPrompt::refresh() {
  engine::Node2D* p = player();
  InteriorManager* m = interiors();
  engine::Node2D* best = nullptr;
  if (p && m && !m->is_inside() && get_tree()) {
    // Starting at SHOW_PX builds the limit into the search: a door at exactly 84 px is not
    // offered, and of two at equal distance the first listed wins.
    float best_d = door_prompt::SHOW_PX;
    for (engine::Node2D* d : m->facade_doors()) {
      const float dist = (d->get_global_position() - p->get_global_position()).length();
      if (dist < best_d) {
        best_d = dist;
        best = d;
      }
    }
  }
  if (!best) {
    withdraw();
    return;
  }
  _door = engine::make_ref(best);
  const engine::Dict facade = best->get_meta("facade", engine::Dict::object());
  const std::string id = engine::get_str(facade, "interior");
  const std::string title = door_prompt::title(m->get_interior_data(id), id);
  engine::Label* label = _reach.label();
  label->set_text(door_prompt::text(title, UiKit::touch_active(*get_tree())));
  // Announced when the title changes, not on each tick; the label is still updated below, because
  // another door may carry the same title.
  if (_announced != title) {
    _announced = title;
    if (auto* actions = engine::services::get<Interactables>()) actions->set_interactable(this, "Entrar", title);
  }
  const Vector2 size = label->get_minimum_size();
  label->set_size(size);
  // Centred on the door: a label 120 px wide starts 60 px left of it, with its top 64 px above.
  label->set_global_position(best->get_global_position() + Vector2(-size.x / 2, -64));
  label->show();
}

void DoorPrompt::_unhandled_input(engine::InputEvent& e) {
  if (!_door || !e.is_key_press('f')) return;
  if (auto* gui = engine::Gui::find(get_tree()); gui && gui->is_typing()) return;
  engine::Node2D* p = player();
  InteriorManager* m = interiors();
  if (!p || !m) return;
  if ((p->get_global_position() - _door->get_global_position()).length() >= door_prompt::SHOW_PX) return;
  m->_on_facade_door(_door->get_meta("facade", engine::Dict::object()));
  // Consumed last, so an F that enters no door stays available to other handlers.
  e.accept();
}

}  // namespace client
