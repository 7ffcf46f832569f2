/*
 * Builds the bank and stash window and carries events between its widgets, the StashModel and the
 * services. Clicks go to the model, which sends the requests; answers come back by signals from
 * AuthManager and NetworkClient, pass through the model first and are then painted from it. After
 * either list changes, the order is model, grid, keep_selection, buttons, because each step reads
 * what the one before it left. Personal stash requests reach AuthManager through AuthStashSession,
 * while the rest leave through the forwarder.
 */
#include "client/windows/merchant/stash_window.h"

#include "client/hud/hud_manager.h"
#include "client/hud/items/item_grid.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/spin_box.h"

namespace client {

using namespace engine;

// The manager is looked up on each call, not stored; with none installed the request is dropped
// silently, here and in the two methods below.
void AuthStashSession::stash_open() {
  if (auto* auth = services::get<AuthManager>()) auth->stash_open();
}
void AuthStashSession::stash_deposit(const std::string& id) {
  if (auto* auth = services::get<AuthManager>()) auth->stash_deposit(id);
}
void AuthStashSession::stash_withdraw(const std::string& id) {
  if (auto* auth = services::get<AuthManager>()) auth->stash_withdraw(id);
}

StashWindow::StashWindow() : DraggableWindow(NODE_NAME) {}

// The service slot holds a single window, so one that sits in another tree is answered with null.
StashWindow* StashWindow::of(engine::SceneTree& tree) {
  StashWindow* bank = services::get<StashWindow>();
  return bank && bank->get_tree() == &tree ? bank : nullptr;
}

void StashWindow::_enter_tree() {
  DraggableWindow::_enter_tree();
  services::install<StashWindow>(this);
}

void StashWindow::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  // Short screens get shorter grids, so the gold row stays in view.
  const bool short_screen = get_tree() && engine::Gui::of(*get_tree()).viewport_rect().size.y < 640;
  _grid_h = short_screen ? 130.0f : 200.0f;
  min_window_size = {640, short_screen ? 500.0f : 610.0f};
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  // Has to follow the _grid_h choice, since the columns take their height from it.
  _build();
  if (auto* auth = services::get<AuthManager>()) {
    // Takes the inventory already known, as the signal below brings only later changes. Only the
    // model is filled here; the grid gets its items further down.
    _model.on_bag(auth->get_inventory());
    auth->stash_update_received.connect(this, [this](const Dict& d) { on_stash_update(d); });
    auth->stash_error.connect(this, [this](const std::string& r) { on_stash_error(r); });
    auth->inventory_updated.connect(this, [this](const Dict& items) { on_bag(items); });
  }
  if (auto* net = services::get<NetworkClient>()) {
    net->stash_gold_received.connect(this, [this](int64_t stored, int64_t bag) { on_gold(stored, bag); });
    net->bank_message_received.connect(this, [this](const std::string& t, const Dict& d) { on_bank_message(t, d); });
  }
  // By now title_bar_path is set and the body exists, so the base class starts with both in place.
  DraggableWindow::_ready();
  _bag_grid->set_items(_model.bag());
  _refresh_labels();
  _refresh_buttons();
}

