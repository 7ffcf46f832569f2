#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/kit/slot_gestures.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/craft/oficios/craft_list_rules.h"
#include "client/ui/mobile/screens/craft/oficios/enchant_costs.h"
#include "client/ui_kit/kit_textures.h"
#include "client/windows/crafting/enchant_page_model.h"
#include "engine/core/deferred.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using engine::Dict;
using T = UITokens;
using L = CraftListRules;
using A = CraftActivityModel;

namespace {

constexpr const char* BACK_ICON = "assets/ui/mobile/icons/back.png";

void clear_later(engine::Node& parent) {
  while (parent.get_child_count() > 0) {
    std::shared_ptr<engine::Node> gone = parent.remove_child(parent.get_child(parent.get_child_count() - 1));
    engine::call_deferred([gone] {});
  }
}

engine::Label* add_label(engine::Control& parent, const std::string& name, const std::string& text,
                         const char* variation, bool wrap = false) {
  auto* l = parent.add_child<engine::Label>(name);
  l->set_theme_type_variation(variation);
  l->set_text(text);
  if (wrap) l->set_autowrap_mode(engine::text::Autowrap::Word);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

engine::Label* coloured(engine::Label* l, engine::Color c) {
  l->add_theme_color_override("font_color", c);
  return l;
}

engine::Label* section(engine::Control& parent, const std::string& text) {
  return add_label(parent, "Section", engine::utf8_upper(text), "MSection");
}

engine::VBoxContainer* card_column(engine::Control& parent, const char* name, engine::PanelContainer** card,
                                   engine::ScrollContainer** scroller = nullptr) {
  auto* c = parent.add_child<engine::PanelContainer>(name);
  c->set_theme_type_variation("MCard");
  auto* scroll = c->add_child<engine::ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  auto* col = scroll->add_child<engine::VBoxContainer>("Column");
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  col->add_theme_constant_override("separation", T::SPACE_2);
  if (card) *card = c;
  if (scroller) *scroller = scroll;
  return col;
}

std::string item_title(const Dict& item) {
  std::string title = engine::get_str(item, "name");
  if (title.empty()) title = EnchantCosts::template_of(item);
  const int level = engine::get_int(item, "upgradeLevel");
  if (level > 0) title += " +" + std::to_string(level);
  return title;
}

std::string element_name(const std::string& id) {
  for (const auto& [eid, name] : EnchantPageModel::elements())
    if (id == eid) return name;
  return id;
}

Dict icon_record(const std::string& template_id, const std::string& name) {
  Dict d = Dict::object();
  d["id"] = template_id;
  d["templateId"] = template_id;
  d["name"] = name;
  return d;
}

const char* verb_of(CraftMode m) { return CraftScreen::MODE_NAMES[static_cast<int>(m)]; }

}  // namespace

CraftScreen::CraftScreen(std::unique_ptr<CraftLink> link) : _link(std::move(link)), _sync(*this) {
  set_name("OficiosScreen");
  set_title(TITLE);
  auto coin = std::make_unique<MCoin>();
  _coin = coin.get();
  set_right(std::move(coin));
  _body = content().add_child<engine::VBoxContainer>("Body");
  _body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _body->add_theme_constant_override("separation", T::SPACE_2);
  resized.connect(this, [this] {
    if (_built && is_wide() != _wide) _refresh_later();
  });
  section_changed.connect(this, [this](const int& i) {
    std::vector<const CraftRecord*> listed;
    for (const CraftRecord& c : _crafts)
      if (!c.is_gather()) listed.push_back(&c);
    if (i >= 0 && i < static_cast<int>(listed.size()) && listed[size_t(i)]->id != _craft) show_craft(listed[size_t(i)]->id);
  });
}

CraftScreen::~CraftScreen() = default;

void CraftScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (!_built) {
    _built = true;
    _items = Dict::array();
    _equipped = Dict::object();
  }
  if (_link && !preview && _links.empty()) {
    _link->start();
    _links.emplace_back(_link->message.connect(
        this, [this](const std::string& t, const Dict& d) { on_message(t, d); }));
    _links.emplace_back(_link->station_requested.connect(this, [this](const std::string& c) { _use_station(c); }));
    _links.emplace_back(_link->inventory_changed.connect(this, [this](const Dict& d) { set_inventory(d); }));
    _items = _link->items();
    _equipped = _link->equipped();
  }
  _refresh();
}

void CraftScreen::_exit_tree() {
  _links.clear();
  _timer.cancel();
  MScreen::_exit_tree();
}

void CraftScreen::open_with(const Dict& args) { _use_station(engine::get_str(args, "craft")); }

void CraftScreen::_use_station(const std::string& craft) {
  // The presenter's station signal and the crafting window's relay bring
  // the same bench together: one request for both.
  if (!craft.empty() && craft == _station && _sync.waiting()) return;
  set_station(craft);
  request();
}

// ---- the presenters

void CraftScreen::request_recipes() {
  if (!preview && _link) _link->request_recipes();
}

