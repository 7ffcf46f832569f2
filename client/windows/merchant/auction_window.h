/*
 * Declares a window that holds an AuctionModel and keeps plain pointers to the widgets that
 * present it. Input comes in through open_for with an npc's id, on_message with a message type and
 * its data, and on_bag with the bag's record. The widget pointers start out null, so the accessors
 * that return them give null until the widgets have been made. Rows sit in two separate pools, one
 * for the results and one for the player's own entries.
 */
#pragma once
// "Leilão": search, bid and buy, the sell form with its calculator, and the
// player's own listings and bids. Rules and texts in AuctionModel; this
// builds, forwards and paints.
#include <array>
#include <optional>
#include <vector>

#include "client/net/forward_requests.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/merchant/auction_model.h"

namespace engine {
class Button;
class Control;
class Label;
class LineEdit;
class OptionButton;
class SpinBox;
class VBoxContainer;
}  // namespace engine

namespace client {

// The row is used here through pointers alone, so a source file that calls its methods must
// include merchant_row.h itself.
class MerchantRow;

class AuctionWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "AuctionWindow";
  static constexpr const char* TITLE = "Leilão";
  static constexpr engine::Vector2 MIN_SIZE{720, 520};
  static constexpr float PREFERRED_W = 1000;

  explicit AuctionWindow(bool compact = false);
  std::string_view get_class() const override { return "AuctionWindow"; }

  // At an auctioneer; a visible shop window hides at once.
  void open_for(const std::string& npc_id);
  void on_message(const std::string& type, const engine::Dict& data);
  void on_bag(const engine::Dict& bag);

  auction::AuctionModel& model() { return _model; }
  // The index must be 0, 1 or 2: the array access is not bounds checked, and the cast turns -1
  // into a huge index.
  engine::Button* tab(int i) const { return _tabs[size_t(i)]; }
  engine::LineEdit* search_field() const { return _search; }
  engine::Label* page_label() const { return _page; }
  engine::Label* message_label() const { return _message; }
  engine::Label* gold_label() const { return _gold; }
  engine::Label* calculator_label() const { return _calc; }
  engine::Button* list_button() const { return _list_button; }
  const std::vector<MerchantRow*>& result_rows() const { return _result_rows; }
  const std::vector<MerchantRow*>& mine_rows() const { return _mine_rows; }

  void _ready() override;

 private:
  void _build();
  void _build_buy(engine::Control* page);
  void _build_sell(engine::Control* page);
  void _choose_tab(const std::string& tab);
  void _show_tab(const std::string& tab);
  void _show(const std::optional<auction::Message>& m);
  void _fill_results();
  void _fill_mine();
  void _fill_sell();
  void _fill_row(MerchantRow* r, const auction::Row& row, const auction::Listing& l);
  // The pool comes in by mutable reference, so this one method can serve both _result_rows and
  // _mine_rows and add to either.
  MerchantRow* _row(std::vector<MerchantRow*>& pool, engine::VBoxContainer* list, size_t i);

  // Members are built in the order of declaration and destroyed in reverse, so _net exists before
  // _model and outlives it.
  ForwardRequests _net;
  bool _compact;
  auction::AuctionModel _model;
  std::array<engine::Button*, 3> _tabs{};
  std::array<engine::Control*, 3> _pages{};
  engine::Label* _message = nullptr;
  engine::Label* _gold = nullptr;
  engine::OptionButton* _category = nullptr;
  engine::OptionButton* _sort = nullptr;
  engine::LineEdit* _search = nullptr;
  engine::VBoxContainer* _results = nullptr;
  engine::Label* _results_empty = nullptr;
  std::vector<MerchantRow*> _result_rows;
  engine::Label* _page = nullptr;
  engine::VBoxContainer* _mine = nullptr;
  engine::Label* _mine_empty = nullptr;
  std::vector<MerchantRow*> _mine_rows;
  std::vector<engine::Label*> _bid_lines;
  engine::OptionButton* _item = nullptr;
  engine::SpinBox* _qty = nullptr;
  engine::SpinBox* _start = nullptr;
  engine::SpinBox* _buyout = nullptr;
  engine::OptionButton* _hours = nullptr;
  engine::Label* _calc = nullptr;
  engine::Button* _list_button = nullptr;
};

}  // namespace client
