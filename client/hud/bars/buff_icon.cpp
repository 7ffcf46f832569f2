/*
 * Draws one buff as a coloured square under a shader-drawn ring, with the stack count in a corner.
 * The constructor builds the parts with processing off; set_buff then fills in the look, starts
 * the countdown and turns processing on if there is time to count. From there _process steps the
 * countdown, passes its fraction to the ring's material and queues the icon for freeing when it
 * ends.
 */
#include "client/hud/bars/buff_icon.h"

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace client {

namespace {

// The remaining time as a ring that empties clockwise from the top.
const char* RING_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform float ring_countdown;
uniform vec4 ring_color;
uniform float ring_thickness;
out vec4 frag_color;
void main() {
  vec2 p = v_uv - vec2(0.5);
  float r = length(p);
  float outer = 0.5, inner = 0.5 - max(ring_thickness, 0.01);
  if (r > outer || r < inner) discard;
  float a = atan(p.x, -p.y) / 6.2831853;
  if (a < 0.0) a += 1.0;
  if (a > clamp(ring_countdown, 0.0, 1.0)) discard;
  frag_color = vec4(ring_color.rgb, ring_color.a) * v_color;
}
)";

}  // namespace

std::unique_ptr<BuffIcon> BuffIcon::make() { return std::make_unique<BuffIcon>(); }

BuffIcon::BuffIcon() : engine::PanelContainer("BuffIcon") {
  auto& shaders = engine::ShaderRegistry::shared();
  // The registry is shared, so the first icon adds the ring shader and later ones find it there.
  if (!shaders.has(RING_SHADER)) shaders.add(RING_SHADER, RING_FRAGMENT);
  set_theme_type_variation("SlotPanel");
  set_custom_minimum_size({SIDE, SIDE});
  set_mouse_filter(engine::MouseFilter::Ignore);
  _square = add_child<engine::ColorRect>("IconRect", Palette::BUFF_GOOD.darkened(0.5f));
  _square->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* ring = add_child<engine::ColorRect>("TimerRing", engine::Color::white());
  ring->set_mouse_filter(engine::MouseFilter::Ignore);
  _ring = engine::Material::make(RING_SHADER);
  // The ring's rect is plain white and as big as the square, so without its shader it is better
  // left out than drawn.
  _ring->set_fallback(engine::MaterialFallback::Nothing);
  _ring->set_uniform("ring_countdown", 1.0f);
  _ring->set_uniform("ring_color", Palette::BUFF_GOOD);
  _ring->set_uniform("ring_thickness", BuffCountdown::RING_THICKNESS);
  ring->set_material(_ring);
  _stacks = add_child<engine::Label>("StackLabel");
  _stacks->set_horizontal_alignment(engine::HAlignment::Right);
  _stacks->set_vertical_alignment(engine::VAlignment::Bottom);
  _stacks->add_theme_font_size_override("font_size", 12);
  _stacks->add_theme_constant_override("outline_size", 2);
  _stacks->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  _stacks->set_mouse_filter(engine::MouseFilter::Ignore);
  _stacks->hide();
  set_process(false);
}

void BuffIcon::set_buff(const BuffData& data) {
  _data = data;
  _timer.start(data.duration);
  const BuffLook look = buff_look(data);
  _stacks->set_text(look.stack_text);
  _stacks->set_visible(!look.stack_text.empty());
  _square->set_color(look.square);
  // The slot frame, recoloured: a textured frame tinted, a flat one bordered.
  engine::StyleBoxPtr base;
  // With no theme, or no panel style in it, base stays null and the last branch below builds a
  // plain box.
  if (engine::ThemePtr theme = HudTheme::get())
    if (const engine::StyleBoxPtr* found = theme->find_stylebox("panel", "SlotPanel")) base = *found;
  engine::StyleBoxPtr frame;
  if (auto flat = std::dynamic_pointer_cast<engine::StyleBoxFlat>(base)) {
    // The box found belongs to the theme and serves other slot panels, so a copy is recoloured; a
    // change in place would show on them as well.
    auto copy = std::make_shared<engine::StyleBoxFlat>(*flat);
    copy->set_border_color(look.color);
    frame = copy;
  } else if (auto tex = std::dynamic_pointer_cast<engine::StyleBoxTexture>(base)) {
    auto copy = std::make_shared<engine::StyleBoxTexture>(*tex);
    copy->modulate = look.frame_tint;
    frame = copy;
  } else {
    auto box = std::make_shared<engine::StyleBoxFlat>();
    box->set_bg_color(Palette::BG_SLOT);
    box->set_border_width_all(2);
    box->set_border_color(look.color);
    frame = box;
  }
  frame->set_content_margin_all(FRAME_INSET);
  add_theme_stylebox_override("panel", frame);
  _ring->set_uniform("ring_color", look.color);
  _ring->set_uniform("ring_countdown", 1.0f);
  // With no duration the per-frame step stays off: the ring remains full and the icon does not
  // free itself.
  set_process(data.duration > 0);
}

// Ten seconds of duration with 2.5 gone give a fraction of 0.75, and the shader then drops the
// ring's pixels whose angle is past 0.75 of a turn.
void BuffIcon::_process(double delta) {
  if (_timer.step(delta)) {
    // Freeing is only queued, so processing stops here and the ring is not updated again.
    set_process(false);
    queue_free();
    return;
  }
  // One uniform a frame.
  _ring->set_uniform("ring_countdown", static_cast<float>(_timer.fraction()));
}

}  // namespace client