void CraftScreen::reread_bag() {
  _path_key.clear();
  if (!preview && _link) {
    _items = _link->items();
    _equipped = _link->equipped();
  }
}

void CraftScreen::craft(const std::string& recipe_id, int count) {
  if (!preview && _link) _link->craft(recipe_id, count);
}

void CraftScreen::request() {
  // In preview nothing goes out and no timer runs; the screen still waits
  // for the list the preview feeds.
  _sync.request();
  _arm();
  _refresh();
}

void CraftScreen::_arm() {
  _timer.cancel();
  if (preview || !_sync.timing()) return;
  const double left = std::max(0.01, double(_sync.ms_left()) / 1000.0);
  _timer = engine::wait_seconds(this, left, [this] {
    _sync.poll();
    _arm();
    _refresh();
  });
}

// ---- messages

void CraftScreen::on_message(const std::string& type, const Dict& data) {
  if (type == "craft_recipes") {
    _sync.recipes_arrived();
    _apply(data);
  } else if (type == "craft_result") {
    _sync.answered();
    _apply(data);
    bool ok = true;
    _result = L::result_text(data, ok);
    _result_ok = ok;
  } else if (type == "craft_path") {
    const CraftPathData path = read_craft_path(data);
    _stash = path.stash;
    for (const auto& [k, v] : path.sources) _sources[k] = v;
  } else if (type == "craft_error") {
    _sync.error(data);
    if (!_sync.failed()) set_result(_sync.error_result(), false);
  } else if (type == "enchant_result" || type == "imbue_result" || type == "disassemble_result") {
    _sync.answered();
    if (const Dict* g = engine::find(data, "gold"); g && g->is_number()) _gold = g->get<int64_t>();
    bool ok = true;
    _act_result = A::result_text(type, data, _recipes, ok);
    _act_ok = ok;
    if (type == "disassemble_result") _act_selected.clear();
  } else if (type == "enchant_error" || type == "imbue_error" || type == "disassemble_error") {
    _sync.error(data);
    bool ok = false;
    _act_result = A::result_text(type, data, _recipes, ok);
    _act_ok = false;
  } else {
    return;
  }
  _arm();
  _refresh();
}

void CraftScreen::_apply(const Dict& data) {
  CraftData d = read_craft_data(data);
  if (d.crafts) _crafts = std::move(*d.crafts);
  if (d.recipes) _recipes = std::move(*d.recipes);
  if (d.gold) _gold = *d.gold;
  const bool listed = _craft_of(_craft) != nullptr;
  if (_craft.empty() || (!listed && _station.empty())) {
    for (const CraftRecord& c : _crafts)
      if (!c.is_gather()) {
        _craft = c.id;
        break;
      }
  }
}

void CraftScreen::set_inventory(const Dict& items) {
  _items = items.is_array() ? items : Dict::array();
  if (_link && !preview) _equipped = _link->equipped();
  _refresh();
}

// ---- choices

void CraftScreen::set_station(const std::string& craft) {
  _station = craft;
  if (!craft.empty()) _craft = craft;
  _group = "auto";
  _selected.clear();
  _count = 1;
  _result.clear();
  _show_detail_narrow = false;
  _mode = craft == A::ENCHANT_STATION ? CraftMode::Enchant : CraftMode::Craft;
  _clear_activity();
  _refresh();
}

void CraftScreen::_clear_activity() {
  _act_selected.clear();
  _element.clear();
  _protect_on = false;
  _act_result.clear();
}

void CraftScreen::show_craft(const std::string& craft) {
  _craft = craft;
  _group = "auto";
  _selected.clear();
  _count = 1;
  _show_detail_narrow = false;
  _refresh_later();
}

void CraftScreen::set_group(const std::string& group) {
  _group = group;
  _selected.clear();
  _count = 1;
  _refresh_later();
}

void CraftScreen::select(const std::string& recipe_id) {
  const bool was_wide = _wide;
  _selected = recipe_id;
  _count = 1;
  _show_detail_narrow = true;
  const RecipeRecord* r = _recipe(recipe_id);
  if (was_wide && is_wide() && r && _detail && _list_col && _mode == CraftMode::Craft && !_rows.empty()) {
    // In place: the list keeps its scroll.
    for (size_t i = 0; i < _rows.size(); ++i) _rows[i]->set_selected(_row_ids[i] == recipe_id);
    _fill_detail(r);
    _craft_bar(r);
    return;
  }
  _refresh_later();
}

void CraftScreen::set_count(int count) {
  _count = std::max(count, 1);
  _refresh();
}

void CraftScreen::show_detail_narrow(bool on) {
  _show_detail_narrow = on;
  _refresh_later();
}

void CraftScreen::set_result(std::string text, bool ok) {
  _result = std::move(text);
  _result_ok = ok;
  _refresh();
}

void CraftScreen::set_mode(CraftMode mode) {
  if (mode == _mode) return;
  _mode = mode;
  _clear_activity();
  _show_detail_narrow = false;
  _refresh_later();
}

