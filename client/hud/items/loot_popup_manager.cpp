/*
 * Shows the rows of a LootFeedModel as widgets and keeps the two in step. Gains arrive from
 * signals of the HUD and session services or through add_loot() and add_line(); the model decides
 * whether a row is new, stacked or pushed out, and apply() carries that Change over to the nodes,
 * which _row_nodes finds by the model's row key. A repeating timer drives tick(), which lets the
 * model age its rows and copies opacities and removals back. The panel around the rows fades in
 * with a gain and out once the model is empty.
 */
#include "client/hud/items/loot_popup_manager.h"

#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/session/auth_manager.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/clock.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

LootPopupManager::LootPopupManager(std::string name) : engine::VBoxContainer(std::move(name)) {
  set_custom_minimum_size({MIN_WIDTH, 0});
  set_mouse_filter(engine::MouseFilter::Ignore);
}

// Gains and ageing both take their time from here; a row's age is only meaningful while both use
// the same clock.
double LootPopupManager::now_s() { return static_cast<double>(engine::clock().ticks_usec()) / 1e6; }

// Installed on entering the tree, ahead of _ready(), so the feed can be found as a service before
// its own widgets exist.
void LootPopupManager::_enter_tree() {
  engine::VBoxContainer::_enter_tree();
  // The one loot feed: the docks take it typed.
  engine::services::install<LootPopupManager>(this);
  engine::services::install<LootFeedView>(this);
}

void LootPopupManager::_ready() {
  set_theme(HudTheme::get());
  _panel = add_child<engine::PanelContainer>("Panel");
  auto look = std::make_shared<engine::StyleBoxFlat>();
  look->set_bg_color(engine::Color(0, 0, 0, 0.32f));
  look->set_corner_radius_all(4);
  look->set_content_margin_all(6);
  _panel->add_theme_stylebox_override("panel", look);
  _panel->set_h_size_flags(engine::SIZE_SHRINK_END);
  _panel->set_mouse_filter(engine::MouseFilter::Ignore);
  _panel->set_modulate(engine::Color(1, 1, 1, 0));
  _panel->hide();
  _stack = _panel->add_child<engine::VBoxContainer>("Rows");
  _stack->add_theme_constant_override("separation", 3);
  _stack->set_mouse_filter(engine::MouseFilter::Ignore);

  auto* ageing = add_child<engine::Timer>("Ageing", TICK_S, false, true);
  ageing->timeout.connect(this, [this] { tick(); });

  // Both services are looked up just this once: one that is not installed by now leaves its gains
  // unconnected.
  if (auto* hud = engine::services::get<HUDManager>())
    hud->loot_received.connect(this, [this](const std::string& name, int qty, const std::string& rarity,
                                            const std::string& icon) { add_loot(name, qty, rarity, icon); });
  if (auto* auth = engine::services::get<AuthManager>()) {
    // Only remembers the item and shows nothing; the row itself comes with the loot gain, whose
    // icon the model looks up by name.
    auth->loot_item_received.connect(this, [this](const engine::Dict& item) { _model.remember_item(item); });
    auth->xp_rewarded.connect(this, [this](int64_t amount, const std::string&) { apply(_model.add_xp(amount, now_s())); });
  }
}

// The icon argument is left unused, since icons come from the item dictionaries the model has
// remembered.
void LootPopupManager::add_loot(const std::string& name, int quantity, const std::string& rarity, const std::string&) {
  apply(_model.add_loot(name, quantity, rarity, now_s()));
}

// The pattern is read by format_count(), so free text placed in it, such as an item name with a
// "%", has to pass through LootFeedModel::literal() first.
void LootPopupManager::add_line(const std::string& key, const std::string& pattern, int64_t quantity,
                                engine::Color color, const engine::Dict& icon_item) {
  apply(_model.add_line(key, pattern, quantity, color, icon_item, now_s()));
}

engine::HBoxContainer* LootPopupManager::row(const std::string& key) const {
  auto it = _row_nodes.find(key);
  return it == _row_nodes.end() ? nullptr : it->second.row;
}

const engine::Label* LootPopupManager::row_label(const std::string& key) const {
  auto it = _row_nodes.find(key);
  return it == _row_nodes.end() ? nullptr : it->second.label;
}

