/*
 * Draws a running trade and turns touches into link calls. Link signals update the model, and
 * `_redraw` then tears the body down and builds it again from the model, so widgets hold no state
 * that has to survive. Touches on slots and gold change nothing locally: the request goes out and
 * the view changes when the link reports back. Once the model is done, redraws stop and the end
 * message stays until a timer closes the screen. Widget pointers are valid only until the next
 * `_clear`.
 */
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"

#include <algorithm>
#include <utility>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/npc/common/npc_build.h"
#include "engine/core/utf8.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using M = TradeScreenModel;
using engine::MouseFilter;

using npc_build::label;

// Takes ownership of the link, which may be null: its uses are guarded, and the screen then draws
// from the model alone.
TradeScreen::TradeScreen(std::unique_ptr<TradeLink> link) : NpcScreen("TradeScreen"), _link(std::move(link)) {
  // The sides are fitted to the width they are laid out in; a new width
  // starts them afresh.
  redraw_on_width();
}

TradeScreen::~TradeScreen() = default;

// Signals are connected only once the frame is built, so their handlers can count on a body and an
// action bar. The closing `_redraw` picks up a trade that was already running before the screen
// opened.
void TradeScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (!build_frame(M::TITLE)) return;
  action_text().resized.connect(this, [this] { _fit_bar_line(); });
  if (_link) {
    follow_bag(*_link, [this](const engine::Dict& items) { _m.set_bag(items); });
    _link->started.connect(this, [this](const std::string&, const std::string&) {
      // A new trade while the last one's end shows: this screen goes, the
      // host opens a fresh one.
      if (_m.started()) {
        // Called on the base class to go straight out, past this screen's own `close` and its
        // question.
        MScreen::close();
        return;
      }
      _redraw();
    });
    // The model has to take the new state before the redraw, which reads offers and accept marks
    // from it.
    _link->state_changed.connect(this, [this](const engine::Dict& mine, const engine::Dict& theirs, const bool& a,
                                              const bool& b) {
      _m.on_state(mine, theirs, a, b);
      _redraw();
    });
    _link->gold_changed.connect(this, [this](const int64_t& mine, const int64_t& theirs) {
      _m.on_gold(mine, theirs);
      _redraw();
    });
    _link->finished.connect(this, [this](const bool& ok, const std::string& r) { _finished(ok, r); });
  }
  _redraw();
}

// The arguments are ignored; partner, purse and activity are read from the link at each redraw.
void TradeScreen::open_with(const engine::Dict&) { _redraw(); }

// The raw pointers are reset together with the body, so accessors and the fit methods see null and
// not widgets of the previous drawing. A new widget member that points into the body has to be
// reset here too.
void TradeScreen::_clear() {
  if (!built()) return;
  clear_body();
  _mine.clear();
  _theirs.clear();
  _strip.clear();
  _state = nullptr;
  _primary = _zero = _gold = nullptr;
  _their_accepted = _bar_line = nullptr;
  _mine_col = _their_col = nullptr;
  _mine_gold = _their_gold = nullptr;
}

