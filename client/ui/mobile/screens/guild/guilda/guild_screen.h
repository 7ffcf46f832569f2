#pragma once
// The touch guild screen: the no-guild page (founding, invitations) or six
// sections in a rail ("Geral", "Membros", "Cargos", "Skills", "Brasão",
// "Chat"), the action bar of the notice edit and of the two editors' save.
// Pages are rebuilt from nothing on each change; the message line, the
// five fields and the emblem pad live as long as the screen and move into
// each new page, so typed text survives. The rules are the guild models';
// this builds, forwards and paints.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/guild/guilda/guild_chat_lines.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen_model.h"

namespace engine {
class Label;
class Node;
class ScrollContainer;
class TextureRect;
class VBoxContainer;
}  // namespace engine

namespace client {

class EmblemPad;
class MButton;
class MField;
class MRow;

struct GuildEvents {
  std::function<void()> changed;
  std::function<void(const std::string&)> error;
  std::function<void(const engine::Dict&)> chat;
  std::function<void(const engine::Dict&)> invite;
};

// What the guild screen asks of the game: the guild presenter, the
// friends presenter's whisper and the own user name.
class GuildLink {
 public:
  virtual ~GuildLink() = default;
  virtual std::string me() const = 0;
  // Events until stop().
  virtual void start(GuildEvents events) = 0;
  virtual void stop() = 0;
  virtual engine::Dict guild() const = 0;
  virtual bool loaded() const = 0;
  virtual engine::Dict invites() const = 0;
  virtual engine::Dict chat_log() const = 0;
  virtual void call(const std::string& method, const engine::Dict& args) = 0;
  virtual int64_t reset_cost() const = 0;
  virtual int64_t reset_cooldown_s() const = 0;
  virtual void whisper(const std::string& user) = 0;
};

class GuildScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Guilda/guilda_screen";
  static constexpr int TOP_EMBLEM = 24;
  static constexpr int SHOWN_EMBLEM = 160;

  // Without a link the screen is a preview fed by the preview_ calls: it
  // sends nothing and starts no timers.
  explicit GuildScreen(std::unique_ptr<GuildLink> link);
  ~GuildScreen() override;
  std::string_view get_class() const override { return "GuildScreen"; }

  void open_with(const engine::Dict& args) override;
  void preview_apply(const engine::Dict& guild, bool loaded = true, const std::string& me = "");
  void preview_invites(const engine::Dict& invites);
  void preview_chat(const engine::Dict& message) { _on_chat(message); }
  void choose_section(int s);

  GuildScreenModel& model() { return _model; }
  const GuildChatLines& chat_lines() const { return _chat; }
  engine::VBoxContainer& page() const { return *_page; }
  engine::Label& message_label() const { return *_message; }
  MField& name_field() const { return *_name_field; }
  MField& invite_field() const { return *_invite_field; }
  MField& chat_field() const { return *_chat_field; }
  MField& notice_title() const { return *_notice_title; }
  MField& notice_text() const { return *_notice_text; }
  EmblemPad& pad() const { return *_pad; }
  engine::TextureRect* top_emblem() const { return _top_emblem; }
  engine::Label& counter_label() const { return *_counter; }
  // The named button of the current page or bar, null when none.
  MButton* button(const std::string& text) const;
  MRow* member_row(const std::string& username) const;
  MRow* rank_row(int id) const;
  engine::Node* rank_editor() const { return _rank_editor; }
  engine::VBoxContainer* chat_list() const { return _chat_list; }
  // Pages built so far (a chat line or a dirty mark builds none).
  int renders() const { return _renders; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;

 private:
  enum Held { MESSAGE, NAME, INVITE, CHAT, NOTICE_TITLE, NOTICE_TEXT, PAD, HELD_N };

  void _apply_change();
  void _on_error(const std::string& reason);
  void _on_chat(const engine::Dict& message);
  void _on_invite();
  void _call(const std::string& method, engine::Dict args = engine::Dict::array());
  void _arm_load();
  void _arm_save(uint64_t token);
  void _render();
  void _rail_and_bar();
  void _bar();
  void _detach();
  engine::Node* _place(Held h, engine::Node& into);
  MButton* _add_button(engine::Node& into, const std::string& text, int variant, std::function<void()> fn,
                       bool small = true);
  void _confirm(const GuildScreenModel::Confirm& c, std::function<void()> yes);
  void _sheet(const std::string& heading, const engine::Dict& items, std::function<void(int)> picked);

  void _no_guild(engine::VBoxContainer& into);
  void _info(engine::VBoxContainer& into);
  void _members(engine::VBoxContainer& into);
  void _ranks(engine::VBoxContainer& into);
  void _rank_editor_of(engine::VBoxContainer& into, int index);
  void _skills(engine::VBoxContainer& into);
  void _emblem(engine::VBoxContainer& into);
  void _chat_page(engine::VBoxContainer& into);
  void _add_chat_line(const engine::Dict& message);
  void _scroll_chat_soon();

  void _create();
  void _invite();
  void _send_chat();
  void _member_sheet(const engine::Dict& member);
  void _new_rank();
  void _ranks_dirty();

  std::unique_ptr<GuildLink> _link;
  GuildScreenModel _model;
  GuildChatLines _chat;
  std::string _me;
  bool _preview = false, _built = false, _started = false, _in_tree = false;
  int _renders = 0;
  engine::VBoxContainer* _page = nullptr;
  engine::TextureRect* _top_emblem = nullptr;
  engine::Label* _counter = nullptr;
  std::array<engine::Node*, HELD_N> _held_ptr{};
  std::array<std::unique_ptr<engine::Node>, HELD_N> _held;
  engine::Label* _message = nullptr;
  MField* _name_field = nullptr;
  MField* _invite_field = nullptr;
  MField* _chat_field = nullptr;
  MField* _notice_title = nullptr;
  MField* _notice_text = nullptr;
  EmblemPad* _pad = nullptr;
  MButton* _create_button = nullptr;
  MButton* _invite_button = nullptr;
  std::map<std::string, MButton*> _buttons;
  std::map<std::string, MRow*> _member_rows;
  std::map<int, MRow*> _rank_rows;
  engine::Node* _rank_editor = nullptr;
  engine::VBoxContainer* _chat_list = nullptr;
  engine::ScrollContainer* _chat_scroll = nullptr;
  engine::ScrollContainer* _rank_scroll = nullptr;
};

}  // namespace client
