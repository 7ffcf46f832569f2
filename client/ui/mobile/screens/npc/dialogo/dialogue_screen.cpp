/*
 * Builds the widgets of a speech box at the bottom of the screen and keeps them in step with the
 * model `_m`, which owns the pages, the typing and the answers. A request or a speech from the
 * link changes the model, then `_show_page` fills the labels and `_measure` hands back the label's
 * real width, which can cut the pages anew. Frames and taps advance the model, and `_refresh_tail`
 * redraws the hint and the answer buttons. A chosen answer goes out through the link and starts a
 * timed wait, which ends with a reply or by closing the screen.
 */
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_motion.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_box.h"
#include "engine/core/wait.h"
#include "engine/ui/style_box.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"

namespace client {

using T = UITokens;
using M = DialogueModel;
using engine::MouseFilter;

DialogueScreen::DialogueScreen(std::unique_ptr<DialogueLink> link) : _link(std::move(link)) {
  set_name("DialogueScreen");
  // Only the box takes touches: the rest of the screen is the world's.
  set_mouse_filter(MouseFilter::Ignore);
  background().set_visible(false);
  framed_column().set_visible(false);
  set_process(true);

  _box = add_child<DialogueBox>();
  // The containers and labels inside the box ignore the pointer, so a tap on the text falls
  // through to the box and reaches `tap_box`.
  _box->tapped.connect(this, [this] { tap_box(); });
  auto* pad = _box->add_child<engine::MarginContainer>("Pad");
  // Three small answers stacked fill the box's height exactly.
  pad->set_margins(0, T::SPACE_1, T::SPACE_2, T::SPACE_1);
  pad->set_mouse_filter(MouseFilter::Ignore);
  auto* row = pad->add_child<engine::HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 0);
  row->set_mouse_filter(MouseFilter::Ignore);
  auto* spacer = row->add_child<engine::Control>("Spacer");
  spacer->set_custom_minimum_size({float(T::SPACE_4), 0});
  spacer->set_mouse_filter(MouseFilter::Ignore);

  auto* col = row->add_child<engine::VBoxContainer>("Text");
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  col->add_theme_constant_override("separation", T::SPACE_0);
  col->set_mouse_filter(MouseFilter::Ignore);
  auto* names = col->add_child<engine::HBoxContainer>("Names");
  names->add_theme_constant_override("separation", T::SPACE_1);
  names->set_mouse_filter(MouseFilter::Ignore);
  _name = names->add_child<engine::Label>("Name");
  _name->set_theme_type_variation("MBodyStrong");
  _name->add_theme_color_override("font_color", T::GOLD_300);
  _role = names->add_child<engine::Label>("Role");
  _role->set_theme_type_variation("MLabel");
  _role->add_theme_color_override("font_color", T::TEXT_300);
  _text = col->add_child<engine::Label>("Speech");
  _text->set_autowrap_mode(engine::text::Autowrap::WordSmart);
  _text->set_max_lines_visible(M::MAX_LINES);
  _text->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  // The label's width decides where pages are cut, so a resize has to measure again.
  _text->resized.connect(this, [this] { _measure(); });
  _hint_row = col->add_child<engine::HBoxContainer>("Hint");
  _hint_row->add_theme_constant_override("separation", T::SPACE_1);
  _hint_row->set_alignment(engine::BoxAlignment::End);
  _hint_row->set_mouse_filter(MouseFilter::Ignore);
  _hint = _hint_row->add_child<engine::Label>("HintText");
  _hint->set_theme_type_variation("MMicro");
  _hint->add_theme_color_override("font_color", T::TEXT_300);
  _chevron = _hint_row->add_child<DialogueChevron>();
  for (engine::Label* l : {_name, _role, _text, _hint}) l->set_mouse_filter(MouseFilter::Ignore);

  _grid = row->add_child<engine::GridContainer>("Answers");
  _grid->add_theme_constant_override("h_separation", M::ANSWER_GAP);
  _grid->add_theme_constant_override("v_separation", M::ANSWER_GAP);
  _grid->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _grid->set_mouse_filter(MouseFilter::Ignore);