void CraftScreen::create() {
  const RecipeRecord* r = _recipe(_selected);
  if (preview || !r || _locked_now() || r->craft != _station) return;
  _result.clear();
  // The sync model sends once it has marked the craft in flight.
  const std::string id = r->id;
  const int n = _count;
  if (!_sync.create(id, n)) return;
  _arm();
  _refresh();
}

// ---- lookups

const CraftRecord* CraftScreen::_craft_of(const std::string& id) const {
  for (const CraftRecord& c : _crafts)
    if (c.id == id) return &c;
  return nullptr;
}

std::string CraftScreen::_craft_name(const std::string& id) const {
  if (const CraftRecord* c = _craft_of(id)) return L::craft_name(*c);
  return L::capitalised(id);
}

const RecipeRecord* CraftScreen::_recipe(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const RecipeRecord& r : _recipes)
    if (r.id == id) return &r;
  return nullptr;
}

int64_t CraftScreen::_max_of(const RecipeRecord& r) const { return L::max_count(r, _gold); }

std::vector<CraftMode> CraftScreen::_modes_now() const { return A::modes(_station, _recipes); }

std::set<std::string> CraftScreen::_equipped_ids() const {
  std::set<std::string> ids;
  const auto add = [&](const Dict& v) {
    if (v.is_object()) {
      const std::string id = engine::get_id_str(v, "id");
      if (!id.empty()) ids.insert(id);
    }
  };
  if (_equipped.is_object())
    for (auto it = _equipped.begin(); it != _equipped.end(); ++it) add(*it);
  else if (_equipped.is_array())
    for (const Dict& v : _equipped) add(v);
  return ids;
}

std::vector<Dict> CraftScreen::_eligible() const {
  return A::eligible(_mode, _items, _equipped_ids(), A::disassemblable(_station, _recipes));
}

const Dict* CraftScreen::_act_item(const std::vector<Dict>& eligible) const {
  for (const Dict& d : eligible)
    if (engine::get_id_str(d, "id") == _act_selected) return &d;
  return nullptr;
}

MRow* CraftScreen::row_of(const std::string& recipe_id) const {
  for (size_t i = 0; i < _rows.size(); ++i)
    if (_row_ids[i] == recipe_id) return _rows[i];
  return nullptr;
}

MSlot* CraftScreen::item_slot(const std::string& item_id) const {
  for (const auto& [id, s] : _slots)
    if (id == item_id) return s;
  return nullptr;
}

MButton* CraftScreen::element_button(const std::string& element) const {
  for (const auto& [id, b] : _element_buttons)
    if (id == element) return b;
  return nullptr;
}

MConfirm* CraftScreen::confirm_modal() const { return _confirm.get(); }

std::vector<std::string> CraftScreen::detail_texts() const {
  std::vector<std::string> out;
  if (!_detail) return out;
  std::vector<const engine::Node*> stack{_detail};
  while (!stack.empty()) {
    const engine::Node* n = stack.back();
    stack.pop_back();
    if (auto* l = dynamic_cast<const engine::Label*>(n); l && l->is_visible()) out.push_back(l->get_text());
    for (int i = n->get_child_count() - 1; i >= 0; --i) stack.push_back(n->get_child(i));
  }
  return out;
}

// ---- building

void CraftScreen::_refresh_later() {
  if (_refresh_queued) return;
  _refresh_queued = true;
  engine::call_deferred([self = engine::Ref<CraftScreen>(this)] {
    if (CraftScreen* s = self.get()) {
      s->_refresh_queued = false;
      s->_refresh();
    }
  });
}

