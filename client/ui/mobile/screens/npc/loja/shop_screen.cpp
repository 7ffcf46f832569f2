/*
 * Draws a shop as a view over ShopScreenModel: input and link answers go into the model, then
 * _redraw() rebuilds the body from it. A purchase or sale runs from press_primary() through an
 * optional quantity picker and an optional confirmation to _send(), which calls the link and arms
 * a timer. Loads and requests carry numbers from the model, so an expired timer can be matched to
 * what it was started for. Controls made by a redraw are held by raw pointers that last only until
 * the next one, while the gold coin belongs to the frame and is kept.
 */
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/npc/common/npc_build.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using M = ShopScreenModel;
using engine::MouseFilter;

ShopScreen::ShopScreen(std::unique_ptr<ShopLink> link) : NpcScreen("ShopScreen"), _link(std::move(link)) {
  redraw_on_width();
}

// Defined here because the header only forward-declares the modal types, which are complete in
// this file.
ShopScreen::~ShopScreen() = default;

// Builds on the first entry only, so leaving and coming back does not connect the link's signals
// twice. The redraw is needed at each entry because _redraw() does nothing outside the tree.
void ShopScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (!built()) _build();
  // The gold is heard only while in the tree, and read again at each entry.
  if (_link) follow_purse(*_link, [this](const int64_t& g) { _m.set_gold(g); });
  _redraw();
}

void ShopScreen::_build() {
  auto coin = std::make_unique<MCoin>();
  // The raw pointer is taken before build_frame() receives ownership of the coin.
  _coin = coin.get();
  build_frame(M::TITLE, std::move(coin));
  if (_link) {
    follow_bag(*_link, [this](const engine::Dict& items) { _m.set_bag(items); });
    _link->state_changed.connect(this, [this](const engine::Dict& s) {
      _m.on_state(s);
      _redraw();
    });
    _link->result.connect(this, [this](const engine::Dict& r) {
      _m.on_result(r);
      _redraw();
    });
    _m.set_level(_link->level());
  }
}

// Reads the level afresh, or 1 without a link. The model enters its loading state before the link
// is called: if the link answered during the call, opening the model afterwards would undo the
// loaded state that answer had set.
void ShopScreen::open_with(const engine::Dict& args) {
  _m.set_level(_link ? _link->level() : 1);
  const std::string npc = engine::get_id_str(args, "npc");
  const int seq = _m.open(npc);
  if (_link) _link->open(npc);
  _arm_load(seq);
  _redraw();
}

// The retry of the failed state, for the same NPC. npc() refers to the very string that open()
// assigns, and a string assigned to itself keeps its value.
void ShopScreen::_open_shop() {
  const int seq = _m.open(_m.npc());
  if (_link) _link->open(_m.npc());
  _arm_load(seq);
  _redraw();
}

// The timer is not cancelled when an answer arrives. It hands its number to the model, and a false
// reply from load_expired() means there is nothing to show.
void ShopScreen::_arm_load(int seq) {
  engine::wait_seconds(this, M::LOAD_TIMEOUT, [this, seq] {
    if (_m.load_expired(seq)) _redraw();
  });
}

// After a silent purchase or sale the order is not sent again, since its outcome is unknown and a
// repeat could carry it out twice. The shop is requested instead, under a new load number with its
// own timer. With both waits at 8 seconds, total silence ends in the failed state after about 16.
void ShopScreen::_arm_request(int seq) {
  engine::wait_seconds(this, M::REQ_TIMEOUT, [this, seq] {
    int reload = 0;
    if (!_m.request_expired(seq, &reload)) return;
    if (_link) _link->open(_m.npc());
    _arm_load(reload);
    _redraw();
  });
}

void ShopScreen::select(int index) {
  _m.select(index);
  _redraw();
}

void ShopScreen::set_mode(M::Mode mode) {
  _m.set_mode(mode);
  _redraw();
}

