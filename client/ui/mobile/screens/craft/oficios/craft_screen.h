#pragma once
// The touch crafting screen: the crafts in the rail, the chosen craft's
// recipes under filter chips, a recipe's materials, where to find what is
// missing, its experience and fee, and a bar with the count and the create
// button; at the altar and at stations that take gear apart, the gear
// activities beside it. Rules and texts are CraftListRules',
// CraftSyncModel's and CraftActivityModel's; this builds from them,
// forwards presses to the crafting and inventory presenters, and rebuilds
// on a message, a bag change or a choice.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/craft/oficios/craft_activity_model.h"
#include "client/ui/mobile/screens/craft/oficios/craft_sync_model.h"
#include "client/windows/crafting/craft_records.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/wait.h"

namespace engine {
class Label;
class PanelContainer;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MCheck;
class MCoin;
class MCounter;
class MConfirm;
class MRow;
class MSlot;
class MState;
class MTabs;

// What the crafting screen asks of the game: the crafting presenter's
// requests and messages, the inventory presenter's bag and its changes.
class CraftLink : public engine::Object {
 public:
  virtual void start() = 0;
  virtual void request_recipes() = 0;
  virtual void request_path(const std::vector<std::string>& ids) = 0;
  virtual void craft(const std::string& recipe_id, int count) = 0;
  virtual void enchant(const std::string& item_id, bool protect) = 0;
  virtual void imbue(const std::string& item_id, const std::string& element) = 0;
  virtual void disassemble(const std::string& item_id) = 0;
  virtual engine::Dict items() const = 0;
  virtual engine::Dict equipped() const = 0;

  engine::Signal<std::string, engine::Dict> message;
  engine::Signal<std::string> station_requested;
  engine::Signal<engine::Dict> inventory_changed;
};

class CraftScreen : public MScreen, private CraftSyncRequests {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Oficios/oficios_screen";
  static constexpr const char* TITLE = "Ofícios";
  static constexpr float LIST_W = 280;
  static constexpr float GRID_W = 280;
  static constexpr const char* MODE_NAMES[] = {"Criar", "Encantar", "Imbuir", "Desmontar"};
  static constexpr const char* WAIT_HINT = "Aguarde a resposta do servidor.";

  // A null link sends nothing and reads an empty bag.
  explicit CraftScreen(std::unique_ptr<CraftLink> link);
  ~CraftScreen() override;
  std::string_view get_class() const override { return "CraftScreen"; }

  // Set before entering the tree: no presenter, no timer, no request.
  bool preview = false;

  void open_with(const engine::Dict& args) override;

  // The crafting presenter's messages, also fed by previews.
  void on_message(const std::string& type, const engine::Dict& data);
  void set_inventory(const engine::Dict& items);
  void set_station(const std::string& craft);
  void set_group(const std::string& group);
  void select(const std::string& recipe_id);
  void set_count(int count);
  void set_mode(CraftMode mode);
  void show_craft(const std::string& craft);
  void show_detail_narrow(bool on);
  void set_result(std::string text, bool ok);
  void create();
  // Gear activities.
  void act_select(const std::string& item_id);
  void act_element(const std::string& element);
  void act_protect(bool on);
  void act_say(std::string text, bool ok);
  void act_press();
  void request();