void CraftScreen::_refresh() {
  if (!_built) return;
  ++_refreshes;
  _wide = is_wide();
  clear_later(*_body);
  _modes = _chips = nullptr;
  _hint = nullptr;
  _state = nullptr;
  _list_col = _detail_card = nullptr;
  _list_scroll = nullptr;
  _detail = nullptr;
  _rows.clear();
  _row_ids.clear();
  _slots.clear();
  _element_buttons.clear();
  _counter = nullptr;
  _create = _back = _act_button = nullptr;
  _protect = nullptr;

  _coin->set_copper(_gold);
  _coin->set_visible(!_sync.waiting() && !_sync.failed());
  // Rail and context line.
  std::vector<Dict> rail;
  int active = 0;
  if (_mode == CraftMode::Craft)
    for (const CraftRecord& c : _crafts) {
      if (c.is_gather()) continue;
      if (c.id == _craft) active = static_cast<int>(rail.size());
      rail.push_back(Dict{{"text", L::craft_name(c)}});
    }
  set_sections(rail, active);
  const std::string context_id = _mode == CraftMode::Craft ? _craft : _station;
  const CraftRecord* context = _craft_of(context_id);
  set_context(context ? L::context_line(*context, _station) : std::string());

  if (_sync.failed()) {
    hide_action_bar();
    _state = _body->add_child<MState>();
    _state->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    _state->set_title("Não deu para abrir os ofícios");
    _state->set_message(_sync.fail_reason());
    _state->set_kind(MState::Kind::ERROR);
    _state->retry.connect(this, [this] {
      engine::call_deferred([self = engine::Ref<CraftScreen>(this)] {
        if (CraftScreen* s = self.get()) s->request();
      });
    });
    return;
  }
  if (_sync.waiting()) {
    hide_action_bar();
    _state = _body->add_child<MState>();
    _state->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    _state->set_loading_what("receitas");
    _state->set_kind(MState::Kind::LOADING);
    return;
  }

  const std::vector<CraftMode> modes = _modes_now();
  if (std::find(modes.begin(), modes.end(), _mode) == modes.end()) _mode = CraftMode::Craft;
  if (modes.size() > 1) {
    _modes = _body->add_child<MTabs>(MTabs::Kind::SEGMENTED);
    _modes->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    std::vector<Dict> items;
    int current = 0;
    for (size_t i = 0; i < modes.size(); ++i) {
      Dict it{{"text", verb_of(modes[i])}};
      if (modes[i] == _mode) current = static_cast<int>(i);
      else if (_locked_now()) {
        it["locked"] = true;
        it["hint"] = WAIT_HINT;
      }
      items.push_back(it);
    }
    _modes->set_items(items, current);
    _modes->changed.connect(this, [this, modes](const int& i) {
      if (i >= 0 && i < static_cast<int>(modes.size())) set_mode(modes[size_t(i)]);
    });
  }
  if (_mode != CraftMode::Craft) {
    _build_activity();
    return;
  }
  if (_station.empty()) {
    _hint = add_label(*_body, "Hint", "Modo consulta: use uma bancada de " + _craft_name(_craft) + " para criar.",
                      "MLabel", true);
    coloured(_hint, T::TEXT_200);
  }
  std::vector<RecipeRecord> of_craft;
  for (const RecipeRecord& r : _recipes)
    if (r.craft == _craft) of_craft.push_back(r);
  if (of_craft.empty()) {
    hide_action_bar();
    _state = _body->add_child<MState>();
    _state->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    _state->set_title("Este ofício ainda não tem receitas");
    _state->set_message("Escolha outro ofício no trilho.");
    _state->set_kind(MState::Kind::EMPTY);
    return;
  }
  const std::vector<RecipeRecord> shown = L::filtered(_group, of_craft);
  if (std::none_of(shown.begin(), shown.end(), [&](const RecipeRecord& r) { return r.id == _selected; })) {
    _selected = shown.empty() ? std::string() : shown.front().id;
    _count = 1;
  }
  const RecipeRecord* sel = _recipe(_selected);
  if (sel) _count = static_cast<int>(std::clamp<int64_t>(_count, 1, std::max<int64_t>(_max_of(*sel), 1)));

  auto* split = _body->add_child<engine::HBoxContainer>("Split");
  split->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  split->add_theme_constant_override("separation", T::SPACE_2);
  const bool list_shown = _wide || !_show_detail_narrow;
  const bool detail_shown = _wide || _show_detail_narrow;
  if (list_shown) {
    auto* col = split->add_child<engine::PanelContainer>("ListColumn");
    col->set_theme_type_variation("MCard");
    _list_col = col;
    if (_wide) col->set_custom_minimum_size({LIST_W, 0});
    else col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    auto* inner = col->add_child<engine::VBoxContainer>("Inner");
    inner->add_theme_constant_override("separation", T::SPACE_2);
    _chips = inner->add_child<MTabs>(MTabs::Kind::CHIPS);
    const std::vector<CraftChip> chips = L::chips(_group, of_craft);
    std::vector<Dict> items;
    for (const CraftChip& c : chips) items.push_back(Dict{{"text", c.label}});
    _chips->set_items(items, -1);
    for (size_t i = 0; i < chips.size(); ++i) _chips->set_chip(static_cast<int>(i), chips[i].on);
    _chips->toggled_chip.connect(this, [this, chips](const int& i, const bool& on) {
      if (i >= 0 && i < static_cast<int>(chips.size())) set_group(L::toggled(chips[size_t(i)].key, on));
    });
    _list_scroll = inner->add_child<engine::ScrollContainer>("Scroll");
    _list_scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
    _list_scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    auto* list = _list_scroll->add_child<engine::VBoxContainer>("List");
    list->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    list->add_theme_constant_override("separation", T::SPACE_1);
    _build_list(*list, shown);
  }
  if (detail_shown) {
    _detail = card_column(*split, "DetailCard", &_detail_card);
    _detail_card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _fill_detail(sel);
  }
  _craft_bar(sel);
}

