/*
 * Draws the guild screen from GuildScreenModel and sends the player's commands over the GuildLink.
 * Link events update the model or the chat log, and _render then empties the page and builds the
 * current one anew. Fields, the message label and the emblem pad outlive that: _detach takes them
 * out before the page is cleared and _place puts them into the new one, so typed text and drawings
 * survive. Commands leave through _call, and loads and saves also start a timeout tied to a model
 * token. Small changes go through _rail_and_bar, _ranks_dirty or _add_chat_line, which leave the
 * page standing.
 */
#include "client/ui/mobile/screens/guild/guilda/guild_screen.h"

#include <algorithm>

#include "client/guild/guild_emblem.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/guild/guilda/emblem_pad.h"
#include "client/ui/mobile/screens/guild/guilda/guild_members_model.h"
#include "client/ui/mobile/screens/guild/guilda/guild_perms.h"
#include "client/ui/mobile/screens/guild/guilda/guild_ranks_model.h"
#include "client/ui/mobile/screens/guild/guilda/guild_skills_model.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "client/ui/mobile/screens/social/social_views.h"
#include "client/ui_kit/class_icon.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using M = GuildScreenModel;
namespace gp = guild_perms;
namespace gm = guild_members;
namespace gr = guild_ranks;
namespace gs = guild_skills;
namespace sv = social_views;

namespace {

constexpr int SECONDARY = 0, PRIMARY = 1, DANGER = 2;

// Any number other than PRIMARY or DANGER falls back to the secondary look.
MButton::Variant variant(int v) {
  return v == PRIMARY ? MButton::Variant::PRIMARY : v == DANGER ? MButton::Variant::DANGER : MButton::Variant::SECONDARY;
}

engine::PanelContainer* card(engine::Node& into, const char* name, bool fill = false) {
  auto* c = into.add_child<engine::PanelContainer>(name);
  c->set_theme_type_variation("MCard");
  if (fill) c->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  return c;
}

engine::VBoxContainer* column(engine::Node& into, const char* name) {
  auto* v = into.add_child<engine::VBoxContainer>(name);
  v->add_theme_constant_override("separation", T::SPACE_2);
  return v;
}

engine::HBoxContainer* hrow(engine::Node& into, const char* name) {
  auto* h = into.add_child<engine::HBoxContainer>(name);
  h->add_theme_constant_override("separation", T::SPACE_2);
  return h;
}

// Wraps by word by default; a caller that needs a single line switches wrapping off on the
// returned label.
engine::Label* dim(engine::Node& into, const char* name, std::string text) {
  auto* l = sv::label(into, name, std::move(text), "MLabel");
  l->add_theme_color_override("font_color", T::TEXT_300);
  l->set_autowrap_mode(engine::text::Autowrap::Word);
  return l;
}

// The alpha part is left out, which gives the "#rrggbb" form used in the chat markup.
std::string hex(engine::Color c) { return "#" + c.to_html(false); }

}  // namespace

GuildScreen::GuildScreen(std::unique_ptr<GuildLink> link) : _link(std::move(link)) {
  set_name("GuildScreen");
  // A screen without a link is a preview: it draws what preview_apply and preview_invites supply,
  // arms no timers and sends nothing. Code that uses _link without a null check has to be ruled
  // out by _preview first.
  _preview = !_link;
}

GuildScreen::~GuildScreen() = default;

void GuildScreen::_enter_tree() {
  MScreen::_enter_tree();
  _in_tree = true;
  // The widgets are built on the first entry only. The link part further down runs again on a
  // later entry, because _exit_tree resets _started.
  if (!_built) {
    _built = true;
    set_title(M::TITLE);
    auto counter = std::make_unique<engine::Label>("Counter");
    counter->set_theme_type_variation("MNum");
    _counter = counter.get();
    set_right(std::move(counter));
    if (engine::Node* bar = context_label().get_parent()) {
      auto emblem = guild_emblem::view(guild_emblem::default_code(), TOP_EMBLEM);
      emblem->set_name("TopEmblem");
      emblem->set_visible(false);
      _top_emblem = bar->add_child(std::move(emblem));
      // The emblem is added at the end of the bar and then moved to the context label's index,
      // which places it just before the label.
      bar->move_child(_top_emblem, std::max(0, context_label().get_index()));
    }
    _page = content().add_child<engine::VBoxContainer>("Page");
    _page->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    _page->add_theme_constant_override("separation", T::SPACE_2);

    auto message = std::make_unique<engine::Label>("Message");
    message->set_theme_type_variation("MLabel");
    message->add_theme_color_override("font_color", T::DANGER);
    message->set_autowrap_mode(engine::text::Autowrap::Word);
    _message = message.get();
    // The raw pointer stays usable for the life of the screen while ownership moves between _held
    // and the page. The same pattern holds for the fields and the pad below.
    _held[MESSAGE] = std::move(message);

    auto name = std::make_unique<MField>();
    name->set_name("NameField");
    name->set_placeholder(engine::format(M::NAME_PLACEHOLDER, {M::NAME_SHORTEST, M::NAME_LONGEST}));
    name->line_edit().set_max_length(M::NAME_LONGEST);
    name->set_validator([](const std::string& t) { return M::name_error(t); });
    name->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    name->text_changed.connect(this, [this](const std::string& t) {
      // The field outlives the button, which a render replaces and which is null while another
      // page is shown, hence the check.
      if (_create_button) _create_button->set_disabled(!M::create_enabled(t));
    });
    name->text_submitted.connect(this, [this](const std::string&) { _create(); });
    _name_field = name.get();
    _held[NAME] = std::move(name);

    auto invite = std::make_unique<MField>();
    invite->set_name("InviteField");
    invite->set_placeholder(M::INVITE_PLACEHOLDER);
    invite->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    invite->text_changed.connect(this, [this](const std::string& t) {
      if (_invite_button) _invite_button->set_disabled(engine::trim(t).empty());
    });
    invite->text_submitted.connect(this, [this](const std::string&) { _invite(); });
    _invite_field = invite.get();
    _held[INVITE] = std::move(invite);

    auto chat = std::make_unique<MField>();
    chat->set_name("ChatField");
    chat->set_placeholder(GuildChatLines::PLACEHOLDER);
    chat->line_edit().set_max_length(GuildChatLines::FIELD_MAX);
    chat->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    chat->text_submitted.connect(this, [this](const std::string&) { _send_chat(); });
    _chat_field = chat.get();
    _held[CHAT] = std::move(chat);

    auto title = std::make_unique<MField>();
    title->set_name("NoticeTitle");
    title->set_label_text(M::NOTICE_TITLE_LABEL);
    title->line_edit().set_max_length(M::NOTICE_TITLE_MAX);
    _notice_title = title.get();
    _held[NOTICE_TITLE] = std::move(title);

    auto text = std::make_unique<MField>();
    text->set_name("NoticeText");
    text->set_label_text(M::NOTICE_TEXT_LABEL);
    text->line_edit().set_max_length(M::NOTICE_TEXT_MAX);
    _notice_text = text.get();
    _held[NOTICE_TEXT] = std::move(text);

    auto pad = std::make_unique<EmblemPad>();
    pad->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    pad->changed.connect(this, [this](const std::string& code) {
      // Only the rail and the bar are refreshed, so the pad isn't taken out and placed again while
      // the player is drawing on it.
      if (_model.emblem_changed(code)) _rail_and_bar();
    });
    _pad = pad.get();
    _held[PAD] = std::move(pad);
    // Indexed by the same Held values as _held, so the order here must follow that enum. A swapped
    // pair would make _detach and _place handle the wrong widget.
    _held_ptr = {_message, _name_field, _invite_field, _chat_field, _notice_title, _notice_text, _pad};

    section_changed.connect(this, [this](int s) { choose_section(s); });
  }
  if (_link && !_started) {
    _started = true;
    _me = _link->me();
    GuildEvents ev;
    ev.changed = [this] { _apply_change(); };
    ev.error = [this](const std::string& r) { _on_error(r); };
    ev.chat = [this](const engine::Dict& m) { _on_chat(m); };
    ev.invite = [this](const engine::Dict&) { _on_invite(); };
    _link->start(std::move(ev));
    // The chat log is taken over afresh on each start, so lines gathered before the screen left
    // the tree aren't shown twice.
    _chat.reset(_link->chat_log());
    if (_link->loaded()) {
      // _apply_change renders by itself; returning here avoids building the page a second time.
      _apply_change();
      return;
    }
  }
  _render();
}