// Stops once the trade is done, so a late state or gold signal cannot wipe the end message.
void TradeScreen::_redraw() {
  if (!built() || _m.done()) return;
  mark_drawn();
  // Activity, partner and purse are pulled from the link on each pass, while offers, offered gold
  // and accept marks come by signal and are already in the model.
  if (_link) {
    _m.set_active(_link->active());
    _m.set_partner(_link->partner_user(), _link->partner_char());
    _m.set_purse(_link->gold());
  }
  set_context(_m.context());
  _clear();
  // With no trade running there is nothing to act on, so the bar is hidden and the sides, bag and
  // buttons are not built; their pointers stay null after `_clear`.
  if (!_m.active()) {
    _state = npc_build::state(body(), MState::Kind::EMPTY, M::NONE_TITLE, M::NONE_TEXT);
    hide_bar();
    return;
  }
  auto* cols = body().add_child<engine::HBoxContainer>("Sides");
  cols->add_theme_constant_override("separation", T::SPACE_2);
  cols->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  cols->set_mouse_filter(MouseFilter::Ignore);
  _side(*cols, true);
  _side(*cols, false);
  // Hooked after both sides exist, since the fit needs both columns and both gold rows.
  cols->resized.connect(this, [this, cols] { _fit_sides(*cols); });

  auto* bag = label(body(), "BagTitle", M::BAG, "MSection");
  bag->set_uppercase(true);
  auto* scroll = body().add_child<engine::ScrollContainer>("Strip");
  scroll->set_vertical_scroll_mode(engine::ScrollMode::Disabled);
  // Vertical scrolling is off, so the strip is given the height of a slot plus a margin.
  scroll->set_custom_minimum_size({0, float(T::SLOT_MD + T::SPACE_2)});
  auto* row = scroll->add_child<engine::HBoxContainer>("Row");
  row->add_theme_constant_override("separation", T::SPACE_1);
  const auto strip = _m.strip();
  if (strip.empty()) label(*row, "Empty", M::EMPTY_BAG, "MLabel")->add_theme_color_override("font_color", T::TEXT_300);
  for (const M::StripSlot& s : strip) {
    auto* slot = row->add_child<MSlot>();
    ItemView::fill_slot(*slot, s.item);
    slot->set_quantity(s.shown_count);
    slot->set_tooltip_text(s.tooltip);
    // The whole stack is already on offer: the slot stays in its place, dimmed and deaf to touch,
    // so the strip does not shift under the finger.
    if (!s.enabled) {
      slot->set_modulate(engine::Color(1, 1, 1, T::OPACITY_DISABLED));
      slot->set_mouse_filter(MouseFilter::Ignore);
    } else {
      // The id is copied into the handler because `strip` is a local that is gone when the touch
      // comes. Each touch offers one unit, so offering 3 of a stack takes three touches.
      const std::string id = engine::get_id_str(s.item, "id");
      slot->pressed.connect(this, [this, id] {
        if (_link && !_m.done()) _link->offer(id, 1);
      });
    }
    _strip.push_back(slot);
  }

  Bar bar(*this);
  bar.add("Cancel", M::CANCEL_BUTTON, MButton::Variant::SECONDARY, [this] { close(); });
  const M::Primary p = _m.primary();
  _primary = &bar.add("Confirm", p.text, MButton::Variant::PRIMARY, [this] { press_confirm(); }, !p.disabled);
  // A spare line in the body for text that does not fit the bar. It starts empty and hidden, and
  // `_fit_bar_line` decides which of the two places shows the text.
  _bar_line = label(body(), "BarLine", "", "MLabel");
  _bar_line->set_autowrap_mode(engine::text::Autowrap::Word);
  _bar_line->hide();
  // The bar has to be shown before the fit, which returns early while the bar is hidden.
  bar.show(_m.bar_text());
  _fit_bar_line();
}