void CraftScreen::_build_list(engine::Control& list, const std::vector<RecipeRecord>& shown) {
  if (shown.empty()) {
    const std::string key = L::resolve_group(_group, _recipes);
    auto* l = add_label(list, "Empty",
                        key == "avail" ? "Você ainda não tem materiais para criar nada aqui."
                                       : "Nenhuma receita neste filtro.",
                        "MLabel", true);
    coloured(l, T::TEXT_300);
    return;
  }
  for (const RecipeRecord& r : shown) {
    auto* row = list.add_child<MRow>();
    row->set_name("Row_" + r.id);
    row->set_kind(MRow::Kind::ROW_2);
    row->set_show_icon(true);
    row->set_icon(ItemView::icon(icon_record(r.icon_id(), r.name)));
    row->set_title(r.name.empty() ? "?" : r.name);
    row->set_subtitle(L::status(r, _craft_name(r.craft)));
    if (!r.level_ok) row->set_locked(true);
    else row->set_subtitle_state(r.can_craft ? MRow::SubState::SUCCESS : MRow::SubState::DANGER);
    auto level = std::make_unique<engine::Label>("Level");
    level->set_theme_type_variation("MMicro");
    level->set_text("Nv " + std::to_string(r.level));
    level->set_mouse_filter(engine::MouseFilter::Ignore);
    row->set_right(std::move(level));
    row->set_selected(_wide && r.id == _selected);
    row->pressed.connect(this, [this, id = r.id] { select(id); });
    _rows.push_back(row);
    _row_ids.push_back(r.id);
  }
}

void CraftScreen::_ask_path(const RecipeRecord& r) {
  const std::string key = L::path_key(r.id, _count);
  if (key == _path_key) return;
  _path_key = key;
  ++_path_requests;
  std::vector<std::string> ids;
  for (const RecipeMaterialRecord& m : r.materials) ids.push_back(m.id);
  if (!preview && _link) _link->request_path(ids);
}

void CraftScreen::_fill_detail(const RecipeRecord* r) {
  if (!_detail) return;
  clear_later(*_detail);
  _back = nullptr;
  if (!r) {
    coloured(add_label(*_detail, "Pick", "Selecione uma receita da lista.", "MLabel", true), T::TEXT_300);
    return;
  }
  _ask_path(*r);
  if (!_wide) {
    _back = _detail->add_child<MButton>("Receitas", MButton::Variant::SECONDARY, MButton::Height::SM);
    _back->set_button_icon(KitTextures::get(BACK_ICON));
    _back->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    _back->pressed.connect(this, [this] { show_detail_narrow(false); });
  }
  auto* head = _detail->add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_2);
  auto* slot = head->add_child<MSlot>();
  slot->set_display_only();
  slot->set_mouse_filter(engine::MouseFilter::Ignore);
  slot->set_icon(ItemView::icon(icon_record(r->icon_id(), r->name)));
  const int64_t made = int64_t(r->yield) * _count;
  slot->set_quantity(made > 1 ? made : 0);
  auto* names = head->add_child<engine::VBoxContainer>("Names");
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  coloured(add_label(*names, "Name", r->name.empty() ? "?" : r->name, "MHeading", true), T::GOLD_500);
  std::string group;
  for (const GroupInfo& g : L::groups())
    if (r->group == g.id) group = std::string(g.label) + " · ";
  add_label(*names, "Sub",
            group + "Tier " + std::to_string(r->tier) + " · Nv " + std::to_string(r->level) + " · rende x" +
                std::to_string(r->yield),
            "MMicro", true);
  if (!r->level_ok) {
    const CraftRecord* c = _craft_of(r->craft);
    coloured(add_label(*_detail, "Blocked",
                       "Bloqueada: precisa de " + _craft_name(r->craft) + " Nv " + std::to_string(r->level) +
                           " (você: Nv " + std::to_string(c ? c->level : 1) + ").",
                       "MLabel", true),
             T::DANGER);
  }
  section(*_detail, "Materiais");
  const auto name_of = [this](const std::string& id) { return _craft_name(id); };
  for (const RecipeMaterialRecord& m : r->materials) {
    const MaterialCardText t = L::material_card(m, _count, _stash, _sources, name_of);
    auto* card = _detail->add_child<engine::PanelContainer>("Material_" + m.id);
    card->set_theme_type_variation("MSlotEmpty");
    auto* margin = card->add_child<engine::MarginContainer>("Inset");
    margin->set_margins(T::SPACE_2, T::SPACE_1, T::SPACE_2, T::SPACE_1);
    margin->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* line = margin->add_child<engine::HBoxContainer>("Line");
    line->add_theme_constant_override("separation", T::SPACE_2);
    auto* icon = line->add_child<MSlot>();
    icon->set_size_kind(MSlot::Size::SM);
    icon->set_display_only();
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    icon->set_icon(ItemView::icon(icon_record(m.id, m.name)));
    icon->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
    auto* texts = line->add_child<engine::VBoxContainer>("Texts");
    texts->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    auto* name = add_label(*texts, "Name", m.name.empty() ? (m.id.empty() ? "?" : m.id) : m.name, "MBodyStrong");
    name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
    name->set_clip_text(true);
    auto* need = add_label(*texts, "Need", t.line, "MMicro", true);
    if (t.short_of) coloured(need, T::DANGER);
    if (!t.sources.empty()) coloured(add_label(*texts, "Sources", t.sources, "MMicro", true), T::TEXT_200);
    auto* ratio = add_label(*line, "Ratio", t.ratio, "MNum");
    ratio->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
    coloured(ratio, t.short_of ? T::DANGER : T::SUCCESS);
  }
  auto* xp = _detail->add_child<engine::HBoxContainer>("Xp");
  xp->add_theme_constant_override("separation", T::SPACE_2);
  add_label(*xp, "Xp", "XP +" + std::to_string(int64_t(r->xp) * _count), "MLabel");
  if (r->fee > 0) {
    add_label(*xp, "Fee", "· Taxa", "MLabel");
    xp->add_child<MCoin>()->set_copper(r->fee * _count);
  }
  if (!_result.empty())
    coloured(add_label(*_detail, "Result", _result, "MLabel", true), _result_ok ? T::SUCCESS : T::WARNING);
}

