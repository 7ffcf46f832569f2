#pragma once
// The hero's full screen: name, class, level and bars, four derived combat
// values, the six attributes with a draft of free points applied in one go,
// and the server's combat sheet on a second tab. The draft's rules live in
// AttributeDraft, the texts in CharacterTexts; this view builds, forwards
// the presses and refreshes on a stats update or a counter press.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/character/personagem/attribute_draft.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/wait.h"

namespace engine {
class GridContainer;
class Label;
class PanelContainer;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class MBar;
class MCounter;
class MPortrait;
class MState;
class MTabs;

// What the screen asks of the game: the character presenter, the worn
// items for the portrait and the bag screen.
class CharacterLink : public engine::Object {
 public:
  virtual void start() = 0;
  virtual engine::Dict stats() const = 0;
  virtual engine::Dict character() const = 0;
  virtual engine::Dict equipped() const = 0;
  virtual void apply(const engine::Dict& pending) = 0;
  virtual void request_combat_sheet() = 0;
  virtual void open_equipment() = 0;

  engine::Signal<engine::Dict> stats_changed;
  engine::Signal<engine::Dict> combat_sheet_received;
};

class CharacterScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Personagem/personagem_screen";
  static constexpr int LEFT_W = 200;
  static constexpr int PORTRAIT = 48;
  static constexpr int TWO_COL_BP = 560;
  static constexpr double TIMEOUT_S = 6.0;
  static constexpr const char* TITLE = "Personagem";
  static constexpr const char* SHEET_WHAT = "a ficha de combate";
  static constexpr const char* SHEET_ERROR = "Não deu para abrir a ficha";
  static constexpr const char* SHEET_ERROR_TEXT = "O servidor não respondeu.";

  explicit CharacterScreen(std::unique_ptr<CharacterLink> link);
  ~CharacterScreen() override;
  std::string_view get_class() const override { return "CharacterScreen"; }

  // Before entering the tree: no presenter, no sends, no layered portrait.
  bool preview = false;

  void open_with(const engine::Dict& args) override;

  void on_stats(const engine::Dict& stats);
  void on_counter(const std::string& key, int value);
  void apply();
  void undo();
  void set_combat_sheet(const engine::Dict& sheet);
  void show_tab(int index);
  void retry_sheet();
  // The apply timer's moment, brought by hand (the draft check).
  void fire_apply_timeout();
  bool apply_timer_running() const { return _apply_wait.is_pending(); }

  const AttributeDraft& draft() const { return _draft; }
  bool wide() const { return _wide; }
  int sheet_requests() const { return _sheet_requests; }
  MCounter* counter(const std::string& key) const;
  engine::Label* effect_label(const std::string& key) const;
  engine::Label* cost_label(const std::string& key) const;
  engine::PanelContainer* left_card() const { return _left; }
  engine::Label* compact_label() const { return _compact; }
  engine::GridContainer* attr_grid() const { return _grid; }
  engine::VBoxContainer* combat_list() const { return _combat; }
  MState* combat_state() const { return _combat_state; }
  engine::Label* name_label() const { return _name; }
  engine::Label* sub_label() const { return _sub; }
  engine::Label* badge_label() const { return _badge_text; }
  engine::Control* badge() const { return _badge; }
  const std::array<engine::Label*, 4>& derived_values() const { return _derived; }
  MTabs* tabs() const { return _tabs; }
  MPortrait* portrait() const { return _portrait; }
  MBar* bar(int i) const { return i >= 0 && i < 3 ? _bars[i] : nullptr; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _resized() override;

 private:
  struct Row {
    std::string key;
    MCounter* counter = nullptr;
    engine::Label* effect = nullptr;
    engine::Label* cost = nullptr;
  };
  void _build();
  void _refresh_attrs();
  void _refresh_bar();
  void _refresh_derived();
  void _fill_combat();
  void _relayout();
  void _start_sheet_wait();

  std::unique_ptr<CharacterLink> _link;
  AttributeDraft _draft;
  engine::Dict _sheet = engine::Dict::object();
  bool _has_sheet = false;
  bool _combat_asked = false;
  bool _sheet_failed = false;
  bool _built = false;
  bool _wide = false;
  int _tab = 0;
  int _sheet_requests = 0;
  engine::WaitHandle _apply_wait, _sheet_wait;
  std::vector<engine::Connection> _connections;
  std::vector<Row> _rows;
  engine::ScrollContainer* _left_scroll = nullptr;
  engine::PanelContainer* _left = nullptr;
  MPortrait* _portrait = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _sub = nullptr;
  std::array<MBar*, 3> _bars{};
  std::array<engine::Label*, 4> _derived{};
  std::array<engine::Label*, 4> _derived_captions{};
  MTabs* _tabs = nullptr;
  engine::Label* _compact = nullptr;
  engine::GridContainer* _grid = nullptr;
  engine::VBoxContainer* _combat = nullptr;
  MState* _combat_state = nullptr;
  engine::VBoxContainer* _combat_rows = nullptr;
  engine::Control* _badge = nullptr;
  engine::Label* _badge_text = nullptr;
};

}  // namespace client
