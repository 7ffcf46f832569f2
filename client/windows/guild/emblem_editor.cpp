/*
 * Shows the emblem grid with its controls and turns pointer input into edits of an
 * EmblemEditorModel. The canvas hands presses, motion and touches to the model; when the model
 * answers true, `edited` redraws both pictures and emits `changed`. Swatches and tool buttons
 * change the model first and then call `_sync_controls`, so the buttons show the model's state
 * rather than their own. The constructor has to make the controls before its closing sync and
 * refresh, which use them without null checks.
 */
#include "client/windows/guild/emblem_editor.h"

#include "client/tokens/palette.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/hud_widgets.h"
#include "engine/core/input_event.h"
#include "engine/render/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/check_button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;
namespace ge = guild_emblem;

namespace {
constexpr Color CHECK_DARK{0.11f, 0.09f, 0.08f};
constexpr Color CHECK_LIGHT{0.17f, 0.14f, 0.12f};

// Palette entries are packed as 0xRRGGBBAA: 0xFF800040 gives red 1.0, green about 0.5, blue 0 and
// alpha about 0.25. The mask wraps the index into 0..15, so 17 reads entry 1.
Color colour_of(int index) {
  const uint32_t c = ge::PALETTE[size_t(index & 15)];
  return Color{float((c >> 24) & 255) / 255.0f, float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f,
               float(c & 255) / 255.0f};
}

Button* unfocused(Button* b) {
  b->set_focus_mode(FocusMode::None);
  return b;
}
}  // namespace

// The 24 × 24 cells, redrawn only after an edit.
class EmblemCanvas : public Control {
 public:
  explicit EmblemCanvas(EmblemEditor* owner) : Control("Canvas"), _owner(owner) {
    set_custom_minimum_size({float(EmblemEditorModel::CANVAS_PX), float(EmblemEditorModel::CANVAS_PX)});
    set_mouse_filter(MouseFilter::Stop);
    set_focus_mode(FocusMode::None);
  }
  std::string_view get_class() const override { return "EmblemCanvas"; }

  void _gui_input(InputEvent& e) override {
    EmblemEditorModel& m = _owner->model_for_input();
    const Vector2 at{e.local_x, e.local_y};
    // Until layout gives a width, the nominal 264 px stands in, which makes a cell 11 px. `_draw`
    // uses the same rule, so the pointer and the picture agree.
    const float w = get_size().x > 0 ? get_size().x : float(EmblemEditorModel::CANVAS_PX);
    bool edit = false;
    switch (e.type) {
      case InputType::MouseButton:
        // Mouse events that stem from a touch are left alone, because the touch cases below
        // already paint for the finger; handling both would apply one tap twice.
        if (e.from_touch || e.button != MOUSE_LEFT) return;
        if (e.pressed) edit = m.press(at, w);
        else m.release();
        break;
      case InputType::MouseMotion:
        if (e.from_touch) return;
        edit = m.motion(at, w);
        break;
      case InputType::Touch:
        edit = m.touch(at, w);
        break;
      case InputType::TouchDrag:
        edit = m.drag(at, w);
        break;
      default:
        return;
    }
    // Handled events are consumed even when they edit nothing, such as a release or a hover
    // without a stroke.
    e.accept();
    if (edit) _owner->edited();
  }

  void _draw(DrawList& list) override {
    const EmblemEditorModel& m = _owner->model();
    const float w = get_size().x > 0 ? get_size().x : float(EmblemEditorModel::CANVAS_PX);
    const float cell = w / ge::N;
    for (int y = 0; y < ge::N; ++y)
      for (int x = 0; x < ge::N; ++x) {
        const Rect2 r{x * cell, y * cell, cell, cell};
        list.draw_rect(r, (x + y) % 2 == 0 ? CHECK_DARK : CHECK_LIGHT);
        // Cells are stored row by row: column 3 of row 2 is index 2 * 24 + 3 = 51.
        const int v = m.cells()[size_t(y * ge::N + x)];
        // Value 0 is an empty cell, so the checkerboard drawn beneath stays visible.
        if (v > 0) list.draw_rect(r, colour_of(v));
      }
    list.draw_rect({-1, -1, w + 2, w + 2}, Palette::GOLD, false, 2);
  }

 private:
  EmblemEditor* _owner;
};

