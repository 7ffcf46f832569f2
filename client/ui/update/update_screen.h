/*
 * Declares the two canvas layers that show the updater's state and the factory that creates them.
 * Each layer is both a scene node and an implementation of an updater view interface. It pairs a
 * _built flag and references to its controls with a private build() and a protected refresh()
 * override. The factory hands the layers back as interface pointers, while the accessors give out
 * the concrete controls.
 */
#pragma once
// The update dialog (drawing layer 100, catches all pointer input) and the
// corner toast (layer 99, never catches input): the drawn views of the
// updater, children of the service so they outlive scene changes.
#include "client/update/update_views.h"
#include "engine/core/object.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Button;
class Control;
class Label;
class ProgressBar;
class PanelContainer;
class ScrollContainer;
}  // namespace engine

namespace client {

// Node and view are one object, since view_node() returns *this, so the view pointer is valid
// exactly as long as the node is.
class UpdateScreen : public engine::CanvasLayer, public update::UpdateDialogView {
 public:
  static constexpr int LAYER = 100;
  static constexpr float PANEL_MAX_W = 560;
  static constexpr float MARGIN = 16;
  static constexpr float ROW_GAP = 8;
  static constexpr float BUTTON_H = 48;
  static constexpr float BAR_H = 16;
  static constexpr float DIM_ALPHA = 0.9f;

  UpdateScreen();
  std::string_view get_class() const override { return "UpdateScreen"; }
  engine::Node& view_node() override { return *this; }

  void _enter_tree() override;

  // Defined out of line because turning a PanelContainer pointer into a Control pointer needs the
  // full type, which is only forward-declared here. The getters below return the held type
  // unchanged and can stay inline.
  engine::Control* panel() const;
  engine::Label* title_label() const { return _title.get(); }
  engine::Label* head_label() const { return _head.get(); }
  engine::Label* notes_label() const { return _notes.get(); }
  engine::Label* status_label() const { return _status.get(); }
  engine::ProgressBar* bar() const { return _bar.get(); }
  engine::ScrollContainer* notes_scroll() const { return _scroll.get(); }
  engine::Button* main_button() const { return _main.get(); }
  engine::Button* later_button() const { return _later.get(); }

 protected:
  void refresh() override;

 private:
  void build();
  void fit();

  // Starts false while the references below are still empty, so the accessors return null until
  // the controls are assigned.
  bool _built = false;
  engine::Ref<engine::PanelContainer> _panel;
  engine::Ref<engine::Label> _title, _head, _notes, _status;
  engine::Ref<engine::ScrollContainer> _scroll;
  engine::Ref<engine::ProgressBar> _bar;
  engine::Ref<engine::Button> _main, _later;
};

class UpdateToast : public engine::CanvasLayer, public update::UpdateToastView {
 public:
  static constexpr int LAYER = 99;
  static constexpr float EDGE = 8;
  static constexpr float MAX_W = 240;
  static constexpr float BAR_H = 6;
  static constexpr float BAR_GAP = 3;

  UpdateToast();
  std::string_view get_class() const override { return "UpdateToast"; }
  engine::Node& view_node() override { return *this; }

  void _enter_tree() override;
  // Unlike the dialog, the toast also overrides the per-frame hook.
  void _process(double delta) override;

  engine::PanelContainer* panel() const { return _panel.get(); }
  engine::Label* text_label() const { return _text.get(); }
  engine::ProgressBar* bar() const { return _bar.get(); }

 protected:
  void refresh() override;

 private:
  void build();
  void place();

  bool _built = false;
  engine::Ref<engine::PanelContainer> _panel;
  engine::Ref<engine::Label> _text;
  engine::Ref<engine::ProgressBar> _bar;
};

// Makes the two views for the updater (installed at start-up).
class DrawnUpdateViews final : public update::UpdateViews {
 public:
  update::UpdateDialogView* add_dialog(engine::Node& parent) override;
  update::UpdateToastView* add_toast(engine::Node& parent) override;
  // Returns a reference, so callers own nothing. The class has no data members, so one instance
  // can serve every caller.
  static DrawnUpdateViews& shared();
};

}  // namespace client
