/*
 * Builds the frame once in the constructor, then lets setters fill its slots and switch it from
 * full size to a side panel. A panel is placed by _layout_panel() from its parent's size and the
 * stored insets, and is placed again when the parent resizes. One tween handle, _anim, serves both
 * opening and closing, so each kills the running one before starting its own. The ways to dismiss
 * the screen meet in close(), which runs once and frees the screen after the fade. The
 * presentation has to be set before the screen enters the tree, because the parent's resize is
 * hooked there.
 */
#include "client/ui/mobile/kit/m_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_motion.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/input/input_map.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

namespace {

// Walks the whole subtree. Nodes that are not controls are passed over but their children are
// still visited; the starting node itself is left to the caller.
void no_focus_below(engine::Node& n) {
  for (engine::Node* c : n.get_children()) {
    if (auto* ctl = dynamic_cast<engine::Control*>(c)) ctl->set_focus_mode(engine::FocusMode::None);
    no_focus_below(*c);
  }
}

}  // namespace

MScreen::MScreen() : engine::Control("MScreen") {
  ensure_kit_classes();
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  set_mouse_filter(MouseFilter::Stop);
  set_process_unhandled_input(true);
  set_process_unhandled_key_input(true);

  _bg = add_child<engine::Panel>("Bg");
  _bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _bg->set_mouse_filter(MouseFilter::Ignore);
  // A flat fill for the full-size form; set_presentation() removes this override for a panel.
  _bg->add_theme_stylebox_override("panel", MobileTheme::frame(T::SURFACE_100, T::SURFACE_100, 0, 0, 0));

  _column = add_child<engine::MarginContainer>("Column");
  _column->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // Passing, so a press inside the panel reaches the screen and never the
  // catcher behind it.
  _column->set_mouse_filter(MouseFilter::Pass);
  _column->set_margins(T::SPACE_3, 0, T::SPACE_3, 0);
  auto* stack = _column->add_child<engine::VBoxContainer>("Stack");
  stack->add_theme_constant_override("separation", 0);
  stack->set_mouse_filter(MouseFilter::Ignore);

  _top_bar = stack->add_child<engine::PanelContainer>("TopBar");
  _top_bar->set_theme_type_variation("MTopBar");
  _top_bar->set_custom_minimum_size({0, float(T::TOPBAR_H)});
  auto* bar = _top_bar->add_child<engine::HBoxContainer>("Row");
  bar->add_theme_constant_override("separation", T::SPACE_2);
  bar->set_mouse_filter(MouseFilter::Ignore);
  _title = bar->add_child<engine::Label>("Title");
  _title->set_theme_type_variation("MTitle");
  _title->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _context = bar->add_child<engine::Label>("Context");
  _context->set_theme_type_variation("MLabel");
  _context->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  // The context line takes the spare width, which keeps the right slot and close button at the end
  // of the bar, and it shortens with an ellipsis when room runs out.
  _context->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _context->set_clip_text(true);
  _context->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  for (engine::Label* l : {_title, _context}) l->set_mouse_filter(MouseFilter::Ignore);
  _right = bar->add_child<engine::HBoxContainer>("Right");
  _right->add_theme_constant_override("separation", T::SPACE_2);
  _right->set_alignment(engine::BoxAlignment::End);
  _right->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _right->set_mouse_filter(MouseFilter::Ignore);
  _close = bar->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  _close->set_name("Close");
  _close->set_button_icon(KitTextures::get(CLOSE_ICON));
  _close->set_icon_alignment(engine::HAlignment::Center);
  _close->set_tooltip_text(CLOSE_TOOLTIP);
  _close->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _close->pressed.connect(this, [this] { close(); });

  _body = stack->add_child<engine::HBoxContainer>("Body");
  _body->add_theme_constant_override("separation", T::SPACE_4);
  _body->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _body->set_mouse_filter(MouseFilter::Ignore);
  // The padded content expands to whatever width the section rail leaves; with no rail it has the
  // whole body.
  auto* pad = _body->add_child<engine::MarginContainer>("Pad");
  pad->set_margins(0, T::SPACE_3, 0, 0);
  pad->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  pad->set_mouse_filter(MouseFilter::Ignore);
  _content = pad->add_child<engine::Control>("Content");
  _content->set_mouse_filter(MouseFilter::Ignore);

  _action_bar = stack->add_child<engine::PanelContainer>("ActionBar");
  _action_bar->set_theme_type_variation("MActionBar");
  _action_bar->set_custom_minimum_size({0, float(MobileTheme::ACTION_BAR_H)});
  // Takes no room until show_action_bar() makes it visible.
  _action_bar->set_visible(false);
  auto* arow = _action_bar->add_child<engine::HBoxContainer>("Row");
  arow->add_theme_constant_override("separation", T::SPACE_2);
  arow->set_mouse_filter(MouseFilter::Ignore);
  _action_label = arow->add_child<engine::Label>("Text");
  _action_label->set_theme_type_variation("MLabel");
  _action_label->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _action_label->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _action_label->set_clip_text(true);
  _action_label->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _action_label->set_mouse_filter(MouseFilter::Ignore);
  _action_buttons = arow->add_child<engine::HBoxContainer>("Buttons");
  _action_buttons->add_theme_constant_override("separation", T::SPACE_2);
  _action_buttons->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
}

