/*
 * Declares the skills window and the link it talks through. The link's requests return nothing, so
 * their outcome comes back later through public calls on the window such as apply_tree,
 * on_skill_error and on_reset_answer. The window keeps three models by value, for the tree, the
 * hotbars and the subclasses, and plain pointers to the controls that show them. Private steps
 * pend points, send them, save bars and ask for confirmation. Code outside listens to the two
 * signals, or drives the window as SubclassBanner does: make it visible, then call open_subclass.
 */
#pragma once
// The window "Habilidades": the hero's skills as a talent tree by school,
// the points to spend and apply, the hotbar row, the reset and the subclass
// page. Every change is a request to the server; what it shows is the last
// tree message with the player's pending points laid over it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/faces/skill_tree_face.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/skills/hotbar_model.h"
#include "client/windows/skills/skill_tree_model.h"
#include "client/windows/skills/subclass_model.h"
#include "client/faces/window_faces.h"
#include "engine/core/signal.h"

namespace engine {
class Button;
class Control;
class HBoxContainer;
class HFlowContainer;
class Label;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class HotbarRow;
class SkillCell;
class TalentTree;

// The window's link to the server and the HUD: the app gives the real one;
// tests record what goes out.
class SkillTreeLink {
 public:
  // The panel destroys its link through a pointer to this base, so the destructor must be virtual
  // for the derived part to be destroyed too.
  virtual ~SkillTreeLink() = default;
  virtual void request_tree() = 0;
  virtual void learn(const std::string& id) = 0;
  virtual void rank_up(const std::string& id) = 0;
  virtual void respec() = 0;
  // Takes the whole list of slots for one bar, not a single changed slot, so a caller must pass
  // the untouched slots as well.
  virtual void hotbar_save(int bar, const std::vector<std::string>& slots) = 0;
  virtual void hotbar_select(int bar) = 0;
  virtual void request_subclasses() = 0;
  virtual void reset_subclass() = 0;
  virtual void notify(const std::string& text, engine::Color color, bool important) = 0;
  virtual std::string user() const = 0;
  virtual std::string class_id() const = 0;
  virtual int level() const = 0;
  // 64 bits wide, as is reset_cost: a 32-bit int would stop at 2,147,483,647. Keep the width when
  // comparing the two.
  virtual int64_t gold() const = 0;
  virtual int64_t reset_cost() const = 0;
};

// Over the network client, the session hub and the HUD hub.
class ServiceSkillTreeLink : public SkillTreeLink {
 public:
  // The class declares no fields, so it carries no state of its own from one call to the next.
  void request_tree() override;
  void learn(const std::string& id) override;
  void rank_up(const std::string& id) override;
  void respec() override;
  void hotbar_save(int bar, const std::vector<std::string>& slots) override;
  void hotbar_select(int bar) override;
  void request_subclasses() override;
  void reset_subclass() override;
  void notify(const std::string& text, engine::Color color, bool important) override;
  std::string user() const override;
  std::string class_id() const override;
  int level() const override;
  int64_t gold() const override;
  int64_t reset_cost() const override;
};

// One object serves as the draggable window and as three narrower interfaces, so other code can
// hold it by the interface it needs. A change to an overridden signature has to match the base
// that declares it.
class SkillTreePanel : public DraggableWindow, public CombatPanel, public SubclassChooser, public SkillTreeFace {
 public:
  static constexpr const char* NODE_NAME = "SkillTreePanel";
  static constexpr const char* SCENE = "scenes/hud/skill_tree_panel";
  static constexpr const char* TITLE = "Habilidades";
  static constexpr float MIN_W = 940, MIN_H = 600, MAX_H = 860;

  // touch has three states: true and false state the mode, nullopt leaves it open. _touch is a
  // plain bool, so the constructor has to settle an open value. A null link is accepted as the
  // default argument.
  explicit SkillTreePanel(std::unique_ptr<SkillTreeLink> link = nullptr, std::optional<bool> touch = std::nullopt);
  ~SkillTreePanel() override;
  std::string_view get_class() const override { return "SkillTreePanel"; }

  // ---- operations
  void apply_tree(const engine::Dict& msg);
  void select_school(int index);
  SkillCell* cell_by_id(const std::string& id) const;
  void toggle() override;
  // The qualified name matters: a bare is_visible() here would be a virtual call back to this
  // override and recurse without end.
  bool is_visible() const override { return DraggableWindow::is_visible(); }
  void place_on_bar(const std::string& skill_id, int column) override;
  // Goes through the virtual toggle(), so both names do the same thing and a change to toggle()
  // covers callers of either.
  void toggle_window() override { toggle(); }
  void open_subclass();
  void show_tree_page();
  void on_skill_error(const std::string& skill_id, const std::string& reason);
  void on_subclass_list(const engine::Dict& list, const std::string& current);
  void on_choose_answer(bool ok, const std::string& reason, const std::string& id);
  void on_reset_answer(bool ok, const std::string& reason, int64_t cost);