void GuildScreen::_exit_tree() {
  // From here on _render returns at once, so an event that still arrives while the link stops
  // can't build a page outside the tree.
  _in_tree = false;
  if (_link && _started) {
    _link->stop();
    _started = false;
  }
  MScreen::_exit_tree();
}

void GuildScreen::open_with(const engine::Dict&) {
  if (_preview) return;
  if (_model.open(_link->loaded())) {
    _arm_load();
    _render();
  }
  // The request goes out whether or not open() asked for a new load, so a guild that is already
  // loaded is requested again too.
  _call("request_info");
}

void GuildScreen::preview_apply(const engine::Dict& guild, bool loaded, const std::string& me) {
  // An empty name keeps the one set before.
  if (!me.empty()) _me = me;
  _model.apply(guild, loaded, _model.invites());
  // The pad is left alone while it holds unsaved changes, or new guild data would wipe the
  // player's drawing.
  if (_pad && !_model.emblem_dirty()) _pad->set_code(_model.emblem());
  _render();
}

void GuildScreen::preview_invites(const engine::Dict& invites) {
  _model.set_invites(invites);
  _render();
}

void GuildScreen::_apply_change() {
  if (!_link) return;
  _model.apply(_link->guild(), _link->loaded(), _link->invites());
  // With no guild left, its chat lines must go too; otherwise they would still be listed when the
  // player joins another guild.
  if (_model.guild().empty()) _chat.clear();
  _render();
}

void GuildScreen::_on_error(const std::string& reason) {
  _model.error(reason);
  if (_link) _model.set_invites(_link->invites());
  _render();
}

void GuildScreen::_on_invite() {
  if (_link) _model.set_invites(_link->invites());
  // Of the pages built here, the no-guild one lists the invites. The others keep standing, and the
  // stored invites are read when that page is next drawn.
  if (_model.page() == M::Page::NoGuild) _render();
}

void GuildScreen::_call(const std::string& method, engine::Dict args) {
  // The message of an earlier command is dropped before the new one goes out, so an old error
  // doesn't look like its answer. The label is hidden directly because many callers don't render
  // afterwards.
  _model.clear_message();
  if (_message) _message->set_visible(false);
  if (_link) _link->call(method, args);
}

void GuildScreen::_arm_load() {
  if (_preview) return;
  // The token is taken now and handed back on expiry, which lets the model tell this attempt from
  // a later one. A redraw follows only if the expiry changed the page.
  const uint64_t token = _model.load_token();
  wait_seconds(this, M::TIMEOUT_S, [this, token] {
    const auto before = _model.page();
    _model.load_expired(token);
    if (_model.page() != before) _render();
  });
}

void GuildScreen::_arm_save(uint64_t token) {
  if (_preview) return;
  wait_seconds(this, M::TIMEOUT_S, [this, token] {
    // The caller passes the token of its own save. A false result means that this timeout changes
    // nothing, and the page stays as it is.
    if (_model.save_expired(token)) _render();
  });
}

void GuildScreen::choose_section(int s) {
  _model.choose_section(s);
  _render();
}

// ---- building

void GuildScreen::_detach() {
  for (int i = 0; i < HELD_N; ++i) {
    engine::Node* n = _held_ptr[size_t(i)];
    // Skips a slot that has not been built yet and a widget that is already held, that is, not on
    // the page. The others come back into _held with the state they have, ready for _place.
    if (!n || _held[size_t(i)]) continue;
    if (engine::Node* parent = n->get_parent()) _held[size_t(i)] = parent->remove_child(n);
  }
}

engine::Node* GuildScreen::_place(Held h, engine::Node& into) {
  // An empty slot means the widget is already on the page, so a second call in one render leaves
  // it there and returns it. Moving the pointer out below is what empties the slot.
  if (!_held[h]) return _held_ptr[h];
  return into.add_child(std::move(_held[h]));
}