MScreen::~MScreen() = default;

void MScreen::set_presentation(Presentation p) {
  _presentation = p;
  // The full-size form is what the constructor has already set up, so only a panel needs changes.
  if (!is_panel()) return;
  // A panel gets an explicit position and size from _layout_panel(), so its anchors must not
  // stretch it over the parent.
  set_anchors_preset(engine::LayoutPreset::TopLeft);
  // A local override wins over the theme, so it has to go before the MPanel style can show.
  _bg->remove_theme_override(engine::ThemeDataType::StyleBox, "panel");
  _bg->set_theme_type_variation("MPanel");
  // One catcher is enough; a second call with another panel presentation keeps it.
  if (_catcher) return;
  auto catcher = std::make_unique<engine::Control>("PanelCatcher");
  catcher->set_mouse_filter(MouseFilter::Stop);
  catcher->gui_input.connect(this, [this](const engine::InputEvent& e) { _catcher_input(e); });
  _catcher = add_child(std::move(catcher));
  // First among the children means behind the frame, so the catcher gets only the presses that the
  // panel's own controls do not cover.
  move_child(_catcher, 0);
}

void MScreen::set_margins(Insets m) {
  // The raw insets are kept because _layout_panel() needs them too; the column's margins are
  // derived from them for the current presentation.
  _safe = m;
  const Insets c = ScreenLayout::column_margins(_presentation, m);
  _column->set_margins(int(c.left), int(c.top), int(c.right), int(c.bottom));
  if (is_panel()) _layout_panel();
}

void MScreen::set_title(std::string_view text) { _title->set_text(engine::utf8_upper(text)); }

void MScreen::set_context(std::string text) { _context->set_text(std::move(text)); }

void MScreen::set_right(std::unique_ptr<engine::Control> control) {
  // The old controls are hidden at once because their freeing is delayed; a null control leaves
  // the slot empty.
  for (engine::Node* old : _right->get_children()) {
    if (auto* c = dynamic_cast<engine::Control*>(old)) c->set_visible(false);
    old->queue_free();
  }
  if (control) _right->add_child(std::move(control));
}

void MScreen::set_sections(const std::vector<engine::Dict>& items, int active) {
  // A rail is shown from three sections up. With two or fewer, an existing rail is removed and
  // `active` is not used.
  if (items.size() < 3) {
    if (_rail_scroll) {
      _rail_scroll->set_visible(false);
      _rail_scroll->queue_free();
      // The tabs live inside the scroll container and go with it, so both pointers are cleared
      // together; rail() then returns null and a later call builds a new rail.
      _rail_scroll = nullptr;
      _rail = nullptr;
    }
    return;
  }
  // An existing rail is kept and only its items change, so section_changed stays connected once.
  if (!_rail) {
    auto scroll = std::make_unique<engine::ScrollContainer>("RailScroll");
    scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
    scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    _rail = scroll->add_child<MTabs>(MTabs::Kind::RAIL);
    _rail->set_name("Rail");
    _rail->changed.connect(this, [this](int i) { section_changed.emit(i); });
    _rail_scroll = _body->add_child(std::move(scroll));
    // Placed before the padded content in the row.
    _body->move_child(_rail_scroll, 0);
  }
  _rail->set_items(items, active);
}

void MScreen::show_action_bar(std::string text, std::vector<std::unique_ptr<engine::Control>> buttons) {
  _action_label->set_text(std::move(text));
  for (engine::Node* old : _action_buttons->get_children()) {
    if (auto* c = dynamic_cast<engine::Control*>(old)) c->set_visible(false);
    old->queue_free();
  }
  // Null entries are skipped, so a caller may leave out a button by passing an empty pointer.
  for (auto& b : buttons)
    if (b) _action_buttons->add_child(std::move(b));
  _action_bar->set_visible(true);
}

