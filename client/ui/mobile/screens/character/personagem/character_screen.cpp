/*
 * Builds the widget tree on the first entry and afterwards only refreshes it from the draft, the
 * link and the last combat sheet. Stats from the link pass through on_stats into the draft and
 * from there to the labels, bars and counters; presses change the draft first and then redraw the
 * attribute rows. Applying and loading the sheet each have their own wait, cancelled when the
 * answer comes. The signal connections live only while the screen is in the tree, whereas the
 * widgets and the draft outlast an exit.
 */
#include "client/ui/mobile/screens/character/personagem/character_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/character/personagem/character_texts.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

namespace {

engine::Label* label(engine::Node& parent, const char* name, const char* variation, std::string text = {}) {
  auto* l = parent.add_child<engine::Label>(name);
  l->set_theme_type_variation(variation);
  l->set_text(std::move(text));
  l->set_mouse_filter(MouseFilter::Ignore);
  return l;
}

}  // namespace

// The draft keeps a reference to the engine's clock, not a copy, and reads its deadline from it.
CharacterScreen::CharacterScreen(std::unique_ptr<CharacterLink> link)
    : _link(std::move(link)), _draft(engine::clock()) {
  set_name("CharacterScreen");
}

CharacterScreen::~CharacterScreen() = default;

void CharacterScreen::_enter_tree() {
  MScreen::_enter_tree();
  // _exit_tree empties the list, so a later entry connects again, and the check keeps a second set
  // of handlers from being added.
  if (_link && _connections.empty()) {
    _connections.push_back(_link->stats_changed.connect(this, [this](const engine::Dict& s) { on_stats(s); }));
    _connections.push_back(
        _link->combat_sheet_received.connect(this, [this](const engine::Dict& s) { set_combat_sheet(s); }));
  }
  // A return to the tree stops here: the widgets, the presenter's start and the first sheet
  // request belong to the first entry. Fresh stats then come from open_with or the signal.
  if (_built) return;
  _built = true;
  if (!preview && _link) _link->start();
  _build();
  set_title(TITLE);
  on_stats(_link ? _link->stats() : engine::Dict::object());
  // The sheet is asked for at once, not when its tab opens, because the derived values and the
  // compact line on the first tab use it too.
  if (!preview && _link) {
    _link->request_combat_sheet();
    ++_sheet_requests;
  }
  _relayout();
}

void CharacterScreen::_exit_tree() {
  for (engine::Connection& c : _connections) c.disconnect();
  _connections.clear();
  MScreen::_exit_tree();
}