void CraftScreen::_craft_bar(const RecipeRecord* r) {
  if (!r || (!_wide && !_show_detail_narrow)) {
    hide_action_bar();
    return;
  }
  const int64_t max = _max_of(*r);
  const StationInfo* info = CraftTables::station(r->craft);
  const CraftBar bar = L::create_bar(*r, _station, _craft_name(r->craft), info ? info->title : "", max, _sync.busy(),
                                     _sync.sync(), _count);
  std::vector<std::unique_ptr<engine::Control>> controls;
  auto counter = std::make_unique<MCounter>();
  counter->set_min_value(1);
  counter->set_max_value(static_cast<int>(std::max<int64_t>(max, 1)));
  counter->set_value(_count);
  counter->set_max_label("Máx");
  counter->set_disabled(!bar.enabled || max <= 1);
  counter->value_changed.connect(this, [this](const int& v) {
    if (v != _count) set_count(v);
  });
  _counter = counter.get();
  controls.push_back(std::move(counter));
  auto button = std::make_unique<MButton>(bar.label, MButton::Variant::PRIMARY, MButton::Height::LG);
  button->set_name("Create");
  button->set_disabled(!bar.enabled);
  button->pressed.connect(this, [this] { create(); });
  _create = button.get();
  controls.push_back(std::move(button));
  show_action_bar(bar.hint, std::move(controls));
}

// ---- gear activities

void CraftScreen::_build_activity() {
  const std::vector<Dict> eligible = _eligible();
  if (eligible.empty()) {
    hide_action_bar();
    _state = _body->add_child<MState>();
    _state->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    const bool dis = _mode == CraftMode::Disassemble;
    _state->set_title(dis ? "Nada para desmontar aqui" : "Sem equipamento na mochila");
    _state->set_message(dis ? "Só equipamentos feitos nesta bancada (e fora do corpo) aparecem."
                            : "Equipamentos da mochila (fora do corpo) aparecem aqui.");
    _state->set_kind(MState::Kind::EMPTY);
    if (!_act_result.empty())
      coloured(add_label(*_body, "Result", _act_result, "MLabel", true), _act_ok ? T::SUCCESS : T::WARNING);
    return;
  }
  if (!_act_item(eligible)) {
    _act_selected = _wide ? engine::get_id_str(eligible.front(), "id") : std::string();
    _element.clear();
    _protect_on = false;
    // Nothing left to show on a narrow screen: back to the grid.
    if (!_wide) _show_detail_narrow = false;
  }
  const Dict* item = _act_item(eligible);
  auto* split = _body->add_child<engine::HBoxContainer>("Split");
  split->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  split->add_theme_constant_override("separation", T::SPACE_2);
  const bool list_shown = _wide || !_show_detail_narrow;
  const bool detail_shown = _wide || _show_detail_narrow;
  if (list_shown) {
    engine::PanelContainer* card = nullptr;
    engine::ScrollContainer* scroll = nullptr;
    auto* col = card_column(*split, "ListColumn", &card, &scroll);
    _list_col = card;
    _list_scroll = scroll;
    if (_wide) card->set_custom_minimum_size({GRID_W, 0});
    else card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    auto* grid = col->add_child<engine::GridContainer>("Grid");
    const float w = _wide ? GRID_W : std::max(GRID_W, get_size().x - 2 * T::SPACE_3);
    grid->set_columns(std::max(1, static_cast<int>((w - T::SPACE_3) / (MSlotGestures::side(false) + T::SPACE_1))));
    grid->add_theme_constant_override("h_separation", T::SPACE_1);
    grid->add_theme_constant_override("v_separation", T::SPACE_1);
    for (const Dict& it : eligible) {
      auto* s = grid->add_child<MSlot>();
      s->set_grid_gap(T::SPACE_1);
      ItemView::fill_slot(*s, it);
      const std::string id = engine::get_id_str(it, "id");
      s->set_tooltip_text(item_title(it));
      s->set_selected(id == _act_selected);
      auto pick = [this, id] {
        act_select(id);
      };
      s->pressed.connect(this, pick);
      s->long_pressed.connect(this, pick);
      _slots.emplace_back(id, s);
    }
  }
  if (detail_shown) {
    _detail = card_column(*split, "DetailCard", &_detail_card);
    _detail_card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _fill_act_detail(item);
  }
  if (!item || (!_wide && !_show_detail_narrow)) hide_action_bar();
  else _act_bar(item);
}

