// The crafting screen's recipe pages: the list by group, the picked
// recipe's detail with its materials and path, and the craft bar.
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/craft/oficios/craft_list_rules.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen_widgets.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/deferred.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using engine::Dict;
using T = UITokens;
using L = CraftListRules;
using A = CraftActivityModel;
using craft_widgets::add_label;
using craft_widgets::BACK_ICON;
using craft_widgets::card_column;
using craft_widgets::coloured;
using craft_widgets::section;
using craft_widgets::verb_of;

namespace {

// Recipes and materials are not bag items, so this builds the small item-like record that
// ItemView::icon takes, with the template id under both id keys.
Dict icon_record(const std::string& template_id, const std::string& name) {
  Dict d = Dict::object();
  d["id"] = template_id;
  d["templateId"] = template_id;
  d["name"] = name;
  return d;
}

}  // namespace

// Merges requests: three calls before the deferred one runs give a single rebuild. The flag is
// cleared before _refresh, so a change made during the rebuild can queue another. The reference is
// checked first, so nothing runs on a screen that is gone by then.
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

// Rebuilds the whole body from the stored state; nothing is patched in place. It does nothing
// until the screen is built. Failed, waiting, gear activity, empty craft and recipe list are tried
// in that order, and each of the first four returns early, so a later step can rely on the earlier
// ones having been ruled out.
void CraftScreen::_refresh() {
  if (!_built) return;
  ++_refreshes;
  // Read once per rebuild, so the list, the detail and the bar agree on the layout.
  _wide = is_wide();
  // The old controls are freed later because a rebuild may run from inside one of their own
  // signals. The pointers to them are nulled right away, so accessors give null for whatever this
  // pass does not build. _coin is not among them: it outlives the rebuild and is updated just
  // below.
  engine::free_children_later(*_body);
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
  // Hidden while loading or failed, when there is no gold amount worth showing.
  _coin->set_visible(!_sync.waiting() && !_sync.failed());
  // Rail and context line.
  std::vector<Dict> rail;
  int active = 0;
  if (_mode == CraftMode::Craft)
    for (const CraftRecord& c : _crafts) {
      // Gathering crafts stay off the rail, so the active index counts rail entries, not positions
      // in _crafts. With one gathering craft followed by A and B, choosing B gives 1, not 2.
      if (c.is_gather()) continue;
      if (c.id == _craft) active = static_cast<int>(rail.size());
      rail.push_back(Dict{{"text", L::craft_name(c)}});
    }
  set_sections(rail, active);
  // The gear activities belong to the station in use, so the context line follows it there and not
  // the craft last chosen in the rail.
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
    // The retry is deferred because it comes from a control that a rebuild would discard; the
    // reference guards against the screen going away in between.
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
    // The lambda keeps its own copy of the modes, so an index is always read against the list
    // these tabs were built from. The range check drops an index that names no tab.
    _modes->changed.connect(this, [this, modes](const int& i) {
      if (i >= 0 && i < static_cast<int>(modes.size())) set_mode(modes[size_t(i)]);
    });
  }
  if (_mode != CraftMode::Craft) {
    _build_activity();
    return;
  }
  // Without a station the page is for browsing: the hint is added, and the list and the detail are
  // still built below it.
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
  // The selection survives a rebuild only while the filter still shows it. Otherwise the first
  // shown recipe takes its place and the count returns to 1, since the old count was chosen for
  // another recipe. An empty list clears the selection.
  if (std::none_of(shown.begin(), shown.end(), [&](const RecipeRecord& r) { return r.id == _selected; })) {
    _selected = shown.empty() ? std::string() : shown.front().id;
    _count = 1;
  }
  const RecipeRecord* sel = _recipe(_selected);
  // The count is held between 1 and what can be made. With room for 3, a count of 5 becomes 3;
  // with room for 0 it becomes 1. Raising the ceiling to at least 1 matters, as std::clamp is
  // undefined when the upper bound is below the lower.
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
    // No single entry is current, as these are chips; each one's state is set separately in the
    // loop below.
    _chips->set_items(items, -1);
    for (size_t i = 0; i < chips.size(); ++i) _chips->set_chip(static_cast<int>(i), chips[i].on);
    // The chip's key and new state are turned into a group by the rules, and set_group applies it.
    // The chips are copied into the lambda because the local list ends with this function.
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

