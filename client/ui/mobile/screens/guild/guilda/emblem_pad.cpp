/*
 * Turns pointer input on two custom-drawn children, the canvas and the colour grid, into edits of
 * one shared EmblemEditorModel. The children pass local positions to the pad, which maps them to a
 * cell or a colour through pad_layout and updates the model. Each edit of the cells ends in
 * _edited(), which redraws the canvas, renews the preview and emits the new code. _fit() sets the
 * cell size that both drawing and hit testing use, so the two agree after a resize.
 */
#include "client/ui/mobile/screens/guild/guilda/emblem_pad.h"

#include "client/guild/guild_emblem.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/guild/guilda/pad_layout.h"
#include "engine/core/input_event.h"
#include "engine/render/draw_list.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
namespace ge = guild_emblem;
namespace pl = pad_layout;

namespace {

// Unpacks a 32-bit palette entry from the top byte down: 0xFF800040 gives about 1.0, 0.50, 0.0 and
// 0.25. The mask keeps the index within 0 to 15, so 17 would read entry 1.
engine::Color colour_of(int index) {
  const uint32_t c = ge::PALETTE[size_t(index & 15)];
  return {float((c >> 24) & 255) / 255.0f, float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f,
          float(c & 255) / 255.0f};
}

}  // namespace

// Holds no emblem state of its own: it reads cells and cell size from the pad, which owns it as a
// child, and sends input back through the pad's canvas methods.
class PadCanvas : public engine::Control {
 public:
  explicit PadCanvas(EmblemPad* pad) : engine::Control("Canvas"), _pad(pad) {
    set_mouse_filter(engine::MouseFilter::Stop);
    set_focus_mode(engine::FocusMode::None);
  }
  std::string_view get_class() const override { return "PadCanvas"; }

  void _gui_input(engine::InputEvent& e) override {
    const engine::Vector2 at{e.local_x, e.local_y};
    switch (e.type) {
      case engine::InputType::MouseButton:
        // A mouse event that came from a touch is left out because the Touch and TouchDrag cases
        // below paint for the finger. Handling both would apply one tap twice and emit `changed`
        // twice.
        if (e.from_touch || e.button != engine::MOUSE_LEFT) return;
        if (e.pressed)
          _pad->canvas_press(at);
        else
          _pad->canvas_release();
        break;
      case engine::InputType::MouseMotion:
        if (e.from_touch) return;
        _pad->canvas_move(at);
        break;
      case engine::InputType::Touch:
        // Lifting the finger needs no call, since canvas_drag() does not depend on the painting
        // flag as canvas_move() does.
        if (e.pressed) _pad->canvas_touch(at);
        break;
      case engine::InputType::TouchDrag:
        _pad->canvas_drag(at);
        break;
      default:
        return;
    }
    e.accept();
  }

  void _draw(engine::DrawList& list) override {
    ++_pad->_canvas_draws;
    const float cell = float(_pad->_cell);
    const auto& cells = _pad->_model.cells();
    for (int y = 0; y < ge::N; ++y)
      for (int x = 0; x < ge::N; ++x) {
        const engine::Rect2 r{x * cell, y * cell, cell, cell};
        // Cells are stored row by row: with N at 24, x 3 and y 2 read index 2 * 24 + 3 = 51. Value
        // 0 is a blank cell, drawn as a checkerboard.
        const int v = cells[size_t(y * ge::N + x)];
        list.draw_rect(r, v > 0 ? colour_of(v) : ((x + y) % 2 == 0 ? T::SURFACE_300 : T::SURFACE_200));
      }
    list.draw_rect({0, 0, cell * ge::N, cell * ge::N}, T::BORDER_300, false, 1);
  }

 private:
  EmblemPad* _pad;
};