void CraftScreen::act_select(const std::string& item_id) {
  if (item_id != _act_selected) {
    _element.clear();
    _protect_on = false;
  }
  _act_selected = item_id;
  _show_detail_narrow = true;
  _refresh_later();
}

void CraftScreen::act_element(const std::string& element) {
  _element = element;
  _refresh_later();
}

void CraftScreen::act_protect(bool on) {
  _protect_on = on;
  _refresh_later();
}

void CraftScreen::act_say(std::string text, bool ok) {
  _act_result = std::move(text);
  _act_ok = ok;
  _refresh();
}

void CraftScreen::_fill_act_detail(const Dict* item) {
  if (!_act_result.empty())
    coloured(add_label(*_detail, "Result", _act_result, "MLabel", true), _act_ok ? T::SUCCESS : T::WARNING);
  if (!item) {
    coloured(add_label(*_detail, "Pick", "Escolha um equipamento.", "MLabel", true), T::TEXT_300);
    return;
  }
  if (!_wide) {
    _back = _detail->add_child<MButton>("Itens", MButton::Variant::SECONDARY, MButton::Height::SM);
    _back->set_button_icon(KitTextures::get(BACK_ICON));
    _back->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    _back->pressed.connect(this, [this] { show_detail_narrow(false); });
  }
  const int tier = EnchantCosts::tier_of_item(*item);
  const std::string element = engine::get_str(*item, "element");
  auto* head = _detail->add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_2);
  auto* slot = head->add_child<MSlot>();
  slot->set_display_only();
  slot->set_mouse_filter(engine::MouseFilter::Ignore);
  ItemView::fill_slot(*slot, *item);
  auto* names = head->add_child<engine::VBoxContainer>("Names");
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  coloured(add_label(*names, "Name", item_title(*item), "MHeading", true), T::GOLD_500);
  add_label(*names, "Sub",
            "Tier " + std::to_string(tier) + (element.empty() ? std::string() : " · " + element_name(element)),
            "MMicro");
  const bool locked = _locked_now();
  if (_mode == CraftMode::Enchant) {
    section(*_detail, "Encantar");
    const EnchantLines l = A::enchant_lines(*item, _items, _gold);
    add_label(*_detail, "Step", l.step, "MBodyStrong", true);
    if (l.fail.empty()) return;
    auto* fail = add_label(*_detail, "Fail", l.fail, "MLabel", true);
    if (l.fail_warn) coloured(fail, T::WARNING);
    auto* scrolls = add_label(*_detail, "Scrolls", l.scrolls, "MLabel", true);
    if (l.scrolls_short) coloured(scrolls, T::DANGER);
    auto* cost = add_label(*_detail, "Cost", l.cost, "MLabel", true);
    if (l.gold_short) coloured(cost, T::DANGER);
    const int target = EnchantCosts::target_of(engine::get_int(*item, "upgradeLevel"));
    const int64_t held = A::protections(_items, tier);
    _protect = _detail->add_child<MCheck>("Usar proteção (só gasta se falhar)");
    _protect->set_pressed_no_signal(A::protect_checked(_protect_on, held, target));
    _protect->set_disabled(!A::protect_enabled(held, target, locked));
    _protect->toggled.connect(this, [this](const bool& on) { act_protect(on); });
  } else if (_mode == CraftMode::Imbue) {
    section(*_detail, "Imbuir elemento");
    const int cost = EnchantCosts::imbue_cost(tier, EnchantCosts::slot_of(*item));
    add_label(*_detail, "Current",
              "Elemento atual: " + (element.empty() ? std::string("nenhum") : element_name(element)) + ". Custa " +
                  std::to_string(cost) + " essências do elemento escolhido.",
              "MLabel", true);
    auto* grid = _detail->add_child<engine::HFlowContainer>("Elements");
    grid->add_theme_constant_override("h_separation", T::SPACE_1);
    grid->add_theme_constant_override("v_separation", T::SPACE_1);
    for (const auto& [eid, name] : EnchantPageModel::elements()) {
      const std::string id(eid);
      const int64_t have = A::essences(_items, id);
      auto* b = grid->add_child<MButton>(std::string(name) + " (" + std::to_string(have) + ")",
                                         id == _element ? MButton::Variant::PRIMARY : MButton::Variant::SECONDARY,
                                         MButton::Height::SM);
      b->set_disabled(have < cost || locked);
      b->pressed.connect(this, [this, id] { act_element(id); });
      _element_buttons.emplace_back(id, b);
    }
  } else {
    section(*_detail, "Você recupera");
    std::vector<std::string> parts;
    if (const RecipeRecord* r = _recipe(EnchantCosts::template_of(*item)))
      for (const RecipeMaterialRecord& m : r->materials)
        parts.push_back(std::to_string(EnchantCosts::recover_amount(m.need)) + "x " + m.label());
    coloured(add_label(*_detail, "Recover", engine::join(parts, ", "), "MBodyStrong", true), T::GOLD_500);
    const std::string reasons = A::disassemble_reasons(*item);
    if (!reasons.empty())
      coloured(add_label(*_detail, "Warn", "Atenção: item " + reasons + ". O item é destruído e não volta.", "MLabel",
                         true),
               T::WARNING);
    coloured(add_label(*_detail, "Terms",
                       "Taxa: sem custo · Chance: garantido (40% dos materiais) · Rende XP de Encantamento", "MMicro",
                       true),
             T::TEXT_200);
  }
}

