#pragma once
// "Banco": the bank at a banker and the personal stash, two item grids with
// the moves and gold rows. Rules and texts in StashModel; this builds,
// forwards and shows the status line.
#include "client/net/forward_requests.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/merchant/stash_model.h"
#include "client/faces/window_faces.h"

namespace engine {
class Button;
class Label;
class SpinBox;
class Tween;
}  // namespace engine

namespace client {

class ItemGrid;

// The personal stash's requests through the session hub.
class AuthStashSession : public stash::StashSession {
 public:
  void stash_open() override;
  void stash_deposit(const std::string& item_id) override;
  void stash_withdraw(const std::string& item_id) override;
};

class StashWindow : public DraggableWindow, public CombatStashWindow {
 public:
  static constexpr const char* NODE_NAME = "StashWindow";
  static constexpr const char* TITLE = "Banco";
  static constexpr double STATUS_FADE = 0.2;

  StashWindow();
  std::string_view get_class() const override { return "StashWindow"; }
  // The bank window of `tree`, or null: it serves itself while in a tree.
  static StashWindow* of(engine::SceneTree& tree);

  void open_for_npc(const std::string& npc_id);
  void open_stash();
  void toggle_stash() override;
  bool is_visible() const override { return DraggableWindow::is_visible(); }

  // The server's answers (connected in _ready).
  void on_bank_message(const std::string& type, const engine::Dict& data);
  void on_stash_update(const engine::Dict& data);
  void on_stash_error(const std::string& reason);
  void on_gold(int64_t stored, int64_t bag);
  void on_bag(const engine::Dict& items);

  stash::StashModel& model() { return _model; }
  ItemGrid* stored_grid() const { return _stored_grid; }
  ItemGrid* bag_grid() const { return _bag_grid; }
  engine::Label* status_label() const { return _status; }
  engine::Label* slots_label() const { return _slots; }
  engine::Label* gold_label() const { return _gold; }
  engine::Button* withdraw_button() const { return _withdraw; }
  engine::Button* deposit_button() const { return _deposit; }
  engine::SpinBox* quantity_field() const { return _qty; }
  engine::SpinBox* amount_field() const { return _amount; }

  void _enter_tree() override;
  void _ready() override;

 private:
  void _build();
  void _open_centered();
  void _show_status(const stash::Status& s);
  void _refresh_buttons();
  void _refresh_labels();

  ForwardRequests _net;
  AuthStashSession _session;
  stash::StashModel _model{_net, _session};
  ItemGrid* _stored_grid = nullptr;
  ItemGrid* _bag_grid = nullptr;
  engine::Label* _status = nullptr;
  engine::Label* _slots = nullptr;
  engine::Label* _gold = nullptr;
  engine::Button* _withdraw = nullptr;
  engine::Button* _deposit = nullptr;
  engine::Button* _max = nullptr;
  engine::SpinBox* _qty = nullptr;
  engine::SpinBox* _amount = nullptr;
  engine::Ref<engine::Tween> _fade;
  bool _syncing = false;
  float _grid_h = 200;
};

}  // namespace client
