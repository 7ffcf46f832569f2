#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/screens/craft/oficios/craft_list_rules.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"

namespace client {

using engine::Dict;
using T = UITokens;
using L = CraftListRules;
using A = CraftActivityModel;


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

}  // namespace client