void CharacterScreen::_build() {
  auto* body = content().add_child<engine::HBoxContainer>("Body");
  body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  body->add_theme_constant_override("separation", T::SPACE_4);

  // The card scrolls on its own where a phone's height cannot hold it.
  _left_scroll = body->add_child<engine::ScrollContainer>("LeftScroll");
  _left_scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _left_scroll->set_custom_minimum_size({float(LEFT_W), 0});
  _left = _left_scroll->add_child<engine::PanelContainer>("LeftCard");
  _left->set_theme_type_variation("MCard");
  _left->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _left->set_custom_minimum_size({float(LEFT_W), 0});
  auto* lc = _left->add_child<engine::VBoxContainer>("Column");
  lc->add_theme_constant_override("separation", T::SPACE_2);
  auto* head = lc->add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_2);
  _portrait = head->add_child<MPortrait>();
  _portrait->set_portrait_size(PORTRAIT);
  auto* names = head->add_child<engine::VBoxContainer>("Names");
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  names->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _name = label(*names, "Name", "MHeading");
  _sub = label(*names, "Sub", "MLabel");
  for (engine::Label* l : {_name, _sub}) {
    l->set_clip_text(true);
    l->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  }
  // The order is fixed: on_stats fills _bars by index, 0 for HP, 1 for MP and 2 for EXP.
  const std::array<std::pair<const char*, MBar::Role>, 3> bars{
      {{"HP", MBar::Role::HP}, {"MP", MBar::Role::MP}, {"EXP", MBar::Role::EXP}}};
  for (size_t i = 0; i < bars.size(); ++i) {
    label(*lc, "Caption", "MSection", bars[i].first);
    _bars[i] = lc->add_child<MBar>(MBar::Size::MD, bars[i].second);
  }
  auto* derived = lc->add_child<engine::GridContainer>("Derived");
  derived->set_columns(2);
  derived->add_theme_constant_override("h_separation", T::SPACE_1);
  derived->add_theme_constant_override("v_separation", T::SPACE_1);
  // The captions start empty; _refresh_derived sets caption and value together, pairing cell i of
  // CharacterTexts::derived with slot i.
  for (size_t i = 0; i < 4; ++i) {
    auto* cell = derived->add_child<engine::VBoxContainer>("Cell");
    cell->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    cell->add_theme_constant_override("separation", 0);
    _derived_captions[i] = label(*cell, "Caption", "MSection");
    _derived[i] = label(*cell, "Value", "MNum");
  }
  auto* equip = lc->add_child<MButton>("Ver equipamento", MButton::Variant::SECONDARY, MButton::Height::MD);
  equip->set_name("Equipment");
  equip->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  equip->pressed.connect(this, [this] {
    if (_link) _link->open_equipment();
  });

  auto* right = body->add_child<engine::VBoxContainer>("Right");
  right->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  right->add_theme_constant_override("separation", T::SPACE_2);
  _tabs = right->add_child<MTabs>(MTabs::Kind::SEGMENTED);
  _tabs->set_items({engine::Dict{{"text", "Atributos"}}, engine::Dict{{"text", "Combate"}}}, 0);
  _tabs->changed.connect(this, [this](const int& i) { show_tab(i); });
  auto* scroll = right->add_child<engine::ScrollContainer>("Scroll");
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  auto* sc = scroll->add_child<engine::VBoxContainer>("Column");
  sc->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  sc->add_theme_constant_override("separation", T::SPACE_2);
  _compact = label(*sc, "Compact", "MLabel");
  _grid = sc->add_child<engine::GridContainer>("Attributes");
  _grid->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _grid->add_theme_constant_override("h_separation", T::SPACE_2);
  _grid->add_theme_constant_override("v_separation", T::SPACE_2);
  for (const auto& a : CharacterPresenter::ATTRS) {
    auto* card = _grid->add_child<engine::PanelContainer>(a.code);
    card->set_theme_type_variation("MCard");
    card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    card->set_tooltip_text(a.tip);
    auto* row = card->add_child<engine::HBoxContainer>("Row");
    row->add_theme_constant_override("separation", T::SPACE_2);
    auto* texts = row->add_child<engine::VBoxContainer>("Texts");
    texts->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    texts->add_theme_constant_override("separation", 0);
    label(*texts, "Name", "MBodyStrong", a.name);
    Row r{a.code};
    r.effect = label(*texts, "Effect", "MLabel");
    r.effect->set_autowrap_mode(engine::text::Autowrap::Word);
    r.cost = label(*texts, "Cost", "MSection");
    r.counter = row->add_child<MCounter>();
    r.counter->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    // The handler captures its own copy of the key, since the local row ends with this pass and
    // the copies in _rows move when the vector grows.
    const std::string key = a.code;
    r.counter->value_changed.connect(this, [this, key](const int& v) { on_counter(key, v); });
    _rows.push_back(r);
  }
  _combat = sc->add_child<engine::VBoxContainer>("Combat");
  _combat->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _combat->set_visible(false);
  // The state panel and the rows below it take turns: _start_sheet_wait shows the panel and hides
  // the rows, _fill_combat does the reverse.
  _combat_state = _combat->add_child<MState>();
  _combat_state->set_visible(false);
  _combat_state->retry.connect(this, [this] { retry_sheet(); });
  _combat_rows = _combat->add_child<engine::VBoxContainer>("Rows");
  _combat_rows->add_theme_constant_override("separation", T::SPACE_1);

  auto badge = std::make_unique<engine::PanelContainer>("Badge");
  badge->set_theme_type_variation("MBadge");
  badge->set_mouse_filter(MouseFilter::Ignore);
  badge->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _badge_text = label(*badge, "Text", "MBadgeText");
  _badge_text->set_horizontal_alignment(engine::HAlignment::Center);
  // The plain pointer is taken before set_right receives ownership; after the move the unique_ptr
  // is empty.
  _badge = badge.get();
  set_right(std::move(badge));
}

// Before the first entry there is nothing to refresh, and _enter_tree loads the same stats itself
// once the widgets exist.
void CharacterScreen::open_with(const engine::Dict&) {
  if (_built) on_stats(_link ? _link->stats() : engine::Dict::object());
}

