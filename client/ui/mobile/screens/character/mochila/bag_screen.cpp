/*
 * Builds the bag's controls once, on the first entry into the tree, and from then on redraws them
 * from the model. Changes from the link and presses on chips or slots first alter the model or the
 * discard flow, then call _refresh(), which rewrites the labels, refills the worn slots and
 * rebuilds the grid. A discard runs from the item card through an optional quantity picker and a
 * confirmation to _send_discard(), and ends by an answer, a new bag or the time-out. The gold
 * alone bypasses the model and goes straight to its coin control.
 */
#include "client/ui/mobile/screens/character/mochila/bag_screen.h"

#include <cstdio>

#include "client/hud/item_icons.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/common/quick_slot_modal.h"
#include "client/ui_kit/kit_textures.h"
#include "client/windows/character/character_panel_model.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

namespace {

// Returns the label so that the caller can adjust it further, as the heading inside the middle
// column does to centre itself.
engine::Label* section(engine::Node& parent, const char* name, const char* text) {
  auto* l = parent.add_child<engine::Label>(name);
  l->set_theme_type_variation("MSection");
  l->set_text(text);
  l->set_uppercase(true);
  l->set_mouse_filter(MouseFilter::Ignore);
  return l;
}

}  // namespace

// No control exists yet after construction: the widget pointers stay null until _enter_tree() runs
// _build(), which is why methods such as open_with() and set_gold() test them first.
BagScreen::BagScreen(std::unique_ptr<BagLink> link) : _link(std::move(link)), _flow(engine::clock()) {
  set_name("BagScreen");
}

BagScreen::~BagScreen() = default;

// The guard makes this a one-time set-up, as a second entry would otherwise add every control and
// connection again. Building comes before connecting because the handlers write to the widgets.
// The link's discard_result is connected before start() and the change signals after it, so
// whatever start() alters is picked up by the direct reads below.
void BagScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (_built) return;
  _built = true;
  set_title(BagModel::TITLE);
  _build();
  if (_link) {
    _link->discard_result.connect(this, [this](bool ok, const std::string& r, const std::string& id, int q) {
      on_discard_result(ok, r, id, q);
    });
    if (!preview) _link->start();
    _link->inventory_changed.connect(this, [this](const engine::Dict& d) { set_items(d); });
    _link->equipped_changed.connect(this, [this](const engine::Dict& d) { set_equipped(d); });
    _link->gold_changed.connect(this, [this](const int64_t& g) { set_gold(g); });
    // Fills the model directly instead of through set_items() and set_equipped(), each of which
    // would redraw; the single _refresh() at the end covers both.
    _m.set_items(_link->items());
    _m.set_equipped(_link->equipped());
    _coin->set_copper(_link->gold());
  }
  _refresh();
}

