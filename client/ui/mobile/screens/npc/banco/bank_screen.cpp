#include "client/ui/mobile/screens/npc/banco/bank_screen.h"

#include <algorithm>
#include <limits>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_view.h"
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

namespace {

engine::Label* label(engine::Node& parent, const char* name, const std::string& text, const char* look) {
  auto* l = parent.add_child<engine::Label>(name);
  l->set_theme_type_variation(look);
  l->set_text(text);
  l->set_mouse_filter(MouseFilter::Ignore);
  return l;
}

int as_int(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, 1, std::numeric_limits<int>::max())); }

}  // namespace

BankScreen::BankScreen(std::unique_ptr<BankLink> link) : _link(std::move(link)) { set_name("BankScreen"); }

BankScreen::~BankScreen() = default;

void BankScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (_built) return;
  _built = true;
  set_title(M::TITLE);
  auto slots = std::make_unique<engine::Label>("Slots");
  slots->set_theme_type_variation("MLabel");
  _slots = slots.get();
  set_right(std::move(slots));
  _body = content().add_child<engine::VBoxContainer>("Body");
  _body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _body->add_theme_constant_override("separation", T::SPACE_2);
  _body->set_mouse_filter(MouseFilter::Ignore);
  if (_link) {
    _link->start();
    _link->state_changed.connect(this, [this](const engine::Dict& items, const int& cap, const int64_t& bank,
                                              const int64_t& mine) {
      _m.on_state(items, cap, bank, mine);
      _draw();
    });
    _link->error.connect(this, [this](const std::string& r) {
      _m.on_error(r);
      _draw();
    });
    _link->inventory_changed.connect(this, [this](const engine::Dict& items) {
      _m.set_bag(items);
      _draw();
    });
    _m.set_bag(_link->items());
  }
  _draw();
}

void BankScreen::open_with(const engine::Dict& args) {
  _m.open(engine::get_id_str(args, "npc"));
  set_context(_m.context());
  if (_link) _link->open(_m.npc());
  _draw();
}

void BankScreen::_draw() {
  if (!_built) return;
  _slots->set_text(_m.slots_text());
  for (engine::Node* n : _body->get_children()) {
    if (n->is_queued_for_deletion()) continue;
    if (auto* c = dynamic_cast<engine::Control*>(n)) c->set_visible(false);
    n->queue_free();
  }
  _bank_slots.clear();
  _bag_slots.clear();
  _tabs = nullptr;
  _state = nullptr;
  _gold_in = _gold_out = nullptr;
  if (!_m.loaded() || _m.failed()) {
    _state = _body->add_child<MState>();
    _state->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    if (_m.failed()) {
      _state->set_kind(MState::Kind::ERROR);
      _state->set_title(M::FAILED_TITLE);
      _state->set_message(_m.failure_text());
      _state->retry.connect(this, [this] { open_with({{"npc", _m.npc()}}); });
    } else {
      _state->set_kind(MState::Kind::LOADING);
      _state->set_loading_what(M::LOADING_WHAT);
    }
    hide_action_bar();
    return;
  }
  auto* main = _body->add_child<engine::HBoxContainer>("Main");
  main->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  main->add_theme_constant_override("separation", T::SPACE_3);
  main->set_mouse_filter(MouseFilter::Ignore);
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
      _gold_button(*col, !bank);
    }
  } else {
    auto* col = main->add_child<engine::VBoxContainer>("Column");
    col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    col->add_theme_constant_override("separation", T::SPACE_2);
    _tabs = col->add_child<MTabs>(MTabs::Kind::SEGMENTED);
    _tabs->set_items({engine::Dict{{"text", M::DEPOSIT_TAB}}, engine::Dict{{"text", M::WITHDRAW_TAB}}},
                     static_cast<int>(_m.mode()));
    _tabs->changed.connect(this, [this](const int& i) {
      _m.set_mode(i == 1 ? M::Mode::WITHDRAW : M::Mode::DEPOSIT);
      _draw();
    });
    if (const auto empty = _m.empty_state()) {
      auto* s = col->add_child<MState>();
      s->set_kind(MState::Kind::EMPTY);
      s->set_title(empty->first);
      s->set_message(empty->second);
      s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    } else {
      _grid(*col, _m.mode() == M::Mode::WITHDRAW, M::COLS);
    }
    auto* side = main->add_child<engine::VBoxContainer>("Side");
    side->set_custom_minimum_size({float(M::SIDE_W), 0});
    side->add_theme_constant_override("separation", T::SPACE_2);
    label(*side, "Gold", M::GOLD, "MSection")->set_uppercase(true);
    for (bool bank : {true, false}) {
      auto* row = side->add_child<engine::HBoxContainer>(bank ? "InBank" : "InBag");
      label(*row, "Word", bank ? M::IN_BANK : M::IN_BAG, "MLabel")->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      row->add_child<MCoin>()->set_copper(bank ? _m.bank_copper() : _m.char_copper());
    }
    _gold_button(*side, _m.mode() == M::Mode::DEPOSIT);
  }
  if (!_m.message().empty()) label(*_body, "Message", _m.message(), "MLabel")->add_theme_color_override("font_color", T::DANGER);
  _bar();
}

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
    const std::string id = engine::get_id_str(it, "id");
    s->set_tooltip_text(engine::get_str(it, "name"));
    s->set_selected(_m.mode() == side && _m.selected() == id);
    auto pick = [this, side, id] {
      _m.select(side, id);
      _draw();
    };
    s->pressed.connect(this, pick);
    s->long_pressed.connect(this, pick);
    out.push_back(s);
  }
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