void MScreen::hide_action_bar() { _action_bar->set_visible(false); }

// Measures the screen itself, not its parent, so a narrow panel in a wide window does not count as
// wide.
bool MScreen::is_wide() const { return get_size().x >= MobileTheme::WIDE_BP; }

bool MScreen::is_animating() const {
  const engine::Tween* t = _anim.get();
  return t && t->is_valid();
}

void MScreen::_enter_tree() {
  engine::Control::_enter_tree();
  // The flag makes the parent's resize signal connect only once, even if the screen leaves the
  // tree and enters it again.
  if (!is_panel() || _parent_hooked) return;
  _parent_hooked = true;
  // Runs after the current call chain has finished. The screen may be gone by then, so the
  // reference is tested first.
  engine::call_deferred([self = engine::Ref<MScreen>(this)] {
    if (!self) return;
    if (engine::Control* parent = self->get_parent_control())
      parent->resized.connect(self.get(), [s = self.get()] { s->_layout_panel(); });
    self->_layout_panel();
  });
}

void MScreen::_exit_tree() {
  // Stops the animation before the screen leaves the tree, so no further step moves or fades it.
  if (engine::Tween* t = _anim.get()) t->kill();
  engine::Control::_exit_tree();
}

void MScreen::_layout_panel() {
  engine::Control* parent = get_parent_control();
  if (!is_panel() || !parent) return;
  const auto panel = ScreenLayout::panel(_presentation, parent->get_size(), _safe);
  // During a slide the tween owns the position, and writing it here would make the panel jump. The
  // size and the catcher still follow the parent at once.
  if (!is_animating()) set_position(panel.position);
  set_size(panel.size);
  if (_catcher) {
    _catcher->set_position(panel.catcher.position);
    _catcher->set_size(panel.catcher.size);
  }
}

void MScreen::animate_in() {
  if (_closing || !is_inside_tree()) return;
  if (MMotion::reduced()) {
    set_visible(true);
    return;
  }
  using engine::Ease;
  using engine::Trans;
  engine::Ref<MScreen> self(this);
  // Must come before _layout_panel(), which leaves the position alone while an animation is valid
  // and so would not give the resting place read below.
  if (engine::Tween* t = _anim.get()) t->kill();
  if (is_panel()) {
    _layout_panel();
    const float x = get_position().x;
    // The slide starts displaced by this offset and ends at the resting x: with x 600 and an
    // offset of 400 it runs from 1000 to 600.
    const float d = ScreenLayout::slide_offset(_presentation, get_size().x);
    set_position({x + d, get_position().y});
    set_modulate(engine::Color(1, 1, 1, 0));
    _anim = create_tween();
    // Slide and fade run side by side, each with its own duration.
    _anim->set_parallel(true);
    _anim->tween_value<float>([self](const float& v) { if (self) self->set_position({v, self->get_position().y}); },
                              x + d, x, MMotion::PANEL_IN)
        .set_trans(Trans::QUAD)
        .set_ease(Ease::OUT);
    _anim->tween_value<float>([self](const float& a) { if (self) self->set_modulate(engine::Color(1, 1, 1, a)); },
                              0.0f, 1.0f, MMotion::SCREEN_IN)
        .set_trans(Trans::QUAD)
        .set_ease(Ease::OUT);
    // A resize during the slide was held back; the end of it takes its place.
    _anim->set_parallel(false);
    _anim->tween_callback([self] {
      if (!self) return;
      // Dropping the handle first makes is_animating() false, so the layout call that follows does
      // set the position.
      self->_anim = {};
      self->_layout_panel();
    });
    return;
  }
  // Scaling around the centre makes the screen grow evenly instead of from its top left corner.
  set_pivot_offset(get_size() * 0.5f);
  set_modulate(engine::Color(1, 1, 1, 0));
  set_scale({MMotion::SCREEN_SCALE, MMotion::SCREEN_SCALE});
  _anim = create_tween();
  _anim->set_parallel(true);
  _anim->tween_value<float>([self](const float& a) { if (self) self->set_modulate(engine::Color(1, 1, 1, a)); },
                            0.0f, 1.0f, MMotion::SCREEN_IN)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
  _anim->tween_value<float>([self](const float& s) { if (self) self->set_scale({s, s}); }, MMotion::SCREEN_SCALE,
                            1.0f, MMotion::SCREEN_IN)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
}

