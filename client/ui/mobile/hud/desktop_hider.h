#pragma once
// What the touch HUD keeps hidden of the desktop HUD: its widgets by node
// name and its windows by class. They stay alive underneath (their logic
// keeps running); only their showing is held back.
#include <array>
#include <string_view>

namespace client {

struct DesktopHideLists {
  static constexpr std::array<std::string_view, 25> OLD_WIDGETS{
      "TopLeft",        "TopRight",      "TopCenter",       "BottomCenter",     "ChatFeed",
      "TargetFrame",    "PartyFrames",   "PotionSlots",     "QuickUseBar",      "SkillPointsBadge",
      "MobileWireLayer", "MobileLayer",  "TouchControls",   "NetQuality",       "PlayerProfile",
      "MenuBar",        "TopBar",        "AbilityBar",      "BuffBar",          "QuestTracker",
      "InteractionPrompt", "MinimapZoom", "PetFrame",       "PlayerEffectRow",  "TargetEffectRow"};
  // Matched against a node's class name.
  static constexpr std::array<std::string_view, 20> OLD_WINDOWS{
      "ChatWindow",     "InspectWindow", "TradeWindow",   "AuctionWindow",  "BestiaryWindow",
      "CharacterPanel", "AttributeWindow", "CraftingWindow", "FriendsPanel", "GuildWindow",
      "MailWindow",     "GameMenuWindow", "PetWindow",    "PetStableWindow", "RankingWindow",
      "SettingsWindow", "ShopWindow",    "SkillTreePanel", "StashWindow",   "WorldMapWindow"};
  // The mark a guarded window carries, so it is guarded once.
  static constexpr const char* GUARD_MARK = "mobile_guard";
  static constexpr double OLD_SCAN_S = 0.5;

  static bool is_old_widget(std::string_view name);
  static bool is_old_window(std::string_view class_name);
};

}  // namespace client

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Node;
}

namespace client {

// Holds the desktop HUD's widgets and windows hidden under the touch HUD.
// The layer calls `scan` every OLD_SCAN_S and once after start, `hide_step`
// every frame, `node_added` for each node entering the tree and
// `guard_step` at the end of every frame.
class DesktopHider {
 public:
  // `world` is searched; nodes inside `own` (the touch HUD) are never hidden.
  DesktopHider(engine::Node& world, const engine::Node* own) : _world(world), _own(own) {}

  void scan();
  void hide_step();
  void node_added(engine::Node* node);
  // Marks a desktop window as guarded; false when the node is none.
  bool guard(engine::Node* node);
  // Every node below the world, once after start.
  void guard_all();
  void guard_step();
  size_t listed() const { return _listed.size(); }
  size_t guarded() const { return _guarded.size(); }

 private:
  static void _hide(engine::Node* n);

  engine::Node& _world;
  const engine::Node* _own;
  std::vector<engine::Ref<engine::Node>> _listed;
  std::vector<engine::Ref<engine::Node>> _guarded;
};

}  // namespace client
