/*
 * Builds the touch chat and passes data between the game's ChatLink, the ChatScreenModel and the
 * widgets. While the screen is in the tree, the link hands lines to on_line(), the model stores
 * them, and _render() shows the current tab as one text. Typed text goes from _send() through the
 * model, which picks the tab, to the link. The model owns the current tab, so code that may have
 * added one calls _rebuild_tabs() and then select_tab(). The link may be null, and each use checks
 * for that.
 */
#include "client/ui/mobile/screens/social/chat/chat_screen.h"

#include "client/social/chat_emoji.h"
#include "client/social/chat_prefs.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/social/chat/chat_filters_modal.h"
#include "client/ui/mobile/screens/social/chat/chat_line_markup.h"
#include "client/ui/mobile/screens/social/social_views.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/utf8.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using M = ChatScreenModel;
namespace sv = social_views;
namespace lm = chat_line_markup;

// The flags only decide which buttons _build() leaves enabled: own turns off Whisper, a missing
// account turns off Inspect.
ChatNameMenu::ChatNameMenu(std::string name, bool own, bool has_user)
    : _name(std::move(name)), _own(own), _has_user(has_user) {
  set_name("ChatNameMenu");
  panel_width = WIDTH;
}

void ChatNameMenu::_build(engine::VBoxContainer& body) {
  panel()->set_custom_minimum_size({float(WIDTH), 0});
  body.add_theme_constant_override("separation", T::SPACE_2);
  auto* head = sv::label(body, "Name", _name, "MHeading");
  head->add_theme_color_override("font_color", T::GOLD_300);
  // Clipping, the ellipsis and a minimum width of 1 let a long name be cut instead of widening the
  // menu past WIDTH.
  head->set_clip_text(true);
  head->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  head->set_custom_minimum_size({1, 0});
  _whisper = body.add_child<MButton>(M::WHISPER, MButton::Variant::PRIMARY);
  _whisper->set_name("Whisper");
  _whisper->set_disabled(_own);
  _inspect = body.add_child<MButton>(M::INSPECT, MButton::Variant::SECONDARY);
  _inspect->set_name("Inspect");
  _inspect->set_disabled(!_has_user);
  auto* close_b = body.add_child<MButton>(M::CLOSE, MButton::Variant::SECONDARY);
  close_b->set_name("Close");
  engine::Ref<ChatNameMenu> self(this);
  _whisper->pressed.connect(this, [this] {
    // A second press while the menu is already closing must not emit the choice again.
    if (is_closing()) return;
    close();
    whisper_chosen.emit();
  });
  _inspect->pressed.connect(this, [this] {
    if (is_closing()) return;
    close();
    inspect_chosen.emit();
  });
  close_b->pressed.connect(this, [this] { close(); });
}

// The model gets the preference as a function, so each render asks it again and a change in the
// filters needs no copy here.
ChatScreen::ChatScreen(std::unique_ptr<ChatLink> link)
    : _link(std::move(link)), _model([](std::string_view ch) { return ChatPrefs::shown_in_all(ch); }) {
  set_name("ChatScreen");
  _build();
}

ChatScreen::~ChatScreen() = default;