// Adds one row per shown recipe, in the order given, or a single line of text when there is none.
// The rows hold no recipe; a press passes the id on to select.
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
    // A recipe above the player's level is marked locked and gets no success or danger colour; the
    // colour tells whether it can be crafted only once the level is met.
    if (!r.level_ok) row->set_locked(true);
    else row->set_subtitle_state(r.can_craft ? MRow::SubState::SUCCESS : MRow::SubState::DANGER);
    auto level = std::make_unique<engine::Label>("Level");
    level->set_theme_type_variation("MMicro");
    level->set_text("Nv " + std::to_string(r.level));
    // The label ignores the pointer so that a press on it still reaches the row.
    level->set_mouse_filter(engine::MouseFilter::Ignore);
    row->set_right(std::move(level));
    // The highlight ties a row to the detail beside it, so a narrow screen, where the two are
    // never shown together, leaves it out.
    row->set_selected(_wide && r.id == _selected);
    row->pressed.connect(this, [this, id = r.id] { select(id); });
    // Both vectors grow together, so an index in one names the same recipe in the other.
    _rows.push_back(row);
    _row_ids.push_back(r.id);
  }
}

// Called on each fill of the detail, so it must not ask again for the same thing. The key joins
// recipe and count: a rebuild with both unchanged sends nothing, while going from 1 to 2 asks
// anew. The key is stored before sending, so a reply that rebuilds the screen does not ask again.
// A preview counts the request but does not send it.
void CraftScreen::_ask_path(const RecipeRecord& r) {
  const std::string key = L::path_key(r.id, _count);
  if (key == _path_key) return;
  _path_key = key;
  ++_path_requests;
  std::vector<std::string> ids;
  for (const RecipeMaterialRecord& m : r.materials) ids.push_back(m.id);
  if (!preview && _link) _link->request_path(ids);
}

// Clears the card before filling it, so it works on a new card as well as on one already filled.
// It returns when there is no card, as on a narrow screen showing the list.
void CraftScreen::_fill_detail(const RecipeRecord* r) {
  if (!_detail) return;
  engine::free_children_later(*_detail);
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
  // Widened before multiplying, so a large yield and count do not overflow an int. A yield of 2 at
  // a count of 3 shows 6; a single item passes 0 instead of 1.
  const int64_t made = int64_t(r->yield) * _count;
  slot->set_quantity(made > 1 ? made : 0);
  auto* names = head->add_child<engine::VBoxContainer>("Names");
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  coloured(add_label(*names, "Name", r->name.empty() ? "?" : r->name, "MHeading", true), T::GOLD_500);
  std::string group;
  // A group that is not in the table leaves the prefix empty, and the line then starts at the
  // tier.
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
    // The rules work out all the texts for the current count, the stash and the sources. The
    // single short_of flag colours both the need line and the ratio, so the two never disagree.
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
    // Falls back from name to id and then to a question mark, so the line is never blank. Clipping
    // and the ellipsis keep a long name from widening the card.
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
  // Experience and fee are totals for the chosen count: 12 XP each at a count of 5 reads "XP +60".
  // The fee part is left out when the recipe charges nothing.
  add_label(*xp, "Xp", "XP +" + std::to_string(int64_t(r->xp) * _count), "MLabel");
  if (r->fee > 0) {
    add_label(*xp, "Fee", "· Taxa", "MLabel");
    xp->add_child<MCoin>()->set_copper(r->fee * _count);
  }
  if (!_result.empty())
    coloured(add_label(*_detail, "Result", _result, "MLabel", true), _result_ok ? T::SUCCESS : T::WARNING);
}

// Shown only along with the detail, and hidden when no recipe is selected. It reads _count after
// _refresh has clamped it, so the counter starts within its own range.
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
  // Kept at 1 or more so the range stays valid when nothing can be made; the counter is then
  // disabled, as it also is at a maximum of exactly 1, where there is nothing to choose.
  counter->set_max_value(static_cast<int>(std::max<int64_t>(max, 1)));
  counter->set_value(_count);
  counter->set_max_label("Máx");
  counter->set_disabled(!bar.enabled || max <= 1);
  // Connected after the value is set, so setting up the counter does not reach set_count. The
  // comparison also drops a report of the value already held, which would cause a needless update.
  counter->value_changed.connect(this, [this](const int& v) {
    if (v != _count) set_count(v);
  });
  _counter = counter.get();
  controls.push_back(std::move(counter));
  auto button = std::make_unique<MButton>(bar.label, MButton::Variant::PRIMARY, MButton::Height::LG);
  button->set_name("Create");
  button->set_disabled(!bar.enabled);
  button->pressed.connect(this, [this] { create(); });
  // As with the counter, the plain pointer is kept before the action bar takes ownership; the next
  // _refresh nulls both.
  _create = button.get();
  controls.push_back(std::move(button));
  show_action_bar(bar.hint, std::move(controls));
}

}  // namespace client