MButton* GuildScreen::_add_button(engine::Node& into, const std::string& text, int v, std::function<void()> fn,
                                  bool small) {
  auto* b = into.add_child<MButton>(text, variant(v), small ? MButton::Height::SM : MButton::Height::MD);
  b->set_name(text);
  b->pressed.connect(this, std::move(fn));
  // Keyed by the visible text, so equal texts overwrite each other: with two invites on the page,
  // looking up the accept button finds the second row's.
  _buttons[text] = b;
  return b;
}

// The pointer is good until the next _render, which frees the page's buttons and clears the map.
// The same goes for member_row and rank_row.
MButton* GuildScreen::button(const std::string& text) const {
  auto it = _buttons.find(text);
  return it == _buttons.end() ? nullptr : it->second;
}

MRow* GuildScreen::member_row(const std::string& u) const {
  auto it = _member_rows.find(u);
  return it == _member_rows.end() ? nullptr : it->second;
}

MRow* GuildScreen::rank_row(int id) const {
  auto it = _rank_rows.find(id);
  return it == _rank_rows.end() ? nullptr : it->second;
}

void GuildScreen::_confirm(const M::Confirm& c, std::function<void()> yes) {
  auto dialog = MConfirm::make(c.title, c.body, c.action, c.destructive, c.typed_name);
  dialog->confirmed.connect(this, std::move(yes));
  // The dialog hangs on the screen, not on the page, so a render behind it doesn't close it.
  // Callbacks therefore can't count on widgets or indices from the time it was opened.
  add_child(std::move(dialog));
}

void GuildScreen::_sheet(const std::string& heading, const engine::Dict& items, std::function<void(int)> picked) {
  auto sheet = SocialActionSheet::make(heading, items);
  sheet->picked.connect(this, std::move(picked));
  add_child(std::move(sheet));
}

void GuildScreen::_render() {
  if (!_in_tree || !_page) return;
  ++_renders;
  // This order matters: the held widgets must leave before the page is cleared, or they would be
  // destroyed with it and their raw pointers would dangle. The maps and pointers reset below refer
  // to widgets that the clearing has just freed.
  _detach();
  sv::clear(*_page);
  _buttons.clear();
  _member_rows.clear();
  _rank_rows.clear();
  _rank_editor = nullptr;
  _chat_list = nullptr;
  _chat_scroll = nullptr;
  _rank_scroll = nullptr;
  _create_button = nullptr;
  _invite_button = nullptr;

  const engine::Dict& g = _model.guild();
  const bool shown = _model.shown();
  if (_top_emblem) {
    _top_emblem->set_visible(shown);
    // The texture is set only while a guild is shown; otherwise the emblem is hidden and may keep
    // its old picture.
    if (shown) _top_emblem->set_texture(guild_emblem::texture(M::shown_emblem(g)));
  }
  _counter->set_text(shown ? M::counter(g) : "");
  set_context(shown ? M::context(g) : "");
  set_sections(shown ? _model.rail() : std::vector<engine::Dict>{}, _model.section());

  switch (_model.page()) {
    case M::Page::Loading: {
      auto* s = _page->add_child<MState>();
      s->set_kind(MState::Kind::LOADING);
      s->set_loading_what(M::LOAD_SUBJECT);
      s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
      break;
    }
    case M::Page::Failed: {
      auto* s = _page->add_child<MState>();
      s->set_kind(MState::Kind::ERROR);
      s->set_title(M::LOAD_FAILED);
      s->set_message(_model.fail_text());
      s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
      s->retry.connect(this, [this] {
        // retry() comes before _arm_load, which reads the model's current token; the other way
        // round, the timer would carry the token of the failed attempt.
        _model.retry();
        _arm_load();
        _render();
        _call("request_info");
      });
      break;
    }
    case M::Page::NoGuild:
      _no_guild(*_page);
      break;
    case M::Page::Section:
      switch (_model.section()) {
        case M::INFO: _info(*_page); break;
        case M::MEMBERS: _members(*_page); break;
        case M::RANKS: _ranks(*_page); break;
        case M::SKILLS: _skills(*_page); break;
        case M::EMBLEM: _emblem(*_page); break;
        // The chat is the fallback, so a section number without a case of its own ends up there.
        default: _chat_page(*_page); break;
      }
      break;
  }
  // The label is filled after the page has been chosen. The loading and failed pages don't place
  // it, so there it stays in _held and unseen; a new page that should show messages has to place
  // MESSAGE itself.
  _message->set_text(_model.message());
  _message->set_visible(!_model.message().empty());
  _bar();
}

// For edits that change what the rail or the bar shows but not the page, so the control being used
// keeps its place and focus.
void GuildScreen::_rail_and_bar() {
  if (_model.shown()) set_sections(_model.rail(), _model.section());
  _bar();
}