// Runs once, from the constructor. The closing select_tab(0) fills the labels and the log, so it
// must come after _tabs, _dest, _field, _log and _empty have been created; it uses them unchecked.
void ChatScreen::_build() {
  set_title(M::TITLE);
  if (_link) _model.take_history(_link->history());
  auto* col = content().add_child<engine::VBoxContainer>("Column");
  col->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  col->add_theme_constant_override("separation", T::SPACE_2);

  auto* top = col->add_child<engine::HBoxContainer>("Top");
  top->add_theme_constant_override("separation", T::SPACE_2);
  auto* tabs_scroll = top->add_child<engine::ScrollContainer>("TabsScroll");
  tabs_scroll->set_vertical_scroll_mode(engine::ScrollMode::Disabled);
  tabs_scroll->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _tabs = tabs_scroll->add_child<MTabs>(MTabs::Kind::TABS);
  _tabs->set_name("Tabs");
  _tabs->changed.connect(this, [this](int i) {
    if (i >= 0) select_tab(size_t(i));
  });
  _filters = top->add_child<MButton>(M::FILTERS, MButton::Variant::SECONDARY, MButton::Height::SM);
  _filters->set_name("Filters");
  _filters->pressed.connect(this, [this] {
    auto modal = std::make_unique<ChatFiltersModal>();
    // The modal writes straight to ChatPrefs and _render() reads from there, so one render on
    // closing brings the log up to date.
    modal->closed.connect(this, [this] { _render(); });
    // Wider than the side panel: centred over the whole window.
    if (engine::Node* host = get_parent())
      host->add_child(std::move(modal));
    else
      add_child(std::move(modal));
  });

  auto* card = col->add_child<engine::PanelContainer>("LogCard");
  card->set_theme_type_variation("MCard");
  card->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _log = card->add_child<engine::RichTextLabel>("Log");
  _log->set_scroll_active(true);
  _log->set_scroll_following(true);
  _log->set_meta_underline(false);
  _log->set_autowrap_mode(engine::text::Autowrap::Word);
  _log->add_theme_font_size_override("normal_font_size", MobileTheme::SIZE_BODY);
  _log->add_theme_font_size_override("bold_font_size", MobileTheme::SIZE_BODY);
  // A finger arrives as a touch and as the mouse press made of it: the menu
  // opens once, after both, so the second press cannot land on its scrim.
  _log->meta_clicked.connect(this, [this](const std::string& m) {
    if (_link_pending) return;
    _link_pending = true;
    wait_frames(this, 1, [this, m] {
      _link_pending = false;
      open_link(m);
    });
  });
  _empty = card->add_child<MState>();
  _empty->set_kind(MState::Kind::EMPTY);
  _empty->set_title(M::EMPTY_TITLE);
  _empty->set_message(M::EMPTY_TEXT);

  _emoji_card = col->add_child<engine::ScrollContainer>("EmojiCard");
  _emoji_card->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _emoji_card->set_custom_minimum_size({0, float(EMOJI_CARD_H)});
  _emoji_card->set_visible(false);
  auto* grid = _emoji_card->add_child<engine::HFlowContainer>("Grid");
  grid->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  grid->add_theme_constant_override("h_separation", T::SPACE_1);
  grid->add_theme_constant_override("v_separation", T::SPACE_1);
  for (const std::string& code : chat_emoji::codes()) {
    auto* b = grid->add_child<MButton>("", MButton::Variant::ICON);
    b->set_name("Emoji_" + code);
    b->set_custom_minimum_size({float(T::TOUCH_MIN), float(T::TOUCH_MIN)});
    // Cells take no focus, so a press does not pull it from the text field, whose caret
    // _pick_emoji() reads.
    b->set_focus_mode(engine::FocusMode::None);
    b->set_tooltip_text(":" + code + ":");
    if (auto tex = chat_emoji::texture(code)) b->set_button_icon(tex);
    b->set_icon_alignment(engine::HAlignment::Center);
    b->pressed.connect(this, [this, code] { _pick_emoji(code); });
    _cells.push_back(b);
  }

  auto* input = col->add_child<engine::HBoxContainer>("Input");
  input->add_theme_constant_override("separation", T::SPACE_2);
  _dest = input->add_child<MButton>("Geral ▾", MButton::Variant::SECONDARY, MButton::Height::SM);
  _dest->set_name("Destination");
  _dest->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _dest->pressed.connect(this, [this] { _toggle_popup(); });
  _field = input->add_child<MField>();
  _field->set_name("Field");
  _field->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _field->text_submitted.connect(this, [this](const std::string&) { _send(); });
  _emoji = input->add_child<MButton>(":)", MButton::Variant::SECONDARY);
  _emoji->set_name("EmojiButton");
  _emoji->set_tooltip_text(M::EMOJI_HINT);
  _emoji->set_custom_minimum_size({float(T::TOUCH_MIN), 0});
  if (auto tex = chat_emoji::texture("feliz")) {
    _emoji->set_text("");
    _emoji->set_button_icon(tex);
  }
  _emoji->pressed.connect(this, [this] { _emoji_card->set_visible(!_emoji_card->is_visible()); });
  _send_b = input->add_child<MButton>("➤", MButton::Variant::PRIMARY);
  _send_b->set_name("Send");
  _send_b->set_tooltip_text(M::SEND_HINT);
  _send_b->set_custom_minimum_size({float(T::TOUCH_MIN), 0});
  _send_b->pressed.connect(this, [this] { _send(); });

  _rebuild_tabs();
  select_tab(0);
}