// Order of creation is order on screen: worn items, then chips, grid, empty state and status line
// in one scrolling column. The pointers kept here are non-owning, as the controls belong to their
// parents.
void BagScreen::_build() {
  auto* right = new engine::HBoxContainer();
  right->set_name("TopRight");
  right->add_theme_constant_override("separation", T::SPACE_2);
  _coin = right->add_child<MCoin>();
  _occupancy = right->add_child<engine::Label>("Occupancy");
  _occupancy->set_theme_type_variation("MLabel");
  // Ownership passes to the screen only now, after the row is filled; _coin and _occupancy keep
  // pointing into it.
  set_right(std::unique_ptr<engine::Control>(right));

  _scroll = content().add_child<engine::ScrollContainer>("Scroll");
  _scroll->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _col = _scroll->add_child<engine::VBoxContainer>("Column");
  _col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _col->add_theme_constant_override("separation", T::SPACE_2);

  section(*_col, "Worn", BagModel::SECTION_WORN);
  auto* row = _col->add_child<engine::HBoxContainer>("Equipment");
  row->set_alignment(engine::BoxAlignment::Center);
  row->add_theme_constant_override("separation", T::SPACE_3);
  // Takes the key list generically, so the left and right columns can pass differently typed or
  // sized lists.
  auto column = [&](const char* name, const auto& keys) {
    auto* c = row->add_child<engine::VBoxContainer>(name);
    c->add_theme_constant_override("separation", T::SPACE_2);
    for (const char* k : keys) c->add_child(_slot(k));
  };
  column("Left", BagModel::EQ_LEFT);
  auto* mid = row->add_child<engine::VBoxContainer>("Middle");
  mid->add_theme_constant_override("separation", T::SPACE_2);
  _portrait = mid->add_child<MPortrait>();
  _portrait->set_portrait_size(BagModel::PORTRAIT_SIZE);
  _portrait->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _level = mid->add_child<engine::Label>("Level");
  _level->set_theme_type_variation("MLabel");
  _level->set_horizontal_alignment(engine::HAlignment::Center);
  auto* weapons = mid->add_child<engine::HBoxContainer>("Weapons");
  weapons->set_alignment(engine::BoxAlignment::Center);
  weapons->add_theme_constant_override("separation", T::SPACE_2);
  for (const char* k : BagModel::EQ_WEAPONS) weapons->add_child(_slot(k));
  section(*mid, "Other", BagModel::SECTION_OTHER)->set_horizontal_alignment(engine::HAlignment::Center);
  _extra = mid->add_child<engine::GridContainer>("Extra");
  _extra->set_columns(BagModel::EXTRA_COLS);
  _extra->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _extra->add_theme_constant_override("h_separation", T::SPACE_2);
  _extra->add_theme_constant_override("v_separation", T::SPACE_2);
  for (const char* k : BagModel::EQ_EXTRA) _extra->add_child(_slot(k));
  column("Right", BagModel::EQ_RIGHT);

  section(*_col, "Bag", BagModel::SECTION_BAG);
  _chips = _col->add_child<MTabs>(MTabs::Kind::CHIPS);
  std::vector<engine::Dict> chips;
  for (const char* f : BagModel::FILTERS) chips.push_back(engine::Dict{{"text", f}});
  _chips->set_items(chips, -1);
  _chips->set_chip(0, true);
  // The model decides which filter results from the press, and then all chips are rewritten from
  // it. With filter 2, chip 2 is set on and the others off, so at most one is lit whatever the
  // press itself toggled.
  _chips->toggled_chip.connect(this, [this](const int& i, const bool& on) {
    _m.toggle_chip(i, on);
    for (int c = 0; c < static_cast<int>(BagModel::FILTERS.size()); ++c) _chips->set_chip(c, c == _m.filter());
    _refresh();
  });
  _grid = _col->add_child<engine::GridContainer>("Grid");
  _grid->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _grid->add_theme_constant_override("h_separation", T::SPACE_1);
  _grid->add_theme_constant_override("v_separation", T::SPACE_1);
  _empty = _col->add_child<MState>();
  _empty->set_kind(MState::Kind::EMPTY);
  _status = _col->add_child<engine::Label>("Status");
  _status->set_theme_type_variation("MLabel");
  _status->set_autowrap_mode(engine::text::Autowrap::Word);
}

// Hands the new slot to the caller, who must add it to the tree, while a raw pointer goes into
// _worn. That list is what _refresh() walks to fill the slots and what worn_slot() searches, so a
// slot made elsewhere would stay blank.
std::unique_ptr<MSlot> BagScreen::_slot(const std::string& key) {
  auto s = std::make_unique<MSlot>();
  s->set_name(key);
  s->set_size_kind(MSlot::Size::SM);
  s->set_grid_gap(T::SPACE_2);
  s->set_tooltip_text(BagModel::slot_label(key));
  if (const std::string_view ghost = CharacterPanelModel::placeholder_icon(key); !ghost.empty())
    s->set_ghost(KitTextures::get(std::string(ghost)));
  MSlot* raw = s.get();
  // Looks the item up when pressed, not when built, so the same handler serves whatever is worn at
  // that time and does nothing on an empty slot. The key is captured by value because the handler
  // outlives this call.
  auto pick = [this, key] {
    const engine::Dict worn = _m.worn(key);
    if (!worn.empty()) select(engine::get_id_str(worn, "id"), key);
  };
  raw->pressed.connect(this, pick);
  raw->long_pressed.connect(this, pick);
  _worn.emplace_back(key, raw);
  return s;
}

