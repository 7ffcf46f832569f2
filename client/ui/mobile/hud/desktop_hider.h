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