void GuildScreen::_bar() {
  const M::Bar b = _model.bar();
  if (b.kind == M::BarKind::Hidden) {
    hide_action_bar();
    return;
  }
  std::vector<std::unique_ptr<engine::Control>> buttons;
  auto add = [&](const std::string& text, MButton::Variant v, std::function<void()> fn) {
    auto btn = std::make_unique<MButton>(text, v, MButton::Height::SM);
    btn->set_name(text);
    btn->pressed.connect(this, std::move(fn));
    buttons.push_back(std::move(btn));
  };
  switch (b.kind) {
    case M::BarKind::Ranks:
      add(b.secondary, MButton::Variant::SECONDARY, [this] {
        _model.discard_ranks();
        _render();
      });
      add(b.primary, MButton::Variant::PRIMARY, [this] {
        const auto c = gr::save_confirm();
        _confirm({c.title, c.body, c.action}, [this] {
          // The save starts inside the confirmation, so closing the dialog leaves the working copy
          // pending. The payload goes out as the single element of the argument array, and the
          // same Save's token arms the timeout.
          const M::Save s = _model.save_ranks();
          _call("save_ranks", engine::Dict::array({s.payload}));
          _arm_save(s.token);
          _render();
        });
      });
      break;
    case M::BarKind::Emblem:
      add(b.secondary, MButton::Variant::SECONDARY, [this] {
        _model.discard_emblem();
        // The pad keeps its own drawing across renders, so discarding in the model isn't enough;
        // the pad has to be given the model's code again.
        _pad->set_code(_model.emblem());
        _render();
      });
      add(b.primary, MButton::Variant::PRIMARY, [this] {
        const M::Save s = _model.save_emblem();
        _call("set_emblem", engine::Dict::array({s.payload}));
        _arm_save(s.token);
        _render();
      });
      break;
    case M::BarKind::Notice:
      add(b.secondary, MButton::Variant::SECONDARY, [this] {
        _model.stop_editing();
        _render();
      });
      add(b.primary, MButton::Variant::PRIMARY, [this] {
        // Both texts are trimmed and read here, then editing ends. The page drawn next still takes
        // the notice from the guild record, so the new text shows once a changed record arrives.
        const std::string title = engine::trim(_notice_title->text()), text = engine::trim(_notice_text->text());
        _model.stop_editing();
        _call("set_notice", engine::Dict::array({title, text}));
        _render();
      });
      break;
    default:
      break;
  }
  // The buttons are registered while the vector still owns them, because show_action_bar takes the
  // vector over in the next step. The raw pointers stay good after that move.
  for (auto& btn : buttons) _buttons[static_cast<MButton*>(btn.get())->get_text()] = static_cast<MButton*>(btn.get());
  show_action_bar(b.text, std::move(buttons));
}

// ---- the no-guild page

void GuildScreen::_no_guild(engine::VBoxContainer& into) {
  engine::VBoxContainer* col = sv::scroll_column(into, "Scroll");
  col->add_theme_constant_override("separation", T::SPACE_3);
  sv::label(*col, "Heading", M::NONE_TITLE, "MHeading");
  dim(*col, "Text", M::NONE_TEXT);

  engine::VBoxContainer* create = column(*card(*col, "Create"), "Column");
  sv::label(*create, "Section", M::CREATE_CARD, "MSection");
  engine::HBoxContainer* line = hrow(*create, "Line");
  _place(NAME, *line);
  _create_button = _add_button(*line, M::CREATE_BUTTON, PRIMARY, [this] { _create(); }, false);
  // The button is new but the field keeps its text from earlier renders, so the enabled state is
  // worked out from that text and not left to the next keystroke.
  _create_button->set_disabled(!M::create_enabled(_name_field->text()));
  engine::HBoxContainer* req = hrow(*create, "Requirements");
  dim(*req, "Text", engine::format(M::REQUIREMENTS, {M::CREATE_LEVEL}))->set_autowrap_mode(engine::text::Autowrap::Off);
  req->add_child<MCoin>()->set_copper(M::CREATE_COPPER);

  engine::VBoxContainer* inv = column(*card(*col, "Invites"), "Column");
  sv::label(*inv, "Section", M::INVITES_CARD, "MSection");
  const engine::Dict& invites = _model.invites();
  // Counts records, not entries: a list holding nothing but non-records still shows the "no
  // invites" text.
  bool any = false;
  for (const auto& i : invites) {
    if (!i.is_object()) continue;
    any = true;
    auto* row = inv->add_child<MRow>();
    const std::string id = engine::get_id_str(i, "guildId");
    row->set_name("Invite_" + id);
    row->set_title(engine::get_str(i, "guildName", "?"));
    row->set_subtitle(engine::format(M::INVITE_FROM, {engine::get_str(i, "from", "?")}));
    auto right = std::make_unique<engine::HBoxContainer>("Answer");
    right->add_theme_constant_override("separation", T::SPACE_1);
    // The answer carries the id in the type the record gave it, number or text, while the row's
    // name uses its text form. It is copied into both handlers, since the invite list may be
    // replaced before a tap. A record without the id answers with null.
    const engine::Dict gid = engine::has(i, "guildId") ? i["guildId"] : engine::Dict(nullptr);
    _add_button(*right, M::DECLINE, SECONDARY, [this, gid] { _call("respond_invite", engine::Dict::array({gid, false})); });
    _add_button(*right, M::ACCEPT, PRIMARY, [this, gid] { _call("respond_invite", engine::Dict::array({gid, true})); });
    row->set_right(std::move(right));
  }
  if (!any) dim(*inv, "None", M::NO_INVITES);
  _place(MESSAGE, *col);
}

void GuildScreen::_create() {
  // Enter in the field also leads here, past the disabled button, so the name is checked again. No
  // value means it isn't accepted, and nothing happens.
  const auto name = M::create_name(_name_field->text());
  if (!name) return;
  const std::string n = *name;
  _confirm(M::create_confirm(n), [this, n] {
    _call("create", engine::Dict::array({n}));
    // The field is emptied on confirmation only, so cancelling keeps the typed name. The button
    // may be gone by then if another page was drawn behind the dialog.
    _name_field->set_text("");
    if (_create_button) _create_button->set_disabled(true);
  });
}

// ---- "Geral"

