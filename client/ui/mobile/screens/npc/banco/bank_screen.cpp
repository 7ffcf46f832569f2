/*
 * Shows an NPC's bank and moves items and gold between it and the character's bag. BankScreenModel
 * holds the state; input changes the model or sends a request through the link, and the link's
 * signals feed results and errors back into the model. After most changes _redraw throws the body
 * away and builds it again, in one of two layouts, while quantity steps rebuild only the bottom
 * bar. The frame must be built before the first redraw.
 */
#include "client/ui/mobile/screens/npc/banco/bank_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/npc/common/npc_build.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using M = BankScreenModel;
using engine::MouseFilter;
using npc_build::label;

// The screen owns its link, which may be null: it then paints from the model alone and sends
// nothing.
BankScreen::BankScreen(std::unique_ptr<BankLink> link) : NpcScreen("BankScreen"), _link(std::move(link)) {}

BankScreen::~BankScreen() = default;

void BankScreen::_enter_tree() {
  MScreen::_enter_tree();
  // A later entry into the tree stops here, since building again would duplicate the frame and
  // connect each link signal twice.
  if (built()) return;
  auto slots = std::make_unique<engine::Label>("Slots");
  slots->set_theme_type_variation("MLabel");
  // The frame takes ownership of the label just below; this plain pointer is kept so that _redraw
  // can update the text.
  _slots = slots.get();
  build_frame(M::TITLE, std::move(slots));
  if (_link) {
    follow_bag(*_link, [this](const engine::Dict& items) { _m.set_bag(items); });
    _link->state_changed.connect(this, [this](const engine::Dict& items, const int& cap, const int64_t& bank,
                                              const int64_t& mine) {
      _m.on_state(items, cap, bank, mine);
      _redraw();
    });
    _link->error.connect(this, [this](const std::string& r) {
      _m.on_error(r);
      _redraw();
    });
  }
  _redraw();
}

// The model is opened first because the context line and the npc id sent to the link are both read
// back from it. The retry action of the failure state also comes through here, with the same npc.
void BankScreen::open_with(const engine::Dict& args) {
  _m.open(engine::get_id_str(args, "npc"));
  set_context(_m.context());
  if (_link) _link->open(_m.npc());
  _redraw();
}

