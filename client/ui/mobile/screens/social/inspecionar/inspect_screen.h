#pragma once
// The touch sheet of another player: portrait, level, race, class, guild,
// the social actions, attributes and equipment; one column below 560 (as a
// right panel, always), else the equipment in a second column. Its rules
// are InspectScreenModel's; this builds and forwards.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/social/inspecionar/inspect_screen_model.h"

namespace engine {
class HBoxContainer;
}

namespace client {

class MButton;
class MState;

// What the sheet asks of the game: the inspect presenter.
class InspectLink {
 public:
  virtual ~InspectLink() = default;
  // Starts the presenter and hands every answer to `received` until stop().
  virtual void start(std::function<void(const engine::Dict&)> received) = 0;
  virtual void stop() = 0;
  virtual void request(const std::string& user) = 0;
  virtual void whisper(const std::string& user) = 0;
  virtual void invite_party(const std::string& user) = 0;
  virtual void trade(const std::string& user) = 0;
  virtual void add_friend(const std::string& user) = 0;
  virtual void invite_guild(const std::string& user) = 0;
  virtual void report(const std::string& user, const std::string& reason) = 0;
  virtual bool can_invite_guild() const = 0;
};

class InspectScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Inspecionar/inspecionar_screen";

  explicit InspectScreen(std::unique_ptr<InspectLink> link);
  ~InspectScreen() override;
  std::string_view get_class() const override { return "InspectScreen"; }

  void open_with(const engine::Dict& args) override;
  void on_received(const engine::Dict& sheet);

  InspectScreenModel& model() { return _model; }
  MState* state_view() const { return _state; }
  MButton* action(const std::string& text) const;
  const std::vector<MButton*>& actions() const { return _actions; }
  bool stacked() const { return _stacked; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _resized() override;

 private:
  void _request();
  void _draw();
  void _act(const InspectScreenModel::ActionCell& cell);

  std::unique_ptr<InspectLink> _link;
  InspectScreenModel _model;
  bool _started = false, _in_tree = false, _stacked = true;
  engine::HBoxContainer* _body = nullptr;
  MState* _state = nullptr;
  std::vector<MButton*> _actions;
};

}  // namespace client