  // ---- what the window holds and shows
  const SkillTreeModel& model() const { return _tree; }
  // Hands out the live model, not a copy. A change made through it redraws nothing by way of this
  // accessor.
  SkillTreeModel& model() { return _tree; }
  const HotbarModel& bars() const { return _bars; }
  const SubclassModel& subclasses() const { return _subs; }
  bool touch() const { return _touch; }
  // This and the one-line control accessors below return the field as it stands: null until the
  // control is built, and still owned by the window's node tree, so callers must not delete it.
  TalentTree* talent_tree() const { return _talent; }
  HotbarRow* hotbar_row() const { return _row; }
  engine::Label* points_label() const { return _points; }
  engine::Label* mastery_label() const { return _mastery; }
  engine::Button* apply_button() const { return _apply; }
  engine::Button* undo_button() const { return _undo; }
  engine::Button* reset_button() const { return _reset; }
  engine::Button* choose_button() const { return _choose; }
  engine::Button* change_button() const { return _change; }
  engine::Label* cost_label() const { return _cost; }
  engine::HBoxContainer* school_tabs() const { return _tabs; }
  // Returns a new vector by value; the pointers in it belong to the tabs and can go stale once the
  // tabs are rebuilt, so don't keep them.
  std::vector<engine::Button*> school_buttons() const;
  engine::Control* tree_page() const { return _tree_page; }
  engine::Control* subclass_page() const { return _sub_page; }
  engine::Control* detail_pane() const { return _detail; }
  engine::Label* detail_name() const { return _detail_name; }
  engine::Label* detail_status() const { return _detail_status; }
  engine::Label* detail_body() const { return _detail_body; }
  engine::Button* detail_button() const { return _detail_button; }
  // The open confirmation, or null: its title, confirm and cancel buttons.
  engine::Control* dialog() const;
  engine::Label* dialog_title() const;
  engine::Button* dialog_confirm() const;
  engine::Button* dialog_cancel() const;
  // The subclass page's headings and cards' pick buttons.
  std::vector<engine::Label*> page_headings() const;
  std::vector<engine::Button*> pick_buttons() const;

  engine::Signal<std::string> skill_selected;
  engine::Signal<std::vector<std::string>, std::vector<SkillTreeEntry>> hotbar_changed;

  void _enter_tree() override;
  void _ready() override;
  void _resized() override;

 private:
  void _build();
  void _build_footer(engine::VBoxContainer* body, engine::HBoxContainer* header);
  void _connect_services();
  void _refresh();
  void _rebuild_tree();
  void _rebuild_tabs();
  void _refresh_detail();
  void _refresh_subclass_controls();
  void _build_subclass_page();
  void _pend(const std::string& id, int delta);
  void _apply_pending();
  // learn and rank_up take one id and no count, so a batch of pending points can't go out in a
  // single request. Three ranks pending on one skill, for example, can't be told to the server in
  // one rank_up call.
  void _send_next();
  void _on_skill_pressed(const std::string& id);
  void _on_bar_slot(int slot);
  void _on_bar_drop(int slot, const std::string& id);
  void _on_bar_tab(int index);
  void _saved(const std::optional<HotbarSave>& save);
  void _emit_hotbar();
  void _autofill();
  // Returns nothing, so the player's answer reaches the caller through action. It may run after
  // the caller has returned: capture values, not references to locals.
  void _confirm(const std::string& title, const std::string& text, const std::string& ok, const std::string& cancel,
                bool danger, std::function<void()> action);
  void _close_dialog();
  void _confirm_choose(const std::string& id);
  void _confirm_change();

  // The window is the sole owner of the link, which lives until the window is destroyed. Fields
  // are initialised in the order written here, so the link is set before _touch and the models.
  std::unique_ptr<SkillTreeLink> _link;
  bool _touch;
  SkillTreeModel _tree;
  HotbarModel _bars;
  SubclassModel _subs;
  // The raw pointers from here to _sub_list don't own their controls. They start null, so code
  // that may run before building has to check them.
  TalentTree* _talent = nullptr;
  HotbarRow* _row = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
  engine::Label *_points = nullptr, *_mastery = nullptr, *_cost = nullptr;
  engine::Button *_apply = nullptr, *_undo = nullptr, *_reset = nullptr, *_choose = nullptr, *_change = nullptr;
  engine::HBoxContainer* _tabs = nullptr;
  engine::Control *_tree_page = nullptr, *_sub_page = nullptr, *_detail = nullptr;
  engine::Label *_detail_name = nullptr, *_detail_status = nullptr, *_detail_body = nullptr;
  engine::Button* _detail_button = nullptr;
  engine::VBoxContainer* _sub_list = nullptr;
  // Held by Ref, unlike the controls above, because a dialog can be freed while the window lives
  // on. A Ref to a freed node gives null instead of a dangling pointer.
  engine::Ref<engine::Control> _dialog;
  engine::Ref<engine::Label> _dialog_title;
  engine::Ref<engine::Button> _dialog_yes, _dialog_no;
  bool _tabs_dirty = false;
};

}  // namespace client