void GuildScreen::_info(engine::VBoxContainer& into) {
  const engine::Dict& g = _model.guild();
  engine::VBoxContainer* col = sv::scroll_column(into, "Scroll");
  col->add_theme_constant_override("separation", T::SPACE_3);
  engine::VBoxContainer* head = column(*card(*col, "Head"), "Column");
  engine::HBoxContainer* top = hrow(*head, "Top");
  auto* name = sv::label(*top, "Name", engine::get_str(g, "name", "?"), "MHeading");
  name->add_theme_color_override("font_color", T::NP_GUILD);
  sv::label(*top, "Level", engine::format(M::LEVEL, {engine::get_int(g, "level", 1)}), "MLabel");
  top->add_child<engine::Control>("Gap")->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  const M::Xp xp = M::xp(g);
  sv::label(*top, "Xp", xp.text, "MNum");
  auto* bar = head->add_child<MBar>(MBar::Size::MD, MBar::Role::EXP);
  bar->set_show_number(false);
  bar->set_values(xp.value, xp.max, false);
  engine::HBoxContainer* lead = hrow(*head, "Leader");
  auto* crown = sv::label(*lead, "Crown", "♛", "MBodyStrong");
  crown->add_theme_color_override("font_color", T::GOLD_500);
  sv::label(*lead, "Line", M::leader_line(g), "MLabel");

  engine::VBoxContainer* notice = column(*card(*col, "Notice"), "Column");
  engine::HBoxContainer* nh = hrow(*notice, "Head");
  auto* section = sv::label(*nh, "Section", M::NOTICE_CARD, "MSection");
  section->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // The button is left out while editing, so a second press can't overwrite the typed text with
  // the stored notice.
  if (gp::edit_notice(g) && !_model.editing())
    _add_button(*nh, M::EDIT_NOTICE, SECONDARY, [this] {
      const engine::Dict& n = engine::dict_ref(_model.guild(), "notice");
      // The stored notice is copied into the fields once, on entering edit mode. Renders during
      // editing only place the fields again, so a guild change that arrives meanwhile doesn't undo
      // what was typed.
      _notice_title->set_text(engine::get_str(n, "title"));
      _notice_text->set_text(engine::get_str(n, "text"));
      _model.start_editing();
      _render();
    });
  if (_model.editing()) {
    _place(NOTICE_TITLE, *notice);
    _place(NOTICE_TEXT, *notice);
  } else {
    const engine::Dict& n = engine::dict_ref(g, "notice");
    const std::string title = engine::get_str(n, "title"), text = engine::get_str(n, "text");
    // The placeholder needs both parts to be empty; a notice with a title alone still counts as
    // one.
    if (title.empty() && text.empty()) {
      dim(*notice, "None", M::NO_NOTICE);
    } else {
      if (!title.empty()) sv::label(*notice, "Title", title, "MBodyStrong")->set_autowrap_mode(engine::text::Autowrap::Word);
      sv::label(*notice, "Text", text, "MLabel")->set_autowrap_mode(engine::text::Autowrap::Word);
    }
  }
  _place(MESSAGE, *col);
  // One of the two buttons is shown: the leader can dissolve the guild but gets no way to leave it
  // here.
  if (gp::dissolve(g)) {
    _add_button(*col, M::DISSOLVE_BUTTON, DANGER, [this] {
      _confirm(M::dissolve_confirm(_model.guild()), [this] { _call("disband"); });
    }, false)->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  } else {
    _add_button(*col, M::LEAVE_BUTTON, DANGER, [this] { _confirm(M::leave_confirm(), [this] { _call("leave"); }); },
                false)->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  }
}

// ---- "Membros"

void GuildScreen::_members(engine::VBoxContainer& into) {
  const engine::Dict& g = _model.guild();
  // Without the permission the invite field isn't placed; it waits in _held, and _invite_button
  // stays null.
  if (gp::invite(g)) {
    engine::HBoxContainer* line = hrow(into, "InviteRow");
    _place(INVITE, *line);
    _invite_button = _add_button(*line, gm::INVITE, PRIMARY, [this] { _invite(); }, false);
    _invite_button->set_disabled(engine::trim(_invite_field->text()).empty());
  }
  _place(MESSAGE, into);
  auto* box = card(into, "Members", true);
  engine::VBoxContainer* col = sv::scroll_column(*box, "Scroll");
  sv::label(*col, "Head", gm::head(g), "MSection");
  const auto members = gm::order(g);
  if (members.empty()) {
    auto* s = col->add_child<MState>();
    s->set_kind(MState::Kind::EMPTY);
    s->set_title(gm::EMPTY_TITLE);
    s->set_message(gm::EMPTY_TEXT);
    return;
  }
  // Built apart and joined to the page once, so a hundred rows do not each
  // walk the theme and the sizes of the whole screen.
  auto rows = std::make_unique<engine::VBoxContainer>("Rows");
  rows->add_theme_constant_override("separation", T::SPACE_1);
  for (const engine::Dict& m : members) {
    const gm::Row r = gm::row(g, m, _me);
    auto* row = rows->add_child<MRow>();
    // The username identifies the row, both in the node name and in _member_rows. If a record
    // listed the same username twice, both rows would show, but member_row would find the later
    // one.
    row->set_name("Member_" + r.username);
    row->set_kind(MRow::Kind::ROW_2);
    if (auto icon = ClassIcon::for_class(r.class_id)) {
      row->set_show_icon(true);
      row->set_icon(std::move(icon));
    }
    row->set_title(r.title);
    row->set_subtitle(r.subtitle);
    if (r.online) row->set_subtitle_state(MRow::SubState::SUCCESS);
    auto right = std::make_unique<engine::HBoxContainer>("Rank");
    right->add_theme_constant_override("separation", T::SPACE_1);
    if (r.leader) {
      auto* crown = sv::label(*right, "Crown", "♛", "MBodyStrong");
      crown->add_theme_color_override("font_color", T::GOLD_500);
      crown->set_tooltip_text(M::LEADER_TIP);
    }
    sv::label(*right, "Name", r.rank, "MLabel")->add_theme_color_override("font_color", T::GOLD_300);
    row->set_right(std::move(right));
    row->set_show_more(r.more);
    // The member record is captured by value, because the ordered list is local to this call and
    // gone when the button is pressed.
    if (r.more) row->more_pressed.connect(this, [this, m] { _member_sheet(m); });
    _member_rows[r.username] = row;
  }
  col->add_child(std::move(rows));
}

void GuildScreen::_invite() {
  // Spaces around the name are cut, and a blank entry sends nothing, even when Enter brings the
  // player here past the disabled button.
  const std::string who = engine::trim(_invite_field->text());
  if (who.empty()) return;
  _call("invite", engine::Dict::array({who}));
  _invite_field->set_text("");
  // The render builds the invite button again from the field, now empty, and so leaves it
  // disabled.
  _render();
}

