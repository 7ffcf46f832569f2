#pragma once
// The touch skills screen: two tabs, the tree with its detail card and the
// combat bar, or the subclass column; the bar's unsaved edits in the
// frame's action bar; confirmations for resetting points and choosing or
// resetting a subclass. Rules and texts are SkillsScreenModel's; this
// builds from it and forwards to the skills presenter.
#include <optional>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/progress/habilidades/skills_screen_model.h"
#include "engine/core/signal.h"

namespace engine {
class Label;
class PanelContainer;
class ScrollContainer;
class VBoxContainer;
class HBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MConfirm;
class MSlot;
class MState;
class SkillTreeView;
class SkillsPresenter;

class SkillsScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Habilidades/habilidades_screen";

  // A null presenter shows the loading state and sends nothing.
  explicit SkillsScreen(SkillsPresenter* presenter);
  ~SkillsScreen() override;
  std::string_view get_class() const override { return "SkillsScreen"; }

  void open_with(const engine::Dict& args) override;
  // Without a presenter: the figures the HUD and the server would give,
  // the subclasses, then the tree.
  void preview_feed(int level, int64_t gold, int64_t reset_cost, const engine::Dict& subclasses,
                    const std::string& current, const engine::Dict& tree);

  const SkillsScreenModel& model() const { return _model; }
  int tab() const { return _tab; }
  void show_tab(int tab);
  MButton& tab_button(int i) const { return *_tabs[size_t(i)]; }
  SkillTreeView& tree_view() const { return *_tree; }
  MState& list_state() const { return *_list_state; }
  engine::PanelContainer& detail_card() const { return *_detail; }
  MButton* learn_button() const { return _learn; }
  MButton* arm_button() const { return _arm; }
  MSlot& bar_slot(int i) const { return *_bar_slots[size_t(i)]; }
  MButton& page_button() const { return *_page; }
  MButton& reset_points_button() const { return *_reset_points; }
  engine::Label& bar_hint() const { return *_hint; }
  engine::Control* badge() const { return _badge; }
  MButton* save_button() const { return _save; }
  MButton* undo_button() const { return _undo; }
  engine::VBoxContainer& subclass_column() const { return *_sub_col; }
  MButton* reset_subclass_button() const { return _reset_sub; }
  // The "Escolher" buttons by subclass id.
  MButton* choose_button(const std::string& id) const;
  MConfirm* confirm() const { return _confirm; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;

 private:
  void _build();
  void _apply_tree(const engine::Dict& tree);
  void _refresh_tree_view();
  void _refresh_detail();
  void _refresh_bar();
  void _refresh_action_bar();
  void _refresh_subclasses();
  void _select(const std::string& id);
  void _ask(std::unique_ptr<MConfirm> c, std::function<void()> on_yes);
  int _level() const;
  int64_t _gold() const;

  SkillsPresenter* _presenter;
  SkillsScreenModel _model;
  int _tab = 0;
  std::optional<int> _preview_level;
  std::optional<int64_t> _preview_gold;
  bool _action_shown = false;
  std::vector<engine::ScopedConnection> _links;
  std::vector<MButton*> _tabs;
  engine::Control* _skills_page = nullptr;
  engine::ScrollContainer* _spec_page = nullptr;
  SkillTreeView* _tree = nullptr;
  MState* _list_state = nullptr;
  engine::PanelContainer* _detail = nullptr;
  engine::VBoxContainer* _detail_col = nullptr;
  MButton* _learn = nullptr;
  MButton* _arm = nullptr;
  std::vector<MSlot*> _bar_slots;
  MButton* _page = nullptr;
  MButton* _reset_points = nullptr;
  engine::Label* _hint = nullptr;
  engine::Control* _badge = nullptr;
  MButton* _save = nullptr;
  MButton* _undo = nullptr;
  engine::VBoxContainer* _sub_col = nullptr;
  MButton* _reset_sub = nullptr;
  std::vector<std::pair<std::string, MButton*>> _choose;
  MConfirm* _confirm = nullptr;
};

}  // namespace client