// The draft takes the update even before the widgets exist, and it goes first because the texts
// below read the stats back from it.
void CharacterScreen::on_stats(const engine::Dict& stats) {
  const bool was_applying = _draft.applying();
  _draft.on_stats(stats);
  // Only the update that ends the apply stops its timer. One that confirms 1 of 3 points leaves it
  // running with the original deadline.
  if (was_applying && !_draft.applying()) _apply_wait.cancel();
  if (!_built) return;
  const engine::Dict record = _link ? _link->character() : engine::Dict::object();
  const engine::Dict& s = _draft.stats();
  _name->set_text(CharacterTexts::name_line(s, record));
  _sub->set_text(CharacterTexts::sub_line(s, record));
  set_context(CharacterTexts::context_line(s, record));
  _portrait->set_mark_text(CharacterTexts::initial(s, record));
  // An empty record leaves the portrait's character as it was; only the initial set above changes.
  if (!preview && _link && record.is_object() && !record.empty()) {
    engine::Dict worn = engine::Dict::array();
    const engine::Dict eq = _link->equipped();
    if (eq.is_object())
      for (const auto& [k, v] : eq.items()) worn.push_back(v);
    _portrait->set_character(record, worn);
  }
  const CharacterTexts::Vitals v = CharacterTexts::vitals(s, record);
  _bars[0]->set_values(double(v.hp), double(v.max_hp), false);
  _bars[1]->set_values(double(v.mp), double(v.max_mp), false);
  _bars[2]->set_values(double(v.xp), double(v.max_xp), false);
  _refresh_derived();
  _refresh_attrs();
}

// Mixes stats and combat sheet, so both on_stats and set_combat_sheet must call it. Until a sheet
// arrives it works with an empty object.
void CharacterScreen::_refresh_derived() {
  _compact->set_text(CharacterTexts::compact_line(_draft.stats(), _sheet));
  const auto cells = CharacterTexts::derived(_draft.stats(), _sheet);
  for (size_t i = 0; i < cells.size(); ++i) {
    _derived_captions[i]->set_text(cells[i].caption);
    _derived[i]->set_text(cells[i].value);
  }
}

// Redraws every row after any change, because all counters draw on the same free points: a point
// planned on one attribute can lower the maximum of the others.
void CharacterScreen::_refresh_attrs() {
  for (Row& r : _rows) {
    const AttributeDraft::Counter c = _draft.counter(r.key);
    r.counter->set_min_value(c.min);
    r.counter->set_max_value(c.max);
    r.counter->set_value(c.value);
    r.counter->set_disabled(c.disabled);
    r.effect->set_text(_draft.effect_line(r.key));
    r.cost->set_text(_draft.cost_line(r.key));
    r.cost->add_theme_color_override("font_color", _draft.cost_pending(r.key) ? T::SUCCESS : T::TEXT_300);
  }
  const std::string badge = _draft.badge();
  _badge->set_visible(!badge.empty());
  _badge_text->set_text(badge);
  _refresh_bar();
}

// Makes new buttons on each call and hands them to the action bar, so no pointer to them is kept.
// A time-out notice has text but no buttons and passes an empty list.
void CharacterScreen::_refresh_bar() {
  const AttributeDraft::Bar b = _draft.bar();
  if (!b.visible) {
    hide_action_bar();
    return;
  }
  std::vector<std::unique_ptr<engine::Control>> buttons;
  if (b.buttons) {
    auto undo_b = std::make_unique<MButton>(AttributeDraft::UNDO, MButton::Variant::SECONDARY);
    undo_b->set_name("Undo");
    // While an apply is under way the buttons stay in view but disabled.
    undo_b->set_disabled(!b.buttons_enabled);
    undo_b->pressed.connect(this, [this] { undo(); });
    auto apply_b = std::make_unique<MButton>(AttributeDraft::APPLY, MButton::Variant::PRIMARY, MButton::Height::LG);
    apply_b->set_name("Apply");
    apply_b->set_disabled(!b.buttons_enabled);
    apply_b->pressed.connect(this, [this] { apply(); });
    buttons.push_back(std::move(undo_b));
    buttons.push_back(std::move(apply_b));
  }
  show_action_bar(b.text, std::move(buttons));
}

void CharacterScreen::on_counter(const std::string& key, int value) {
  if (!_draft.on_counter(key, value)) return;
  _refresh_attrs();
}

void CharacterScreen::undo() {
  _draft.undo();
  _refresh_attrs();
}

// In preview or without a link nothing is sent, yet the draft still locks and the timer still
// starts, so the time-out notice ends it.
void CharacterScreen::apply() {
  const bool sent = _draft.apply([this](const engine::Dict& pending) {
    if (!preview && _link) _link->apply(pending);
  });
  if (sent) {
    _apply_wait.cancel();
    // This timer ends the wait through on_timeout, which does not look at the draft's own
    // deadline. The draft has its own TIMEOUT_S for seconds_left and check_timeout, so a change to
    // one belongs in both.
    _apply_wait = engine::wait_seconds(this, TIMEOUT_S, [this] { fire_apply_timeout(); });
  }
  // Needed even when nothing went out, since the draft clears itself when the free points no
  // longer cover it.
  _refresh_attrs();
}