class PadGrid : public engine::Control {
 public:
  explicit PadGrid(EmblemPad* pad) : engine::Control("Colours"), _pad(pad) {
    set_mouse_filter(engine::MouseFilter::Stop);
    set_focus_mode(engine::FocusMode::None);
    set_custom_minimum_size({float(pl::SWATCH_COLS * pl::STEP - T::SPACE_1), float(pl::SWATCH_ROWS * pl::STEP)});
    set_tooltip_text(EmblemPad::COLOUR_TIP);
  }
  std::string_view get_class() const override { return "PadGrid"; }

  void _gui_input(engine::InputEvent& e) override {
    // Reacts to the press alone, from a real mouse or a finger; releases and drags return without
    // being accepted.
    const bool press = (e.type == engine::InputType::MouseButton && !e.from_touch &&
                        e.button == engine::MOUSE_LEFT && e.pressed) ||
                       (e.type == engine::InputType::Touch && e.pressed);
    if (!press) return;
    _pad->pick({e.local_x, e.local_y});
    e.accept();
  }

  void _draw(engine::DrawList& list) override {
    ++_pad->_grid_draws;
    // Starts at 1 because 0 marks a blank cell and is no colour to pick.
    for (int i = 1; i <= 15; ++i) {
      const engine::Rect2 r = pl::swatch_rect(i);
      list.draw_rect(r, colour_of(i));
      list.draw_rect(r, T::INK_900, false, 1);
      if (i == _pad->_model.colour())
        list.draw_rect({r.position.x + 1, r.position.y + 1, r.size.x - 2, r.size.y - 2}, T::GOLD_500, false, 2);
    }
  }

 private:
  EmblemPad* _pad;
};

EmblemPad::EmblemPad() : engine::HBoxContainer("EmblemPad") {
  add_theme_constant_override("separation", pl::SEPARATION);
  _canvas = add_child(std::make_unique<PadCanvas>(this));
  _canvas->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
  _column = add_child<engine::VBoxContainer>("Tools");
  _column->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _column->add_theme_constant_override("separation", T::SPACE_2);
  _tools = _column->add_child<MTabs>(MTabs::Kind::SEGMENTED);
  _tools->set_name("ToolTabs");
  std::vector<engine::Dict> items;
  for (const char* t : TOOLS) items.push_back({{"text", t}});
  // Filled before the handler is connected, so setting the first tab cannot call choose_tool()
  // from here. Tab order must match TOOL_IDS, because the tab index is used directly to look up
  // the tool.
  _tools->set_items(items, 0);
  _tools->changed.connect(this, [this](int i) { choose_tool(i); });
  _grid = _column->add_child(std::make_unique<PadGrid>(this));
  _grid->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  auto* bottom = _column->add_child<engine::HBoxContainer>("Bottom");
  bottom->add_theme_constant_override("separation", T::SPACE_2);
  _preview = bottom->add_child<engine::TextureRect>("Preview");
  _preview->set_custom_minimum_size({float(pl::PREVIEW), float(pl::PREVIEW)});
  _preview->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _preview->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  // Keeps the emblem's pixels sharp-edged when the small texture is scaled up.
  _preview->set_texture_filter(engine::TextureFilter::Nearest);
  _preview->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* buttons = bottom->add_child<engine::VBoxContainer>("Buttons");
  buttons->add_theme_constant_override("separation", T::SPACE_1);
  _mirror = buttons->add_child<MSwitch>(MIRROR);
  _mirror->set_name("Mirror");
  // Unlike the two buttons below, the switch does not go through _edited(), so it redraws nothing
  // and sends no `changed`.
  _mirror->toggled.connect(this, [this](const bool& on) { _model.set_mirror(on); });
  auto* row = buttons->add_child<engine::HBoxContainer>("Row");
  row->add_theme_constant_override("separation", T::SPACE_1);
  _clear = row->add_child<MButton>(CLEAR, MButton::Variant::SECONDARY, MButton::Height::SM);
  _clear->set_name("Clear");
  _clear->pressed.connect(this, [this] {
    _model.clear();
    _edited();
  });
  _default = row->add_child<MButton>(DEFAULT, MButton::Variant::SECONDARY, MButton::Height::SM);
  _default->set_name("Default");
  _default->pressed.connect(this, [this] {
    _model.reset();
    _edited();
  });
  // Must follow the creation of the canvas and the tool column, as both are read there. The
  // preview is then set directly so that construction emits nothing.
  _fit();
  _preview->set_texture(ge::texture(_model.preview_code()));
}

