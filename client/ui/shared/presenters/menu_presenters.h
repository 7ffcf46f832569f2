#pragma once
// The mobile game menu and the system actions of the pause and settings
// screens (MenuPresenter); the settings screen's access to the settings
// store, applying and saving every change at once (SettingsPresenter).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/config_value.h"

namespace client {

class PresenterHost;

class MenuPresenter {
 public:
  struct Entry {
    const char* group;
    const char* id;
    const char* label;
    const char* icon;
  };
  // The two groups' entries in order, from the window catalogue.
  static const std::vector<Entry>& GROUPS();
  static constexpr const char* ICON_PATH = "assets/ui/kit/%s.png";
  static std::vector<Entry> entries() { return GROUPS(); }

  explicit MenuPresenter(PresenterHost& host) : _host(host) {}

  void open(const std::string& id);
  // Always the desktop road: "switch_char", "logout", "quit".
  void system(const std::string& action);
  bool can_quit() const;
  int mail_unread() const;

 private:
  PresenterHost& _host;
};

class SettingsPresenter {
 public:
  explicit SettingsPresenter(PresenterHost&) {}
  std::optional<engine::ConfigValue> get_value(std::string_view section, std::string_view key) const;
  void set_value(std::string_view section, std::string_view key, engine::ConfigValue value);
  void reset();
};

}  // namespace client