void GuildScreen::_member_sheet(const engine::Dict& member) {
  const auto entries = gm::sheet(_model.guild(), member, _me);
  if (entries.empty()) return;
  // The sheet reports an index, so the entries it was built from are captured with it. Building
  // them again on the tap could give another list if the guild changed meanwhile, and the index
  // would mean another action. The range check covers an index outside the list.
  _sheet(gm::char_name(member), gm::sheet_items(entries), [this, member, entries](int i) {
    if (i < 0 || size_t(i) >= entries.size()) return;
    const std::string user = engine::get_str(member, "username");
    switch (entries[size_t(i)].action) {
      case gm::Action::Whisper:
        // A preview has no link, so this must return before the link is used.
        if (_preview) return;
        _link->whisper(user);
        close();
        break;
      case gm::Action::ChangeRank: {
        // The ranks on offer are worked out at the tap, from the guild as it is now. From there
        // this list is fixed too: picking the second row sends the id of choices[1].
        const auto choices = gm::rank_choices(_model.guild(), member);
        _sheet(engine::format(gm::RANK_SHEET, {gm::char_name(member)}), gm::rank_items(choices),
               [this, user, choices](int k) {
                 if (k < 0 || size_t(k) >= choices.size()) return;
                 _call("set_rank", engine::Dict::array({user, choices[size_t(k)].id}));
               });
        break;
      }
      case gm::Action::Transfer: {
        const auto c = gm::transfer_confirm(member);
        // The fourth value marks the dialog as destructive, which the members model's own Confirm
        // has no field for.
        _confirm({c.title, c.body, c.action, true},
                 [this, user] { _call("transfer_leader", engine::Dict::array({user})); });
        break;
      }
      case gm::Action::Kick: {
        const auto c = gm::kick_confirm(member);
        _confirm({c.title, c.body, c.action, true}, [this, user] { _call("kick", engine::Dict::array({user, ""})); });
        break;
      }
    }
  });
}

// ---- "Cargos"

void GuildScreen::_ranks(engine::VBoxContainer& into) {
  // Permissions come from the guild record, but the rows come from the model's working copy, so
  // edits that aren't saved yet are visible here.
  const engine::Dict& g = _model.guild();
  dim(into, "Hint", gr::hint(g));
  _place(MESSAGE, into);
  auto* box = card(into, "Ranks", true);
  engine::VBoxContainer* col = sv::scroll_column(*box, "Scroll", &_rank_scroll);
  engine::HBoxContainer* head = hrow(*col, "Head");
  sv::label(*head, "Count", gr::head(_model.ranks()), "MSection")->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  if (gp::edit_ranks(g))
    _add_button(*head, gr::NEW_RANK, SECONDARY, [this] { _new_rank(); })->set_disabled(!gr::new_enabled(_model.ranks()));
  if (_model.ranks().empty()) {
    auto* s = col->add_child<MState>();
    s->set_kind(MState::Kind::EMPTY);
    s->set_title(gr::EMPTY);
  }
  MRow* open_row = nullptr;
  for (size_t i = 0; i < _model.ranks().size(); ++i) {
    const engine::Dict& rank = _model.ranks()[i];
    const gr::Row r = gr::row(g, rank, _model.open_rank());
    auto* row = col->add_child<MRow>();
    row->set_name("Rank_" + std::to_string(r.id));
    row->set_kind(MRow::Kind::ROW_2);
    row->set_title(r.title);
    row->set_subtitle(r.subtitle);
    row->set_selected(r.open);
    const int id = r.id;
    auto toggle = [this, id] {
      // -1 stands for no open rank. With rank 4 open, tapping 4 closes it, while tapping 7 opens 7
      // and closes 4, as one id is kept. The row and its button share this handler.
      _model.set_open_rank(_model.open_rank() == id ? -1 : id);
      _render();
    };
    auto right = std::make_unique<engine::HBoxContainer>("Toggle");
    auto* b = right->add_child<MButton>(r.button, MButton::Variant::SECONDARY, MButton::Height::SM);
    b->set_name("Toggle");
    b->pressed.connect(this, toggle);
    row->set_right(std::move(right));
    row->pressed.connect(this, toggle);
    _rank_rows[id] = row;
    if (r.open) {
      open_row = row;
      // The editor goes into the same column right after its row, so it appears below that row and
      // above the next.
      _rank_editor_of(*col, int(i));
    }
  }
  if (open_row && _rank_scroll) {
    engine::ScrollContainer* scroll = _rank_scroll;
    // A later render in the meantime freed this page: its own wait scrolls.
    wait_frames(this, 2, [this, scroll, open_row] {
      // The row was created in this render, so its y is read after two frames, when the containers
      // have had time to lay it out. The pointer comparison must come first, since a newer render
      // frees both scroll and row.
      if (_rank_scroll == scroll) scroll->set_v_scroll(int(open_row->get_position().y));
    });
  }
}