// Brings the widgets in line with one change of the model. Before _ready() there is no stack, so
// the model keeps the gain and no node is made. The row pointer is used at once and not stored,
// because it belongs to the model.
void LootPopupManager::apply(const LootFeedModel::Change& change) {
  if (!_stack || !change.row) return;
  if (change.removed) remove_row(*change.removed);
  const LootFeedModel::Row& data = *change.row;
  engine::HBoxContainer* r = row(data.key);
  engine::Label* text = r ? _row_nodes[data.key].label : nullptr;
  // Asks the node map and not change.created: a row the model created before the stack existed
  // still gets its widgets with its next gain.
  if (!r) {
    r = _stack->add_child<engine::HBoxContainer>("Row");
    r->add_theme_constant_override("separation", 6);
    r->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* icon = r->add_child<engine::TextureRect>("Icon");
    icon->set_custom_minimum_size({ICON_PX, ICON_PX});
    icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    // Icon and colour are set while the row is built; a stacked gain renews only text, opacity and
    // place.
    if (!data.icon_item.empty()) icon->set_texture(item_icons::for_item(data.icon_item));
    auto* label = r->add_child<engine::Label>("Label");
    label->add_theme_font_size_override("font_size", FONT_SIZE);
    label->add_theme_color_override("font_color", data.color);
    label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0, 1));
    label->add_theme_constant_override("outline_size", 3);
    label->set_vertical_alignment(engine::VAlignment::Center);
    // 280 wide, less 24 for the icon, 6 for the gap beside it and 12 for the panel's two margins
    // of 6, leaves 238. A change to the gap or margin here has to be carried into LABEL_MAX_W.
    label->set_max_width(LABEL_MAX_W);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    _row_nodes[data.key] = {r, label};
    text = label;
  }
  // New or stacked: fully shown, at the bottom of the stack.
  r->set_modulate(engine::Color(1, 1, 1, 1));
  _stack->move_child(r, _stack->get_child_count() - 1);
  if (text) text->set_text(data.label());
  show_panel();
}

void LootPopupManager::remove_row(const std::string& key) {
  auto it = _row_nodes.find(key);
  if (it == _row_nodes.end()) return;
  // The node is queued through the map entry before the entry is erased; after that a new gain
  // with the same key builds a fresh row.
  it->second.row->queue_free();
  _row_nodes.erase(it);
}

// Runs every 0.25 s, so the 0.6 s fade of a row shows as two or three steps, and a row can outstay
// its 5 s by up to one tick.
void LootPopupManager::tick() {
  const LootFeedModel::Aged aged = _model.age(now_s());
  for (const auto& key : aged.removed) remove_row(key);
  for (const auto& [key, opacity] : aged.opacity)
    if (auto* r = row(key)) r->set_modulate(engine::Color(1, 1, 1, opacity));
  if (_model.rows().empty()) hide_panel();
}

void LootPopupManager::show_panel() {
  // The limit lies just under SHOWN_OPACITY, so rounding at the end of the fade does not restart
  // it with each gain.
  if (_panel->is_visible() && _panel->get_modulate().a >= 0.89f && !_fading_out) return;
  _panel->show();
  if (_fade) _fade->kill();
  // A killed fade-out does not reach its callback, so the flag has to be cleared here. The new
  // fade starts from the present opacity, which avoids a jump when a gain arrives halfway through.
  _fading_out = false;
  _fade = _panel->create_tween();
  engine::PanelContainer* panel = _panel;
  _fade->tween_value<float>([panel](const float& a) { panel->set_modulate(engine::Color(1, 1, 1, a)); },
                            _panel->get_modulate().a, SHOWN_OPACITY, FADE_IN_S);
}

void LootPopupManager::hide_panel() {
  // tick() calls this again and again while the feed is empty; without the _fading_out test each
  // call would restart the fade.
  if (!_panel->is_visible() || _fading_out) return;
  if (_fade) _fade->kill();
  _fading_out = true;
  _fade = _panel->create_tween();
  engine::PanelContainer* panel = _panel;
  _fade->tween_value<float>([panel](const float& a) { panel->set_modulate(engine::Color(1, 1, 1, a)); },
                            _panel->get_modulate().a, 0.0f, FADE_OUT_S);
  // Hiding waits for the end of the fade; show_panel() prevents it by killing the tween.
  _fade->tween_callback([this] {
    _fading_out = false;
    _panel->hide();
  });
}

}  // namespace client
