#pragma once
// The one list of the game's windows, panels and the world parts the world
// scene creates. A row names a window once: its id (the menus, the keys and
// the router's panels all use it), its node, title, menu texts and keys, the
// touch menu group, where and when it is made. The rows are data any folder
// may read; the factories that build them belong to the tree, given by each
// family's register function at start-up, so a test's fresh tree makes
// nothing until it registers what it needs.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/windows/catalogue/window_part.h"

namespace client {

// Where the node goes once made.
enum class WindowPlace {
  World,        // a child of the world scene
  Hud,          // a child of the HUD in use
  WindowLayer,  // made by the HUD extras in their window layer
  HudOwned,     // made by the HUD itself; the row only names it for the menus
};

// The HUD variants a world row is made in.
enum class HudVariants {
  All,
  OldHud,        // the desktop HUD and the phone skin of it, not the new mobile HUD
  NewMobileHud,  // only with the new mobile HUD
};

struct WindowRow {
  const char* id;
  const char* node;   // the node's name once made
  const char* title;  // a stand-in window's title
  // The world scene's start-up: the step's name in its log, its place in
  // the order (-1: the world scene does not make it).
  const char* step = "";
  int order = -1;
  WindowPlace place = WindowPlace::Hud;
  bool hidden = true;
  HudVariants variants = HudVariants::All;
  bool to_window_layer = false;  // moved into the window layer once every window exists
  bool routed = false;           // the HUD extras open it for its id
  // The desktop top bar's button (-1: none): tooltip label, shown hotkey,
  // name under the button.
  int bar_order = -1;
  const char* bar_label = "";
  const char* hotkey = "";
  const char* bar_short = "";
  // The touch game menu's tile (-1: none); the phone skin's menu grid shows
  // the same group and label in its own order (-1: none).
  int menu_order = -1;
  const char* menu_group = "";
  const char* menu_label = "";
  const char* menu_icon = "";
  int phone_order = -1;
  // The desktop game menu's entry text, empty for none.
  const char* game_menu_text = "";
  // The world's key table: letters that toggle it, a letter that opens it
  // on its party tab.
  const char* world_keys = "";
  const char* tab_key = "";
  // The touch screen id, empty until its screen exists.
  const char* touch_screen = "";
  // The faces its part serves, by their names, space-separated: the world
  // scene reads them typed from the part, and a test holds every factory to
  // them.
  const char* faces = "";
};

namespace window_id {
inline constexpr const char* EQUIPMENT = "equipment";
inline constexpr const char* SKILLS = "skills";
inline constexpr const char* DEATH = "death";
inline constexpr const char* PARTY_FRAMES = "party_frames";
inline constexpr const char* CAST_ALERTS = "cast_alerts";
inline constexpr const char* CHAT = "chat";
inline constexpr const char* CHAT_FEED = "chat_feed";
inline constexpr const char* PARTY_MANAGER = "party_manager";
inline constexpr const char* PARTY_SETTINGS = "party_settings";
inline constexpr const char* FRIENDS_MANAGER = "friends_manager";
inline constexpr const char* FRIENDS = "friends";
inline constexpr const char* GUILD_MANAGER = "guild_manager";
inline constexpr const char* GUILD = "guild";
inline constexpr const char* RANKING = "ranking";
inline constexpr const char* GM = "gm";
inline constexpr const char* BESTIARY = "bestiary";
inline constexpr const char* MAIL = "mail";
inline constexpr const char* INVITES = "invites";
inline constexpr const char* GATE_NOTICE = "gate_notice";
inline constexpr const char* RIFT_HUD = "rift_hud";
inline constexpr const char* GATHER_MINIGAME = "gather_minigame";
inline constexpr const char* SKILL_POINTS_BADGE = "skill_points_badge";
inline constexpr const char* SUBCLASS_PENDING = "subclass_pending";
inline constexpr const char* PLAYER_MENU = "player_menu";
inline constexpr const char* TRADE = "trade";
inline constexpr const char* BANK = "bank";
inline constexpr const char* BIND_TOWN = "bind_town";
inline constexpr const char* INSPECT = "inspect";
inline constexpr const char* MOBILE_HUD = "mobile_hud";
inline constexpr const char* CHARACTER = "character";
inline constexpr const char* CRAFTING = "crafting";
inline constexpr const char* GATHERING = "gathering";
inline constexpr const char* MAP = "map";
inline constexpr const char* PETS = "pets";
inline constexpr const char* QUESTS = "quests";
inline constexpr const char* STABLE = "stable";
inline constexpr const char* PET_WINDOW = "pet_window";
inline constexpr const char* GAME_MENU = "settings";
inline constexpr const char* OPTIONS = "options";
}  // namespace window_id

class WindowCatalogue {
 public:
  using Factory = std::function<WindowPart()>;

  // Every row, in the world scene's start-up order, then the HUD's own.
  static std::span<const WindowRow> rows();
  static const WindowRow* find(std::string_view id);
  static const WindowRow* by_node(std::string_view node);
  // The row a world key (a lower-case letter) toggles, or opens on its tab.
  static const WindowRow* by_world_key(char letter);
  static const WindowRow* by_tab_key(char letter);
  // The row whose one-letter hotkey, heard by the HUD extras, is `letter`:
  // rows the world's key table answers are left to it.
  static const WindowRow* by_hud_key(char letter);
  // In their orders: the world scene's rows, the top bar's, the touch menu's,
  // the phone skin's grid, the game menu's.
  static std::vector<const WindowRow*> startup_rows();
  static std::vector<const WindowRow*> bar_rows();
  static std::vector<const WindowRow*> menu_rows();
  static std::vector<const WindowRow*> phone_rows();
  static std::vector<const WindowRow*> game_menu_rows();
  // The names in a row's `faces`.
  static std::vector<std::string_view> declared_faces(const WindowRow& row);

  // The current tree's catalogue (state of the tree).
  static WindowCatalogue& current();

  // Replaces the row's factory; an unknown id is logged and ignored.
  void set_factory(std::string_view id, Factory factory);
  bool has_factory(std::string_view id) const;
  // A new node named as its row, or null when nothing builds it; with the
  // faces it serves.
  WindowPart make_part(std::string_view id) const;
  std::unique_ptr<engine::Node> make(std::string_view id) const { return make_part(id).node; }
  void clear_factories() { _factories.clear(); }

 private:
  std::unordered_map<std::string, Factory> _factories;
};

}  // namespace client
