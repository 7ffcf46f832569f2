// The crafting screen's gear activities: enchanting, imbuing and taking
// apart, each over a piece of the bag with its detail, its costs and its
// action bar.
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/slot_gestures.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen_widgets.h"
#include "client/ui/mobile/screens/craft/oficios/enchant_costs.h"
#include "client/ui_kit/kit_textures.h"
#include "client/windows/crafting/enchant_page_model.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using engine::Dict;
using T = UITokens;
using A = CraftActivityModel;
using craft_widgets::add_label;
using craft_widgets::BACK_ICON;
using craft_widgets::card_column;
using craft_widgets::coloured;
using craft_widgets::section;
using craft_widgets::verb_of;

namespace {

// Falls back to the template when the record has no name, and adds the upgrade level only above
// zero: a piece named Elmo with upgradeLevel 3 reads "Elmo +3", with 0 just "Elmo". The grid
// tooltips, the detail, the bar and the confirm texts share it, so a piece reads the same in each.
std::string item_title(const Dict& item) {
  std::string title = engine::get_str(item, "name");
  if (title.empty()) title = EnchantCosts::template_of(item);
  const int level = engine::get_int(item, "upgradeLevel");
  if (level > 0) title += " +" + std::to_string(level);
  return title;
}

// An id missing from the model's list comes back unchanged, so an unknown element still shows as
// something readable instead of a blank.
std::string element_name(const std::string& id) {
  for (const auto& [eid, name] : EnchantPageModel::elements())
    if (id == eid) return name;
  return id;
}

}  // namespace

// Runs from _refresh once the body has been emptied and the control pointers nulled, so it can
// assume a clean body. It settles the selection first, then builds grid, detail and bar from that
// one choice. Pointers from _act_item are used only while the local list of eligible pieces is
// alive.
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
    // With no pieces there is no detail card to carry the last outcome, so it goes under the empty
    // state. Taking apart the last eligible piece would otherwise leave the player without its
    // result.
    if (!_act_result.empty())
      coloured(add_label(*_body, "Result", _act_result, "MLabel", true), _act_ok ? T::SUCCESS : T::WARNING);
    return;
  }
  // The selected piece may have left the list since the last build, or none was picked yet. A wide
  // screen takes the first piece so the detail beside the grid is not empty; a narrow one selects
  // nothing. The element and the protection wish belonged to the old piece and go with it.
  if (!_act_item(eligible)) {
    _act_selected = _wide ? engine::get_id_str(eligible.front(), "id") : std::string();
    _element.clear();
    _protect_on = false;
    // Nothing left to show on a narrow screen: back to the grid.
    if (!_wide) _show_detail_narrow = false;
  }
  // Looked up again because the selection may just have changed. It can still be null on a narrow
  // screen, and the detail and the bar below both allow for that.
  const Dict* item = _act_item(eligible);
  auto* split = _body->add_child<engine::HBoxContainer>("Split");
  split->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  split->add_theme_constant_override("separation", T::SPACE_2);
  // Wide shows both columns. Narrow shows exactly one, and _show_detail_narrow says which, so the
  // two flags can never both be false.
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
    // The column count is worked out from an estimated width, as the new grid has not been laid
    // out yet. Dividing by cell plus gap and truncating gives whole cells: if the inset were 12
    // and a cell with its gap 68, the wide 280 would give 268 / 68, so 3 columns. The floor of 1
    // keeps the grid valid when a cell is wider than the space.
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
      // A tap and a long press do the same here. The id is captured by value because the list that
      // the loop reads is gone when the press comes.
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
  // On a narrow screen the bar belongs to the detail, so it stays hidden while the grid is up even
  // if a piece is still selected.
  if (!item || (!_wide && !_show_detail_narrow)) hide_action_bar();
  else _act_bar(item);
}