// Builds one column, from top to bottom: title with accept mark, scrolling offer, gold row. `mine`
// picks the model data and the member pointers to fill; only the own side gets touch handlers and
// gold buttons.
engine::VBoxContainer* TradeScreen::_side(engine::Node& parent, bool mine) {
  auto* col = parent.add_child<engine::VBoxContainer>(mine ? "Mine" : "Theirs");
  (mine ? _mine_col : _their_col) = col;
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  col->add_theme_constant_override("separation", T::SPACE_1);
  col->set_mouse_filter(MouseFilter::Ignore);
  auto* head = col->add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_1);
  head->set_mouse_filter(MouseFilter::Ignore);
  // The title takes what the mark leaves and wraps there: a long name
  // never widens its side past half the panel.
  auto* title = label(*head, "Title", mine ? M::MINE : _m.their_title(), "MSection");
  title->set_uppercase(true);
  title->set_autowrap_mode(engine::text::Autowrap::WordSmart);
  title->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  if (mine ? _m.my_accepted() : _m.their_accepted()) {
    auto* ok = label(*head, "Accepted", std::string("✓ ") + M::ACCEPTED, "MLabel");
    ok->add_theme_color_override("font_color", T::SUCCESS);
    if (!mine) _their_accepted = ok;
  }
  auto* scroll = col->add_child<engine::ScrollContainer>("Offer");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  engine::Container* grid = nullptr;
  // In a panel the slots wrap to whatever width the side has, otherwise they stand in a fixed
  // number of columns. Both are handled as a plain container from here on.
  if (is_panel()) {
    auto* flow = scroll->add_child<engine::HFlowContainer>("Slots");
    flow->add_theme_constant_override("h_separation", T::SPACE_1);
    flow->add_theme_constant_override("v_separation", T::SPACE_1);
    grid = flow;
  } else {
    auto* g = scroll->add_child<engine::GridContainer>("Slots");
    g->set_columns(M::OFFER_COLS);
    g->add_theme_constant_override("h_separation", T::SPACE_1);
    g->add_theme_constant_override("v_separation", T::SPACE_1);
    grid = g;
  }
  grid->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  const std::vector<engine::Dict>& offer = mine ? _m.mine() : _m.theirs();
  std::vector<MSlot*>& slots = mine ? _mine : _theirs;
  for (int i = 0; i < M::slot_count(offer.size()); ++i) {
    auto* slot = grid->add_child<MSlot>();
    slots.push_back(slot);
    // Slots past the end of the offer are empty places: they are kept in the list but take no
    // touch, and `offer[i]` must not be read for them.
    if (i >= static_cast<int>(offer.size())) {
      slot->set_mouse_filter(MouseFilter::Ignore);
      continue;
    }
    const engine::Dict& it = offer[i];
    ItemView::fill_slot(*slot, it);
    if (mine) {
      slot->set_tooltip_text(_m.take_back_tooltip(it));
      const std::string id = engine::get_id_str(it, "id");
      // Takes the item back by its id alone, with no quantity. The slot changes only when the link
      // reports the new state.
      slot->pressed.connect(this, [this, id] {
        if (_link && !_m.done()) _link->take_back(id);
      });
    } else {
      slot->set_tooltip_text(engine::get_str(it, "name"));
    }
  }
  // A line while it fits, the buttons below the coins once it does not.
  auto* gold = col->add_child<engine::HFlowContainer>("Gold");
  gold->add_theme_constant_override("h_separation", T::SPACE_1);
  gold->add_theme_constant_override("v_separation", T::SPACE_1);
  gold->set_mouse_filter(MouseFilter::Ignore);
  (mine ? _mine_gold : _their_gold) = gold;
  label(*gold, "Word", M::GOLD, "MLabel")->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  auto* coin = gold->add_child<MCoin>();
  coin->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  coin->set_copper(mine ? _m.my_gold() : _m.their_gold());
  coin->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  if (mine) {
    _gold = gold->add_child<MButton>(M::GOLD_BUTTON, MButton::Variant::SECONDARY, MButton::Height::SM);
    _gold->set_name("GoldButton");
    _gold->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    // An empty pick, from an empty purse or a finished trade, disables the button; `open_gold`
    // checks the same condition again when pressed.
    _gold->set_disabled(!_m.gold_pick());
    _gold->pressed.connect(this, [this] { open_gold(); });
    if (_m.zero_shown()) {
      _zero = gold->add_child<MButton>(M::ZERO, MButton::Variant::SECONDARY, MButton::Height::SM);
      _zero->set_name("Zero");
      _zero->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
      _zero->pressed.connect(this, [this] {
        if (_link && !_m.done()) _link->set_gold(0);
      });
    }
  }
  return col;
}

namespace {

// How wide a flow's children stand on one line.
float one_line(const engine::HFlowContainer& flow) {
  // Adds up minimum widths plus one gap between neighbours: three children of 40 give 120 and two
  // gaps. The gap has to match the `h_separation` that `_side` sets on the gold rows, or the sides
  // are split for a wrong width.
  float w = 0;
  int n = 0;
  for (engine::Control* c : flow.get_sortable_children()) {
    w += c->get_combined_minimum_size().x;
    ++n;
  }
  return w + float(std::max(0, n - 1) * T::SPACE_1);
}

}  // namespace

void TradeScreen::_fit_sides(const engine::HBoxContainer& sides) {
  // After `_clear` the pointers are null until both sides are built again.
  if (!_mine_col || !_their_col || !_mine_gold || !_their_gold) return;
  const M::Sides w = M::side_widths(sides.get_size().x, T::SPACE_2, one_line(*_mine_gold), one_line(*_their_gold));
  // Each column held at its width: the box then has nothing left to share.
  for (auto [col, x] : {std::pair{_mine_col, w.mine}, std::pair{_their_col, w.theirs}})
    if (col->get_custom_minimum_size().x != x) col->set_custom_minimum_size({x, 0});
}