// Gives null for a key that _build() made no slot for.
MSlot* BagScreen::worn_slot(const std::string& key) const {
  for (const auto& [k, s] : _worn)
    if (k == key) return s;
  return nullptr;
}

// Takes effect only once the chips are built. A word that matches no filter, or a missing one,
// leaves the current filter as it is.
void BagScreen::open_with(const engine::Dict& args) {
  const std::string word = engine::get_str(args, "filter");
  const auto chip = BagModel::filter_of_word(word);
  if (!chip || !_chips) return;
  _m.toggle_chip(*chip, true);
  for (int c = 0; c < static_cast<int>(BagModel::FILTERS.size()); ++c) _chips->set_chip(c, c == _m.filter());
  _refresh();
}

// The model is updated first because the flow compares its pending discard with the model's items,
// not with the raw argument.
void BagScreen::set_items(const engine::Dict& items) {
  _m.set_items(items);
  // The server's bag may already show a pending discard done.
  _flow.on_bag(_m.items());
  // Nothing in flight means the bag has just settled the discard or none was waiting; either way
  // the timer has no more work.
  if (!_flow.in_flight()) _timeout.cancel();
  _refresh();
}

void BagScreen::set_equipped(const engine::Dict& by_slot) {
  _m.set_equipped(by_slot);
  _refresh();
}

// Before the controls exist the amount is dropped, and _enter_tree() reads the link's gold later.
void BagScreen::set_gold(int64_t copper) {
  if (_coin) _coin->set_copper(copper);
}

// An answer that does not match the pending item and quantity returns before the cancel, so the
// timer of the real request keeps running.
void BagScreen::on_discard_result(bool ok, const std::string& reason, const std::string& item_id, int qty) {
  if (!_flow.on_result(ok, reason, item_id, qty)) return;
  _timeout.cancel();
  _refresh();
}

// An empty slot means the item lies in the bag; otherwise it names the worn slot. The selection is
// tested after _refresh() because that runs fix_selection(), and the card opens only if a
// selection is left.
void BagScreen::select(const std::string& id, const std::string& slot) {
  _m.select(id, slot);
  _flow.clear_message();
  _refresh();
  if (_m.has_selection()) _open_card();
}

// The card is a snapshot: its actions, comparison and in-flight state are those of the moment it
// opens. Without a link the level counts as 1, and the quick action is offered only for a bag item
// the link accepts.
void BagScreen::_open_card() {
  const engine::Dict item = _m.selected();
  if (item.empty()) return;
  const int level = _link ? _link->level() : 1;
  const bool quick = _link && _m.selected_slot().empty() && _link->can_quick(item);
  std::vector<engine::Dict> actions;
  for (const BagModel::Action& a : _m.actions(quick))
    actions.push_back(engine::Dict{{"id", a.id}, {"text", a.text}, {"variant", a.variant}});
  engine::Dict compare = _m.comparison();
  auto modal = ItemCardModal::make(ItemView::card(item, true, level), compare, actions, _m.can_discard(),
                                   _flow.in_flight());
  modal->action_pressed.connect(this, [this](const std::string& id) { on_action(id); });
  _cards.open(*this, std::move(modal));
}

void BagScreen::on_action(const std::string& id) {
  const engine::Dict item = _m.selected();
  if (item.empty()) return;
  const std::string item_id = _m.selected_id();
  // Handled ahead of the link test, so the discard dialogs also work on a screen without a link.
  if (id == "discard") {
    ask_discard();
    return;
  }
  if (!_link) return;
  if (id == "equip") {
    _link->equip(item_id, _m.slot_for(item));
  } else if (id == "unequip") {
    _link->unequip(_m.selected_slot());
  } else if (id == "use") {
    _link->use(item_id);
  } else if (id == "link") {
    _link->link(item_id);
  } else if (id == "quick") {
    // The item is captured by value, so the chosen quick slot receives the item the picker was
    // opened for even if the selection changes meanwhile.
    auto* q = _quick_picks.open(*this, std::make_unique<QuickSlotModal>());
    q->picked.connect(this, [this, q, item](const int& i) {
      if (_link) _link->assign_quick(i, item);
      q->close();
    });
  }
}

