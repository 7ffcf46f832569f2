#pragma once
// The world scene's services as the app has them: the router's shared
// actions, the mail state, and the staff command client (none yet: it never
// asks for the console).
#include <string>

#include "client/world/world_social.h"
#include "engine/core/node.h"

namespace client {

class MailManager;

class AppWorldActions final : public engine::Node, public WorldActions {
 public:
  AppWorldActions() : engine::Node("AppWorldActions") {}
  // The presenter's own events; without a router, events nobody raises.
  engine::Signal<>& target_clear_requested() override;
  engine::Signal<>& target_next_requested() override;
  engine::Signal<>& target_nearest_requested() override;
  engine::Signal<int>& skill_requested() override;
  engine::Signal<engine::Vector2>& world_tapped() override;
  bool has_mobile_screen(const std::string& id) const override;
  void open_panel(const std::string& id, const engine::Dict& args) override;

 private:
  engine::Signal<> _clear, _next, _nearest;
  engine::Signal<int> _skill;
  engine::Signal<engine::Vector2> _tap;
};

// Requests go to the mail state; its notification events are not raised yet.
class AppWorldMail final : public engine::Node, public WorldMail {
 public:
  explicit AppWorldMail(MailManager* mail) : engine::Node("AppWorldMail"), _mail(mail) {}
  void refresh() override;
  void notif_action(int64_t id, const std::string& action) override;
  engine::Signal<engine::Dict>& notif_arrived() override { return _arrived; }
  engine::Signal<std::string>& invite_answered() override { return _answered; }

 private:
  MailManager* _mail;
  engine::Signal<engine::Dict> _arrived;
  engine::Signal<std::string> _answered;
};

class StaffCommandsStandin final : public engine::Node, public StaffCommands {
 public:
  StaffCommandsStandin() : engine::Node("StaffCommandsStandin") {}
  engine::Signal<>& gm_toggle_requested() override { return _toggle; }

 private:
  engine::Signal<> _toggle;
};

}  // namespace client