// Safe to call before the frame exists, when it does nothing. The body is rebuilt whole, so no
// widget keeps state of its own: tab, selection and amounts must live in the model to survive.
void BankScreen::_redraw() {
  if (!built()) return;
  _slots->set_text(_m.slots_text());
  clear_body();
  // The slot lists and pointers refer to nodes of the old body. Those that the chosen layout does
  // not create stay empty or null, and _grid appends, so the lists must start empty.
  _bank_slots.clear();
  _bag_slots.clear();
  _tabs = nullptr;
  _state = nullptr;
  _gold_in = _gold_out = nullptr;
  _message = nullptr;
  _side = nullptr;
  if (!_m.loaded() || _m.failed()) {
    _state = opening_state(_m.failed(), M::FAILED_TITLE, _m.failure_text(), M::LOADING_WHAT,
                           [this] { open_with({{"npc", _m.npc()}}); });
    return;
  }
  auto* main = body().add_child<engine::HBoxContainer>("Main");
  main->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  main->add_theme_constant_override("separation", T::SPACE_3);
  main->set_mouse_filter(MouseFilter::Ignore);
  // Without a banker, bank and bag stand side by side, each with its own grid and gold button.
  // With one, tabs show a single grid at a time and the gold moves to a side column.
  if (!_m.banker()) {
    for (bool bank : {true, false}) {
      auto* panel = main->add_child<engine::PanelContainer>(bank ? "BankPanel" : "BagPanel");
      panel->set_theme_type_variation("MCard");
      panel->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      auto* col = panel->add_child<engine::VBoxContainer>("Column");
      col->add_theme_constant_override("separation", T::SPACE_2);
      auto* head = col->add_child<engine::HBoxContainer>("Head");
      label(*head, "Title", bank ? M::TITLE : M::BAG, "MSection")->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      head->add_child<MCoin>()->set_copper(bank ? _m.bank_copper() : _m.char_copper());
      _grid(*col, bank, M::ACCOUNT_COLS);
      // The button under a panel moves gold out of it: the bank's panel withdraws and the bag's
      // deposits.
      _gold_button(*col, !bank);
    }
  } else {
    auto* col = main->add_child<engine::VBoxContainer>("Column");
    col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    col->add_theme_constant_override("separation", T::SPACE_2);
    _tabs = col->add_child<MTabs>(MTabs::Kind::SEGMENTED);
    // The mode's number doubles as the tab index, so the order of the two items must match the
    // Mode values; the handler below maps index 1 back to WITHDRAW.
    _tabs->set_items({engine::Dict{{"text", M::DEPOSIT_TAB}}, engine::Dict{{"text", M::WITHDRAW_TAB}}},
                     static_cast<int>(_m.mode()));
    _tabs->changed.connect(this, [this](const int& i) {
      _m.set_mode(i == 1 ? M::Mode::WITHDRAW : M::Mode::DEPOSIT);
      _redraw();
    });
    // The empty notice takes the grid's place only; the gold column beside it stays usable.
    if (const auto empty = _m.empty_state()) {
      npc_build::state(*col, MState::Kind::EMPTY, empty->first, empty->second);
    } else {
      _grid(*col, _m.mode() == M::Mode::WITHDRAW, M::COLS);
    }
    auto* side = main->add_child<engine::VBoxContainer>("Side");
    _side = side;
    side->set_custom_minimum_size({float(M::SIDE_W), 0});
    side->add_theme_constant_override("separation", T::SPACE_2);
    label(*side, "Gold", M::GOLD, "MSection")->set_uppercase(true);
    for (bool bank : {true, false}) {
      auto* row = side->add_child<engine::HBoxContainer>(bank ? "InBank" : "InBag");
      label(*row, "Word", bank ? M::IN_BANK : M::IN_BAG, "MLabel")->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      row->add_child<MCoin>()->set_copper(bank ? _m.bank_copper() : _m.char_copper());
    }
    // The single button follows the tab, so switching tabs also turns the gold's direction.
    _gold_button(*side, _m.mode() == M::Mode::DEPOSIT);
    _say(*side);
  }
  if (!_m.banker()) _say(body());
  _bar();
}

// The message line: under the stash's panels, or in the banker's gold
// column, where it wraps inside the column's width.
void BankScreen::_say(engine::Node& into) {
  if (_m.message().empty()) return;
  _message = label(into, "Message", _m.message(), "MLabel");
  _message->add_theme_color_override("font_color", T::DANGER);
  if (_m.banker()) _message->set_autowrap_mode(engine::text::Autowrap::WordSmart);
}

// Fills one side's grid: the flag picks the items, the mode that a tap selects and the list that
// receives the slots.
void BankScreen::_grid(engine::Node& parent, bool bank, int cols) {
  auto* scroll = parent.add_child<engine::ScrollContainer>(bank ? "BankScroll" : "BagScroll");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* grid = scroll->add_child<engine::GridContainer>(bank ? "BankGrid" : "BagGrid");
  grid->set_columns(cols);
  grid->add_theme_constant_override("h_separation", T::SPACE_1);
  grid->add_theme_constant_override("v_separation", T::SPACE_1);
  const std::vector<engine::Dict>& items = bank ? _m.bank() : _m.bag();
  const M::Mode side = bank ? M::Mode::WITHDRAW : M::Mode::DEPOSIT;
  std::vector<MSlot*>& out = bank ? _bank_slots : _bag_slots;
  for (const engine::Dict& it : items) {
    auto* s = grid->add_child<MSlot>();
    ItemView::fill_slot(*s, it);
    // Copied into the handler because the reference points into the model's list, which a new
    // state may replace while the slot still exists.
    const std::string id = engine::get_id_str(it, "id");
    s->set_tooltip_text(engine::get_str(it, "name"));
    // Both the side and the id must match, since the two grids can be on screen together and only
    // one holds the selection.
    s->set_selected(_m.mode() == side && _m.selected() == id);
    auto pick = [this, side, id] {
      _m.select(side, id);
      _redraw();
    };
    s->pressed.connect(this, pick);
    s->long_pressed.connect(this, pick);
    out.push_back(s);
  }
  // Empty slots fill up the grid and ignore the mouse. They join the same list after the items: 5
  // items and a padding of 3 give 8 entries, with the last three empty.
  const int pad = bank ? _m.bank_padding() : _m.bag_padding();
  for (int i = 0; i < pad; ++i) {
    auto* s = grid->add_child<MSlot>();
    s->set_mouse_filter(MouseFilter::Ignore);
    out.push_back(s);
  }
}

