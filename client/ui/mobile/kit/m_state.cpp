/*
 * Builds every piece of the placeholder once, then shows, hides and fills the pieces as the view
 * rules dictate. Each setter stores its value and calls _refresh, which packs the fields into a
 * StateView::Input, asks StateView::view for the result and applies it to the children. Loading
 * has a second input: a timer that sets _loading_visible when it runs out and refreshes again. The
 * spinner only advances while the view shows it.
 */
#include "client/ui/mobile/kit/m_state.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/timer.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

MSpinner::MSpinner() : engine::Control("MSpinner") {
  set_mouse_filter(MouseFilter::Ignore);
  // Idle until MState::_refresh turns processing on together with visibility, so a hidden spinner
  // costs no redraws.
  set_process(false);
}

// Two cells and the gap between them: 2 * 4 + 2 makes a 10 x 10 square.
engine::Vector2 MSpinner::_get_minimum_size() const { return {float(2 * CELL + GAP), float(2 * CELL + GAP)}; }

void MSpinner::_process(double delta) {
  _clock += delta;
  queue_redraw();
}

void MSpinner::_draw(engine::DrawList& list) {
  // Clockwise from the top left.
  const engine::Vector2 cells[4] = {{0, 0}, {CELL + GAP, 0}, {CELL + GAP, CELL + GAP}, {0, CELL + GAP}};
  const int h = head();
  for (int i = 0; i < 4; ++i) {
    // The head is brightest and the cell before it in the clockwise order is its trail. Adding 3
    // modulo 4 steps back by one without going negative: with the head at 0 the trail is cell 3.
    const engine::Color c = i == h ? T::GOLD_500 : i == (h + 3) % 4 ? T::GOLD_700 : T::SURFACE_300;
    list.draw_rect(engine::Rect2(cells[i], {float(CELL), float(CELL)}), c);
  }
}

MState::MState() : engine::VBoxContainer("MState") {
  ensure_kit_classes();
  set_alignment(engine::BoxAlignment::Center);
  add_theme_constant_override("separation", T::SPACE_2);
  set_custom_minimum_size({float(MobileTheme::STATE_MIN_W), 0});
  set_mouse_filter(MouseFilter::Ignore);

  _delay = add_child<engine::Timer>("LoadingDelay", StateView::LOADING_DELAY, true);
  // The delay is over: from here _refresh passes loading_visible as true until the kind leaves
  // LOADING.
  _delay->timeout.connect(this, [this] {
    _loading_visible = true;
    _refresh();
  });

  _skeleton = add_child<engine::VBoxContainer>("Skeleton");
  _skeleton->add_theme_constant_override("separation", T::SPACE_2);
  _skeleton->set_mouse_filter(MouseFilter::Ignore);
  for (int i = 0; i < StateView::SKELETON_ROWS; ++i) {
    auto* row = _skeleton->add_child<engine::HBoxContainer>();
    row->add_theme_constant_override("separation", T::SPACE_2);
    row->set_mouse_filter(MouseFilter::Ignore);
    auto* block = row->add_child<engine::ColorRect>();
    block->set_color(T::SURFACE_300);
    block->set_custom_minimum_size({float(T::ICON_MD), float(T::ICON_MD)});
    auto* lines = row->add_child<engine::VBoxContainer>();
    lines->add_theme_constant_override("separation", T::SPACE_1);
    lines->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    lines->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    auto* full = lines->add_child<engine::ColorRect>();
    full->set_color(T::SURFACE_300);
    full->set_custom_minimum_size({0, float(MobileTheme::SKELETON_LINE_H)});
    auto* short_line = lines->add_child<engine::ColorRect>();
    short_line->set_color(T::SURFACE_300);
    short_line->set_custom_minimum_size({0, float(MobileTheme::SKELETON_LINE_H)});
    short_line->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    // The short line follows its row's width.
    lines->resized.connect(this, [lines, short_line, i] {
      // The width is worked out again whenever the row's lines are resized, as a minimum size
      // cannot express a fraction. i % 2 alternates between two fractions, so neighbouring rows
      // end at different lengths.
      short_line->set_custom_minimum_size(
          {lines->get_size().x * StateView::SKELETON_SHORT_FRAC[i % 2], float(MobileTheme::SKELETON_LINE_H)});
    });
    // All parts ignore the mouse, as the placeholder itself does, leaving the action button as the
    // piece meant for presses.
    for (engine::Control* c : {static_cast<engine::Control*>(block), static_cast<engine::Control*>(lines),
                               static_cast<engine::Control*>(full), static_cast<engine::Control*>(short_line)})
      c->set_mouse_filter(MouseFilter::Ignore);
  }

  _slot = add_child<engine::PanelContainer>("IconSlot");
  _slot->set_custom_minimum_size({float(T::ICON_MD), float(T::ICON_MD)});
  _slot->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _slot->set_mouse_filter(MouseFilter::Ignore);
  auto* centre = _slot->add_child<engine::CenterContainer>("Centre");
  centre->set_mouse_filter(MouseFilter::Ignore);
  _icon = centre->add_child<engine::TextureRect>("Icon");
  _icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _icon->set_texture_filter(engine::TextureFilter::Nearest);
  _icon->set_mouse_filter(MouseFilter::Ignore);

  _spinner = add_child<MSpinner>();
  _spinner->set_h_size_flags(engine::SIZE_SHRINK_CENTER);

  _title = add_child<engine::Label>("Title");
  _message = add_child<engine::Label>("Message");
  for (engine::Label* l : {_title, _message}) {
    l->set_horizontal_alignment(engine::HAlignment::Center);
    l->set_autowrap_mode(engine::text::Autowrap::Word);
    l->set_mouse_filter(MouseFilter::Ignore);
  }
  _message->set_theme_type_variation("MLabel");

  _button = add_child<MButton>("", MButton::Variant::SECONDARY, MButton::Height::SM);
  _button->set_name("Action");
  _button->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  // One button serves two signals. _retries is read at the moment of the press, so it matches the
  // view last applied by _refresh.
  _button->pressed.connect(this, [this] {
    if (_retries)
      retry.emit();
    else
      action_pressed.emit();
  });
  // Must come last: _refresh touches the timer, spinner, labels and button without checking for
  // null.
  _refresh();
}

