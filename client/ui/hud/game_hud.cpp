/*
 * Builds a portrait panel with name, level, health and mana in the constructor, filled with
 * placeholder values, then binds it to the local player once. Entering the tree applies the theme
 * and turns processing on; the first frame looks for the player and turns it off again. If one is
 * found, the session supplies name, level and portrait, and the player's health signal drives bar,
 * text and tint from then on. Without a player the placeholders stay.
 */
#include "client/ui/hud/game_hud.h"

#include "client/hud/ui_layers.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/player/health_component.h"
#include "client/player/player.h"
#include "client/session/game_session.h"
#include "client/tokens/palette.h"
#include "client/ui/hud/game_hud_model.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"

namespace client {
namespace {

// `at` is relative to the parent. The black outline keeps the text legible over the bars, and
// ignoring the mouse lets clicks through to what lies below.
engine::Label* add_label(engine::Control& parent, const char* name, const char* text, engine::Rect2 at, int size) {
  auto* l = parent.add_child<engine::Label>(name);
  l->set_position(at.position);
  l->set_size(at.size);
  l->set_text(text);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  l->add_theme_constant_override("outline_size", 3);
  return l;
}

// A bar with its centred value text as the child `label`.
engine::ProgressBar* add_bar(engine::Control& parent, const char* name, const char* label, engine::Rect2 at,
                             std::shared_ptr<engine::StyleBoxFlat> fill, int value,
                             engine::Label** label_out = nullptr) {
  auto* bar = parent.add_child<engine::ProgressBar>(name);
  bar->set_position(at.position);
  bar->set_size(at.size);
  bar->set_mouse_filter(engine::MouseFilter::Ignore);
  bar->set_show_percentage(false);
  bar->set_step(0);
  // Starts full: the same number serves as maximum and value, so 100 shows "100 / 100".
  bar->set_max(value);
  bar->set_value(value);
  bar->add_theme_stylebox_override("background",
                                   flat_box(engine::Color(0.05f, 0.04f, 0.03f, 0.9f), engine::Color(0, 0, 0), 0));
  bar->add_theme_stylebox_override("fill", std::move(fill));
  const std::string text = GameHudModel::health_text(value, value);
  // The label covers the whole bar so that centring works; a 20-pixel bar gets font size 13, a
  // 14-pixel one 11.
  auto* l = add_label(*bar, label, text.c_str(), {{0, 0}, at.size}, at.size.y >= 18 ? 13 : 11);
  l->set_horizontal_alignment(engine::HAlignment::Center);
  l->set_vertical_alignment(engine::VAlignment::Center);
  if (label_out) *label_out = l;
  return bar;
}

}  // namespace

GameHUD::GameHUD() : engine::CanvasLayer(NODE_NAME) {
  set_layer(UiLayers::HUD);
  auto* top_left = add_child<engine::Control>("TopLeft");
  top_left->set_mouse_filter(engine::MouseFilter::Ignore);
  top_left->set_position({10, 10});
  top_left->set_size({290, 100});
  auto* panel = top_left->add_child<engine::Panel>("PortraitPanel");
  panel->set_size({290, 100});
  panel->set_mouse_filter(engine::MouseFilter::Ignore);
  panel->add_theme_stylebox_override("panel", flat_box(Palette::BG_DEEPEST.with_alpha(0.85f), Palette::GOLD, 0));
  auto* sprite = panel->add_child<LPCCharacter>();
  sprite->set_name("PortraitSprite");
  // One 64-pixel cell, its top-left at the position, filling the frame's
  // left part beside the texts.
  sprite->set_position({8, 10});
  // 64 × 1.25 = 80, so the portrait spans x 8 to 88 and ends before the labels at 92.
  sprite->set_scale({1.25f, 1.25f});
  _portrait = engine::Ref<LPCCharacter>(sprite);
  _name = add_label(*panel, "NameLabel", GameHudModel::DEFAULT_NAME, {{92, 6}, {190, 22}}, 16);
  _name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _level = add_label(*panel, "LevelLabel", GameHudModel::DEFAULT_LEVEL, {{92, 28}, {190, 18}}, 13);
  // Kept as a member and shared with the bar, so that _on_health() can recolour it in place.
  _fill = flat_box(GameHudModel::tint(GameHudModel::DEFAULT_HEALTH, GameHudModel::DEFAULT_HEALTH));
  engine::Label* health_label = nullptr;
  _health = add_bar(*panel, "HealthBar", "HealthLabel", {{92, 52}, {188, 20}}, _fill, GameHudModel::DEFAULT_HEALTH,
                    &health_label);
  _health_label = engine::Ref<engine::Label>(health_label);
  add_bar(*panel, "ManaBar", "ManaLabel", {{92, 76}, {188, 14}}, flat_box(engine::Color(0.2f, 0.35f, 0.85f)),
          GameHudModel::DEFAULT_MANA);
}

engine::Color GameHUD::health_tint() const { return _fill ? _fill->bg_color : engine::Color(); }

void GameHUD::_enter_tree() {
  engine::CanvasLayer::_enter_tree();
  set_layer(UiLayers::HUD);
  for (engine::Node* c : get_children())
    if (auto* ctl = dynamic_cast<engine::Control*>(c)) ctl->set_theme(HudTheme::get());
  // A layer that re-enters the tree after its one look does not search again.
  set_process(!_looked);
}

// The scene is still being built when the layer enters it: the player is
// looked for one frame later.
void GameHUD::_process(double) {
  set_process(false);
  if (_looked) return;
  _looked = true;
  _attach();
}

void GameHUD::_attach() {
  Player* player = Player::of(get_tree());
  if (!player) return;
  _attached = true;
  auto* session = engine::services::get<GameSession>();
  // Without a session both records stay null, and the steps that need them are skipped.
  const LPCRace* race = session ? session->selected_race.get() : nullptr;
  const LPCClass* lpc_class = session ? session->selected_class.get() : nullptr;
  if (session && _name) _name->set_text(session->player_name);
  if (lpc_class && _level) _level->set_text(GameHudModel::level_text(*lpc_class));
  if (HealthComponent* health = player->health()) {
    health->health_changed.connect(this, [this](const int& c, const int& m) { _on_health(c, m); });
    // Shows the current values at once instead of waiting for the next signal.
    _on_health(health->current_health, health->max_health);
  }
  // Comes after the first _on_health(), so this maximum replaces the component's on the bar until
  // the next signal; the text and tint keep the component's.
  if (const auto start = GameHudModel::starting_max(race, lpc_class)) {
    if (auto* bar = _health.get()) bar->set_max(*start);
  }
  // A race implies a session, so `session` needs no check of its own here.
  if (race && lpc_class && _portrait) {
    LPCBuilder::build(*_portrait, *race, *lpc_class, session->selected_sex, session->selected_customization);
    _portrait->play("idle", "down");
  }
}

void GameHUD::_on_health(int current, int maximum) {
  if (auto* bar = _health.get()) {
    bar->set_max(maximum);
    bar->set_value(current);
  }
  if (auto* l = _health_label.get()) l->set_text(GameHudModel::health_text(current, maximum));
  if (_fill) {
    _fill->set_bg_color(GameHudModel::tint(current, maximum));
    // The colour changed inside the shared style box, not through the bar, so the redraw is asked
    // for here.
    if (auto* bar = _health.get()) bar->queue_redraw();
  }
}

}  // namespace client