void GuildScreen::_rank_editor_of(engine::VBoxContainer& into, int index) {
  const engine::Dict& g = _model.guild();
  const gr::Editor e = gr::editor(g, _model.ranks()[size_t(index)]);
  const int id = engine::get_int(_model.ranks()[size_t(index)], "id");
  auto* ed = column(into, "Editor");
  _rank_editor = ed;
  auto* name = ed->add_child<MField>();
  name->set_name("RankName");
  name->set_label_text(gr::NAME_LABEL);
  name->line_edit().set_max_length(M::RANK_NAME_MAX);
  name->set_text(e.name);
  name->set_disabled(!e.editable);
  // Connected after the text is set, so filling the field doesn't count as an edit. The handler
  // keeps the rank's id and looks its index up each time, because removing a rank shifts the ones
  // behind it; -1 means the rank is gone.
  name->text_changed.connect(this, [this, id](const std::string& t) {
    const int i = gr::find(_model.ranks(), id);
    if (i < 0) return;
    gr::set_name(_model.ranks()[size_t(i)], t);
    _ranks_dirty();
  });
  auto* tax = ed->add_child<MCounter>();
  tax->set_name("Tax");
  tax->set_min_value(0);
  tax->set_max_value(M::MAX_EXP_TAX);
  tax->set_value(e.tax);
  tax->set_disabled(!e.editable);
  sv::label(*ed, "TaxLabel", gr::TAX_LABEL, "MLabel");
  // Puts the label above the counter, although it was created after it: with name, counter and
  // label as children 0, 1 and 2, child 2 moves to 1.
  ed->move_child(ed->get_child(ed->get_child_count() - 1), ed->get_child_count() - 2);
  tax->value_changed.connect(this, [this, id](int v) {
    const int i = gr::find(_model.ranks(), id);
    if (i < 0) return;
    gr::set_tax(_model.ranks()[size_t(i)], v);
    _ranks_dirty();
  });
  sv::label(*ed, "Perms", gr::PERMS_TITLE, "MSection");
  auto* flow = ed->add_child<engine::HFlowContainer>("Checks");
  flow->add_theme_constant_override("h_separation", T::SPACE_2);
  for (const gr::Check& c : e.checks) {
    auto* check = flow->add_child<MCheck>(c.label);
    check->set_name("Perm_" + c.perm);
    // Set without a signal, so showing the stored state doesn't pass for a tap.
    check->set_pressed_no_signal(c.on);
    check->set_disabled(c.disabled);
    if (!c.tip.empty()) check->set_tooltip_text(c.tip);
    const std::string perm = c.perm;
    check->toggled.connect(this, [this, id, perm, check](const bool& on) {
      const int i = gr::find(_model.ranks(), id);
      if (i < 0) return;
      gr::set_perm(_model.ranks()[size_t(i)], perm, on);
      // A permission taken away that the player does not hold cannot come back.
      if (!on && !gp::grant(_model.guild(), perm)) {
        check->set_disabled(true);
        check->set_tooltip_text(gr::NOT_GRANTABLE);
      }
      _ranks_dirty();
    });
  }
  if (e.removable)
    _add_button(*ed, gr::REMOVE, DANGER, [this, id] {
      const int i = gr::find(_model.ranks(), id);
      if (i < 0) return;
      const auto c = gr::remove_confirm(_model.ranks()[size_t(i)]);
      _confirm({c.title, c.body, c.action, true}, [this, id] {
        // The rank is looked up again by its id, since the working copy may have changed while the
        // dialog was open. Removal touches that copy only; the guild learns of it when the ranks
        // are saved.
        if (!gr::remove(_model.ranks(), id)) return;
        _model.set_open_rank(-1);
        _model.mark_ranks_dirty();
        _render();
      });
    })->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
}

void GuildScreen::_ranks_dirty() {
  if (_model.mark_ranks_dirty()) _rail_and_bar();
  // The open row's counts follow the edit without a rebuild.
  const int id = _model.open_rank();
  const int i = gr::find(_model.ranks(), id);
  if (MRow* row = rank_row(id); row && i >= 0) {
    // Switching on one more permission turns "3 de 8" into "4 de 8" here. A full render would
    // replace the name field in which the player may be typing.
    const gr::Row r = gr::row(_model.guild(), _model.ranks()[size_t(i)], id);
    row->set_title(r.title);
    row->set_subtitle(r.subtitle);
  }
}

void GuildScreen::_new_rank() {
  if (!gr::new_enabled(_model.ranks())) return;
  // The button is disabled at the limit of ranks, but there can be room in the list and still no
  // number below the player's own; that case gets the message.
  const int id = gr::free_id(_model.guild(), _model.ranks());
  if (id < 0) {
    _model.set_message(gr::NO_FREE_ID);
    _render();
    return;
  }
  _model.ranks().push_back(gr::new_rank(_model.guild(), id));
  // Opening the new rank before the render makes the page show its editor and scroll to it. Like
  // other edits it lives in the working copy until saved.
  _model.set_open_rank(id);
  _model.mark_ranks_dirty();
  _render();
}

// ---- "Skills"

void GuildScreen::_skills(engine::VBoxContainer& into) {
  const engine::Dict& g = _model.guild();
  const bool leader = gp::skill_controls(g);
  engine::HBoxContainer* head = hrow(into, "Head");
  sv::label(*head, "Title", gs::POINTS, "MBodyStrong");
  const int points = engine::get_int(g, "skillPoints", 0);
  sv::label(*head, "Points", std::to_string(points), "MNum")
      ->add_theme_color_override("font_color", points > 0 ? T::GOLD_500 : T::TEXT_300);
  if (leader) {
    head->add_child<engine::Control>("Gap")->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    // The link knows the actual cost; a preview takes the record's value, or 50000 if it has none.
    head->add_child<MCoin>()->set_copper(_link ? _link->reset_cost() : engine::get_int64(g, "skillResetCost", 50000));
    _add_button(*head, "Redefinir…", DANGER, [this] {
      // Read at the press, not when the page is drawn, so the dialog names the cooldown the link
      // gives at that moment. A preview shows 86400 seconds, one day.
      const int64_t cd = _link ? _link->reset_cooldown_s() : 86400;
      _confirm({gs::RESET_TITLE, gs::reset_text(cd), gs::RESET_ACTION, true}, [this] { _call("skill_reset"); });
    });
  }
  dim(into, "Hint",
      "Cada nível da guilda dá 1 ponto. O líder distribui os pontos e ativa as skills ativas; passivas valem para "
      "membros online.");
  _place(MESSAGE, into);
  const auto cards = gs::cards(g, leader);
  if (cards.empty()) {
    auto* s = into.add_child<MState>();
    s->set_kind(MState::Kind::EMPTY);
    s->set_title(gs::EMPTY_TITLE);
    s->set_message(gs::EMPTY_TEXT);
    s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return;
  }
  engine::VBoxContainer* col = sv::scroll_column(into, "Scroll");
  for (const gs::Card& c : cards) {
    engine::VBoxContainer* box = column(*card(*col, "Skill"), "Column");
    // The returned box is the inner column; its parent is the card, which gets the skill's id in
    // its name.
    box->get_parent()->set_name("Skill_" + c.id);
    engine::HBoxContainer* top = hrow(*box, "Top");
    // Level zero is recognised by the leading "0/": "0/5" counts as not learnt, while "10/10"
    // begins with "1" and does count.
    const bool learnt = c.level_text.rfind("0/", 0) != 0;
    auto* name = sv::label(*top, "Name", c.name, "MBodyStrong");
    name->add_theme_color_override("font_color", learnt ? T::GOLD_300 : T::TEXT_300);
    sv::label(*top, "Level", c.level_text, "MNum");
    sv::label(*top, "Kind", c.kind, "MLabel")
        ->add_theme_color_override("font_color", c.kind == gs::ACTIVE ? T::INFO : T::TEXT_300);
    top->add_child<engine::Control>("Gap")->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    // The handlers need their own copy of the id, because the cards are local to this call.
    const std::string id = c.id;
    if (c.up_shown) {
      auto* up = top->add_child<MButton>(c.up_text, MButton::Variant::PRIMARY, MButton::Height::SM);
      up->set_name("Up");
      up->set_disabled(!c.up_enabled);
      up->set_tooltip_text(c.up_tip);
      up->pressed.connect(this, [this, id] { _call("skill_up", engine::Dict::array({id})); });
    }
    if (c.use_shown) {
      auto* use = top->add_child<MButton>(c.use_text, MButton::Variant::SECONDARY, MButton::Height::SM);
      use->set_name("Use");
      use->set_disabled(!c.use_enabled);
      use->pressed.connect(this, [this, id] { _call("skill_use", engine::Dict::array({id})); });
    }
    if (!c.description.empty()) dim(*box, "Description", c.description);
    if (!c.needs.empty()) {
      auto* needs = sv::label(*box, "Needs", c.needs, "MLabel");
      needs->add_theme_color_override("font_color", T::WARNING);
      needs->set_autowrap_mode(engine::text::Autowrap::Word);
    }
  }
}