void EmblemPad::set_code(const std::string& code, bool notify) {
  _model.set_code(code);
  _canvas->queue_redraw();
  _preview->set_texture(ge::texture(_model.preview_code()));
  // Sends the code as the model now holds it, not the argument, so a listener gets the blank
  // emblem's code when the given one was invalid.
  if (notify) changed.emit(_model.get_code());
}

void EmblemPad::_paint(engine::Vector2 at) {
  const auto c = pl::cell_at(at, _cell);
  // A stroke that leaves the cells changes nothing and emits nothing, but it stays active and
  // paints again on return.
  if (!c) return;
  _model.apply(c->x, c->y);
  _edited();
}

void EmblemPad::_edited() {
  _canvas->queue_redraw();
  _preview->set_texture(ge::texture(_model.preview_code()));
  changed.emit(_model.get_code());
}

void EmblemPad::canvas_press(engine::Vector2 at) {
  _painting = true;
  _paint(at);
}

void EmblemPad::canvas_move(engine::Vector2 at) {
  // The bucket acts on the press alone; otherwise each motion during a hold would fill again.
  if (!_painting || _model.tool() == EmblemEditorModel::FILL) return;
  _paint(at);
}

void EmblemPad::canvas_release() { _painting = false; }

void EmblemPad::canvas_touch(engine::Vector2 at) { _paint(at); }

void EmblemPad::canvas_drag(engine::Vector2 at) {
  if (_model.tool() == EmblemEditorModel::FILL) return;
  _paint(at);
}

void EmblemPad::pick(engine::Vector2 at) {
  const auto index = pl::colour_at(at);
  if (!index) return;
  _model.set_colour(*index);
  // Choosing a colour while erasing means drawing with it, so the pen is selected, and tab 0 is
  // the pen's. The bucket stays selected, since it uses the colour too.
  if (_model.tool() == EmblemEditorModel::ERASE) {
    _model.select_tool(EmblemEditorModel::PEN);
    _tools->set_active(0);
  }
  _grid->queue_redraw();
}

void EmblemPad::choose_tool(int index) {
  if (index < 0 || index > 2) return;
  _model.select_tool(TOOL_IDS[index]);
  // When the tabs themselves made the call, their index already matches, and the test avoids
  // setting it again.
  if (_tools->active() != index) _tools->set_active(index);
}

engine::Vector2 EmblemPad::_get_minimum_size() const {
  engine::Vector2 m = engine::HBoxContainer::_get_minimum_size();
  // The column is null until the constructor adds it, and the size may be asked for before then.
  if (_column) m.x = _column->get_combined_minimum_size().x + float(pl::SEPARATION + pl::CELL_MIN * ge::N);
  return m;
}

void EmblemPad::_resized() {
  engine::HBoxContainer::_resized();
  _fit();
}

void EmblemPad::_fit() {
  const float tool_min = _column->get_combined_minimum_size().x;
  // Before the first layout the width is 0, and the largest cell stands until _resized() brings a
  // real one.
  const int cell = get_size().x > 0 ? pl::cell_size(get_size().x, tool_min) : pl::CELL_MAX;
  // Comparing the cell alone is not enough: _cell starts at 9, so a first result of 9 would return
  // before the canvas got its 9 * 24 = 216 pixel minimum.
  if (cell == _cell && _canvas->get_custom_minimum_size().x == float(cell * ge::N)) return;
  _cell = cell;
  _canvas->set_custom_minimum_size({float(cell * ge::N), float(cell * ge::N)});
  _canvas->queue_redraw();
}

}  // namespace client