void CharacterScreen::fire_apply_timeout() {
  _apply_wait.cancel();
  // Does nothing if the stats have already ended the apply, so a confirmed draft gets no time-out
  // notice.
  if (!_draft.applying()) return;
  _draft.on_timeout();
  _refresh_attrs();
}

// Index 1 is the combat tab; every other number falls back to the attributes.
void CharacterScreen::show_tab(int index) {
  _tab = index == 1 ? 1 : 0;
  // The tabs' changed signal leads back here, so the active tab is set only when it differs.
  if (_tabs && _tabs->active() != _tab) _tabs->set_active(_tab);
  // Only the first opening starts the loading wait, and only if no sheet has come yet. It sends no
  // request, as _enter_tree already made one; the time-out therefore counts from the opening of
  // the tab.
  if (_tab == 1 && !_combat_asked) {
    _combat_asked = true;
    if (!_has_sheet) _start_sheet_wait();
  }
  _relayout();
}

void CharacterScreen::_start_sheet_wait() {
  _sheet_failed = false;
  _combat_state->set_kind(MState::Kind::LOADING);
  _combat_state->set_loading_what(SHEET_WHAT);
  _combat_state->set_visible(true);
  _combat_rows->set_visible(false);
  _sheet_wait.cancel();
  // The time-out only switches the panel to its error. A sheet that arrives later is still
  // accepted and replaces it with the rows.
  _sheet_wait = engine::wait_seconds(this, TIMEOUT_S, [this] {
    _sheet_failed = true;
    _combat_state->set_kind(MState::Kind::ERROR);
    _combat_state->set_title(SHEET_ERROR);
    _combat_state->set_message(SHEET_ERROR_TEXT);
  });
}

// The wait starts before the request: an answer arriving during the call can then cancel it,
// whereas the reverse order would put the loading panel over a finished sheet.
void CharacterScreen::retry_sheet() {
  _start_sheet_wait();
  if (!preview && _link) {
    _link->request_combat_sheet();
    ++_sheet_requests;
  }
}

void CharacterScreen::set_combat_sheet(const engine::Dict& sheet) {
  _sheet_wait.cancel();
  // An answer that is not an object still counts as received and ends the wait, but is kept as an
  // empty sheet.
  _sheet = sheet.is_object() ? sheet : engine::Dict::object();
  _has_sheet = true;
  _sheet_failed = false;
  if (!_built) return;
  _fill_combat();
  _refresh_derived();
}

void CharacterScreen::_fill_combat() {
  _combat_state->set_visible(false);
  _combat_rows->set_visible(true);
  // The rows are replaced as a whole, so a new sheet may bring a different number of values.
  for (engine::Node* old : _combat_rows->get_children()) old->queue_free();
  for (const auto& cell : CharacterTexts::combat(_sheet)) {
    auto* row = _combat_rows->add_child<MRow>();
    row->set_kind(MRow::Kind::ROW_1);
    row->set_title(cell.caption);
    auto value = std::make_unique<engine::Label>("Value");
    value->set_theme_type_variation("MNum");
    value->set_text(cell.value);
    value->set_horizontal_alignment(engine::HAlignment::Right);
    row->set_right(std::move(value));
  }
}

void CharacterScreen::_resized() {
  MScreen::_resized();
  _relayout();
}

// Visibility depends on both width and tab, so show_tab and _resized share this method. A resize
// before the build finds no widgets and returns at once.
void CharacterScreen::_relayout() {
  if (!_built) return;
  const float w = get_size().x;
  _wide = w >= MobileTheme::WIDE_BP;
  _left_scroll->set_visible(_wide);
  _left->set_visible(_wide);
  // Stands in for the left card on narrow screens, and only beside the attributes.
  _compact->set_visible(!_wide && _tab == 0);
  _grid->set_visible(_tab == 0);
  // Measured on the whole screen, not on the right column: 560 gives two columns and 559 gives
  // one, with or without the left card.
  _grid->set_columns(w >= TWO_COL_BP ? 2 : 1);
  _combat->set_visible(_tab == 1);
}

// Returns null for a key that matches no attribute, and also before the rows are built.
MCounter* CharacterScreen::counter(const std::string& key) const {
  for (const Row& r : _rows)
    if (r.key == key) return r.counter;
  return nullptr;
}

engine::Label* CharacterScreen::effect_label(const std::string& key) const {
  for (const Row& r : _rows)
    if (r.key == key) return r.effect;
  return nullptr;
}

engine::Label* CharacterScreen::cost_label(const std::string& key) const {
  for (const Row& r : _rows)
    if (r.key == key) return r.cost;
  return nullptr;
}

}  // namespace client
