/*
 * Builds the player's profile panel, with portrait, name, level, status and three bars, and keeps
 * it in step with HUDManager. The constructor makes the widgets with default contents; the first
 * entry into the tree starts a fade, connects the HUD's signals and defers one `refresh`. That
 * refresh pulls the current values through the same handlers the signals use, so both routes write
 * the same way. The portrait comes from AuthManager's current character and is built again when
 * the equipment changes; without a character, a letter stands in its place.
 */
#include "client/hud/frames/player_profile.h"

#include "client/hud/hud_manager.h"
#include "client/hud/frames/player_profile_model.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/portrait_util.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/hp_fill.h"
#include "engine/core/deferred.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"

namespace client {
namespace {

std::shared_ptr<engine::StyleBoxFlat> gold_box(engine::Color bg) {
  auto box = flat_box(bg, Palette::GOLD, 4);
  box->set_content_margin_all(6);
  return box;
}

engine::Label* add_label(engine::Node* parent, const char* name, const std::string& text, int size) {
  auto* l = parent->add_child<engine::Label>(name, text);
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_color", Palette::TEXT);
  return l;
}

// The bar and the label written over it.
struct LabelledBar {
  engine::ProgressBar* bar;
  engine::Label* text;
};

// The label is a child of the bar and anchored to its full rectangle, so it follows the bar's
// size. The bar starts full, 100 of 100, and its text empty, until a handler sets real values.
LabelledBar add_bar(engine::Node* parent, const char* name, const char* label, engine::Color fill) {
  auto* bar = parent->add_child<engine::ProgressBar>(name);
  bar->set_custom_minimum_size({150, 14});
  bar->set_show_percentage(false);
  bar->set_max(100);
  bar->set_value(100);
  bar->add_theme_stylebox_override("fill", gold_box(fill));
  bar->add_theme_stylebox_override("background", gold_box(engine::Color(0, 0, 0, 0.5f)));
  auto* l = add_label(bar, label, "", 11);
  l->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  l->set_horizontal_alignment(engine::HAlignment::Center);
  l->set_vertical_alignment(engine::VAlignment::Center);
  return {bar, l};
}

// Deduces the node type, so the members can be assigned without naming it each time.
template <class T>
engine::Ref<T> ref(T* p) {
  return engine::Ref<T>(p);
}

}  // namespace

PlayerProfile::PlayerProfile() : engine::PanelContainer(NODE_NAME) {
  add_theme_stylebox_override("panel", gold_box(engine::Color(0.05f, 0.04f, 0.03f, 0.7f)));
  auto* h = add_child<engine::HBoxContainer>("HBox");
  h->add_theme_constant_override("separation", 6);
  _row = ref<engine::Control>(h);
  auto* frame = h->add_child<engine::PanelContainer>("PortraitFrame");
  _frame = ref<engine::Control>(frame);
  frame->set_custom_minimum_size({64, 64});
  frame->add_theme_stylebox_override("panel", gold_box(engine::Color(0, 0, 0, 0.5f)));
  auto* clip = frame->add_child<engine::Control>("PortraitClip");
  clip->set_clip_contents(true);
  clip->set_mouse_filter(engine::MouseFilter::Ignore);
  _clip = ref<engine::Control>(clip);
  auto* letter = add_label(clip, "PortraitPlaceholder", "", 26);
  letter->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  letter->set_horizontal_alignment(engine::HAlignment::Center);
  letter->set_vertical_alignment(engine::VAlignment::Center);
  letter->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _letter = ref(letter);
  auto* info = h->add_child<engine::VBoxContainer>("InfoVBox");
  info->add_theme_constant_override("separation", 2);
  _info = ref<engine::Control>(info);
  auto* name_row = info->add_child<engine::HBoxContainer>("NameRow");
  _name = ref(add_label(name_row, "NameLabel", HUDManager::DEFAULT_PLAYER_NAME, 14));
  _name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _level = ref(add_label(name_row, "LevelLabel", PlayerProfileModel::level_text(1), 12));
  _status = ref(add_label(name_row, "StatusLabel", "", 11));
  const LabelledBar health = add_bar(info, "HealthBar", "HealthLabel", Palette::HP_GREEN);
  const LabelledBar mana = add_bar(info, "ManaBar", "ManaLabel", engine::Color(0.2f, 0.35f, 0.8f));
  const LabelledBar xp = add_bar(info, "XPBar", "XPLabel", Palette::XP_GOLD);
  _health = ref(health.bar);
  _mana = ref(mana.bar);
  _xp = ref(xp.bar);
  _health_text = ref(health.text);
  _mana_text = ref(mana.text);
  _xp_text = ref(xp.text);
  // The XP bar starts hidden, yet `on_xp` keeps its value and text current, so it is right
  // whenever it is shown.
  _xp->set_visible(false);
}

// Null until `setup_portrait` has built a portrait for a character.
LPCCharacter* PlayerProfile::portrait() const { return _portrait.get(); }

PlayerProfile::Parts PlayerProfile::parts() const {
  // The values are matched to the fields of Parts by position, so the two orders must change
  // together. Several neighbours share a type, and swapping them would still compile.
  return {_row.get(),    _info.get(),        _frame.get(),     _letter.get(), _name.get(), _level.get(),
          _status.get(), _health.get(),      _mana.get(),      _xp.get(),     _health_text.get(),
          _mana_text.get(), _xp_text.get()};
}

void PlayerProfile::_enter_tree() {
  engine::PanelContainer::_enter_tree();
  engine::services::install<PlayerProfile>(this);
  engine::services::install<ProfileColumn>(this);
  // The services are installed again at each entry, but the fade, the connections and the deferred
  // refresh belong to the first one only. Repeating them would connect each handler twice.
  if (_started) return;
  _started = true;
  engine::Color m = get_modulate();
  // The alpha is cleared at once, so the panel isn't seen opaque before the tween's first step.
  m.a = 0;
  set_modulate(m);
  engine::Ref<PlayerProfile> self(this);
  _fade = create_tween();
  _fade->tween_value<float>(
           [self](const float& a) {
             // The tween and the deferred call below hold a Ref and test it, since the panel may
             // be destroyed before they run. Only the alpha is written, which leaves any tint set
             // meanwhile as it is.
             if (auto* p = self.get()) {
               engine::Color c = p->get_modulate();
               c.a = a;
               p->set_modulate(c);
             }
           },
           0.0f, 1.0f, PlayerProfileModel::FADE_IN_S)
      .set_trans(engine::Trans::QUAD)
      .set_ease(engine::Ease::OUT);
  // HUDManager must be installed before the first entry, because this connection isn't tried
  // again; `refresh` looks it up anew each time.
  if (auto* hud = engine::services::get<HUDManager>()) {
    hud->health_changed.connect(this, [this](const int& c, const int& mx) { on_health(c, mx); });
    hud->mana_changed.connect(this, [this](const int& c, const int& mx) { on_mana(c, mx); });
    hud->level_changed.connect(this, [this](const int& l) { on_level(l); });
    hud->xp_changed.connect(this, [this](const int& c, const int& mx) { on_xp(c, mx); });
  }
  // The layout settles first.
  engine::call_deferred([self] {
    if (PlayerProfile* p = self.get()) p->refresh();
  });
}

// Without a HUDManager the texts and bars keep what they had, and the portrait is still set up.
void PlayerProfile::refresh() {
  if (auto* hud = engine::services::get<HUDManager>()) {
    if (auto* n = _name.get()) n->set_text(hud->player_name);
    on_level(hud->player_level);
    on_health(hud->current_health, hud->max_health);
    on_mana(hud->current_mana, hud->max_mana);
    on_xp(hud->current_xp, hud->max_xp);
  }
  setup_portrait();
}

// The handlers test each part before writing to it, so a bar or label that has been destroyed is
// skipped and the rest still updates.
void PlayerProfile::on_health(int current, int maximum) {
  if (auto* bar = _health.get()) {
    bar->set_max(maximum);
    bar->set_value(current);
    // Is given nothing but the bar, so it has to come after the new maximum and value are set.
    HpFill::apply(bar);
  }
  if (auto* l = _health_text.get()) {
    l->set_text(PlayerProfileModel::value_text(current, maximum));
    // The colour depends on the same two numbers as the text, so it is set again on each change.
    l->add_theme_color_override("font_color", PlayerProfileModel::health_color(current, maximum));
  }
}

void PlayerProfile::on_mana(int current, int maximum) {
  if (auto* bar = _mana.get()) {
    bar->set_max(maximum);
    bar->set_value(current);
  }
  if (auto* l = _mana_text.get()) l->set_text(PlayerProfileModel::value_text(current, maximum));
}

void PlayerProfile::on_xp(int current, int maximum) {
  if (auto* bar = _xp.get()) {
    bar->set_max(maximum);
    bar->set_value(current);
  }
  if (auto* l = _xp_text.get()) l->set_text(PlayerProfileModel::xp_text(current, maximum));
}

void PlayerProfile::on_level(int level) {
  if (auto* l = _level.get()) l->set_text(PlayerProfileModel::level_text(level));
}

// May run any number of times: on each refresh and on each equipment change. Without a clip
// control there is nowhere to build, and nothing happens.
void PlayerProfile::setup_portrait() {
  auto* auth = engine::services::get<AuthManager>();
  // No AuthManager gives an empty character, which leaves through the letter branch below. Past
  // that branch `auth` is therefore not null.
  const engine::Dict character = auth ? auth->get_current_character() : engine::Dict();
  engine::Control* clip = _clip.get();
  if (!clip) return;
  if (!character.is_object() || character.empty()) {
    const auto* hud = engine::services::get<HUDManager>();
    if (auto* l = _letter.get()) {
      // The letter comes from the HUD's player name, or from the default name when there is no
      // HUDManager.
      l->set_text(PlayerProfileModel::letter(hud ? hud->player_name : HUDManager::DEFAULT_PLAYER_NAME));
      l->set_visible(true);
    }
    return;
  }
  _portrait = engine::Ref<LPCCharacter>(PortraitUtil::build(*clip, character, _equipped));
  // The handler calls this method again, so without the flag each equipment change would add one
  // more connection. Listening starts only once there is a character to show.
  if (!_listening_equip) {
    _listening_equip = true;
    auth->equip_updated.connect(this, [this](const engine::Dict& items) {
      // Stored before the rebuild, which reads `_equipped`. Anything other than an array counts as
      // no equipment.
      _equipped = items.is_array() ? items : engine::Dict::array();
      setup_portrait();
    });
  }
  // Hidden last, so that the letter disappears only when a build has been made in its place.
  if (auto* l = _letter.get()) l->set_visible(false);
}

}  // namespace client
