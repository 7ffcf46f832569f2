/*
 * Builds the character window's node tree once, then keeps it in step with an AttributeModel.
 * Stats records from HUDManager, and the plus, minus, undo and apply presses, change the model
 * first and then go through redraw, which copies the model's texts and button states into the
 * nodes. The combat tab works by request and reply: show_tab or open asks the server, and the
 * answer comes back through the handler connected in _enter_tree. build has to run before the
 * nodes are touched; redraw returns early until then. Services are looked up at each use and may
 * be absent.
 */
#include "client/windows/character/attribute_window.h"

#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/portrait_util.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/windows/character/combat_sheet_view.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/h_separator.h"

namespace client {

using namespace engine;

namespace {

// U+2212, the mathematical minus, not the ASCII hyphen.
const char* MINUS = "−";

// FocusMode::None keeps these buttons from taking keyboard focus when pressed; gold only picks the
// theme variation.
std::unique_ptr<Button> square_button(const char* text, bool gold) {
  auto b = std::make_unique<Button>();
  b->set_text(text);
  if (gold) b->set_theme_type_variation("GoldButton");
  b->set_custom_minimum_size({44, 44});
  b->set_focus_mode(FocusMode::None);
  return b;
}

}  // namespace

AttributeWindow::AttributeWindow() : DraggableWindow(NODE_NAME) {
  can_resize = false;
  can_minimize = false;
  can_drag = true;
  can_close = true;
  // The page scrolls only where the screen cannot hold it.
  auto_scroll = true;
  min_window_size = {560, 400};
}

void AttributeWindow::_enter_tree() {
  DraggableWindow::_enter_tree();
  // The nodes must exist before the wiring below, since a record already held by the hub is drawn
  // at once.
  build();
  // A window taken out of the tree and put back enters again; without this flag each entry would
  // connect the handlers once more and a record would be handled twice.
  if (_wired) return;
  _wired = true;
  if (auto* hub = services::get<HUDManager>()) {
    hub->stats_changed.connect(this, [this](const Dict& s) { set_stats(s); });
    // Catches up on a record that arrived before this window was connected.
    if (hub->stats.is_object() && !hub->stats.empty()) set_stats(hub->stats);
  }
  if (auto* net = services::get<NetworkClient>())
    net->combat_stats_received.connect(this, [this](const Dict& r) {
      if (!_sheet) return;
      _sheet->show_data(r);
      // A reply may land while the other tab is showing: the sheet keeps the data, but only a
      // visible sheet changes the window's size.
      if (_sheet->is_visible()) fit();
    });
}

void AttributeWindow::_ready() {
  // Does nothing when _enter_tree has built already; either way the nodes and title_bar_path are
  // set before the base class's _ready.
  build();
  DraggableWindow::_ready();
}

void AttributeWindow::build() {
  if (_built) return;
  // Set before the work because the redraw at the end of this method returns early while it is
  // false.
  _built = true;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size({900, 540});
  set_size({900, 540});
  WindowBody body = HudWidgets::window_body(this, "Personagem");
  body.body->add_theme_constant_override("separation", 8);
  auto* head = body.body->add_child<HBoxContainer>("Head");
  _head = head;
  // A plain panel, so the frame stays 88 px whatever its style's margins.
  auto* portrait = head->add_child<Panel>("PortraitFrame");
  portrait->set_theme_type_variation("SlotPanel");
  portrait->set_custom_minimum_size({88, 88});
  portrait->set_v_size_flags(SIZE_SHRINK_BEGIN);
  auto* clip = portrait->add_child<Control>("Portrait");
  // 80 px inset by 4 on each side fills the 88 px frame: 4 + 80 + 4.
  clip->set_position({4, 4});
  clip->set_size({80, 80});
  clip->set_mouse_filter(MouseFilter::Ignore);
  _portrait_clip = clip;
  auto* who = head->add_child<VBoxContainer>("Who");
  who->set_h_size_flags(SIZE_EXPAND_FILL);
  // Name and class share a row, so the page fits a 720 px screen unscrolled.
  auto* name_row = who->add_child<HBoxContainer>("NameRow");
  name_row->add_theme_constant_override("separation", 16);
  _name = name_row->add_child(HudWidgets::label("-", "HeaderLabel"));
  _name->set_name("Name");
  _name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _class_line = name_row->add_child(HudWidgets::label("", "SmallLabel"));
  _class_line->set_name("ClassLine");
  _class_line->set_v_size_flags(SIZE_SHRINK_END);
  const char* captions[3] = {"HP", "MP", "XP"};
  const char* kinds[3] = {"HPBar", "MPBar", "XPBar"};
  // HP, MP, XP: redraw fills _bars and _bar_texts by the same indexes.
  for (int i = 0; i < 3; ++i) {
    auto* row = who->add_child<HBoxContainer>(std::string(captions[i]) + "Row");
    row->add_child(HudWidgets::label(captions[i], "SmallLabel", 36));
    _bars[i] = row->add_child(HudWidgets::bar(kinds[i], 14));
    _bars[i]->set_h_size_flags(SIZE_EXPAND_FILL);
    _bar_texts[i] = row->add_child(HudWidgets::label("0/1", "SmallLabel", 90));
    // A large experience total reads whole; the bar beside it gives way.
    _bar_texts[i]->set_text_overrun_behavior(TextOverrun::None);
  }
  _head_sep = body.body->add_child(HudWidgets::hsep());
  auto* tabs = body.body->add_child<HBoxContainer>("Tabs");
  _tab_attrs = tabs->add_child<Button>("Attributes", "Atributos");
  _tab_attrs->set_toggle_mode(true);
  // Matches the model's starting tab; the sheet is hidden below for the same reason.
  _tab_attrs->set_pressed(true);
  _tab_combat = tabs->add_child<Button>("Combat", "Combate");
  _tab_combat->set_toggle_mode(true);
  // Toggle buttons flip themselves when clicked, so show_tab sets both states and a click on the
  // current tab leaves it pressed.
  _tab_attrs->pressed.connect(this, [this] { show_tab(AttributeModel::Tab::ATTRIBUTES); });
  _tab_combat->pressed.connect(this, [this] { show_tab(AttributeModel::Tab::COMBAT); });

  auto* page = body.body->add_child<VBoxContainer>("AttributePage");
  _page = page;
  auto* header = page->add_child<HBoxContainer>("Header");
  auto* title = header->add_child(HudWidgets::label("Atributos", "HeaderLabel"));
  title->set_h_size_flags(SIZE_EXPAND_FILL);
  _points = header->add_child(HudWidgets::label("Pontos: 0", "HeaderLabel"));
  _points->set_name("Points");
  _points->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  auto* grid = page->add_child<GridContainer>("Cards");
  // Chosen once, at build time: two columns lay the six cards out in three rows, one column in
  // six.
  grid->set_columns(UIScaleManager::is_touch_compact() ? 1 : 2);
  for (size_t i = 0; i < AttributeModel::ATTRIBUTES.size(); ++i) {
    const auto& a = AttributeModel::ATTRIBUTES[i];
    auto* card = grid->add_child<PanelContainer>(std::string(a.key));
    card->set_theme_type_variation("ElevatedPanel");
    card->set_h_size_flags(SIZE_EXPAND_FILL);
    // Tips are matched by attribute code, not by position; a key with no match gets no tooltip.
    for (const auto& attr : CharacterPresenter::ATTRS)
      if (a.key == attr.code) card->set_tooltip_text(attr.tip);
    auto* row = card->add_child<HBoxContainer>("Row");
    auto* chip = row->add_child<ColorRect>("Chip", a.chip);
    chip->set_custom_minimum_size({6, 0});
    auto* texts = row->add_child<VBoxContainer>("Texts");
    texts->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* name = texts->add_child(HudWidgets::label(a.name.empty() ? std::string(a.short_name) : std::string(a.name), "BodyLabel"));
    name->add_theme_font_size_override("font_size", 18);
    _cards[i].effect = texts->add_child(HudWidgets::label("", "SmallLabel"));
    _cards[i].effect->add_theme_font_size_override("font_size", 14);
    _cards[i].effect->add_theme_color_override("font_color", Palette::TEXT_DIM);
    // Long effect lines are cut inside the card (the card's hover text tells all).
    _cards[i].effect->set_clip_text(true);
    _cards[i].effect->set_text_overrun_behavior(TextOverrun::Ellipsis);
    _cards[i].effect->set_custom_minimum_size({120, 0});
    _cards[i].value = row->add_child(HudWidgets::label("0", "BodyLabel", 110, HAlignment::Right));
    _cards[i].value->add_theme_font_size_override("font_size", 22);
    _cards[i].minus = row->add_child(square_button(MINUS, false));
    _cards[i].plus = row->add_child(square_button("+", true));
    const std::string key(a.key);
    _cards[i].plus->pressed.connect(this, [this, key] { press_plus(key); });
    _cards[i].minus->pressed.connect(this, [this, key] { press_minus(key); });
  }
  auto* buttons = page->add_child<HBoxContainer>("Buttons");
  _apply = buttons->add_child<Button>("Apply", "Aplicar");
  _apply->set_theme_type_variation("GoldButton");
  _apply->set_custom_minimum_size({140, 40});
  _undo = buttons->add_child<Button>("Undo", "Desfazer");
  _undo->set_custom_minimum_size({140, 40});
  _apply->pressed.connect(this, [this] { press_apply(); });
  _undo->pressed.connect(this, [this] { press_undo(); });
  _summary = buttons->add_child(HudWidgets::label("", "SmallLabel", 0, HAlignment::Right));
  _summary->set_name("Summary");
  _summary->set_h_size_flags(SIZE_EXPAND_FILL);
  _summary->set_v_size_flags(SIZE_SHRINK_CENTER);
  _summary->add_theme_font_size_override("font_size", 15);
  _summary->add_theme_color_override("font_color", Palette::TEXT_DIM);
  // The window's width is the cards'; a summary longer than the row is cut.
  _summary->set_clip_text(true);
  _summary->set_text_overrun_behavior(TextOverrun::Ellipsis);
  _sheet = body.body->add_child(std::make_unique<CombatSheetView>());
  _sheet->set_visible(false);
  // Filled before measuring, so the height is fitted to real texts; a record set before the build
  // shows up here too.
  redraw();
  HudWidgets::fit_height(this);
}

void AttributeWindow::set_stats(const Dict& stats) {
  // The model drops the pending points here, so a record arriving while they are being laid out
  // discards them.
  _model.set_stats(stats);
  redraw();
}

void AttributeWindow::redraw() {
  if (!_built) return;
  // Read again on each redraw, as no signal connected here announces a change of character;
  // without AuthManager the last one stays.
  if (auto* auth = services::get<AuthManager>()) _model.set_character(auth->get_current_character());
  _name->set_text(_model.name());
  _class_line->set_text(_model.class_line());
  const AttributeModel::Bar bars[3] = {_model.hp(), _model.mp(), _model.xp()};
  for (int i = 0; i < 3; ++i) {
    // The max goes first so that 250 of 300 is not set against an earlier max of 100.
    _bars[i]->set_max(double(bars[i].max));
    _bars[i]->set_value(double(bars[i].value));
    _bar_texts[i]->set_text(bars[i].text);
  }
  _points->set_text(_model.points_text());
  for (size_t i = 0; i < AttributeModel::ATTRIBUTES.size(); ++i) {
    const auto card = _model.card(AttributeModel::ATTRIBUTES[i].key);
    _cards[i].value->set_text(card.value);
    _cards[i].value->add_theme_color_override("font_color", card.value_color);
    _cards[i].effect->set_text(card.effect);
    _cards[i].plus->set_disabled(!card.plus_enabled);
    _cards[i].minus->set_disabled(!card.minus_enabled);
  }
  _apply->set_disabled(!_model.has_pending());
  _undo->set_disabled(!_model.has_pending());
  _summary->set_text(_model.combat_summary());
}

void AttributeWindow::press_plus(std::string_view key) {
  if (_model.plus(key)) redraw();
}

void AttributeWindow::press_minus(std::string_view key) {
  _model.minus(key);
  redraw();
}

void AttributeWindow::press_undo() {
  _model.undo();
  redraw();
}

void AttributeWindow::press_apply() {
  auto* auth = services::get<AuthManager>();
  // apply() returns a separate list and empties the pending one before the first signal goes out,
  // so a listener that brings in new stats cannot disturb the loop. Two points in str and one in
  // agi make three rounds. The signal is emitted even with no AuthManager to send through.
  for (const std::string& key : _model.apply()) {
    allocate_requested.emit(key);
    if (auth) auth->send_allocate_stat(key);
  }
  redraw();
}

void AttributeWindow::ask_sheet() {
  if (auto* net = services::get<NetworkClient>()) net->send_combat_stats_request();
}

void AttributeWindow::show_tab(AttributeModel::Tab tab) {
  const bool combat = tab == AttributeModel::Tab::COMBAT;
  _head->set_visible(!combat);
  _head_sep->set_visible(!combat);
  _page->set_visible(!combat);
  _sheet->set_visible(combat);
  _tab_attrs->set_pressed(!combat);
  _tab_combat->set_pressed(combat);
  // True for the combat tab, also when it was already showing, so each press asks for fresh
  // figures.
  if (_model.show_tab(tab)) ask_sheet();
  // Last, because the content now visible decides the height.
  fit();
}

void AttributeWindow::fit() {
  HudWidgets::fit_height(this);
  // The wrapper comes only when the content outgrows the screen (the sheet does).
  if (!scroll_wrapper()) {
    try_scroll_wrap();
    // Measured again because a new wrapper changes what sets the height.
    HudWidgets::fit_height(this);
  }
  // Inside the scroll wrapper the content no longer sets the height: the
  // window grows by what the wrapper hides, as far as the screen allows.
  ScrollContainer* scroll = scroll_wrapper();
  Control* column = scroll_wrapper_column();
  if (!scroll || !column) return;
  // A column needing 700 px in a wrapper that asks for 500 hides 200, so a 540 px window goes to
  // 740 before fit_to_viewport has its say.
  const float hidden = column->get_combined_minimum_size().y - scroll->get_combined_minimum_size().y;
  if (hidden <= 0) return;
  set_size({get_size().x, get_size().y + hidden});
  fit_to_viewport();
}

void AttributeWindow::build_portrait() {
  auto* auth = services::get<AuthManager>();
  if (!auth || !_portrait_clip) return;
  const Dict hero = auth->get_current_character();
  if (!hero.is_object() || hero.empty()) return;
  // Assigning drops this window's hold on the figure from the previous opening; the early returns
  // above leave that one in place.
  _portrait = Ref<LPCCharacter>(PortraitUtil::build(*_portrait_clip, hero, auth->get_equipped()));
}

void AttributeWindow::open() {
  DraggableWindow::open();
  fit();
  // Built on each opening so it wears the equipment of the moment.
  build_portrait();
  // A window closed on the combat tab reopens there without passing through show_tab, so the
  // request is made here.
  if (_model.opened()) ask_sheet();
}

}  // namespace client
