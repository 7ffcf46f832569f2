#pragma once
// The touch pet screen: the active pet's card (bars, hunger, loyalty, the
// fainted clock, feeding, renaming), its combat stance, skill mode and
// three skill slots; and the stable with every pet, its free slots, the
// extra-slot item and summoning or storing. Rules and texts are
// PetScreenModel's; choices show at once through its overrides until the
// next list agrees. This builds from them and forwards to the pets
// presenter; it rebuilds on a list, a bag change, a tab, a choice, a
// message or a change of width class.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/craft/pet/pet_screen_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/wait.h"

namespace engine {
class Label;
class VBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MField;
class MModal;
class MRow;
class MState;
class MTabs;

// What the pet screen asks of the game: the pets presenter's state,
// requests and signals, and the inventory presenter's bag.
class PetLink : public engine::Object {
 public:
  virtual void start() = 0;
  virtual bool loaded() const = 0;
  virtual engine::Dict pets() const = 0;
  virtual std::string active_id() const = 0;
  virtual int max_pets() const = 0;
  virtual engine::Dict items() const = 0;
  virtual void refresh() = 0;
  virtual void summon(const std::string& pet_id) = 0;
  virtual void dismiss() = 0;
  virtual void rename(const std::string& pet_id, const std::string& name) = 0;
  virtual void feed(const std::string& pet_id, const std::string& item_id) = 0;
  virtual void stance(const std::string& s) = 0;
  virtual void skill_mode(const std::string& m) = 0;
  virtual void use_skill(const std::string& skill_id) = 0;
  virtual void use_stable_slot(const std::string& item_id) = 0;

  engine::Signal<engine::Dict, std::string, int> changed;
  engine::Signal<std::string, engine::Dict> message;
  engine::Signal<engine::Dict> inventory_changed;
};

class PetScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Pet/pet_screen";
  static constexpr const char* TITLE = "Pet";
  static constexpr const char* PENCIL_ICON = "assets/ui/mobile/icons/pencil.png";
  static constexpr const char* LOCK_ICON = "assets/ui/mobile/icons/lock.png";
  static constexpr float CARD_MIN_W = 290, DIALOG_W = 280, TABS_MIN_W = 260;

  // A null link sends nothing and reads no pets.
  explicit PetScreen(std::unique_ptr<PetLink> link);
  ~PetScreen() override;
  std::string_view get_class() const override { return "PetScreen"; }

  // Set before entering the tree: nothing is started, requested or sent.
  bool preview = false;

  void open_with(const engine::Dict& args) override;
  void set_pets(const engine::Dict& pets, const std::string& active_id, int stable_size);
  void set_inventory(const engine::Dict& items);
  void on_message(const std::string& type, const engine::Dict& payload);
  void show_tab(int tab);
  void request();

  // Choices, as the taps make them.
  void choose_stance(const std::string& stance);
  void choose_mode(const std::string& mode);
  void feed_pressed();
  void feed(const engine::Dict& food);
  void open_rename();
  void select_pet(const std::string& pet_id);
  void summon_selected();
  void dismiss_active();
  void use_extra_slot();

  int tab() const { return _tab; }
  bool loaded() const { return _loaded; }
  bool failed() const { return _failed; }
  const std::string& selected_pet() const { return _selected; }
  const std::optional<PendingFeed>& pending_feed() const { return _pending; }
  // The active pet as shown, with the choices laid over it.
  engine::Dict shown_active() const;
  int rebuilds() const { return _rebuilds; }
  MTabs* tabs() const { return _tabs; }
  MTabs* mode_tabs() const { return _mode_tabs; }
  engine::Label* notice() const { return _notice; }
  MState* state() const { return _state; }
  engine::Control* stance_card(const std::string& key) const;
  engine::Control* skill_card(int slot) const;
  MButton* feed_button() const { return _feed; }
  MButton* rename_button() const { return _rename; }
  MButton* extra_slot_button() const { return _extra; }
  MRow* pet_row(const std::string& pet_id) const;
  int free_slot_rows() const { return _free_rows; }
  engine::Label* hunger_label() const { return _hunger; }
  engine::Label* fainted_label() const { return _fainted; }
  engine::Control* pet_card() const { return _card; }
  MModal* food_modal() const;
  MModal* rename_modal() const;
  MField* rename_field() const { return _rename_field; }
  MButton* rename_confirm() const { return _rename_ok; }
  // Buttons of the action bar, by text (tests).
  MButton* bar_button(const std::string& text) const;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;

 private:
  void _rebuild();
  void _rebuild_later();
  void _build_active(const engine::Dict& shown);
  void _build_card(engine::Control& parent, const PetShown& p);
  void _build_right(engine::Control& parent, const PetShown& p, const engine::Dict& shown);
  void _build_stable();
  void _say(const std::string& text, engine::Color colour);
  const engine::Dict* _pet(const std::string& id) const;
  std::shared_ptr<engine::Texture> _portrait(const std::string& species) const;

  std::unique_ptr<PetLink> _link;
  std::vector<engine::ScopedConnection> _links;
  engine::WaitHandle _load_timer;
  bool _built = false, _loaded = false, _failed = false, _rebuild_queued = false, _wide = false;
  int _tab = 0, _width_class = -1, _rebuilds = 0, _free_rows = 0;
  engine::Dict _pets = engine::Dict::array();
  std::string _active, _selected;
  int _stable_size = PetScreenModel::DEFAULT_STABLE;
  engine::Dict _items = engine::Dict::array();
  PetOverrides _overrides;
  std::optional<PendingFeed> _pending;

  MTabs* _tabs = nullptr;
  engine::Label* _notice = nullptr;
  engine::VBoxContainer* _page = nullptr;
  MTabs* _mode_tabs = nullptr;
  MState* _state = nullptr;
  engine::Control* _card = nullptr;
  MButton* _feed = nullptr;
  MButton* _rename = nullptr;
  MButton* _extra = nullptr;
  engine::Label* _hunger = nullptr;
  engine::Label* _fainted = nullptr;
  std::vector<std::pair<std::string, engine::Control*>> _stances;
  std::vector<engine::Control*> _skills;
  std::vector<std::pair<std::string, MRow*>> _rows;
  MField* _rename_field = nullptr;
  MButton* _rename_ok = nullptr;
  OpenModal<MModal> _food_dialog;
  OpenModal<MModal> _rename_dialog;
};

}  // namespace client