MButton* BankScreen::_gold_button(engine::Node& parent, bool deposit) {
  auto* b = parent.add_child<MButton>(deposit ? M::DEPOSIT_GOLD : M::WITHDRAW_GOLD, MButton::Variant::SECONDARY,
                                      MButton::Height::SM);
  b->set_name(deposit ? "DepositGold" : "WithdrawGold");
  b->set_disabled(deposit ? !_m.deposit_gold_enabled() : !_m.withdraw_gold_enabled());
  b->pressed.connect(this, [this, deposit] { _ask_gold(deposit); });
  (deposit ? _gold_in : _gold_out) = b;
  return b;
}

// Opens the amount picker for one direction, with the source's whole balance as the limit. An
// empty balance or a picker already open does nothing, so there is at most one picker.
void BankScreen::_ask_gold(bool deposit) {
  const int64_t owned = deposit ? _m.char_copper() : _m.bank_copper();
  if (owned <= 0 || gold_picker()) return;
  auto q = std::make_unique<MQuantity>();
  q->set_verb(deposit ? M::DEPOSIT_TAB : M::WITHDRAW_TAB);
  q->set_item(nullptr, M::GOLD_NAME, owned);
  q->set_limit(owned);
  MQuantity* raw = _picker.open(*this, std::move(q));
  raw->confirmed.connect(this, [this, raw, deposit](const int64_t& n) {
    // Closed before the request goes out, and even when there is no link to send it. No balance is
    // changed here; new amounts arrive through state_changed.
    raw->close();
    if (!_link) return;
    if (deposit)
      _link->deposit_gold(n);
    else
      _link->withdraw_gold(n);
  });
  raw->cancelled.connect(this, [raw] { raw->close(); });
}

// Rebuilds the bar from the model's current description of it, and hides it when there is nothing
// to show.
void BankScreen::_bar() {
  const M::Bar b = _m.bar();
  if (!b.visible) {
    hide_bar();
    return;
  }
  Bar bar(*this);
  // Makes a button handler from a model method. It repaints only the bar, where the quantity is
  // shown, so the grids and their scrolling are left alone.
  auto step = [this](void (M::*change)()) {
    return [this, change] {
      (_m.*change)();
      _bar();
    };
  };
  if (b.quantity_buttons) {
    MButton& minus = bar.add("Less", "", MButton::Variant::ICON, step(&M::less), b.less_enabled);
    minus.set_button_icon(KitTextures::get(MQuantity::MINUS_ICON));
    minus.set_tooltip_text(M::LESS);
    auto count = std::make_unique<engine::Label>("Count", std::to_string(b.quantity));
    count->set_theme_type_variation("MNum");
    count->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    bar.add(std::move(count));
    MButton& plus = bar.add("More", "", MButton::Variant::ICON, step(&M::more), b.more_enabled);
    plus.set_button_icon(KitTextures::get(MQuantity::PLUS_ICON));
    plus.set_tooltip_text(M::MORE);
    bar.add("All", M::ALL, MButton::Variant::SECONDARY, step(&M::all), b.all_enabled);
  }
  // The model decides whether there is a move, and its direction, id and count. With no move or no
  // link nothing is sent, but the screen is redrawn either way.
  bar.add("Move", b.action, MButton::Variant::PRIMARY, [this] {
    const auto mv = _m.move();
    if (mv && _link) {
      if (mv->deposit)
        _link->deposit(mv->id, npc_build::as_count(mv->qty));
      else
        _link->withdraw(mv->id, npc_build::as_count(mv->qty));
    }
    _redraw();
  });
  bar.show(b.text);
}

MQuantity* BankScreen::gold_picker() const { return _picker.get(); }

}  // namespace client