  _portrait = add_child<MPortrait>();
  _portrait->set_portrait_size(M::PORTRAIT);
  _portrait->set_mouse_filter(MouseFilter::Ignore);
  // Must stay last: it runs `_layout`, which tests `_box` alone but places `_portrait` too. It
  // also applies the minimum bottom margin to the starting margins.
  set_margins(margins());
}

DialogueScreen::~DialogueScreen() = default;

void DialogueScreen::_enter_tree() {
  MScreen::_enter_tree();
  // The screen can enter the tree more than once. Without `_linked` a second entry would connect
  // the handlers again and each speech would be handled twice.
  if (_link && !_linked) {
    _linked = true;
    _link->npc_dialog.connect(this, [this](const std::string& name, const engine::Dict& lines) {
      _m.hear_speech(name, lines);
      _show_page();
    });
    _link->bind_result.connect(this, [this](const bool& ok, const std::string& town, const std::string& msg) {
      // An answer that the model does not take, because no bind is awaited, leaves the page as it
      // is.
      if (_m.hear_bind(ok, town, msg)) _show_page();
    });
  }
  // Started after the handlers are connected, so a signal sent during `start` is heard.
  // `_exit_tree` makes the matching `stop` call.
  if (_link) _link->start();
  _layout();
}

void DialogueScreen::_exit_tree() {
  if (_link) _link->stop();
  MScreen::_exit_tree();
}

void DialogueScreen::set_margins(Insets m) {
  // A bottom margin of 0 becomes 12, while 20 stays 20.
  m.bottom = std::max<float>(m.bottom, M::MIN_BOTTOM);
  MScreen::set_margins(m);
  _layout();
}

void DialogueScreen::_resized() {
  MScreen::_resized();
  _layout();
}

// Places the box from the bottom edge up and hangs the portrait over its left corner. With a 640
// by 360 screen, a bottom margin of 12 and the others 0, the box starts at x 48 (64 - 16) and y
// 236 (360 - 12 - 112) and is 592 wide. The portrait sits at (0, 212), covering the first 16 units
// of the box, and the row's spacer keeps the text clear of that edge.
void DialogueScreen::_layout() {
  if (!_box) return;
  const Insets m = margins();
  const engine::Vector2 size = get_size();
  const float left = m.left + M::PORTRAIT - M::PORTRAIT_OVERLAP;
  const float top = size.y - m.bottom - M::BOX_H;
  _box->set_position({left, top});
  _box->set_size({std::max(0.0f, size.x - m.right - left), float(M::BOX_H)});
  _portrait->set_position({m.left, top - M::PORTRAIT_RISE});
  _portrait->set_size({float(M::PORTRAIT), float(M::PORTRAIT)});
}

// Gives the model the width left for glyphs, which is the label's width less the horizontal
// padding of its style box. The breaker uses the label's own font and wrap mode; if either
// differed, the pages would be cut at other places than the label wraps them.
void DialogueScreen::_measure() {
  if (!_text || !is_inside_tree()) return;
  const engine::StyleBoxPtr normal = _text->get_theme_stylebox("normal");
  const float width = _text->get_size().x - (normal ? normal->get_minimum_size().x : 0.0f);
  auto font = _text->get_font();
  // The font is captured by value because the model keeps the breaker after this call returns.
  const bool changed = _m.set_layout(width, [font](std::u32string_view t, float w, engine::text::TextLayout& out) {
    engine::text::LayoutOptions o;
    o.width = w;
    o.autowrap = engine::text::Autowrap::WordSmart;
    engine::text::layout_text(*font, t, o, out);
  });
  if (changed) {
    _text->set_text(_m.shown_text());
    // New cuts can change whether the shown page is the last one, and with it whether the answers
    // appear.
    _refresh_tail();
  }
}

void DialogueScreen::open_with(const engine::Dict& args) {
  _m.open(args);
  _show_page();
}

void DialogueScreen::_show_page() {
  _name->set_text(_m.name());
  _role->set_text(_m.role_text());
  _role->set_visible(!_m.role_text().empty());
  // Room for the answers is set before measuring, so the text is cut at the width it will still
  // have when the buttons show.
  _grid->set_custom_minimum_size({float(_m.reserved_width()), 0});
  _text->set_text(_m.shown_text());
  // Keys are 1 or more, so -1 forces a rebuild. The key does not cover the answers' texts: without
  // this, a new speech with as many answers as the old one would keep the old buttons.
  _tail_key = -1;
  _refresh_tail();
  // A margin or width change may have come before the text: paginate at it.
  _measure();
}

