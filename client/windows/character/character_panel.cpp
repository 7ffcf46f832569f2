/*
 * Builds the character window once and then repaints its parts from two stored lists, the worn
 * items and the bag. Entering the tree builds the widgets and connects the session and HUD
 * signals. From then on a new list replaces the stored one, and the parts that depend on it are
 * redrawn. CharacterPanelModel decides what to show, while this code only moves its answers into
 * slots, labels and the doll. The refresh methods return early while their widgets are missing, so
 * signals and window events may come in any order.
 */
#include "client/windows/character/character_panel.h"

#include "client/hud/hud_format.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/item_tooltip.h"
#include "client/hud/ui_scale_manager.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/portrait_util.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/text/bbcode.h"

namespace client {

using namespace engine;

namespace {

struct Tab {
  const char* filter;
  const char* caption;
};
// The filter word serves as the button's node name, as the key in _tabs and as the argument of
// CharacterPanelModel::filtered, so a new tab needs a matching branch there. "all" has no branch
// and therefore keeps every record.
constexpr Tab TABS[] = {{"all", "Tudo"}, {"equip", "Equipamento"}, {"consum", "Consumíveis"}, {"mat", "Materiais"}};

// Gives null for an empty path or a file that does not exist, so the texture cache is asked only
// for pictures that are there. Nearest filtering keeps pixel edges hard when an icon is scaled.
std::shared_ptr<Texture> picture(std::string_view path) {
  if (path.empty() || !vfs::exists(path)) return nullptr;
  return texture_cache().get(std::string(path), TextureFilter::Nearest);
}

}  // namespace

CharacterPanel::CharacterPanel() : DraggableWindow(NODE_NAME) {
  can_resize = false;
  can_minimize = false;
  can_drag = true;
  can_close = true;
  auto_scroll = false;
}

// Without a session service this is an empty object, which the callers treat as "no hero yet".
Dict CharacterPanel::character() const {
  if (auto* auth = services::get<AuthManager>()) return auth->get_current_character();
  return Dict::object();
}

// May run again when the window re-enters the tree. _built keeps the widgets from being made twice
// and _wired keeps the signals from being connected twice, which would run each handler twice per
// event. The build comes before the wiring because the handlers fill its slots.
void CharacterPanel::_enter_tree() {
  DraggableWindow::_enter_tree();
  build();
  if (_wired) return;
  _wired = true;
  if (auto* auth = services::get<AuthManager>()) {
    auth->inventory_updated.connect(this, [this](const Dict& l) { on_inventory(l); });
    auth->equip_updated.connect(this, [this](const Dict& l) { on_equipment(l); });
    // New definitions change how the worn items are drawn.
    auth->item_definitions_received.connect(this, [this](const Dict&) { rebuild_doll(true); });
    // The signals bring only later changes, so lists the session already holds are taken over here
    // by hand.
    if (!auth->get_inventory().empty()) on_inventory(auth->get_inventory());
    if (!auth->get_equipped().empty()) on_equipment(auth->get_equipped());
  }
  if (auto* hub = services::get<HUDManager>()) {
    hub->stats_changed.connect(this, [this](const Dict&) { redraw_summary(); });
    hub->gold_changed.connect(this, [this](const int64_t&) { update_footer(); });
    hub->level_changed.connect(this, [this](const int&) { update_name_line(); });
  }
  // The hero may have become known while the window was closed. If nothing changed, the signature
  // check makes this call cheap.
  window_opened.connect(this, [this] { rebuild_doll(); });
  window_closed.connect(this, [this] { hide_tooltip(); });
  // Gives the texts a first value even when no list has arrived: the footer then reads 0 of 36.
  redraw_summary();
  update_footer();
  update_name_line();
}

// Does nothing more than the base call when _enter_tree has already built the window. Building
// first means the title bar path and the body are set before the base's _ready runs.
void CharacterPanel::_ready() {
  build();
  DraggableWindow::_ready();
}

// Raises _built before any widget exists, because fill_equipment and set_filter near the end lead
// to code that returns early while it is false.
void CharacterPanel::build() {
  if (_built) return;
  _built = true;
  // The height is a fixed 720, under the 760 limit in layout_for, so only the touch flag can
  // change the sizes here.
  _layout = CharacterPanelModel::layout_for(UIScaleManager::is_touch_compact(), 720);
  title_bar_path = "Margin/VBox/TitleBar";
  WindowBody body = HudWidgets::window_body(this, "Personagem");
  auto* columns = body.body->add_child<HBoxContainer>("Columns");
  columns->add_theme_constant_override("separation", 16);

  // Left: the doll framed by the two slot columns, the weapon and tool rows.
  auto* left = columns->add_child<VBoxContainer>("Left");
  auto* doll_row = left->add_child<HBoxContainer>("DollRow");
  // The parent takes ownership of the slot and _equipment keeps a plain pointer for lookups by
  // key. Equipment slots have index -1 because their key identifies them, whereas bag slots carry
  // a real index.
  auto make_slot = [this](Container* parent, const DollSlot& s) {
    auto* slot = parent->add_child(std::make_unique<CharSlot>("equipment", -1, this));
    slot->set_name(std::string(s.key));
    slot->set_slot_key(std::string(s.key));
    slot->set_custom_minimum_size({_layout.equip_slot, _layout.equip_slot});
    slot->set_tooltip_text(std::string(s.label));
    _equipment[std::string(s.key)] = slot;
    return slot;
  };
  auto* col_l = doll_row->add_child<VBoxContainer>("DollLeft");
  for (const auto& s : CharacterPanelModel::DOLL_LEFT) make_slot(col_l, s);
  auto* centre = doll_row->add_child<VBoxContainer>("Centre");
  auto* doll = centre->add_child<PanelContainer>("Doll");
  doll->set_theme_type_variation("SlotPanel");
  doll->set_custom_minimum_size({_layout.doll_w, _layout.doll_h});
  // The 64-pixel frame drawn at 3.5 is 224 pixels wide, more than the 148 of the normal area, so
  // without clipping it would spill over the slot columns.
  doll->set_clip_contents(true);
  _doll_area = doll;
  _name_line = centre->add_child(HudWidgets::label("", "BodyLabel", 0, HAlignment::Center));
  _name_line->set_name("NameLine");
  _name_line->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  auto* col_r = doll_row->add_child<VBoxContainer>("DollRight");
  for (const auto& s : CharacterPanelModel::DOLL_RIGHT) make_slot(col_r, s);
  auto* weapons = centre->add_child<HBoxContainer>("Weapons");
  weapons->set_alignment(BoxAlignment::Center);
  for (const auto& s : CharacterPanelModel::DOLL_BOTTOM) make_slot(weapons, s);
  auto* tools = centre->add_child<HBoxContainer>("Tools");
  tools->set_alignment(BoxAlignment::Center);
  for (const auto& s : CharacterPanelModel::DOLL_TOOLS) make_slot(tools, s);
  // In the compact layout _summary stays null, and redraw_summary relies on that to do nothing.
  if (_layout.summary) {
    auto* panel = left->add_child<PanelContainer>("Summary");
    panel->set_theme_type_variation("ElevatedPanel");
    _summary = panel->add_child<RichTextLabel>("Text");
    _summary->set_fit_content(true);
    _summary->set_custom_minimum_size({300, 0});
  }

  // Right: the tabs, the bag grid and the footer.
  auto* right = columns->add_child<VBoxContainer>("Right");
  auto* tabs = right->add_child<HBoxContainer>("Tabs");
  for (const Tab& t : TABS) {
    auto* b = tabs->add_child<Button>(t.filter, t.caption);
    if (_layout.tab_font) b->add_theme_font_size_override("font_size", _layout.tab_font);
    const std::string f = t.filter;
    b->pressed.connect(this, [this, f] { set_filter(f); });
    _tabs[t.filter] = b;
  }
  auto* grid = right->add_child<GridContainer>("Bag");
  grid->set_columns(CharacterPanelModel::GRID_COLS);
  for (int i = 0; i < CharacterPanelModel::BAG_SLOTS; ++i) {
    auto* slot = grid->add_child(std::make_unique<CharSlot>("inventory", i, this));
    slot->set_custom_minimum_size({_layout.bag_slot, _layout.bag_slot});
    _bag.push_back(slot);
  }
  auto* footer = right->add_child<HBoxContainer>("Footer");
  _space = footer->add_child(HudWidgets::label("", "SmallLabel"));
  _space->set_name("Space");
  _space->set_h_size_flags(SIZE_EXPAND_FILL);
  _gold = footer->add_child(HudWidgets::label("", "SmallLabel", 0, HAlignment::Right));
  _gold->set_name("Gold");
  _gold->add_theme_color_override("font_color", Palette::GOLD);
  fill_equipment();
  set_filter("all");
  HudWidgets::fit_height(this);
  // Measured last, since the minimum size depends on the children added above. It becomes both the
  // lower limit and the current size.
  const Vector2 need = body.margin->get_combined_minimum_size();
  set_custom_minimum_size(need);
  set_size(need);
}

// Looks up with find, as operator[] would add a null entry for an unknown key and fill_equipment
// would then walk over it.
CharSlot* CharacterPanel::equipment_slot(const std::string& key) const {
  auto it = _equipment.find(key);
  return it == _equipment.end() ? nullptr : it->second;
}

Button* CharacterPanel::tab(const std::string& filter) const {
  auto it = _tabs.find(filter);
  return it == _tabs.end() ? nullptr : it->second;
}

// An empty slot hides the tooltip, so the one from the slot visited before does not linger.
void CharacterPanel::show_slot_tooltip(CharSlot& slot) {
  if (!slot.has_item()) {
    hide_tooltip();
    return;
  }
  item_tooltip::show_for(this, slot.item_dict(), slot.get_global_rect());
}

void CharacterPanel::hide_tooltip() { item_tooltip::hide_now(); }

// Anything but an array is stored as an empty bag, so the later steps can count on a list.
void CharacterPanel::on_inventory(const Dict& list) {
  _bag_list = list.is_array() ? list : Dict::array();
  fill_bag();
  update_footer();
}

// _equipped must be replaced first, because the slots, the summary and the doll's signature are
// all worked out from it.
void CharacterPanel::on_equipment(const Dict& list) {
  _equipped = CharacterPanelModel::equipped_map(list);
  fill_equipment();
  redraw_summary();
  fill_bag();
  rebuild_doll();
}

void CharacterPanel::rebuild_doll(bool forced) {
  if (!_doll_area) return;
  const Dict hero = character();
  if (!hero.is_object() || hero.empty()) return;
  const std::string sign = CharacterPanelModel::doll_signature(hero, _equipped);
  // The signature covers only the hero's name and the worn records. New item definitions alter
  // neither, so that handler has to pass `forced` to get past this test.
  if (!forced && sign == _doll_signature && _doll) return;
  _doll_signature = sign;
  Dict worn = Dict::array();
  for (const auto& e : _equipped) worn.push_back(e.second);
  // The portrait's builder, placed by its head's anchor: (anchor + offset) × scale = the doll's corner.
  constexpr float S = CharacterPanelModel::DOLL_SCALE;
  // The anchor is in screen pixels and the offset in unscaled ones, hence the division: 112 / 3.5
  // = 32, half the 64-pixel frame, and 130 / 3.5 is about 37.1. Taking off HEAD_CENTER cancels the
  // anchor the builder adds.
  const Vector2 offset{CharacterPanelModel::DOLL_ANCHOR_X / S - PortraitUtil::HEAD_CENTER.x,
                       CharacterPanelModel::DOLL_ANCHOR_Y / S - PortraitUtil::HEAD_CENTER.y};
  _doll = Ref<LPCCharacter>(PortraitUtil::build(*_doll_area, hero, worn, S, offset));
  // Counts real builds only; calls that returned early above are left out.
  ++_doll_builds;
  update_name_line();  // the hero may have come after the panel
}

void CharacterPanel::set_filter(const std::string& filter) {
  _filter = filter;
  for (auto& [f, b] : _tabs) b->set_theme_type_variation(f == filter ? "GoldButton" : "PrimaryButton");
  fill_bag();
}

// Slot i shows the i-th record that passes the filter, not the i-th of the bag. With 10 records of
// which 3 pass, slots 0 to 2 are filled and 3 to 35 cleared, which removes what a wider filter had
// left. Records past the 36th get no slot.
void CharacterPanel::fill_bag() {
  if (!_built) return;
  const auto shown = CharacterPanelModel::filtered(_bag_list, _filter);
  for (size_t i = 0; i < _bag.size(); ++i) {
    if (i < shown.size())
      _bag[i]->set_item(shown[i]);
    else
      _bag[i]->clear();
  }
}

// Goes by slot, so a worn record whose key has no slot is not drawn. The placeholder is chosen
// again on each fill because it depends on the hero's class.
void CharacterPanel::fill_equipment() {
  if (!_built) return;
  const Dict hero = character();
  for (auto& [key, slot] : _equipment) {
    const Dict* record = nullptr;
    for (const auto& e : _equipped)
      if (e.first == key) record = &e.second;
    if (record) {
      slot->set_item(*record);
    } else {
      slot->set_slot_icon(picture(CharacterPanelModel::placeholder_for(key, hero)));
      slot->clear();
    }
  }
}

// Both labels are made together in build, so testing _space covers _gold too. The count comes from
// the whole bag, whatever tab is active.
void CharacterPanel::update_footer() {
  if (!_space) return;
  const auto f = CharacterPanelModel::footer(_bag_list);
  _space->set_text(f.space);
  _space->add_theme_color_override("font_color", f.space_color);
  auto* hub = services::get<HUDManager>();
  _gold->set_text(HudFormat::coins(hub ? hub->gold : 0));
}

void CharacterPanel::update_name_line() {
  if (!_name_line) return;
  const Dict hero = character();
  auto* hub = services::get<HUDManager>();
  _name_line->set_text(hero.empty() ? "" : CharacterPanelModel::name_line(hero, hub ? hub->player_level : 1));
}

// The text is escaped so that a bracket in it is not read as a tag. Line breaks go between lines
// only, as the first line finds the markup still empty.
void CharacterPanel::redraw_summary() {
  if (!_summary) return;
  std::string markup;
  for (const auto& line : CharacterPanelModel::bonus_summary(character(), _equipped)) {
    if (!markup.empty()) markup += "\n";
    for (const auto& run : line)
      markup += "[color=#" + run.color.to_html(false) + "]" + text::escape_bbcode(run.text) + "[/color]";
  }
  _summary->set_text(markup);
}

}  // namespace client