void MScreen::close() {
  if (_closing) return;
  // Set before the signal goes out, so a handler that calls close() again returns at once.
  _closing = true;
  // The id tag goes before closed is emitted, so a handler looking for this id does not find the
  // screen that is fading out.
  remove_meta(SCREEN_ID_META);
  engine::Ref<MScreen> self(this);
  closed.emit();
  // A handler of closed may have deleted the screen, and no member may be touched after that.
  if (!self) return;
  if (engine::Tween* t = _anim.get()) t->kill();
  if (MMotion::reduced() || !is_inside_tree()) {
    // Outside the tree nothing is freed here; the screen stays with whoever holds it.
    if (is_inside_tree()) queue_free();
    return;
  }
  if (engine::Gui* gui = engine::Gui::find(get_tree()))
    if (engine::Control* focus = gui->focus_owner(); focus && is_ancestor_of(focus)) focus->release_focus();
  set_process_unhandled_input(false);
  set_process_unhandled_key_input(false);
  // Added last, so it lies over the frame and takes the presses made during the fade.
  auto* blocker = add_child<engine::Control>("CloseBlocker");
  blocker->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  blocker->set_mouse_filter(MouseFilter::Stop);
  // Keeps focus from moving back into the screen while it fades; the screen itself is not covered
  // by the walk and follows on the next line.
  no_focus_below(*this);
  set_focus_mode(engine::FocusMode::None);
  _anim = create_tween();
  _anim->set_parallel(true);
  if (is_panel()) {
    // Starts from the current x, so closing in the middle of the opening slide does not jump
    // first.
    const float x = get_position().x;
    const float d = ScreenLayout::slide_offset(_presentation, get_size().x);
    _anim->tween_value<float>([self](const float& v) { if (self) self->set_position({v, self->get_position().y}); },
                              x, x + d, MMotion::SCREEN_OUT);
  }
  _anim->tween_value<float>([self](const float& a) { if (self) self->set_modulate(engine::Color(1, 1, 1, a)); },
                            1.0f, 0.0f, MMotion::SCREEN_OUT);
  _anim->set_parallel(false);
  // No longer parallel, so this waits for the fade, and a panel's slide, to end before freeing the
  // screen.
  _anim->tween_callback([self] { if (self) self->queue_free(); });
}

bool MScreen::is_top_screen() const {
  engine::Node* parent = get_parent();
  if (!parent) return false;
  const auto& kids = parent->get_children();
  std::vector<ScreenLayout::Child> walk;
  walk.reserve(kids.size());
  for (engine::Node* n : kids) {
    auto* s = dynamic_cast<MScreen*>(n);
    // Children that are not screens get an entry too, which keeps the indices equal to those in
    // `kids`. With a screen, a closing screen and a plain control, the entries are {true, false},
    // {true, true} and {false, false}, and the first child is the top screen.
    walk.push_back({s != nullptr, s && s->is_closing()});
  }
  const auto top = ScreenLayout::top_index(walk);
  return top && kids[*top] == this;
}

void MScreen::_catcher_input(const engine::InputEvent& e) {
  const bool primary = (e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                       (e.type == engine::InputType::Touch && e.finger == 0);
  if (_closing || !primary) return;
  // The catcher's own space: the host's.
  const engine::Vector2 p(e.local_x, e.local_y);
  if (e.pressed) {
    if (!_outside.pending()) _outside.press(p);  // a finger and the mouse SDL makes of it: one press
    return;
  }
  // The release decides, not the press, and it is told whether a modal is open at that moment.
  if (_outside.release(p, MModal::any_open())) close();
}

void MScreen::_back(engine::InputEvent& e) {
  // A refused event is left unaccepted, so a modal or another screen can still act on it.
  if (_closing || !ScreenLayout::back_closes(e.echo, e.handled, MModal::any_open(), is_top_screen())) return;
  e.accept();
  close();
}

// Both handlers see only input that nothing else has used, so a focused control can take the key
// first; releases are ignored.
void MScreen::_unhandled_input(engine::InputEvent& e) {
  if (e.type == engine::InputType::Back && e.pressed) _back(e);
}

void MScreen::_unhandled_key_input(engine::InputEvent& e) {
  if (e.type == engine::InputType::Key && e.pressed && engine::input_map().event_is_action(e, "ui_cancel")) _back(e);
}

}  // namespace client