// Starts the link once per stay in the tree. _exit_tree() stops it and clears _started, so
// entering again starts it anew.
void ChatScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (_link && !_started) {
    _started = true;
    _link->start([this](const engine::Dict& line) { on_line(line); });
  }
}

void ChatScreen::_exit_tree() {
  if (_link && _started) {
    _link->stop();
    _started = false;
  }
  MScreen::_exit_tree();
}

// Opens the tab of the partner named under "whisper", reusing one that exists. Without a name the
// current tab and the focus stay as they are.
void ChatScreen::open_with(const engine::Dict& args) {
  const std::string partner = engine::get_str(args, "whisper");
  if (partner.empty()) return;
  bool created = false;
  const size_t at = _model.ensure_whisper(partner, &created);
  if (created) _rebuild_tabs();
  select_tab(at);
  _focus_field();
}

void ChatScreen::_rebuild_tabs() {
  std::vector<engine::Dict> items;
  for (const auto& t : _model.tabs()) items.push_back({{"text", t.label}});
  _tabs->set_items(items, int(_model.current()));
}

// An index out of range leaves the model's choice as it was, which is why the lines below read the
// current tab and not index.
void ChatScreen::select_tab(size_t index) {
  _model.select(index);
  _tabs->set_active(int(_model.current()), false);
  _dest->set_text(_model.destination_label() + " ▾");
  _field->set_placeholder(_model.placeholder());
  set_context(_model.current_tab().label);
  _render();
}

// A first whisper from a new partner adds a tab but does not switch to it. The current tab is
// rendered even when the line belongs to another one.
void ChatScreen::on_line(const engine::Dict& line) {
  if (_model.add(line)) _rebuild_tabs();
  _render();
}

// Staff levels and colours are looked up again for each shown line, so a changed colour also
// reaches old lines. An empty text means that no stored line belongs on this tab, not that none is
// stored; the empty state then takes the log's place.
void ChatScreen::_render() {
  ++_renders;
  const std::string text = _model.render([this](const std::string& u) { return _link ? _link->staff_of(u) : 0; },
                                         [](std::string_view ch) { return ChatPrefs::custom(ch); });
  _log->set_text(text);
  const bool empty = text.empty();
  _log->set_visible(!empty);
  _empty->set_visible(empty);
}

// Blank input ends here with the field untouched. A whisper command can open and select a tab
// inside _model.send(), so the tab counts before and after are compared, say 6 and then 7 for a
// new partner, and select_tab() follows the model's choice.
void ChatScreen::_send() {
  const size_t before = _model.tabs().size();
  auto s = _model.send(_field->text());
  if (!s) return;
  if (_model.tabs().size() != before) _rebuild_tabs();
  select_tab(_model.current());
  _field->set_text("");
  const std::string warning = _link ? _link->send(s->text, s->tab) : "";
  if (!warning.empty()) {
    // The notice is tied to the tab selected above, so the warning appears where the player wrote.
    _model.notice(warning, ChatPresenter::time_of_day());
    _render();
  }
}

void ChatScreen::_focus_field() {
  engine::Ref<ChatScreen> self(this);
  wait_frames(this, 1, [this] {
    _field->line_edit().grab_focus();
    _field->line_edit().caret_to_end();
  });
}

