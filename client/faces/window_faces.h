#pragma once
// The windows as the world scene, its combat and the HUD ask them. Each
// window serves what it has through its catalogue row's factory
// (client/windows/catalogue/window_part.h), so its placer reads it typed and
// never names the window's class; a stand-in serves the same faces.
#include <string>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

// A window that opens and closes itself: character panel, skill tree panel,
// guild window, staff console, mail.
class CombatPanel {
 public:
  static constexpr const char* FACE = "CombatPanel";
  virtual ~CombatPanel() = default;
  virtual void toggle() = 0;
  virtual bool is_visible() const = 0;
};

// The friends panel (absent with the new mobile HUD).
class CombatFriendsPanel : public CombatPanel {
 public:
  static constexpr const char* FACE = "CombatFriendsPanel";
  virtual void open_party_tab() = 0;
};

// The bank window.
class CombatStashWindow {
 public:
  static constexpr const char* FACE = "CombatStashWindow";
  virtual ~CombatStashWindow() = default;
  virtual bool is_visible() const = 0;
  virtual void toggle_stash() = 0;
};

// The bind-town window of the statues.
class CombatBindTownWindow {
 public:
  static constexpr const char* FACE = "CombatBindTownWindow";
  virtual ~CombatBindTownWindow() = default;
  virtual bool is_visible() const = 0;
  virtual void open_for_town(const std::string& village) = 0;
};

// The skill tree's choice of a subclass, which the world sends on.
class SubclassChooser {
 public:
  static constexpr const char* FACE = "SubclassChooser";
  virtual ~SubclassChooser() = default;
  engine::Signal<std::string> subclass_choose_requested;
};

// What hides itself while an open phone chat covers it.
class ChatCovered {
 public:
  static constexpr const char* FACE = "ChatCovered";
  virtual ~ChatCovered() = default;
  virtual void set_hidden_by_chat(bool hidden) = 0;
};

// The inspect window: shows the server's record of another player.
class InspectFace {
 public:
  static constexpr const char* FACE = "InspectFace";
  virtual ~InspectFace() = default;
  virtual void show_data(const engine::Dict& record) = 0;
};

// The party settings popup, which the friends panel opens beside itself.
class PartySettingsFace {
 public:
  static constexpr const char* FACE = "PartySettingsFace";
  virtual ~PartySettingsFace() = default;
  virtual void show_settings_at(engine::Vector2 position) = 0;
  virtual engine::Vector2 settings_size() const = 0;
};

}  // namespace client