// Rebuilds the body from the model, so changes to the model show only after a call to this. Before
// the build or outside the tree it returns at once, and _enter_tree() catches up later.
void ShopScreen::_redraw() {
  if (!built() || !is_inside_tree()) return;
  mark_drawn();
  const bool wide = is_wide();
  set_title(_m.title());
  _coin->set_visible(_m.coin_visible());
  _coin->set_copper(_m.gold());
  clear_body();
  // These pointers refer to controls of the body just cleared. Resetting them makes the accessors
  // return null for parts that this pass does not draw, such as the side card in the narrow
  // layout. _modes needs no reset because it is assigned again right below.
  _rows.clear();
  _grid = nullptr;
  _state = nullptr;
  _message = nullptr;
  _side = nullptr;
  _card = nullptr;
  _primary = nullptr;
  _details = nullptr;

  _modes = body().add_child<MTabs>(MTabs::Kind::SEGMENTED);
  _modes->set_name("Modes");
  _modes->set_items({engine::Dict{{"text", M::BUY}}, engine::Dict{{"text", M::SELL}}}, static_cast<int>(_m.mode()));
  // Connected after set_items(), so choosing the initial tab cannot call set_mode() and start a
  // redraw inside this one.
  _modes->changed.connect(this, [this](const int& i) { set_mode(i == 1 ? M::Mode::SELL : M::Mode::BUY); });

  // A failed load also counts as loaded, so both flags are tested. The tabs above stay usable in
  // either state, and the retry goes through _open_shop().
  if (!_m.loaded() || _m.failed()) {
    _state = opening_state(_m.failed(), M::FAILED_TITLE, _m.failure_text(), M::LOADING_WHAT, [this] { _open_shop(); });
    return;
  }

  auto* main = body().add_child<engine::HBoxContainer>("Main");
  main->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  main->add_theme_constant_override("separation", M::WIDE_GAP);
  main->set_mouse_filter(MouseFilter::Ignore);
  auto* left = main->add_child<engine::VBoxContainer>("Left");
  left->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  left->add_theme_constant_override("separation", T::SPACE_2);
  left->set_mouse_filter(MouseFilter::Ignore);
  _list(*left, drawn_width());
  if (!_m.message().empty()) {
    _message = left->add_child<engine::Label>("Message");
    _message->set_theme_type_variation("MLabel");
    _message->set_text(_m.message());
    _message->set_autowrap_mode(engine::text::Autowrap::Word);
    _message->add_theme_color_override("font_color", _m.good_news() ? T::SUCCESS : T::DANGER);
  }
  // The side panel has a fixed width, which ShopScreenModel::columns() subtracts when it chooses
  // the number of columns. Both must use the same CARD_W and WIDE_GAP.
  if (wide) {
    auto* side = main->add_child<engine::PanelContainer>("Side");
    side->set_theme_type_variation("MCard");
    side->set_custom_minimum_size({float(M::CARD_W), 0});
    _side = side;
    if (_m.selected() < 0) {
      auto* hint = side->add_child<engine::Label>("Hint");
      hint->set_theme_type_variation("MLabel");
      hint->set_text(M::PICK_HINT);
      hint->set_autowrap_mode(engine::text::Autowrap::Word);
      hint->add_theme_color_override("font_color", T::TEXT_300);
    } else {
      auto* scroll = side->add_child<engine::ScrollContainer>("Scroll");
      scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
      auto* col = scroll->add_child<engine::VBoxContainer>("Column");
      col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      _card = col->add_child<MItemCard>();
      // An empty comparison is passed on as it is. Only a real worn item is turned into a card, so
      // an empty slot does not become a card without content.
      const engine::Dict worn = _m.comparison(_link ? _link->equipped() : engine::Dict::object());
      _card->set_data(_m.card(_m.selected()), worn.empty() ? worn : ItemView::card(worn), true);
    }
  }
  _bar();
}

// Fills the left column with the rows, or with the empty state, in which case _grid stays null and
// _rows empty. The width is that of the whole screen, not of this column.
void ShopScreen::_list(engine::VBoxContainer& into, float width) {
  if (const auto empty = _m.empty_state()) {
    _state = npc_build::state(into, MState::Kind::EMPTY, empty->first, empty->second);
    return;
  }
  auto* scroll = into.add_child<engine::ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _grid = scroll->add_child<engine::GridContainer>("Rows");
  _grid->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _grid->set_columns(M::columns(width, is_wide()));
  _grid->add_theme_constant_override("h_separation", T::SPACE_2);
  _grid->add_theme_constant_override("v_separation", T::SPACE_1);
  for (int i = 0; i < _m.count(); ++i) {
    const M::Row r = _m.row(i);
    auto* row = _grid->add_child<MRow>();
    row->set_name("Row" + std::to_string(i));
    row->set_kind(MRow::Kind::ROW_2);
    row->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    row->set_show_icon(true);
    row->set_icon(ItemView::icon(_m.item(i)));
    row->set_title(r.title);
    if (r.rarity_coloured) row->set_title_color(rarity_color(r.rarity));
    row->set_subtitle(r.subtitle);
    if (r.subtitle_danger) row->set_subtitle_state(MRow::SubState::DANGER);
    // Only an offer can have price 0 and so no coin, because the model gives a sale at least 1.
    if (r.price > 0) {
      auto coin = std::make_unique<MCoin>();
      coin->set_copper(r.price);
      coin->set_tooltip_text(r.price_tooltip);
      row->set_right(std::move(coin));
    }
    row->set_selected(i == _m.selected());
    // After the row's own setters, which reset its opacity.
    if (r.dimmed) row->set_modulate(engine::Color(1, 1, 1, T::OPACITY_FAR));
    // The index is captured by value, and it is the same in _rows and in the model's list. A
    // redraw replaces the row together with its handler, so the two stay in step.
    row->pressed.connect(this, [this, i] { select(i); });
    _rows.push_back(row);
  }
}

