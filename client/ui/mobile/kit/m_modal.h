#pragma once
// The base of every modal dialog of the touch interface: a centred MPanel
// over a dimming scrim, on the one modal stack the desktop shares
// (engine::ModalLayer), so the newest modal alone takes the back keys and a
// tap on the scrim. An inline modal is the same panel inside a layout: no
// scrim, never on the stack, no back keys. Opening grows and fades in
// unless motion is reduced; closing is immediate.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/tween.h"
#include "engine/ui/control.h"

namespace engine {
class ModalLayer;
class PanelContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class MModal : public engine::Control {
 public:
  MModal();
  ~MModal() override;
  std::string_view get_class() const override { return "MModal"; }

  // Set before the modal enters the tree.
  int panel_width = 240;
  bool inline_mode = false;
  bool irreversible = false;

  static bool any_open();
  // Once: off the stack, closed, freed at the end of the frame.
  void close();
  // Dismissal unless irreversible or closing.
  void request_dismiss();
  bool is_closing() const { return _closing; }
  bool is_open_animating() const;

  engine::PanelContainer* panel() const { return _panel; }
  engine::VBoxContainer* body() const { return _body; }
  // The scrim (null when inline): also the modal's place on the stack.
  engine::ModalLayer* scrim() const { return _scrim; }

  engine::Signal<> closed;

  engine::Vector2 _get_minimum_size() const override;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  // Fills the body column; called once, when the modal first enters the tree.
  virtual void _build(engine::VBoxContainer& body) {}
  // What a dismissal does: the base closes.
  virtual void _on_dismiss() { close(); }

 private:
  void _make();
  void _start_open();

  bool _built = false;
  bool _closing = false;
  engine::ModalLayer* _scrim = nullptr;
  engine::PanelContainer* _panel = nullptr;
  engine::VBoxContainer* _body = nullptr;
  engine::Ref<engine::Tween> _open;
};

// The modals of one kind a screen opened, so it answers which one is open,
// typed, without searching its children: the newest not closing.
template <class T>
class OpenModal {
 public:
  T* get() const {
    for (auto it = _opened.rbegin(); it != _opened.rend(); ++it)
      if (T* m = it->get(); m && !m->is_closing()) return m;
    return nullptr;
  }
  T* open(engine::Node& host, std::unique_ptr<T> modal) {
    std::erase_if(_opened, [](const engine::Ref<T>& r) { return !r; });
    T* raw = host.add_child(std::move(modal));
    _opened.emplace_back(raw);
    return raw;
  }

 private:
  std::vector<engine::Ref<T>> _opened;
};

}  // namespace client
