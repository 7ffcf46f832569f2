#pragma once
// The touch auction house: "Comprar" (the filter row, the listings in a
// grid and the pager), "Vender" (the bag and the sale form, side by side
// when wide) and "Meus" (own listings and bids), each with its action bar
// and confirmation. Rules in AuctionScreenModel; this view builds the kit
// controls, forwards presses and typing, runs the timers and rebuilds on a
// change. Without a link it is a preview: fed by hand, it sends nothing and
// runs no timers.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/npc/common/npc_screen.h"
#include "client/ui/mobile/screens/npc/leilao/auction_model.h"
#include "engine/core/signal.h"

namespace engine {
class GridContainer;
class Label;
class VBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MCoin;
class MConfirm;
class MCounter;
class MField;
class MRow;
class MState;
class MTabs;

// What the auction asks of the game: the auction presenter and the
// inventory's bag and gold.
class AuctionLink : public NpcPurseLink {
 public:
  virtual void open(const std::string& npc) = 0;
  virtual void search(const engine::Dict& filters) = 0;
  virtual void request_mine() = 0;
  virtual void list_item(const std::string& item_id, int qty, int64_t start, int64_t buyout, int hours) = 0;
  virtual void bid(const engine::Dict& listing_id, int64_t amount) = 0;
  virtual void buyout(const engine::Dict& listing_id) = 0;
  virtual void cancel(const engine::Dict& listing_id) = 0;

  engine::Signal<engine::Dict> results;
  engine::Signal<engine::Dict> mine;
  engine::Signal<engine::Dict> result;
};

class AuctionScreen : public NpcScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Leilao/leilao_screen";
  using Mode = AuctionScreenModel::Mode;

  // A null link makes a preview.
  explicit AuctionScreen(std::unique_ptr<AuctionLink> link);
  ~AuctionScreen() override;
  std::string_view get_class() const override { return "AuctionScreen"; }

  bool preview() const { return !_link; }
  void open_with(const engine::Dict& args) override;

  // A preview's feed (the link's answers take the same roads).
  void set_fake(const engine::Dict& bag, int64_t copper);
  void on_results(const engine::Dict& msg);
  void on_mine(const engine::Dict& msg);
  void on_result(const engine::Dict& msg);

  void set_mode(Mode m);
  void select(int index);
  void pick_item(const std::string& item_id);
  void search(int page);
  void press(AuctionScreenModel::Action a);

  const AuctionScreenModel& model() const { return _m; }
  MTabs* modes() const { return _modes; }
  const std::vector<MRow*>& rows() const { return _rows; }
  engine::GridContainer* grid() const { return _grid; }
  MState* state() const { return _state; }
  engine::Label* message_label() const { return _message; }
  MButton* category_button() const { return _category; }
  MButton* sort_button() const { return _sort; }
  MField* search_field() const { return _search; }
  MButton* search_button() const { return _search_button; }
  MButton* prev_button() const { return _prev; }
  MButton* next_button() const { return _next; }
  engine::Label* pager_label() const { return _pager; }
  engine::Control* form() const { return _form; }
  MRow* picked_row() const { return _picked_row; }
  MCounter* counter() const { return _counter; }
  MField* start_field() const { return _start; }
  MField* buyout_field() const { return _buyout; }
  MTabs* durations() const { return _durations; }
  engine::Label* calculation_label() const { return _calc; }
  MCoin* coin() const { return _coin; }
  MConfirm* confirm_modal() const;

 protected:
  void _enter_tree() override;
  void _redraw() override;

 private:
  void _build();
  void _clear();
  void _browse(engine::VBoxContainer& into);
  void _sell(engine::VBoxContainer& into);
  void _mine(engine::VBoxContainer& into);
  void _say(engine::VBoxContainer& into);
  void _list_state(engine::VBoxContainer& into, const AuctionScreenModel::State& s);
  engine::GridContainer* _rows_grid(engine::Node& into, int columns);
  void _sell_form(engine::VBoxContainer& into);
  void _bar();
  void _request_mine();
  void _send(AuctionScreenModel::Action a);
  void _arm_load(int seq);
  void _follow(const AuctionScreenModel::Follow& f);

  std::unique_ptr<AuctionLink> _link;
  AuctionScreenModel _m;
  MCoin* _coin = nullptr;
  MTabs* _modes = nullptr;
  std::vector<MRow*> _rows;
  engine::GridContainer* _grid = nullptr;
  MState* _state = nullptr;
  engine::Label* _message = nullptr;
  MButton* _category = nullptr;
  MButton* _sort = nullptr;
  MField* _search = nullptr;
  MButton* _search_button = nullptr;
  MButton* _prev = nullptr;
  MButton* _next = nullptr;
  engine::Label* _pager = nullptr;
  engine::Control* _form = nullptr;
  MRow* _picked_row = nullptr;
  MCounter* _counter = nullptr;
  MField* _start = nullptr;
  MField* _buyout = nullptr;
  MTabs* _durations = nullptr;
  engine::Label* _calc = nullptr;
  OpenModal<MConfirm> _confirm;
};

}  // namespace client