void ChatScreen::_toggle_popup() {
  if (_popup) {
    _close_popup();
    return;
  }
  // A catcher over the whole screen closes the pop-up on any press.
  auto catcher = std::make_unique<engine::Control>("PopupCatcher");
  catcher->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  catcher->set_mouse_filter(engine::MouseFilter::Stop);
  catcher->gui_input.connect(this, [this](const engine::InputEvent& e) {
    // The closing waits until the catcher's own signal has finished, because _close_popup() frees
    // the catcher. The Ref is tested when the call finally runs, as the screen may be gone by
    // then.
    if (e.type == engine::InputType::MouseButton && e.pressed) engine::call_deferred([ref = engine::Ref<ChatScreen>(this)] {
        if (ref) ref->_close_popup();
      });
  });
  _catcher = add_child(std::move(catcher));
  auto popup = std::make_unique<engine::PanelContainer>("DestinationPopup");
  popup->set_theme_type_variation("MCard");
  auto* col = popup->add_child<engine::VBoxContainer>("Column");
  col->add_theme_constant_override("separation", T::SPACE_1);
  _popup_buttons.clear();
  for (size_t i : _model.destinations()) {
    auto* b = col->add_child<MButton>(_model.tabs()[i].label, MButton::Variant::SECONDARY, MButton::Height::SM);
    // Holding the index is enough: ensure_whisper() appends, so a tab added while the pop-up is
    // open moves none of the others.
    b->pressed.connect(this, [this, i] {
      _close_popup();
      select_tab(i);
      _focus_field();
    });
    _popup_buttons.push_back(b);
  }
  _popup = add_child(std::move(popup));
  // The rectangles are global but the position is relative to this screen, so the screen's origin
  // is subtracted. The pop-up sits above the button and is at least as wide: with the button at y
  // 600, the screen at 40 and a height of 200, its top is at 360 less SPACE_1.
  const engine::Vector2 min = _popup->get_combined_minimum_size();
  const engine::Rect2 dest = _dest->get_global_rect();
  const engine::Vector2 origin = get_global_rect().position;
  const float w = std::max(min.x, dest.size.x);
  _popup->set_size({w, min.y});
  _popup->set_position({dest.position.x - origin.x, dest.position.y - origin.y - T::SPACE_1 - min.y});
}

// Hides both nodes at once and queues their freeing, so a button inside the pop-up can call this
// from its own press. Does nothing when no pop-up is open.
void ChatScreen::_close_popup() {
  for (engine::Control** c : {&_catcher, reinterpret_cast<engine::Control**>(&_popup)}) {
    if (*c) {
      (*c)->set_visible(false);
      (*c)->queue_free();
      *c = nullptr;
    }
  }
  _popup_buttons.clear();
}

// The line edit counts the caret in characters and the model in bytes, so the position is
// converted both ways: after "Você" the caret is at column 4 but at byte 5. When the model refuses
// the emoji, the field stays unchanged.
void ChatScreen::_pick_emoji(const std::string& code) {
  engine::LineEdit& edit = _field->line_edit();
  const std::string text = _field->text();
  const int caret = edit.get_caret_column();
  const size_t byte = engine::utf8_substr(text, 0, size_t(std::max(0, caret))).size();
  auto in = M::insert_emoji(text, byte, code);
  if (!in) return;
  _field->set_text(in->text);
  edit.set_text(in->text);
  edit.set_caret_column(int(engine::utf8_length(in->text.substr(0, in->caret))));
  edit.grab_focus();
}

// Text that is not a name link is ignored. Whisper works with the name alone; recognising the
// player and Inspect both need the account.
void ChatScreen::open_link(const std::string& meta) {
  lm::NameLink link;
  if (!lm::parse_link(meta, &link)) return;
  const bool own = !link.user.empty() && _link && link.user == _link->username();
  auto menu = std::make_unique<ChatNameMenu>(link.name, own, !link.user.empty());
  const std::string name = link.name, user = link.user;
  menu->whisper_chosen.connect(this, [this, name] {
    bool created = false;
    const size_t at = _model.ensure_whisper(name, &created);
    if (created) _rebuild_tabs();
    select_tab(at);
    _focus_field();
  });
  menu->inspect_chosen.connect(this, [this, user] {
    if (_link) _link->inspect(user);
  });
  add_child(std::move(menu));
}

}  // namespace client