// ---- "Brasão"

void GuildScreen::_emblem(engine::VBoxContainer& into) {
  const engine::Dict& g = _model.guild();
  // Without the permission the stored emblem is shown as a plain picture and the pad stays in
  // _held.
  if (!gp::emblem_pad(g)) {
    sv::label(into, "Section", "BRASÃO DA GUILDA", "MSection");
    auto view = guild_emblem::view(engine::get_str(g, "emblem"), SHOWN_EMBLEM);
    view->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    into.add_child(std::move(view));
    dim(into, "Hint", "Só quem tem a permissão Editar brasão altera o brasão.")
        ->set_horizontal_alignment(engine::HAlignment::Center);
    _place(MESSAGE, into);
    return;
  }
  // An unsaved drawing stays on the pad when the section is drawn again; without one, the pad
  // follows the model's emblem.
  if (!_model.emblem_dirty()) _pad->set_code(_model.emblem());
  _place(PAD, into);
  _place(MESSAGE, into);
}

// ---- "Chat"

void GuildScreen::_chat_page(engine::VBoxContainer& into) {
  auto* box = card(into, "Chat", true);
  // With no lines, _chat_list stays null, which _on_chat takes as the sign that the page has to be
  // rendered before lines can be added.
  if (_chat.lines().empty()) {
    auto* s = box->add_child<MState>();
    s->set_kind(MState::Kind::EMPTY);
    s->set_title(GuildChatLines::EMPTY_TITLE);
    s->set_message(GuildChatLines::EMPTY_TEXT);
  } else {
    _chat_list = sv::scroll_column(*box, "Scroll", &_chat_scroll);
    _chat_list->add_theme_constant_override("separation", T::SPACE_1);
    for (const auto& m : _chat.lines()) _add_chat_line(m);
    _scroll_chat_soon();
  }
  _place(MESSAGE, into);
  // Reading the chat needs no permission here, only writing does; without it a note takes the
  // place of the field.
  if (gp::chat_field(_model.guild())) {
    engine::HBoxContainer* line = hrow(into, "Send");
    _place(CHAT, *line);
    _add_button(*line, GuildChatLines::SEND, PRIMARY, [this] { _send_chat(); }, false);
  } else {
    dim(into, "NoChat", GuildChatLines::NO_CHAT);
  }
}

void GuildScreen::_add_chat_line(const engine::Dict& m) {
  auto* line = _chat_list->add_child<engine::RichTextLabel>("Line");
  line->set_theme_type_variation("MLabel");
  // The line grows with its text and doesn't scroll by itself; together with ignoring the pointer,
  // this leaves scrolling to the list around it.
  line->set_fit_content(true);
  line->set_scroll_active(false);
  line->set_autowrap_mode(engine::text::Autowrap::Word);
  line->set_mouse_filter(engine::MouseFilter::Ignore);
  line->add_theme_color_override("default_color", T::TEXT_100);
  // The guild colour is passed as hex text because it goes into the markup.
  line->set_text(GuildChatLines::markup(m, hex(T::NP_GUILD)));
}

void GuildScreen::_send_chat() {
  const std::string text = engine::trim(_chat_field->text());
  // Nothing is added to the list on sending. The sender's own line, like the others, appears when
  // it comes in through _on_chat.
  if (text.empty()) return;
  _call("send_chat", engine::Dict::array({text}));
  _chat_field->set_text("");
}

void GuildScreen::_on_chat(const engine::Dict& m) {
  if (!m.is_object()) {
    engine::log_warning_once("guild.chat.message", "[GuildScreen] a chat message that is no record");
    return;
  }
  // The log takes the message even when the chat isn't on screen, so the section is complete when
  // it is opened. The result tells whether an older line was dropped to make room.
  const bool dropped = _chat.append(m);
  if (!_model.shown() || _model.section() != M::CHAT || !_in_tree) return;
  // The first line has to replace the empty state, which takes a full render. That render already
  // lists the new message, so it must not be added again below.
  if (_chat.lines().size() == 1 || !_chat_list) {
    _render();
    return;
  }
  if (dropped && _chat_list->get_child_count() > 0) {
    engine::Node* first = _chat_list->get_child(0);
    // Keeps the labels in step with the log: one line fell out at the front, so the oldest label
    // goes. remove_child hands back ownership, and letting the result go destroys the label.
    _chat_list->remove_child(first);
  }
  _add_chat_line(m);
  _scroll_chat_soon();
}

void GuildScreen::_scroll_chat_soon() {
  engine::ScrollContainer* scroll = _chat_scroll;
  wait_frames(this, 1, [this, scroll] {
    // A frame passes first, so the line just added can count towards the height. If a render
    // replaced the list in between, the captured pointer no longer matches and is not used.
    if (scroll && _chat_scroll == scroll) scroll->scroll_to_end();
  });
}

}  // namespace client