void BagScreen::ask_discard() {
  if (!_m.can_discard()) return;
  const engine::Dict item = _m.selected();
  // With 12 potions the flow asks for a quantity, the picker is limited to 12, and choosing 5
  // leads to confirm_discard(item, 5). A single item skips the picker with quantity 1. When busy,
  // the redraw is what brings the flow's waiting text to the status line.
  switch (_flow.ask(item)) {
    case DiscardFlow::Ask::BUSY:
      _refresh();
      return;
    case DiscardFlow::Ask::CONFIRM:
      confirm_discard(item, 1);
      return;
    case DiscardFlow::Ask::PICK_QUANTITY: {
      auto q = std::make_unique<MQuantity>();
      const int64_t owned = ItemView::quantity(item);
      q->set_verb(DiscardFlow::VERB);
      q->set_item(ItemView::icon(item), engine::get_str(ItemView::card(item), "name"), owned);
      q->set_limit(owned);
      MQuantity* raw = _quantities.open(*this, std::move(q));
      raw->confirmed.connect(this, [this, raw, item](const int64_t& n) {
        raw->close();
        confirm_discard(item, static_cast<int>(n));
      });
      raw->cancelled.connect(this, [raw] { raw->close(); });
      return;
    }
  }
}

// The id and quantity are fixed here, so what is sent matches what the text named, whatever is
// selected by the time the player confirms.
void BagScreen::confirm_discard(const engine::Dict& item, int qty) {
  const engine::Dict card = ItemView::card(item);
  const auto t = DiscardFlow::confirm(engine::get_str(card, "name"), ItemView::rarity(item), qty);
  auto c = MConfirm::make(t.title, t.body, t.action, true);
  const std::string id = engine::get_id_str(item, "id");
  c->confirmed.connect(this, [this, id, qty] { _send_discard(id, qty); });
  _confirms.open(*this, std::move(c));
}

void BagScreen::_send_discard(const std::string& id, int qty) {
  // Counted at sending time and not when the dialog opened, because on_bag() later measures the
  // fall from this number. An item no longer in the bag counts as 0.
  const int64_t have = ItemView::quantity(_m.bag_item(id));
  const std::string rid = _flow.send(id, qty, _m.bag_item(id).empty() ? 0 : have,
                                     [this](const std::string& i, int q, const std::string& r) {
                                       if (preview || !_link) return std::string(DiscardFlow::PREVIEW_ID);
                                       return _link->discard(i, q, r);
                                     });
  if (rid.empty()) return;
  _arm_timeout(DiscardFlow::TIMEOUT_S);
  if (preview) {
    // The made-up refusal comes a frame later, so the _refresh() below first shows the discard as
    // under way.
    engine::wait_frames(this, 1, [this, id, qty] {
      on_discard_result(false, DiscardFlow::PREVIEW_REASON, id, qty);
    });
  }
  _refresh();
}

// Cancelling the old handle first keeps a single timer alive. The flow's own deadline decides, and
// the timer only prompts the check: if it fires 4 ms early, check_timeout() is false,
// seconds_left() gives 0.004 and the timer is armed again for the minimum of 0.01 s.
void BagScreen::_arm_timeout(double seconds) {
  _timeout.cancel();
  _timeout = engine::wait_seconds(this, seconds, [this] {
    if (_flow.check_timeout()) {
      _refresh();
    } else if (_flow.in_flight()) {
      // The tree's timer ran a hair ahead of the clock.
      _arm_timeout(std::max(0.01, _flow.seconds_left()));
    }
  });
}

