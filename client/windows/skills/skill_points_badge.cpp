#include "client/windows/skills/skill_points_badge.h"

#include <cmath>

#include "client/hud/bars/ability_bar.h"
#include "client/net/network_client.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/faces/skill_tree_face.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"

namespace client {

std::string SkillPointsBadge::text(int points) {
  return engine::format("%d %s de skill", {points, points == 1 ? "ponto" : "pontos"});
}

engine::Vector2 SkillPointsBadge::place(std::optional<engine::Rect2> bar, engine::Vector2 viewport,
                                        engine::Vector2 size) {
  if (bar) return {bar->position.x, bar->position.y - ABOVE_BAR - size.y};
  return {(viewport.x - size.x) / 2, viewport.y - FROM_BOTTOM};
}

engine::Color SkillPointsBadge::pulse(double t) {
  const float k = float(0.5 + 0.5 * std::sin(4 * t));
  const engine::Color to(1.35f, 1.2f, 0.8f);
  return engine::Color(1 + (to.r - 1) * k, 1 + (to.g - 1) * k, 1 + (to.b - 1) * k, 1);
}

SkillPointsBadge::SkillPointsBadge() : engine::Button(NODE_NAME) {
  set_focus_mode(engine::FocusMode::None);
  hide();
}

void SkillPointsBadge::_ready() {
  // An overlay of the HUD, not inside a window: it carries the HUD theme itself.
  set_theme(HudTheme::get());
  set_theme_type_variation("GoldButton");
  add_theme_font_size_override("font_size", 14);
  set_custom_minimum_size({0, MIN_H});
  pressed.connect(this, [this] {
    if (auto* tree = engine::services::get<SkillTreeFace>()) tree->toggle_window();
  });
  if (auto* net = engine::services::get<NetworkClient>()) {
    net->skill_tree_received.connect(this, [this](const engine::Dict& msg) { apply_tree(msg); });
    net->skill_list_received.connect(this, [this](const engine::Dict&) { request(); });
    net->level_up_received.connect(this, [this](const int&, const int&, const int&, const int&, const int&) { request(); });
  }
  if (engine::Gui* gui = engine::Gui::find(get_tree())) gui->viewport_size_changed.connect(this, [this] { place_now(); });
  engine::Ref<SkillPointsBadge> self(this);
  engine::call_deferred([self] {
    if (SkillPointsBadge* b = self.get()) b->request();
  });
  set_process(true);
}

bool SkillPointsBadge::request() {
  const int64_t now = int64_t(engine::clock().ticks_msec());
  if (!due(now, _last_ms)) return false;
  _last_ms = now;
  ++_requests;
  if (auto* net = engine::services::get<NetworkClient>()) net->send_skill_tree_request();
  return true;
}

void SkillPointsBadge::apply_tree(const engine::Dict& msg) {
  _points = engine::get_int(engine::get_dict(msg, "points"), "available", 0);
  set_text(text(_points));
  _show_state();
  set_size({0, MIN_H});  // shrinks to the text
  place_now();
}

void SkillPointsBadge::set_hidden_by_chat(bool hidden) {
  _hidden_by_chat = hidden;
  _show_state();
}

void SkillPointsBadge::_show_state() { set_visible(_points > 0 && !_hidden_by_chat); }

void SkillPointsBadge::_enter_tree() {
  engine::Button::_enter_tree();
  engine::services::install<SkillPointsMark>(this);
}

std::optional<engine::Rect2> SkillPointsBadge::shown_rect() const {
  if (!is_inside_tree() || !is_visible_in_tree()) return std::nullopt;
  return get_global_rect();
}

void SkillPointsBadge::place_now() {
  engine::Gui* gui = engine::Gui::find(get_tree());
  const engine::Vector2 viewport = gui ? gui->viewport_rect().size : engine::Vector2(1280, 720);
  std::optional<engine::Rect2> bar;
  if (const auto* ab = engine::services::get<AbilityBar>(); ab && ab->is_inside_tree() && ab->is_visible_in_tree())
    bar = ab->get_global_rect();
  set_global_position(place(bar, viewport, get_size()));
}

void SkillPointsBadge::_process(double dt) {
  if (!is_visible()) return;
  _t += dt;
  if (!engine::AnimationStep::due()) return;
  engine::AnimationStep step;
  set_self_modulate(pulse(_t));
}

}  // namespace client
