/*
 * Builds one row per entry of ChatPrefs::CHANNELS and ties its controls to the stored preferences.
 * A press on a swatch stores the next preset colour and repaints the swatch and title from
 * ChatPrefs; the switch stores whether the channel is shown. The modal keeps no copy of these
 * values, so there is nothing to confirm or undo and the Close button only closes. Whoever opened
 * it learns of the changes by reading ChatPrefs again.
 */
#include "client/ui/mobile/screens/social/chat/chat_filters_modal.h"

#include "client/social/chat_prefs.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/touch_area.h"
#include "client/ui/mobile/screens/social/chat/chat_filters_model.h"
#include "client/ui/mobile/screens/social/social_views.h"
#include "engine/core/format.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;
namespace sv = social_views;

ChatSwatch::ChatSwatch() : engine::BaseButton("Swatch") {
  set_custom_minimum_size({float(chat_filters::SWATCH), float(chat_filters::SWATCH)});
  set_focus_mode(engine::FocusMode::All);
  // Keeps the square at its own height in the middle of a row that is at least TOUCH_MIN high.
  set_v_size_flags(engine::SIZE_SHRINK_CENTER);
}

void ChatSwatch::set_color(engine::Color c) {
  _color = c;
  queue_redraw();
}

bool ChatSwatch::_has_point(engine::Vector2 local) const { return touch_area::grown(get_size()).has_point(local); }

// The border is a full square with the colour painted over it one pixel in, so a size of 28 leaves
// 26 of colour. The focus outline lies two pixels outside on each side, 32 across, and covers
// neither.
void ChatSwatch::_draw(engine::DrawList& list) {
  const engine::Rect2 r({0, 0}, get_size());
  list.draw_rect(r, T::BORDER_300);
  list.draw_rect(engine::Rect2(r.position + engine::Vector2(1, 1), r.size - engine::Vector2(2, 2)), _color);
  if (has_focus()) list.draw_rect(engine::Rect2(r.position - engine::Vector2(2, 2), r.size + engine::Vector2(4, 4)),
                                  T::GOLD_300, false, 1);
}

ChatFiltersModal::ChatFiltersModal() {
  set_name("ChatFiltersModal");
  panel_width = chat_filters::WIDTH;
}

void ChatFiltersModal::_build(engine::VBoxContainer& body) {
  panel()->set_custom_minimum_size({float(panel_width), 0});
  body.add_theme_constant_override("separation", T::SPACE_2);
  sv::label(body, "Heading", chat_filters::HEADING, "MHeading")->add_theme_color_override("font_color", T::GOLD_300);
  auto* hint = sv::label(body, "Hint", chat_filters::HINT, "MLabel");
  hint->set_autowrap_mode(engine::text::Autowrap::Word);
  hint->add_theme_color_override("font_color", T::TEXT_300);
  auto* grid = body.add_child<engine::GridContainer>("Channels");
  grid->set_columns(2);
  grid->add_theme_constant_override("h_separation", T::SPACE_3);
  grid->add_theme_constant_override("v_separation", T::SPACE_1);
  for (const auto& [id, label] : ChatPrefs::CHANNELS) {
    const std::string ch(id), text(label);
    auto* row = grid->add_child<engine::HBoxContainer>("Row_" + ch);
    row->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    row->add_theme_constant_override("separation", T::SPACE_3);
    row->set_custom_minimum_size({0, float(T::TOUCH_MIN)});
    auto* title = sv::label(*row, "Title", text, "MLabel");
    title->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    title->set_vertical_alignment(engine::VAlignment::Center);
    title->add_theme_color_override("font_color", ChatPrefs::color(ch));
    auto* swatch = row->add_child<ChatSwatch>();
    swatch->set_color(ChatPrefs::color(ch));
    swatch->set_tooltip_text(engine::format(chat_filters::SWATCH_HINT, {text}));
    auto* shown = row->add_child<MSwitch>();
    shown->set_name("Shown");
    // Sets the starting state without emitting toggled, so opening the modal stores nothing.
    shown->set_pressed_no_signal(ChatPrefs::shown_in_all(ch));
    // The channel id is captured by value because the loop's strings are gone when the press
    // comes. The next colour is worked out from the stored hex, and both controls then read the
    // new colour back from ChatPrefs.
    swatch->pressed.connect(this, [swatch, title, ch] {
      ChatPrefs::set_color(ch, chat_filters::next_preset(ChatPrefs::hex(ch)));
      swatch->set_color(ChatPrefs::color(ch));
      title->add_theme_color_override("font_color", ChatPrefs::color(ch));
    });
    shown->toggled.connect(this, [ch](bool on) { ChatPrefs::set_shown(ch, on); });
    _rows.push_back({title, swatch, shown});
  }
  _close = body.add_child<MButton>(chat_filters::CLOSE, MButton::Variant::PRIMARY);
  _close->set_name("Close");
  _close->pressed.connect(this, [this] { close(); });
}

}  // namespace client