void DialogueScreen::_refresh_tail() {
  _hint_row->set_visible(_m.hint_visible());
  _hint->set_text(_m.hint_text());
  _chevron->set_visible(_m.chevron_visible());
  // The blink may have left the row dim, so full opacity is restored before the next one starts.
  _hint_row->set_modulate(engine::Color(1, 1, 1, 1));
  // The buttons are rebuilt only when what they show changes.
  const int key = _m.answers_shown() * 4 + (_m.waiting() ? 2 : 0) + 1;
  if (key == _tail_key) return;
  _tail_key = key;
  // This can run inside a button's own `pressed` signal, by way of `choose`, so the old buttons
  // are hidden now and freed later. Deleting one here would destroy it while its signal is still
  // being sent.
  for (MButton* b : _buttons) {
    b->set_visible(false);
    b->queue_free();
  }
  _buttons.clear();
  const int n = _m.answers_shown();
  _grid->set_columns(M::answer_columns(n));
  for (int i = 0; i < n; ++i) {
    const DialogueAnswer& a = _m.answers()[i];
    auto* b = _grid->add_child<MButton>(M::answer_label(a),
                                        a.marker.empty() ? MButton::Variant::SECONDARY : MButton::Variant::PRIMARY,
                                        MButton::Height::SM);
    b->set_name("Answer" + std::to_string(i));
    const engine::Vector2 kit = b->get_custom_minimum_size();
    b->set_custom_minimum_size({std::max(kit.x, float(M::ANSWER_W)), kit.y});
    b->set_disabled(!_m.answer_enabled(i));
    b->pressed.connect(this, [this, i] { choose(i); });
    _buttons.push_back(b);
  }
}

void DialogueScreen::_process(double delta) {
  // Read before the step, so the frame that types the last character is noticed below and brings
  // in the hint or the answers. Blinking begins on the frame after that.
  const bool typing = !_m.complete();
  if (!typing && !_m.hint_visible()) return;
  const bool reduce = MMotion::reduced();
  if (_m.step(delta, reduce)) _text->set_text(_m.shown_text());
  if (typing && _m.complete()) _refresh_tail();
  if (!typing && _m.hint_visible()) _hint_row->set_modulate(engine::Color(1, 1, 1, _m.hint_opacity(reduce)));
}

void DialogueScreen::tap_box() {
  const M::Tap t = _m.tap();
  if (t == M::Tap::NONE) return;
  // Finishing or turning a page leaves the name, the role and the reserved width alone, so
  // `_show_page` is not needed.
  _text->set_text(_m.shown_text());
  _refresh_tail();
}

void DialogueScreen::choose(int index) {
  if (index < 0 || index >= _m.answers_shown() || !_m.answer_enabled(index)) return;
  // A listener of `answered` may destroy this screen. `self` is tested after the signal, before a
  // member is touched again.
  engine::Ref<DialogueScreen> self(this);
  answered.emit(_m.answers()[index]);
  if (!self) return;
  // The model moves on after the signal, so listeners still see the state in which the answer was
  // chosen.
  const M::Choice c = _m.choose(index);
  switch (c.kind) {
    case M::Choice::Kind::IGNORED:
      return;
    case M::Choice::Kind::CLOSE:
      close();
      return;
    case M::Choice::Kind::BIND:
      if (_link) _link->bind_town(c.target);
      break;
    case M::Choice::Kind::ADVANCE:
      if (_link) _link->talk(c.target);
      break;
  }
  // The model now waits, which changes the key: the hint turns to the waiting text and the buttons
  // are rebuilt with their new enabled state.
  _refresh_tail();
  const int seq = c.seq;
  // The timer carries the number of its own wait, so one left over from an earlier wait can be
  // told apart and does not close the screen during a later one.
  engine::wait_seconds(this, M::WAIT_TIMEOUT, [this, seq] {
    if (is_inside_tree() && _m.wait_expired(seq)) close();
  });
}

}  // namespace client