EmblemEditor::EmblemEditor() : VBoxContainer("EmblemEditor") {
  add_theme_constant_override("separation", HudWidgets::GAP);
  auto* top = add_child<HBoxContainer>("Top");
  top->add_theme_constant_override("separation", 12);
  _canvas = top->add_child(std::make_unique<EmblemCanvas>(this));
  auto* side = top->add_child<VBoxContainer>("Side");
  _preview = side->add_child<TextureRect>("Preview");
  _preview->set_custom_minimum_size({float(PREVIEW_PX), float(PREVIEW_PX)});
  _preview->set_expand_mode(ExpandMode::IgnoreSize);
  _preview->set_stretch_mode(StretchMode::KeepAspectCentered);
  // Nearest filtering keeps the emblem's pixels sharp when it is scaled up to the preview size.
  _preview->set_texture_filter(TextureFilter::Nearest);
  _preview->set_h_size_flags(0);
  side->add_child(HudWidgets::label("Prévia", "SmallLabel"));
  auto* grid = side->add_child<GridContainer>("Swatches");
  grid->set_columns(4);
  // Swatches start at 1 because 0 means empty; slot 0 of `_swatches` stays null.
  for (int i = 1; i <= 15; ++i) {
    auto* b = unfocused(grid->add_child<Button>("Swatch" + std::to_string(i), ""));
    b->set_custom_minimum_size({float(SWATCH_PX), float(SWATCH_PX)});
    auto box = flat_box(colour_of(i), Color{0.05f, 0.04f, 0.03f}, 2, 2);
    // The same box serves the four states, so hovering or pressing does not alter the colour on
    // show.
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) b->add_theme_stylebox_override(state, box);
    b->pressed.connect(this, [this, i] {
      _model.select_swatch(i);
      // Picking a swatch also switches the model to the pen, so the tool buttons must follow.
      _sync_controls();
    });
    _swatches[size_t(i)] = b;
  }
  auto* tools = add_child<HBoxContainer>("Tools");
  auto tool = [&](const char* name, const char* text, const char* id) {
    auto* b = unfocused(tools->add_child<Button>(name, text));
    b->set_toggle_mode(true);
    b->set_custom_minimum_size({96, 40});
    b->pressed.connect(this, [this, id] {
      _model.select_tool(id);
      // Clicking the active tool would toggle its button off; the sync presses it again and
      // releases the other two.
      _sync_controls();
    });
    return b;
  };
  _pen = tool("Pen", "Lápis", EmblemEditorModel::PEN);
  _erase = tool("Erase", "Borracha", EmblemEditorModel::ERASE);
  _fill = tool("Fill", "Balde", EmblemEditorModel::FILL);
  auto* more = add_child<HBoxContainer>("More");
  _mirror = unfocused(more->add_child<CheckButton>("Mirror", "Espelho"));
  _mirror->toggled.connect(this, [this](const bool& on) { _model.set_mirror(on); });
  _clear = unfocused(more->add_child<Button>("Clear", "Limpar"));
  _clear->set_custom_minimum_size({96, 40});
  _clear->pressed.connect(this, [this] {
    if (_model.clear()) edited();
  });
  _default = unfocused(more->add_child<Button>("Default", "Padrão"));
  _default->set_custom_minimum_size({96, 40});
  _default->pressed.connect(this, [this] {
    if (_model.reset()) edited();
  });
  _sync_controls();
  _refresh_pictures();
}

Control* EmblemEditor::canvas() const { return _canvas; }

Button* EmblemEditor::tool_button(const std::string& tool) const {
  if (tool == EmblemEditorModel::PEN) return _pen;
  if (tool == EmblemEditorModel::ERASE) return _erase;
  if (tool == EmblemEditorModel::FILL) return _fill;
  return nullptr;
}

// Silent by default, so a host loading a code does not get it back through `changed`. What is
// emitted is read from the cells, so an invalid code goes out as the blank one.
void EmblemEditor::set_code(const std::string& code, bool emit) {
  _model.set_code(code);
  _refresh_pictures();
  if (emit) changed.emit(_model.get_code());
}

void EmblemEditor::edited() {
  _refresh_pictures();
  changed.emit(_model.get_code());
}

// Exactly one tool button ends up pressed, set without signals so that no handler runs again.
void EmblemEditor::_sync_controls() {
  _pen->set_pressed_no_signal(_model.tool() == EmblemEditorModel::PEN);
  _erase->set_pressed_no_signal(_model.tool() == EmblemEditorModel::ERASE);
  _fill->set_pressed_no_signal(_model.tool() == EmblemEditorModel::FILL);
}

void EmblemEditor::_refresh_pictures() {
  _canvas->queue_redraw();
  // Uses the preview code, not `get_code`, so an editor not yet given a code shows the default
  // design while its canvas is empty.
  _preview->set_texture(ge::texture(_model.preview_code()));
}

}  // namespace client