// Draws the action bar from the model's Bar record, or hides it when nothing can be acted on. The
// details button is left out when wide, where the side card already shows the item.
void ShopScreen::_bar() {
  const M::Bar b = _m.bar(is_wide());
  if (!b.visible) {
    hide_bar();
    return;
  }
  Bar bar(*this);
  if (b.details) _details = &bar.add("Details", M::DETAILS, MButton::Variant::SECONDARY, [this] { open_details(); });
  MButton* p = &bar.add("Primary", b.verb, MButton::Variant::PRIMARY, [this] { press_primary(); }, !b.disabled);
  if (b.coin_in_button) {
    // The verb and the unit price side by side inside the button.
    p->set_text("");
    p->set_tooltip_text(b.tooltip);
    auto* row = p->add_child<engine::HBoxContainer>("Inside");
    row->add_theme_constant_override("separation", T::SPACE_1);
    row->set_alignment(engine::BoxAlignment::Center);
    row->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    // The overlay and its children ignore the mouse so that a press on the verb or the coin
    // reaches the button beneath.
    row->set_mouse_filter(MouseFilter::Ignore);
    auto* verb = row->add_child<engine::Label>("Verb");
    verb->set_theme_type_variation("MBodyStrong");
    verb->set_text(b.verb);
    verb->add_theme_color_override("font_color", T::ON_GOLD);
    verb->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    verb->set_mouse_filter(MouseFilter::Ignore);
    auto* coin = row->add_child<MCoin>();
    coin->set_copper(b.price);
    coin->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    coin->set_mouse_filter(MouseFilter::Ignore);
    // Measured once the verb and the coin are in place. The button's own text is empty, so its
    // width is raised to the content plus SPACE_3 on both sides, but never below the kit's
    // minimum, and the height is kept.
    const engine::Vector2 kit = p->get_custom_minimum_size();
    p->set_custom_minimum_size({std::max(kit.x, row->get_combined_minimum_size().x + 2 * T::SPACE_3), kit.y});
  }
  _primary = p;
  bar.show(b.text);
}

void ShopScreen::open_details() {
  if (_m.selected() < 0) return;
  const engine::Dict worn = _m.comparison(_link ? _link->equipped() : engine::Dict::object());
  _card_modal.open(*this, ItemCardModal::make(_m.card(_m.selected()), worn.empty() ? worn : ItemView::card(worn), {}));
}

// Follows the model's decision: nothing without a selection or while busy, one unit straight to
// the confirmation step, or the picker when the limit is above 1.
void ShopScreen::press_primary() {
  const M::Start s = _m.start();
  if (s.kind == M::Start::Kind::NONE) return;
  if (s.kind == M::Start::Kind::SEND) {
    _confirm_and_send(1);
    return;
  }
  auto q = std::make_unique<MQuantity>();
  const engine::Dict it = _m.item(_m.selected());
  q->set_verb(s.picker.verb);
  q->set_item(ItemView::icon(it), engine::get_str(it, "name", "?"), s.picker.owned);
  q->set_unit_price(s.picker.unit_price);
  q->set_limit(s.picker.limit, s.picker.reason);
  // Ownership moves to _quantity, and the returned pointer serves the handlers below.
  MQuantity* raw = _quantity.open(*this, std::move(q));
  raw->confirmed.connect(this, [this, raw](const int64_t& n) {
    raw->close();
    _confirm_and_send(n);
  });
  raw->cancelled.connect(this, [raw] { raw->close(); });
}

// Asks first when the model wants a confirmation, with the quantity kept in the handler until the
// answer. Purchases and sales below RARE go straight to _send().
void ShopScreen::_confirm_and_send(int64_t qty) {
  if (const auto c = _m.confirm_for(qty)) {
    auto modal = MConfirm::make(c->title, c->body, c->action, true);
    modal->confirmed.connect(this, [this, qty] { _send(qty); });
    _confirm.open(*this, std::move(modal));
    return;
  }
  _send(qty);
}

// The model has the last word: if it is busy or has no selection, nothing is sent and no timer
// starts. It is already busy when the link is called, so a result that came during the call would
// find the request open and could end it.
void ShopScreen::_send(int64_t qty) {
  const auto s = _m.send(qty);
  if (!s) return;
  if (_link) {
    if (s->buy)
      _link->buy(s->id, npc_build::as_count(s->qty));
    else
      _link->sell(s->id, npc_build::as_count(s->qty));
  }
  _arm_request(s->seq);
  _redraw();
}

MQuantity* ShopScreen::quantity_modal() const { return _quantity.get(); }
MConfirm* ShopScreen::confirm_modal() const { return _confirm.get(); }
ItemCardModal* ShopScreen::card_modal() const { return _card_modal.get(); }

}  // namespace client