void MState::set_kind(Kind k) {
  _kind = k;
  _refresh();
}
void MState::set_title(std::string t) {
  _title_text = std::move(t);
  _refresh();
}
void MState::set_message(std::string t) {
  _message_text = std::move(t);
  _refresh();
}
void MState::set_loading_what(std::string t) {
  _what = std::move(t);
  _refresh();
}
void MState::set_action_text(std::string t) {
  _action = std::move(t);
  _refresh();
}
void MState::set_icon(std::shared_ptr<engine::Texture> icon) {
  _custom_icon = std::move(icon);
  _refresh();
}

// This is only the caller's permission, kept in _may_retry; whether the button shown really
// retries is decided by the view and stored in _retries.
void MState::set_retries(bool on) {
  _may_retry = on;
  _refresh();
}

void MState::_enter_tree() {
  engine::VBoxContainer::_enter_tree();
  // The delay is not started outside the tree, so a state set to LOADING before it was added gets
  // its timer started here.
  _refresh();
}

void MState::_refresh() {
  if (_kind == Kind::LOADING) {
    // Setters refresh at any time, so a running delay is left alone; restarting it on each text
    // change would keep pushing the loading look back. Once _loading_visible is set there is
    // nothing left to wait for.
    if (!_loading_visible && _delay->is_stopped() && is_inside_tree()) _delay->start();
  } else {
    // Leaving LOADING clears both the timer and the flag, so the next load begins blank and waits
    // the full delay again.
    _delay->stop();
    _loading_visible = false;
  }
  StateView::Input in;
  in.kind = _kind;
  in.loading_visible = _loading_visible;
  in.title = _title_text;
  in.message = _message_text;
  in.loading_what = _what;
  in.action_text = _action;
  in.custom_icon = _custom_icon != nullptr;
  in.retries = _may_retry;
  const StateView::View v = StateView::view(in);

  _skeleton->set_visible(v.skeleton);
  // Compared before the visibility is changed, so the clock restarts only when the spinner appears
  // or disappears. Further refreshes during loading do not make it jump back to the first cell.
  if (v.spinner != _spinner->is_visible()) _spinner->reset();
  _spinner->set_visible(v.spinner);
  _spinner->set_process(v.spinner);

  _slot->set_visible(v.icon);
  _slot->set_theme_type_variation(v.slot_style);
  _slot->set_modulate(engine::Color(1, 1, 1, v.icon_opacity));
  // A custom icon wins over the view's own path, and the two are sized differently below.
  std::shared_ptr<engine::Texture> tex = _custom_icon ? _custom_icon : KitTextures::get(v.icon_path);
  _icon->set_texture(tex);
  if (_custom_icon) {
    _icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    // A custom image is fitted inside a fixed ICON_MD square with its proportions kept, whatever
    // its own size.
    _icon->set_custom_minimum_size({float(T::ICON_MD), float(T::ICON_MD)});
  } else if (tex) {
    // A kit icon is enlarged by an integer factor so its pixels stay even under the Nearest
    // filter. With a factor of 2, a 12 x 10 texture asks for 24 x 20.
    const int k = StateView::icon_scale(tex->width());
    _icon->set_stretch_mode(engine::StretchMode::Scale);
    _icon->set_custom_minimum_size({float(k * tex->width()), float(k * tex->height())});
  }
  _icon->set_self_modulate(v.icon_tinted ? T::DANGER : engine::Color::white());

  _title->set_visible(v.title);
  _title->set_text(v.title_text);
  _title->set_theme_type_variation(v.title_style == StateView::TitleStyle::LABEL ? "MLabel" : "MBodyStrong");
  _message->set_visible(v.message);
  _message->set_text(v.message_text);
  // The colour override outlives the refresh that set it, so the unmuted case has to remove it to
  // get the theme's colour back.
  if (v.message_muted)
    _message->add_theme_color_override("font_color", T::TEXT_300);
  else
    _message->remove_theme_override(engine::ThemeDataType::Color, "font_color");
  _button->set_visible(v.button);
  _button->set_text(v.button_text);
  // Stored for the button's press handler, which picks its signal from it.
  _retries = v.button_retries;
}

}  // namespace client