  // What a test or preview reads.
  const std::string& station() const { return _station; }
  const std::string& shown_craft() const { return _craft; }
  const std::string& group() const { return _group; }
  const std::string& selected() const { return _selected; }
  int count() const { return _count; }
  CraftMode mode() const { return _mode; }
  const CraftSyncModel& sync() const { return _sync; }
  const std::string& result() const { return _result; }
  const std::string& act_result() const { return _act_result; }
  const std::string& act_selected() const { return _act_selected; }
  const std::vector<RecipeRecord>& recipes() const { return _recipes; }
  int refreshes() const { return _refreshes; }
  int path_requests() const { return _path_requests; }
  MTabs* chips() const { return _chips; }
  MTabs* modes_control() const { return _modes; }
  MRow* row_of(const std::string& recipe_id) const;
  const std::vector<MRow*>& rows() const { return _rows; }
  engine::ScrollContainer* list_scroll() const { return _list_scroll; }
  engine::PanelContainer* list_column() const { return _list_col; }
  engine::PanelContainer* detail_card() const { return _detail_card; }
  engine::VBoxContainer* detail() const { return _detail; }
  engine::Label* hint_label() const { return _hint; }
  MState* state() const { return _state; }
  MCounter* counter() const { return _counter; }
  MButton* create_button() const { return _create; }
  MButton* back_button() const { return _back; }
  MButton* act_button() const { return _act_button; }
  MCheck* protect_check() const { return _protect; }
  MButton* element_button(const std::string& element) const;
  MSlot* item_slot(const std::string& item_id) const;
  MCoin* coin() const { return _coin; }
  MConfirm* confirm_modal() const;
  // Texts of the visible labels under the detail (tests).
  std::vector<std::string> detail_texts() const;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;

 private:
  // CraftSyncRequests
  void request_recipes() override;
  void reread_bag() override;
  void craft(const std::string& recipe_id, int count) override;

  void _use_station(const std::string& craft);
  void _apply(const engine::Dict& data);
  void _refresh();
  void _refresh_later();
  void _arm();
  void _build_list(engine::Control& parent, const std::vector<RecipeRecord>& shown);
  void _fill_detail(const RecipeRecord* r);
  void _craft_bar(const RecipeRecord* r);
  void _ask_path(const RecipeRecord& r);
  void _build_activity();
  void _fill_act_detail(const engine::Dict* item);
  void _act_bar(const engine::Dict* item);
  void _send_act();
  void _clear_activity();
  std::vector<CraftMode> _modes_now() const;
  const CraftRecord* _craft_of(const std::string& id) const;
  std::string _craft_name(const std::string& id) const;
  const RecipeRecord* _recipe(const std::string& id) const;
  std::vector<engine::Dict> _eligible() const;
  const engine::Dict* _act_item(const std::vector<engine::Dict>& eligible) const;
  std::set<std::string> _equipped_ids() const;
  int64_t _max_of(const RecipeRecord& r) const;
  bool _locked_now() const { return _sync.busy() || !_sync.sync().empty(); }

  std::unique_ptr<CraftLink> _link;
  CraftSyncModel _sync;
  engine::WaitHandle _timer;
  std::vector<engine::ScopedConnection> _links;
  bool _built = false, _refresh_queued = false, _wide = false;
  int _refreshes = 0, _path_requests = 0;

  std::vector<CraftRecord> _crafts;
  std::vector<RecipeRecord> _recipes;
  int64_t _gold = 0;
  std::string _station, _craft, _group = "auto", _selected;
  int _count = 1;
  StashMap _stash;
  SourceMap _sources;
  std::string _path_key;
  std::string _result;
  bool _result_ok = true;
  bool _show_detail_narrow = false;
  CraftMode _mode = CraftMode::Craft;
  engine::Dict _items;
  engine::Dict _equipped;
  std::string _act_selected, _element;
  bool _protect_on = false;
  std::string _act_result;
  bool _act_ok = true;

  engine::VBoxContainer* _body = nullptr;
  MCoin* _coin = nullptr;
  MTabs* _modes = nullptr;
  MTabs* _chips = nullptr;
  engine::Label* _hint = nullptr;
  MState* _state = nullptr;
  engine::PanelContainer* _list_col = nullptr;
  engine::ScrollContainer* _list_scroll = nullptr;
  engine::PanelContainer* _detail_card = nullptr;
  engine::VBoxContainer* _detail = nullptr;
  std::vector<MRow*> _rows;
  std::vector<std::string> _row_ids;
  std::vector<std::pair<std::string, MSlot*>> _slots;
  std::vector<std::pair<std::string, MButton*>> _element_buttons;
  MCounter* _counter = nullptr;
  MButton* _create = nullptr;
  MButton* _back = nullptr;
  MButton* _act_button = nullptr;
  MCheck* _protect = nullptr;
  OpenModal<MConfirm> _confirm;
};

}  // namespace client
