/*
 * Shows one message at a time in a box above its parent, using a plain label or a rich one when
 * the text holds known emoji. A message is prepared, measured with the label that will show it,
 * and the box is placed from that size before the fade-in starts. Each frame then refits the box
 * to the view and counts the time down, and the end of the count starts the fade-out. Both fades
 * share one tween slot, so starting one must first kill the other.
 */
#include "client/player/speech_bubble.h"

#include <algorithm>
#include <cmath>

#include "client/faces/world_tint_view.h"
#include "client/net/network_client.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"

namespace client {

using engine::Vector2;
using M = SpeechBubbleModel;

SpeechBubble::SpeechBubble(std::string name) : engine::Control(std::move(name)) {}

void SpeechBubble::_enter_tree() {
  engine::Control::_enter_tree();
  _build();
}

void SpeechBubble::_build() {
  // Both entering the tree and showing a message come through here, so a message may arrive first
  // and the labels are still made once.
  if (_built) return;
  _built = true;
  hide();
  set_z_index(M::Z);
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_theme(HudTheme::get());
  _plain = add_child<engine::Label>("Text");
  _plain->set_theme_type_variation("SmallLabel");
  _plain->add_theme_font_size_override("font_size", M::FONT_SIZE);
  _plain->add_theme_color_override("font_color", M::TEXT);
  _plain->set_horizontal_alignment(engine::HAlignment::Center);
  _plain->set_autowrap_mode(engine::text::Autowrap::WordSmart);
  _plain->set_max_lines_visible(M::MAX_LINES);
  _plain->set_mouse_filter(engine::MouseFilter::Ignore);
  _rich_label = add_child<engine::RichTextLabel>("Rich");
  _rich_label->set_fit_content(true);
  _rich_label->set_scroll_active(false);
  _rich_label->set_texture_filter(engine::TextureFilter::Nearest);
  _rich_label->add_theme_font_size_override("normal_font_size", M::FONT_SIZE);
  _rich_label->add_theme_color_override("default_color", M::TEXT);
  _rich_label->set_mouse_filter(engine::MouseFilter::Ignore);
  _rich_label->hide();
}

float SpeechBubble::_anchor() const {
  // A parent that is no BubbleHost is allowed: both values are then empty and the model falls back
  // to its default top.
  auto* host = dynamic_cast<const BubbleHost*>(get_parent());
  return M::anchor(host ? host->bubble_sprite_top() : std::nullopt, host ? host->bubble_name_y() : std::nullopt);
}

engine::Vector2 SpeechBubble::tail_tip() const {
  const Vector2 box = get_size();
  // Undoes box_position: the box top was put at anchor - height - GAP, so adding height and GAP
  // gives the anchor back, moved by any shift the view forced.
  return get_position() + Vector2{box.x / 2, box.y + M::GAP};
}

Vector2 SpeechBubble::_fit_plain() {
  _plain->set_text(_text);
  float width = 0;
  if (auto font = _plain->get_theme_font("font")) width = font->variant(M::MEASURE_SIZE, 0)->string_width_utf8(_text) + 4;
  if (width <= M::WRAP_W) {
    _plain->set_autowrap_mode(engine::text::Autowrap::Off);
    // Clears the 152 px minimum that an earlier wrapped message may have left, which would keep a
    // short text's box too wide.
    _plain->set_custom_minimum_size({0, 0});
  } else {
    _plain->set_autowrap_mode(engine::text::Autowrap::WordSmart);
    _plain->set_custom_minimum_size({M::WRAP_W, 0});
  }
  _plain->set_size({0, 0});
  return _plain->get_combined_minimum_size();
}

Vector2 SpeechBubble::_fit_rich(const std::string& markup) {
  // The text is first laid out without wrapping to learn its natural width; wrapping is turned on
  // again only when that exceeds WRAP_W.
  _rich_label->set_autowrap_mode(engine::text::Autowrap::Off);
  _rich_label->set_custom_minimum_size({0, 0});
  _rich_label->set_size({0, 0});
  _rich_label->set_text(markup);
  const float content = _rich_label->get_content_width();
  if (content > M::WRAP_W) {
    _rich_label->set_autowrap_mode(engine::text::Autowrap::WordSmart);
    _rich_label->set_custom_minimum_size({M::WRAP_W, 0});
    _rich_label->set_size({0, 0});
  }
  const Vector2 min = _rich_label->get_combined_minimum_size();
  // The width follows the content up to the wrap limit: 90 px of content asks for 90, 300 px for
  // 152, unless the label's own minimum is larger. The height is read last because wrapping
  // changes it.
  return {std::max(min.x, std::min(content, M::WRAP_W)), _rich_label->get_content_height()};
}

engine::Color SpeechBubble::_night() const {
  const WorldTintView* view = is_inside_tree() ? engine::services::get<WorldTintView>() : nullptr;
  return M::night_compensation(view ? view->world_tint() : std::nullopt);
}

void SpeechBubble::show_message(const std::string& raw) {
  _build();
  auto* net = engine::services::get<NetworkClient>();
  _text = M::prepare(raw, [net](const std::string& id) -> std::optional<std::string> {
    if (!net) return std::nullopt;
    auto it = net->item_links.find(id);
    if (it == net->item_links.end()) return std::nullopt;
    const std::string name = engine::get_str(it->second, "name");
    return name.empty() ? std::nullopt : std::optional<std::string>(name);
  });
  const auto* emoji = engine::services::get<ChatEmojiTable>();
  _rich_on = emoji && !emoji->found(_text).empty();
  _plain->set_visible(!_rich_on);
  _rich_label->set_visible(_rich_on);
  // Escaping must come before to_bbcode: the brackets in the message, including those prepare puts
  // round item names, become inert, while the image tags added afterwards still work as markup.
  const Vector2 text_size =
      _rich_on ? _fit_rich("[center]" + emoji->to_bbcode(emoji->escape(_text), M::EMOJI_PX) + "[/center]") : _fit_plain();
  const Vector2 box = M::box_size(text_size);
  engine::Control* used = _rich_on ? static_cast<engine::Control*>(_rich_label) : _plain;
  used->set_position({M::MARGIN_X, M::MARGIN_Y});
  used->set_size(text_size);
  set_size(box);
  // _rest is the place without any view shift. Later fits start from it and not from the current
  // position, so shifts do not add up from frame to frame.
  _rest = M::box_position(box, _anchor());
  _tail_dx = 0;
  set_position(_rest);
  _keep_inside_view();
  // The pivot is the tail tip, so the pop scales the box out from the speaker and the tip stays in
  // place.
  set_pivot_offset({box.x / 2, box.y + M::GAP});
  show();
  // The night colour is taken once per message; the tween below changes just the alpha, and a tint
  // that changes meanwhile shows with the next message.
  engine::Color c = _night();
  c.a = 0;
  set_modulate(c);
  set_scale({M::POP_FROM, M::POP_FROM});
  // A fade-out still running from the last message would go on lowering the alpha and then hide
  // the new one.
  if (_fade) _fade->kill();
  auto tw = create_tween();
  tw->set_parallel(true);
  engine::Ref<SpeechBubble> self(this);
  const engine::Color full(c.r, c.g, c.b, 1);
  tw->tween_value<engine::Color>([self](const engine::Color& v) { if (self) self->set_modulate(v); }, c, full, M::FADE_TIME);
  tw->tween_value<float>([self](const float& s) { if (self) self->set_scale({s, s}); }, M::POP_FROM, 1.0f, M::POP_TIME)
      .set_trans(engine::Trans::BACK)
      .set_ease(engine::Ease::OUT);
  _fade = tw;
  // The time is counted from now, so it includes the fade-in; the fade-out comes on top of it.
  _left = M::duration(_text);
  _counting = true;
  queue_redraw();
}

// The camera moves under a bubble as its actor walks, so the fit to the view
// is taken again every frame the bubble shows.
void SpeechBubble::_keep_inside_view() {
  if (!is_inside_tree() || !is_visible()) return;
  // The speaker was drawn before its bubble was: its canvas is the one to use.
  auto* parent = dynamic_cast<engine::CanvasItem*>(get_parent());
  if (!parent) return;
  const engine::Transform2D to_view = parent->get_last_canvas_transform() * parent->get_global_transform();
  const Vector2 scale = to_view.get_scale();
  // The scale divides the shift below, so a collapsed or unusable transform leaves the bubble
  // where it is.
  if (scale.x <= 0 || scale.y <= 0) return;
  const engine::Rect2 view = engine::Gui::of(*get_tree()).viewport_rect();
  const engine::Rect2 box(to_view.xform(_rest), get_size() * scale);
  const Vector2 move = M::keep_inside(box, view);
  // The shift comes back in view units and the position is in the parent's: at scale 2 a shift of
  // -10 moves the box by -5, and the tail by +5 to stay over the speaker.
  const Vector2 at = _rest + Vector2{move.x / scale.x, move.y / scale.y};
  if (at.distance_to(get_position()) > 0.01f) set_position(at);
  // The tail keeps pointing at the speaker while the box slides aside.
  const float reach = std::max(0.0f, get_size().x / 2 - M::RADIUS - M::TAIL_W / 2);
  // The clamp keeps the tail's base off the rounded corners: a box 170 wide lets it move 85 - 6 -
  // 5 = 74 px to either side.
  const float dx = std::clamp(-move.x / scale.x, -reach, reach);
  if (std::abs(dx - _tail_dx) > 0.01f) {
    _tail_dx = dx;
    queue_redraw();
  }
}

void SpeechBubble::_process(double delta) {
  // Runs before the counting test so that the box keeps following the view during the fade-out as
  // well.
  _keep_inside_view();
  if (!_counting) return;
  _left -= delta;
  if (_left <= 0) {
    // Cleared first so the fade-out starts once; the next message sets it again.
    _counting = false;
    _fade_out();
  }
}

void SpeechBubble::_fade_out() {
  if (_fade) _fade->kill();
  auto tw = create_tween();
  engine::Ref<SpeechBubble> self(this);
  // Starting from the present colour keeps the night tint and avoids a jump when the fade-in had
  // not finished.
  const engine::Color from = get_modulate();
  engine::Color to = from;
  to.a = 0;
  // A fade is animation: drawn at its pace.
  tw->tween_value<engine::Color>(
      [self](const engine::Color& v) {
        if (!engine::AnimationStep::due()) return;
        engine::AnimationStep step;
        if (self) self->set_modulate(v);
      },
      from, to, M::FADE_TIME);
  // Hiding does not depend on the last alpha written, since the step above may skip values that
  // are not due.
  tw->tween_callback([self] {
    if (self) self->hide();
  });
  _fade = tw;
}

void SpeechBubble::_draw(engine::DrawList& list) {
  const Vector2 box = get_size();
  engine::FlatBox fb;
  fb.bg_color = M::FILL;
  fb.border_left = fb.border_top = fb.border_right = fb.border_bottom = 1;
  fb.border_color = M::BORDER;
  fb.radius_top_left = fb.radius_top_right = fb.radius_bottom_left = fb.radius_bottom_right = M::RADIUS;
  fb.shadow_size = 0;
  list.draw_flat_box(engine::Rect2({0, 0}, box), fb);
  auto t = M::tail(box);
  for (Vector2& p : t) p.x += _tail_dx;
  list.draw_colored_polygon({t[0], t[1], t[2]}, M::FILL);
  // Only the two slanted sides get a border; the base stays open towards the box.
  list.draw_line(t[0], t[2], M::BORDER, 1);
  list.draw_line(t[2], t[1], M::BORDER, 1);
  const float cx = box.x / 2 + _tail_dx;
  // Paints over the box's bottom border under the tail, 8 px wide for a base of 10, so box and
  // tail read as one shape. It has to come after the box is drawn.
  list.draw_line({cx - 4, box.y - 1.5f}, {cx + 4, box.y - 1.5f}, M::FILL, 2);
}

}  // namespace client