void BankScreen::_ask_gold(bool deposit) {
  const int64_t owned = deposit ? _m.char_copper() : _m.bank_copper();
  if (owned <= 0 || gold_picker()) return;
  auto q = std::make_unique<MQuantity>();
  q->set_verb(deposit ? M::DEPOSIT_TAB : M::WITHDRAW_TAB);
  q->set_item(nullptr, M::GOLD_NAME, owned);
  q->set_limit(owned);
  MQuantity* raw = add_child(std::move(q));
  raw->confirmed.connect(this, [this, raw, deposit](const int64_t& n) {
    raw->close();
    if (!_link) return;
    if (deposit)
      _link->deposit_gold(n);
    else
      _link->withdraw_gold(n);
  });
  raw->cancelled.connect(this, [raw] { raw->close(); });
}

void BankScreen::_bar() {
  const M::Bar b = _m.bar();
  _bar_buttons.clear();
  if (!b.visible) {
    hide_action_bar();
    return;
  }
  std::vector<std::unique_ptr<engine::Control>> buttons;
  auto add = [&](const char* name, std::unique_ptr<MButton> btn, bool enabled, void (M::*step)()) {
    btn->set_name(name);
    _bar_buttons[name] = btn.get();
    btn->set_disabled(!enabled);
    btn->pressed.connect(this, [this, step] {
      (_m.*step)();
      _bar();
    });
    buttons.push_back(std::move(btn));
  };
  if (b.quantity_buttons) {
    auto minus = std::make_unique<MButton>("", MButton::Variant::ICON, MButton::Height::MD);
    minus->set_button_icon(KitTextures::get(MQuantity::MINUS_ICON));
    minus->set_tooltip_text(M::LESS);
    add("Less", std::move(minus), b.less_enabled, &M::less);
    auto count = std::make_unique<engine::Label>("Count", std::to_string(b.quantity));
    count->set_theme_type_variation("MNum");
    count->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    buttons.push_back(std::move(count));
    auto plus = std::make_unique<MButton>("", MButton::Variant::ICON, MButton::Height::MD);
    plus->set_button_icon(KitTextures::get(MQuantity::PLUS_ICON));
    plus->set_tooltip_text(M::MORE);
    add("More", std::move(plus), b.more_enabled, &M::more);
    add("All", std::make_unique<MButton>(M::ALL, MButton::Variant::SECONDARY, MButton::Height::MD), b.all_enabled,
        &M::all);
  }
  auto go = std::make_unique<MButton>(b.action, MButton::Variant::PRIMARY, MButton::Height::MD);
  go->set_name("Move");
  _bar_buttons["Move"] = go.get();
  go->pressed.connect(this, [this] {
    const auto mv = _m.move();
    if (mv && _link) {
      if (mv->deposit)
        _link->deposit(mv->id, as_int(mv->qty));
      else
        _link->withdraw(mv->id, as_int(mv->qty));
    }
    _draw();
  });
  buttons.push_back(std::move(go));
  show_action_bar(b.text, std::move(buttons));
}

MButton* BankScreen::bar_button(const std::string& name) const {
  const auto it = _bar_buttons.find(name);
  return it == _bar_buttons.end() ? nullptr : it->second;
}

MQuantity* BankScreen::gold_picker() const {
  for (int i = get_child_count() - 1; i >= 0; --i)
    if (auto* m = dynamic_cast<MQuantity*>(get_child(i)); m && !m->is_closing()) return m;
  return nullptr;
}

}  // namespace client