void StashWindow::_build() {
  WindowBody body = HudWidgets::window_body(this, TITLE);
  auto* columns = body.body->add_child<HBoxContainer>("Columns");
  columns->set_v_size_flags(SIZE_EXPAND_FILL);
  columns->add_theme_constant_override("separation", 12);
  // Builds one side and hands its grid and button back through the reference parameters. Child
  // names come from the column's: "Bank" gives "BankGrid" and "BankButton".
  auto column = [&](const char* name, const char* caption, ItemGrid*& grid, Button*& button, const char* action) {
    auto* col = columns->add_child<VBoxContainer>(name);
    col->set_h_size_flags(SIZE_EXPAND_FILL);
    col->add_child(UiKit::label(caption, "HeaderLabel"));
    auto g = std::make_unique<ItemGrid>(std::string(name) + "Grid");
    g->columns = stash::GRID_COLUMNS;
    g->min_slots = stash::GRID_MIN_SLOTS;
    g->set_v_size_flags(SIZE_EXPAND_FILL);
    g->set_custom_minimum_size({5 * 48.0f, _grid_h});
    grid = col->add_child(std::move(g));
    auto b = UiKit::button(action, "PrimaryButton");
    b->set_name(std::string(name) + "Button");
    button = col->add_child(std::move(b));
  };
  column("Bank", "Guardado", _stored_grid, _withdraw, "Sacar");
  column("Bag", "Bolsa", _bag_grid, _deposit, "Guardar");
  _stored_grid->item_selected.connect(this, [this](int i, const Dict&) {
    _model.select_stored(i);
    _refresh_buttons();
  });
  _bag_grid->item_selected.connect(this, [this](int i, const Dict&) {
    _model.select_bag(i);
    _refresh_buttons();
  });
  // Activating a slot selects it first, because withdraw() acts on the model's selection. In bank
  // mode the quantity sent is the current one cut to the stack, not the whole stack.
  _stored_grid->item_activated.connect(this, [this](int i, const Dict&) {
    _model.select_stored(i);
    _model.withdraw();
  });
  _bag_grid->item_activated.connect(this, [this](int i, const Dict&) {
    _model.select_bag(i);
    _model.deposit();
  });
  _withdraw->pressed.connect(this, [this] { _model.withdraw(); });
  _deposit->pressed.connect(this, [this] { _model.deposit(); });

  _status = body.body->add_child(UiKit::label("", "BodyLabel"));
  _status->set_name("Status");
  _status->set_autowrap_mode(text::Autowrap::Word);
  _status->hide();

  auto* summary = body.body->add_child<HBoxContainer>("Summary");
  _slots = summary->add_child(UiKit::label("", "BodyLabel"));
  _slots->set_name("Slots");
  _slots->set_h_size_flags(SIZE_EXPAND_FILL);
  _gold = summary->add_child(UiKit::label("", "BodyLabel"));
  _gold->set_name("Gold");
  _gold->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);

  auto* qty_row = body.body->add_child<HBoxContainer>("QuantityRow");
  qty_row->add_child(UiKit::label("Quantidade", "BodyLabel"));
  _qty = qty_row->add_child<SpinBox>("Quantity");
  // The range stays 1 to 1 until a selection gives a larger stack; _refresh_buttons then widens
  // it.
  _qty->set_min(1);
  _qty->set_max(1);
  _qty->set_value(1);
  _qty->set_h_size_flags(SIZE_EXPAND_FILL);
  // Passes on the user's edits only: while _refresh_buttons writes the field, _syncing is set and
  // the change is ignored.
  _qty->value_changed.connect(this, [this](double v) {
    if (!_syncing) _model.set_quantity(int64_t(v));
  });
  auto max = UiKit::button("Tudo", "PrimaryButton");
  max->set_name("MaxButton");
  _max = qty_row->add_child(std::move(max));
  // The model picks the largest quantity and the refresh copies it into the field, so the value
  // has one source.
  _max->pressed.connect(this, [this] {
    _model.max_pressed();
    _refresh_buttons();
  });

  auto* gold_row = body.body->add_child<HBoxContainer>("GoldRow");
  gold_row->add_child(UiKit::label("Ouro (cobre)", "BodyLabel"));
  _amount = gold_row->add_child<SpinBox>("Amount");
  _amount->set_min(0);
  // AMOUNT_MAX is 2147483647, which a double holds exactly, so the field's limit equals the
  // model's.
  _amount->set_max(double(stash::AMOUNT_MAX));
  _amount->set_h_size_flags(SIZE_EXPAND_FILL);
  // Needs no _syncing guard, as the window's methods never write the model's amount back into this
  // field.
  _amount->value_changed.connect(this, [this](double v) { _model.set_amount(int64_t(v)); });
  auto put = UiKit::button("Guardar ouro", "GoldButton");
  put->set_name("DepositGold");
  gold_row->add_child(std::move(put))->pressed.connect(this, [this] { _model.deposit_gold(); });
  auto take = UiKit::button("Sacar ouro", "PrimaryButton");
  take->set_name("WithdrawGold");
  gold_row->add_child(std::move(take))->pressed.connect(this, [this] { _model.withdraw_gold(); });
}

// Clears what the last visit left: the status line is hidden and its fade stopped before the
// window shows.
void StashWindow::_open_centered() {
  _status->hide();
  if (_fade) _fade->kill();
  open();  // centred: center_on_open
}

