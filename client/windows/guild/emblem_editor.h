#pragma once
// The guild's pixel editor: the 264 px canvas, the preview, fifteen
// swatches, the three tools, the mirror and the clear and default buttons,
// over EmblemEditorModel. It never saves: `changed` hands the host each new
// code. No control takes the keyboard focus.
#include <array>
#include <string>

#include "client/windows/guild/emblem_editor_model.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class Button;
class TextureRect;
class Label;
}  // namespace engine

namespace client {

class EmblemCanvas;

class EmblemEditor : public engine::VBoxContainer {
 public:
  static constexpr int PREVIEW_PX = 72;
  static constexpr int SWATCH_PX = 32;

  EmblemEditor();
  std::string_view get_class() const override { return "EmblemEditor"; }

  void set_code(const std::string& code, bool emit = false);
  std::string get_code() const { return _model.get_code(); }
  const EmblemEditorModel& model() const { return _model; }
  EmblemEditorModel& model_for_input() { return _model; }

  engine::Control* canvas() const;
  engine::Button* tool_button(const std::string& tool) const;
  engine::Button* swatch(int index) const { return index >= 1 && index <= 15 ? _swatches[size_t(index)] : nullptr; }
  engine::Button* mirror_button() const { return _mirror; }
  engine::Button* clear_button() const { return _clear; }
  engine::Button* default_button() const { return _default; }

  // After a stroke, fill, clear or reset: redraws and tells the host.
  void edited();

  engine::Signal<std::string> changed;

 private:
  void _sync_controls();
  void _refresh_pictures();

  EmblemEditorModel _model;
  EmblemCanvas* _canvas = nullptr;
  engine::TextureRect* _preview = nullptr;
  std::array<engine::Button*, 16> _swatches{};
  engine::Button* _pen = nullptr;
  engine::Button* _erase = nullptr;
  engine::Button* _fill = nullptr;
  engine::Button* _mirror = nullptr;
  engine::Button* _clear = nullptr;
  engine::Button* _default = nullptr;
};

}  // namespace client
