/*
 * Builds the widgets around the target frame on a layer lent by the host, then keeps them in step
 * with the network and the selected monster. A new target and new monster extras both go into the
 * model first and then through apply(), which draws what the model says should show. The hero's
 * own effects skip the model and go straight to their row, and the boss bar is bound and refreshed
 * directly. Changes of content or size end in _place(), which asks the band layout to arrange the
 * top of the screen again.
 */
#include "client/hud/frames/target_extras.h"

#include "client/hud/frames/boss_bar.h"
#include "client/hud/frames/target_frame.h"
#include "client/hud/bars/effect_row.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/session/game_session.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/deferred.h"
#include "engine/core/services.h"
#include "engine/ui/gui.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"

namespace client {

TargetExtras::TargetExtras() : engine::Node(NODE_NAME) {}

void TargetExtras::_enter_tree() {
  set_name(NODE_NAME);
  // The one set of extras: the HUD's placement reads its rows typed.
  engine::services::install<TargetExtras>(this);
  // Entering the tree again must not add a second set of widgets or connect the signals twice.
  if (_started) return;
  _started = true;
  auto* host = engine::services::get<TargetExtrasHost>();
  engine::Node* hud = host ? host->extras_parent() : nullptr;
  // Without a host layer nothing is built or connected and the widget pointers stay null, which is
  // why the later methods test them before use.
  if (!hud) return;
  _player_row = hud->add_child<EffectRow>("PlayerEffectRow");
  _player_row->set_theme(HudTheme::get());
  _target_row = hud->add_child<EffectRow>("TargetEffectRow");
  _target_row->set_theme(HudTheme::get());
  _boss = hud->add_child<BossBar>();
  _tot_frame = hud->add_child<engine::PanelContainer>("TargetOfTarget");
  _tot_frame->set_theme(HudTheme::get());
  // Stays hidden until apply() finds that the target has a target of its own.
  _tot_frame->set_visible(false);
  _tot_frame->set_mouse_filter(engine::MouseFilter::Ignore);
  auto box = std::make_shared<engine::StyleBoxFlat>();
  // Takes the palette's red, green and blue but its own alpha, so the world shows through the
  // panel.
  box->set_bg_color(engine::Color(Palette::BG_DEEPEST.r, Palette::BG_DEEPEST.g, Palette::BG_DEEPEST.b, 0.55f));
  box->set_border_color(Palette::GOLD);
  box->set_border_width_all(1);
  box->set_corner_radius_all(4);
  box->set_content_margin_all(6);
  _tot_frame->add_theme_stylebox_override("panel", box);
  auto* col = _tot_frame->add_child<engine::VBoxContainer>("VBox");
  col->add_theme_constant_override("separation", 2);
  auto* caption = col->add_child<engine::Label>("Caption", TargetExtrasModel::TOT_CAPTION);
  caption->set_theme_type_variation("SmallLabel");
  caption->add_theme_font_size_override("font_size", 14);
  caption->add_theme_color_override("font_color", Palette::TEXT_DIM);
  auto* name = col->add_child<engine::Label>("Name");
  name->set_theme_type_variation("SmallLabel");
  name->set_custom_minimum_size({110, 0});
  name->set_clip_text(true);
  name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _tot_name = name;
  auto* bar = col->add_child<engine::ProgressBar>("Bar");
  bar->set_theme_type_variation("HPBar");
  bar->set_show_percentage(false);
  bar->set_custom_minimum_size({110, 8});
  _tot_bar = bar;

  if (auto* net = engine::services::get<NetworkClient>()) {
    // The three monster signals below drop their arguments: they only tell the boss bar that
    // something changed.
    auto refresh = [this] {
      if (_boss) _boss->refresh();
    };
    net->monster_hp_changed.connect(this, [refresh](const std::string&, const int&, const int&) { refresh(); });
    net->monster_shield_changed.connect(this, [refresh](const std::string&, const int&) { refresh(); });
    net->monster_state_changed.connect(this,
                                       [refresh](const std::string&, const std::string&, const std::string&) { refresh(); });
    // Anything but an array reaches the row as an empty list.
    net->player_effects_received.connect(this, [this](const engine::Dict& fx) {
      if (_player_row) _player_row->set_effects(fx.is_array() ? fx : engine::Dict::array());
    });
    net->monster_extra_received.connect(
        this, [this](const std::string& id, const engine::Dict& fx, const std::string& aggro, const bool& has) {
          on_extra(id, fx, aggro, has);
        });
    net->monster_despawned.connect(this, [this](const std::string& id) { _model.on_despawned(id); });
  }
  // The lookups wait for the deferred call so that nodes entering the tree in the same pass can
  // install their services first. By then this node may be gone or out of the tree, so the
  // reference and the parent are checked before connecting.
  engine::Ref<TargetExtras> self(this);
  engine::call_deferred([self] {
    TargetExtras* x = self.get();
    if (!x || !x->get_parent()) return;
    if (auto* mm = engine::services::get<MonsterTargetSource>())
      mm->target_changed.connect(x, [x](const std::string& id) { x->on_target(id); });
    // The frame's size and visibility, and the window's size, move what
    // stands around it.
    if (auto* frame = engine::services::get<TargetFrame>()) {
      frame->resized.connect(x, [x] { x->_place(); });
      frame->visibility_changed.connect(x, [x] { x->_place(); });
    }
    if (engine::Gui* g = engine::Gui::find(x->get_tree())) g->viewport_size_changed.connect(x, [x] { x->_place(); });
    // Places once by hand, since the signals just connected report later changes only.
    x->_place();
  });
}

// The model has to learn the id before apply() runs, because shown() answers for the model's
// target.
void TargetExtras::on_target(const std::string& id) {
  _model.set_target(id);
  if (_boss) _boss->bind(id);
  apply();
}

// Extras are stored for whichever monster they name, but only those of the current target redraw.
// With "m1" selected, extras for "m2" wait in the model and appear once "m2" is selected.
void TargetExtras::on_extra(const std::string& id, const engine::Dict& effects, const std::string& aggro,
                            bool has_effects) {
  if (_model.on_extra(id, effects, aggro, has_effects)) apply();
}

// Gathers the hero's name and health because the target-of-target bar has figures only when the
// monster is after the hero. Without the hub the health counts as 0 of 1.
void TargetExtras::apply() {
  std::string hero;
  if (auto* s = engine::services::get<GameSession>()) hero = s->player_name;
  int hp = 0, max_hp = 1;
  if (auto* hub = engine::services::get<HUDManager>()) {
    hp = hub->current_health;
    max_hp = hub->max_health;
  }
  const auto shown = _model.shown(UIScaleManager::is_touch_compact(), hero, hp, max_hp);
  if (_target_row) _target_row->set_effects(shown.target_effects);
  if (_tot_frame) _tot_frame->set_visible(shown.tot_visible);
  if (auto* n = _tot_name.get()) n->set_text(shown.tot_name);
  if (auto* b = _tot_bar.get()) {
    b->set_visible(shown.tot_bar);
    // The maximum goes first, so the new value is not set against the previous target's range.
    b->set_max(shown.tot_max);
    b->set_value(shown.tot_hp);
  }
  _place();
}

void TargetExtras::_place() {
  if (auto* band = engine::services::get<TopBandLayout>()) band->place_top();
}

}  // namespace client