// Safe to call before the build, when it does nothing. The selection is repaired first because the
// highlights of both worn and bag slots are drawn from it.
void BagScreen::_refresh() {
  if (!_built) return;
  _m.fix_selection();
  if (_link) {
    // Room enough for any 32-bit level: three characters of prefix, at most eleven for the number
    // and the terminator make 15.
    char buf[24];
    std::snprintf(buf, sizeof buf, "Nv %d", _link->level());
    _level->set_text(buf);
  }
  _occupancy->set_text(_m.occupancy());
  if (!preview && _link && _portrait) {
    const engine::Dict ch = _link->character();
    if (ch.is_object() && !ch.empty()) {
      // The portrait is given a plain list of worn items, so the slot keys are dropped here.
      engine::Dict worn = engine::Dict::array();
      for (const auto& [k, v] : _m.equipped().items()) worn.push_back(v);
      _portrait->set_character(ch, worn);
    }
  }
  for (const auto& [key, slot] : _worn) {
    const engine::Dict worn = _m.worn(key);
    ItemView::fill_slot(*slot, worn);
    slot->set_selected(!_m.selected_slot().empty() && _m.selected_slot() == key);
  }
  // Freed at the frame's end: a slot's own press may be what rebuilds.
  for (int i = _grid->get_child_count() - 1; i >= 0; --i) {
    auto* old = static_cast<engine::Control*>(_grid->get_child(i));
    // Slots retired by an earlier refresh in the same frame are still children of the grid and
    // need no second pass.
    if (old->is_queued_for_deletion()) continue;
    old->set_visible(false);
    old->queue_free();
  }
  // Emptied together with the grid, as the old pointers refer to slots about to be freed.
  _bag_slots.clear();
  const auto shown = _m.grid();
  for (const engine::Dict& it : shown) {
    auto* s = _grid->add_child<MSlot>();
    s->set_grid_gap(T::SPACE_1);
    ItemView::fill_slot(*s, it);
    const std::string id = engine::get_id_str(it, "id");
    s->set_tooltip_text(engine::get_str(it, "name"));
    // Requires an empty selected slot as well as the id, so picking a worn item lights its worn
    // slot and nothing in the bag.
    s->set_selected(_m.selected_slot().empty() && _m.selected_id() == id);
    auto pick = [this, id] { select(id, ""); };
    s->pressed.connect(this, pick);
    s->long_pressed.connect(this, pick);
    _bag_slots.push_back(s);
  }
  // Padding that only fills out the grid: it ignores the mouse and stays out of _bag_slots, so
  // bag_slots() lists real items while the grid has more children.
  for (int i = 0; i < _m.empty_slots(); ++i) {
    auto* s = _grid->add_child<MSlot>();
    s->set_grid_gap(T::SPACE_1);
    s->set_mouse_filter(MouseFilter::Ignore);
  }
  // The grid and the empty state are never visible together; the model's optional text picks which
  // one shows.
  const auto empty = _m.empty_state();
  _grid->set_visible(!empty);
  _empty->set_visible(empty.has_value());
  if (empty) {
    _empty->set_title(empty->title);
    _empty->set_message(empty->message);
  }
  const DiscardFlow::Status st = _flow.status();
  _status->set_visible(st.visible);
  _status->set_text(st.text);
  _status->add_theme_color_override("font_color", st.in_flight ? T::TEXT_200 : T::DANGER);
  _fit_columns();
}

void BagScreen::_resized() {
  MScreen::_resized();
  _fit_columns();
}

// The column count follows the screen's width, so it is recomputed on resize as well as on
// refresh. A resize may arrive before the grid exists.
void BagScreen::_fit_columns() {
  if (_grid) _grid->set_columns(BagModel::columns(get_size().x));
}

ItemCardModal* BagScreen::card_modal() const { return _cards.get(); }
MQuantity* BagScreen::quantity_modal() const { return _quantities.get(); }
MConfirm* BagScreen::confirm_modal() const { return _confirms.get(); }
QuickSlotModal* BagScreen::quick_modal() const { return _quick_picks.get(); }

}  // namespace client