void CraftScreen::_act_bar(const Dict* item) {
  const std::string verb = verb_of(_mode), title = item_title(*item);
  ActivityBar bar;
  if (_sync.busy() && _sync.sync().empty()) {
    bar = {"Aguarde…", verb + " " + title + "…", false};
  } else if (!_sync.sync().empty()) {
    bar = {_sync.sync(), _sync.busy() ? "Conferindo a mochila com o servidor…" : "Atualizando a mochila…", false};
  } else if (_mode == CraftMode::Enchant) {
    bar = A::enchant_bar(*item, _items, _gold);
  } else if (_mode == CraftMode::Imbue) {
    bar = A::imbue_bar(*item, _element, _element.empty() ? 0 : A::essences(_items, _element));
  } else {
    bar = {"Desmontar", verb + " " + title, true};
  }
  std::vector<std::unique_ptr<engine::Control>> controls;
  auto button = std::make_unique<MButton>(
      bar.label, _mode == CraftMode::Disassemble ? MButton::Variant::DANGER : MButton::Variant::PRIMARY,
      MButton::Height::LG);
  button->set_name("Act");
  button->set_disabled(!bar.enabled);
  button->pressed.connect(this, [this] { act_press(); });
  _act_button = button.get();
  controls.push_back(std::move(button));
  show_action_bar(bar.hint, std::move(controls));
}

void CraftScreen::act_press() {
  const std::vector<Dict> eligible = _eligible();
  const Dict* found = _act_item(eligible);
  if (!found || _locked_now()) return;
  const Dict item = *found;
  const std::string title = item_title(item);
  std::unique_ptr<MConfirm> c;
  if (_mode == CraftMode::Enchant) {
    const ConfirmText t = A::enchant_confirm_text(item, _protect_on, _items);
    c = MConfirm::make(t.title, t.body, "Encantar",
                       A::enchant_confirm(item, _protect_on, _items) == ActivityConfirm::Destructive);
  } else if (_mode == CraftMode::Imbue) {
    if (A::imbue_confirm(item, _element) == ActivityConfirm::None) {
      _send_act();
      return;
    }
    c = MConfirm::make("Trocar o elemento?",
                       title + " perde " + element_name(engine::get_str(item, "element")) + " e passa a " +
                           element_name(_element) + ". As essências gastas não voltam.",
                       "Imbuir", true);
  } else {
    const std::vector<std::string> parts = [&] {
      std::vector<std::string> p;
      if (const RecipeRecord* r = _recipe(EnchantCosts::template_of(item)))
        for (const RecipeMaterialRecord& m : r->materials)
          p.push_back(std::to_string(EnchantCosts::recover_amount(m.need)) + "x " + m.label());
      return p;
    }();
    const std::string reasons = A::disassemble_reasons(item);
    c = MConfirm::make("Desmontar " + title + "?",
                       "O item" + (reasons.empty() ? std::string() : " (" + reasons + ")") +
                           " é destruído e não volta. Você recupera: " + engine::join(parts, ", ") + ".",
                       "Desmontar", true);
  }
  c->confirmed.connect(this, [this] { _send_act(); });
  _confirm.open(*this, std::move(c));
}

void CraftScreen::_send_act() {
  const std::vector<Dict> eligible = _eligible();
  const Dict* found = _act_item(eligible);
  if (!found || _locked_now()) return;
  const Dict item = *found;
  const std::string id = engine::get_id_str(item, "id");
  const bool protect = _protect_on && A::protections(_items, EnchantCosts::tier_of_item(item)) > 0;
  if (!_sync.begin()) return;
  _act_result.clear();
  _arm();
  _refresh();
  if (preview || !_link) return;
  if (_mode == CraftMode::Enchant) _link->enchant(id, protect);
  else if (_mode == CraftMode::Imbue) _link->imbue(id, _element);
  else if (_mode == CraftMode::Disassemble) _link->disassemble(id);
}

}  // namespace client
