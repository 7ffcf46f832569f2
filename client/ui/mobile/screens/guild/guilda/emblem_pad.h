#pragma once
// The touch pixel editor of a guild emblem: the 24 × 24 canvas on the left
// and a tool column (pen, eraser, bucket; the colour grid; the preview,
// "Espelho", "Limpar", "Padrão") on the right. The cell and colour rules
// are EmblemEditorModel's, the geometry pad_layout's; every paint sends
// `changed`, even one that changed no cell.
#include <string>

#include "client/windows/guild/emblem_editor_model.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class TextureRect;
}

namespace client {

class MButton;
class MSwitch;
class MTabs;

class EmblemPad : public engine::HBoxContainer {
 public:
  static constexpr const char* TOOLS[] = {"Lápis", "Borracha", "Balde"};
  static constexpr const char* TOOL_IDS[] = {EmblemEditorModel::PEN, EmblemEditorModel::ERASE,
                                            EmblemEditorModel::FILL};
  static constexpr const char* COLOUR_TIP = "Cor do lápis";
  static constexpr const char* MIRROR = "Espelho";
  static constexpr const char* CLEAR = "Limpar";
  static constexpr const char* DEFAULT = "Padrão";

  EmblemPad();
  std::string_view get_class() const override { return "EmblemPad"; }

  // An invalid code loads blank.
  void set_code(const std::string& code, bool notify = false);
  std::string get_code() const { return _model.get_code(); }
  const EmblemEditorModel& model() const { return _model; }
  int cell_size() const { return _cell; }

  // Pointer edges on the canvas or the grid, in their own coordinates.
  void canvas_press(engine::Vector2 at);
  void canvas_move(engine::Vector2 at);
  void canvas_release();
  void canvas_touch(engine::Vector2 at);
  void canvas_drag(engine::Vector2 at);
  bool painting() const { return _painting; }
  void pick(engine::Vector2 at);
  void choose_tool(int index);

  engine::Control& canvas() const { return *_canvas; }
  engine::Control& grid() const { return *_grid; }
  MTabs& tools() const { return *_tools; }
  MSwitch& mirror_switch() const { return *_mirror; }
  MButton& clear_button() const { return *_clear; }
  MButton& default_button() const { return *_default; }
  engine::TextureRect& preview() const { return *_preview; }
  // How often the canvas and the grid were drawn (a paint redraws the
  // canvas only, a colour the grid only).
  int canvas_draws() const { return _canvas_draws; }
  int grid_draws() const { return _grid_draws; }

  engine::Signal<std::string> changed;

  // As narrow as the smallest cells allow, so a narrow parent hands the pad
  // less room than the canvas now takes and the cells shrink to fit.
  engine::Vector2 _get_minimum_size() const override;

 protected:
  void _resized() override;

 private:
  friend class PadCanvas;
  friend class PadGrid;
  void _paint(engine::Vector2 at);
  void _edited();
  void _fit();

  EmblemEditorModel _model;
  int _cell = 9;
  bool _painting = false;
  int _canvas_draws = 0, _grid_draws = 0;
  engine::Control* _canvas = nullptr;
  engine::VBoxContainer* _column = nullptr;
  engine::Control* _grid = nullptr;
  MTabs* _tools = nullptr;
  MSwitch* _mirror = nullptr;
  MButton* _clear = nullptr;
  MButton* _default = nullptr;
  engine::TextureRect* _preview = nullptr;
};

}  // namespace client