// Picking another piece drops the element and the protection wish, so neither carries over to a
// piece it was not chosen for; picking the same piece again keeps both. The narrow flag is set on
// wide screens too, where it has no effect until the layout turns narrow. The rebuild is queued,
// since this runs inside the signal of a slot which that rebuild discards.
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

// Keeps the player's wish only. Whether the box shows as ticked is worked out against the held
// protections at each build, and _send_act checks them again before asking for one.
void CraftScreen::act_protect(bool on) {
  _protect_on = on;
  _refresh_later();
}

// Rebuilds at once instead of queueing. The text stays through later rebuilds and changes of piece
// until another one replaces it or _send_act clears it.
void CraftScreen::act_say(std::string text, bool ok) {
  _act_result = std::move(text);
  _act_ok = ok;
  _refresh();
}

// Expects a fresh, empty _detail from _build_activity; it neither checks nor clears it. The last
// outcome goes first, so it shows even when no piece is picked.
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
    // Without a failure text only the step is shown: no scrolls, cost or protection box, and
    // _protect stays null for this build.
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
    // The tick comes from the model, given the wish, the protections held for this tier and the
    // target level, so it need not equal _protect_on. The handler is connected after the state is
    // set, so building the box never counts as a press.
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
      // An element can be chosen only when the bag covers the whole cost and no request is
      // pending. At a cost of 5, holding 4 disables the button and holding 5 enables it; the held
      // count is in the label either way.
      b->set_disabled(have < cost || locked);
      b->pressed.connect(this, [this, id] { act_element(id); });
      _element_buttons.emplace_back(id, b);
    }
  } else {
    section(*_detail, "Você recupera");
    std::vector<std::string> parts;
    // Amounts are worked out per material from the recipe that makes this template, with the same
    // call act_press uses, so the detail and the confirm text name the same return.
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

// The first two cases together cover exactly what _locked_now reports, and both give a disabled
// button, so the activity cases below are reached only when a new request may start. A sync text
// wins over the plain waiting label, and its hint depends on whether the model is still busy.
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
  // The plain pointer is taken before ownership moves into the list for the action bar; afterwards
  // the unique_ptr is empty.
  _act_button = button.get();
  controls.push_back(std::move(button));
  show_action_bar(bar.hint, std::move(controls));
}

// Reads the bag and the lock afresh instead of relying on the button's state, which dates from the
// last build. Enchanting and taking apart always go through a confirm; imbuing does so only when
// the model asks for one.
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
    // When the model wants no confirm, the request goes out directly. The dialog below is worded
    // for replacing an element, naming the one lost and the one gained.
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
  // The dialog can stay open while messages or bag changes arrive, so confirming leads to
  // _send_act, which finds the piece and checks the lock again instead of using what was read
  // here.
  c->confirmed.connect(this, [this] { _send_act(); });
  _confirm.open(*this, std::move(c));
}

// The order matters: begin claims the single pending slot, and a refusal leaves everything as it
// was. Then the old result is cleared, the wait is armed and the locked screen is drawn. The link
// is called last, so even a reply that came straight back would find the state ready.
void CraftScreen::_send_act() {
  const std::vector<Dict> eligible = _eligible();
  const Dict* found = _act_item(eligible);
  if (!found || _locked_now()) return;
  const Dict item = *found;
  const std::string id = engine::get_id_str(item, "id");
  // A wish alone is not enough: with the box wanted but 0 protections of the piece's tier in the
  // bag, the request carries false.
  const bool protect = _protect_on && A::protections(_items, EnchantCosts::tier_of_item(item)) > 0;
  if (!_sync.begin()) return;
  _act_result.clear();
  _arm();
  _refresh();
  // A preview or a screen without a link stops here, already showing the waiting state, with
  // nothing sent.
  if (preview || !_link) return;
  if (_mode == CraftMode::Enchant) _link->enchant(id, protect);
  else if (_mode == CraftMode::Imbue) _link->imbue(id, _element);
  else if (_mode == CraftMode::Disassemble) _link->disassemble(id);
}

}  // namespace client
