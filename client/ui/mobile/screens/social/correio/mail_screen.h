#pragma once
// The touch mailbox: letters and notices in two segments, one column with
// a reading view below 520 or a list and a detail card side by side, the
// action bar of the selected entry, the bulk buttons and the item cards of
// the attachments. Its rules are MailScreenModel's; this builds and
// forwards, and draws everything again on each change.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/social/correio/mail_screen_model.h"

namespace engine {
class VBoxContainer;
}

namespace client {

class MButton;
class MRow;
class MSlot;
class MTabs;

// What the mailbox asks of the game: the mail presenter.
class MailLink {
 public:
  virtual ~MailLink() = default;
  // Starts the presenter and calls `changed` on each change until stop().
  virtual void start(std::function<void()> changed) = 0;
  virtual void stop() = 0;
  virtual bool loaded() const = 0;
  virtual engine::Dict mails() const = 0;
  virtual engine::Dict notifs() const = 0;
  virtual void refresh() = 0;
  virtual void read(int64_t id) = 0;
  virtual void claim(int64_t id) = 0;
  virtual void claim_all() = 0;
  virtual void delete_mail(int64_t id) = 0;
  virtual void notif_action(int64_t id, const std::string& action) = 0;
  virtual void dismiss_all() = 0;
};

class MailScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Correio/correio_screen";

  // Without a link the screen is a preview fed by set_fake.
  explicit MailScreen(std::unique_ptr<MailLink> link);
  ~MailScreen() override;
  std::string_view get_class() const override { return "MailScreen"; }

  void open_with(const engine::Dict& args) override;
  void set_fake(const engine::Dict& mails, const engine::Dict& notifs, bool loaded = true);

  MailScreenModel& model() { return _model; }
  MTabs* segments() const { return _segments; }
  MButton* bulk_button() const { return _bulk; }
  MRow* row(const std::string& id) const;
  const std::vector<MSlot*>& slots() const { return _slots; }
  MButton* action(const std::string& text) const;
  engine::VBoxContainer& body() const { return *_body; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _resized() override;

 private:
  void _changed();
  void _draw_all();
  void _retry();
  void _select(const std::string& id);
  void _detail(engine::VBoxContainer& into, const engine::Dict& record, bool letter);
  void _action_bar(const engine::Dict& record, bool letter);
  void _answer(const engine::Dict& notice, const std::string& action);
  void _delete(const engine::Dict& letter);
  void _clear_all();
  void _item_card(const engine::Dict& item);
  std::shared_ptr<engine::Texture> _icon(const std::string& name) const;

  std::unique_ptr<MailLink> _link;
  MailScreenModel _model;
  bool _preview = false, _started = false, _in_tree = false;
  float _drawn_w = -1;
  engine::VBoxContainer* _body = nullptr;
  MTabs* _segments = nullptr;
  MButton* _bulk = nullptr;
  std::map<std::string, MRow*> _rows;
  std::vector<MSlot*> _slots;
  std::map<std::string, MButton*> _actions;
};

}  // namespace client