// The request goes out before the window opens, so until the answer comes the grids show the last
// known contents.
void StashWindow::open_for_npc(const std::string& npc_id) {
  _model.open_for_npc(npc_id);
  _open_centered();
}

void StashWindow::open_stash() {
  _model.open_stash();
  _open_centered();
}

void StashWindow::toggle_stash() {
  if (is_visible())
    _close();
  else
    open_stash();
}

// Other message types are ignored. A result changes neither list nor gold; it only sets the status
// line, with a sound on success.
void StashWindow::on_bank_message(const std::string& type, const Dict& data) {
  if (type == "bank_state") {
    _model.on_bank_state(data);
    // The slot count is set ahead of set_items, so the grid has the new minimum when it takes the
    // list.
    _stored_grid->min_slots = _model.grid_slots();
    _stored_grid->set_items(_model.stored());
    // Read back from the grids after set_items, so the model follows whatever selection they hold
    // now, and the quantity is cut to the stack found there.
    _model.keep_selection(_stored_grid->selected(), _bag_grid->selected());
    _refresh_labels();
    _refresh_buttons();
  } else if (type == "bank_result") {
    const stash::Status s = _model.on_bank_result(data, is_visible());
    if (s.ok) UiSounds::play("notify");
    _show_status(s);
  }
}

// Runs the same steps as a bank state, but the model takes only items from it, so the capacity and
// gold shown stay as they were.
void StashWindow::on_stash_update(const Dict& data) {
  _model.on_stash_items(data);
  _stored_grid->min_slots = _model.grid_slots();
  _stored_grid->set_items(_model.stored());
  _model.keep_selection(_stored_grid->selected(), _bag_grid->selected());
  _refresh_labels();
  _refresh_buttons();
}

void StashWindow::on_stash_error(const std::string& reason) { _show_status(_model.on_stash_error(reason, is_visible())); }

void StashWindow::on_gold(int64_t stored, int64_t bag) {
  _model.on_gold(stored, bag);
  _refresh_labels();
}

void StashWindow::on_bag(const Dict& items) {
  _model.on_bag(items);
  // Before _build there is no grid; the model still keeps the bag, and _ready paints it from
  // there.
  if (!_bag_grid) return;
  _bag_grid->set_items(_model.bag());
  _model.keep_selection(_stored_grid->selected(), _bag_grid->selected());
  _refresh_buttons();
}

// A failure that came while the window was hidden also goes to the HUD, because _open_centered
// hides the status line before anyone could read it.
void StashWindow::_show_status(const stash::Status& s) {
  if (s.notice)
    if (auto* hud = services::get<HUDManager>()) hud->notify(s.text, Palette::NEGATIVE, true);
  _status->set_text(s.text);
  _status->add_theme_color_override("font_color", s.ok ? Palette::SUCCESS_GREEN : Palette::NEGATIVE);
  _status->show();
  // Stops a fade still running from the message before; otherwise two tweens would write the same
  // alpha. The new one starts from 0.
  if (_fade) _fade->kill();
  _status->set_modulate(Color(1, 1, 1, 0));
  _fade = _status->create_tween();
  Ref<Label> label(_status);
  // The setter tests its Ref on each step and writes nothing once that is empty.
  _fade->tween_value<double>([label](const double& a) {
                               if (label) label->set_modulate(Color(1, 1, 1, float(a)));
                             },
                             0.0, 1.0, STATUS_FADE)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
}

void StashWindow::_refresh_buttons() {
  _withdraw->set_disabled(!_model.withdraw_enabled());
  _deposit->set_disabled(!_model.deposit_enabled());
  // Setting a lower maximum can change the field's value by itself. Without the flag that change
  // would reach set_quantity as if the user had typed it.
  _syncing = true;
  // The maximum goes first so the new value lies within range: from 1 of 1 to 8 of 20, the field
  // must allow 20 before it is given 8.
  _qty->set_max(_model.max_quantity());
  _qty->set_value(_model.quantity());
  _syncing = false;
}

void StashWindow::_refresh_labels() {
  _slots->set_text(_model.slots_label());
  _gold->set_text(_model.gold_label());
}

}  // namespace client