// Puts the bar text either beside the buttons or on the spare line in the body, never in both.
// Runs after each full redraw and whenever the bar's text area changes size.
void TradeScreen::_fit_bar_line() {
  if (!_bar_line || !action_bar().is_visible()) return;
  engine::Label& in_bar = action_text();
  const engine::StyleBoxPtr pad = in_bar.get_theme_stylebox("normal");
  // The room for text is the label's width less its style box's padding: 200 wide with 12 of
  // padding leaves 188.
  const float room = in_bar.get_size().x - (pad ? pad->get_minimum_size().x : 0.0f);
  // Measures the model's text and not the label's, because the label may have been blanked by an
  // earlier fit.
  const M::BarLine line = _m.bar_line(room, in_bar.get_font()->string_width_utf8(_m.bar_text()));
  if (in_bar.get_text() != line.in_bar) in_bar.set_text(line.in_bar);
  _bar_line->set_text(line.apart);
  _bar_line->set_visible(!line.apart.empty());
}

// The model refuses when the trade is inactive, finished, already accepted or already sent, so a
// second press sends nothing.
void TradeScreen::press_confirm() {
  if (!_m.confirm()) return;
  // Drawn before the request goes out, so the button already shows the waiting text, and an answer
  // arriving inside the call is drawn last.
  _redraw();
  if (_link) _link->confirm();
}

void TradeScreen::open_gold() {
  // The purse can change with no signal reaching this screen, so it is read again before it
  // becomes the picker's limit.
  if (_link) _m.set_purse(_link->gold());
  const auto pick = _m.gold_pick();
  // A picker that is already open is kept; a second press does not stack another.
  if (!pick || gold_picker()) return;
  auto q = std::make_unique<MQuantity>();
  q->set_verb(M::GOLD_VERB);
  q->set_item(nullptr, M::GOLD_NAME, pick->limit);
  q->set_limit(pick->limit);
  q->set_amount(pick->start);
  // The picker gives up ownership here, so later code has to use `raw` and no longer `q`.
  MQuantity* raw = _picker.open(*this, std::move(q));
  raw->confirmed.connect(this, [this, raw](const int64_t& n) {
    raw->close();
    // The picker may still be open when the trade ends; the done check then keeps the amount from
    // being sent.
    if (_link && !_m.done()) _link->set_gold(n);
  });
  raw->cancelled.connect(this, [raw] { raw->close(); });
}

// Leaves at once when no trade is running, asks when one is, and does nothing while the question
// is already up. The activity is refreshed first so that an ended trade is not asked about.
void TradeScreen::close() {
  if (_link) _m.set_active(_link->active());
  switch (_m.request_close()) {
    case M::Close::CLOSE:
      MScreen::close();
      return;
    case M::Close::NOTHING:
      return;
    case M::Close::ASK:
      break;
  }
  auto c = MConfirm::make(M::ASK_TITLE, _m.ask_text(), M::ASK_ACTION, true);
  c->confirmed.connect(this, [this] {
    // The trade may have ended while the question stood open, so activity is read again before
    // cancelling. The screen does not close here: it waits for `finished`, which shows the end and
    // starts the closing timer.
    if (_link) _m.set_active(_link->active());
    if (_m.cancel_confirmed() && _link) _link->cancel();
  });
  c->cancelled.connect(this, [this] { _m.question_closed(); });
  _question.open(*this, std::move(c));
}

// The model is marked done first; from then on `_redraw` returns early and `close` leaves without
// asking, which the timer below relies on.
void TradeScreen::_finished(bool ok, const std::string& reason) {
  const M::End end = _m.finish(ok, reason);
  // A question about leaving has no meaning after the end, so it is taken down with the trade.
  if (MConfirm* q = question()) q->close();
  hide_bar();
  _clear();
  const StateView::Input shown = end.state();
  _state = npc_build::state(body(), shown.kind, shown.title, shown.message);
  _state->set_retries(shown.retries);
  engine::wait_seconds(this, M::CLOSE_AFTER_S, [this] { close(); });
}

MConfirm* TradeScreen::question() const { return _question.get(); }
MQuantity* TradeScreen::gold_picker() const { return _picker.get(); }

}  // namespace client
