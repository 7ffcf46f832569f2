/*
 * Holds the fixed table of windows and answers lookups on it: by id, by node, by key letter, or as
 * lists sorted by one of the order fields. The answers are pointers into a constant array, so they
 * stay valid for the whole run. The instance adds a map from window id to factory, filled through
 * set_factory by the register functions. make_part runs the factory of an id, so registration has
 * to come first; before that it returns an empty part. An id needs a row before it can have a
 * factory.
 */
#include "client/windows/catalogue/window_catalogue.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/services.h"

namespace client {

namespace {

using P = WindowPlace;
using V = HudVariants;

// Adding a window is one row here; its family's register function gives it
// its factory. Rows the world scene makes come first, in its start-up order.
const WindowRow ROWS[] = {
    {.id = "equipment", .node = "CharacterPanel", .title = "Personagem", .step = "character_panel", .order = 10,
     .to_window_layer = true, .routed = true, .world_keys = "bc",
     .touch_screen = "equipment", .faces = "CombatPanel"},
    {.id = "skills", .node = "SkillTreePanel", .title = "Habilidades", .step = "skill_tree_panel", .order = 20,
     .to_window_layer = true, .routed = true, .bar_order = 1, .bar_label = "Habilidades", .hotkey = "K",
     .bar_short = "Skills", .menu_order = 1, .menu_group = "Personagem", .menu_label = "Habilidades",
     .menu_icon = "menu_skills", .phone_order = 1, .world_keys = "k", .touch_screen = "skills",
     .faces = "CombatPanel SubclassChooser SkillTreeFace"},
    {.id = "death", .node = "DeathWindow", .title = "", .step = "death_window", .order = 30, .place = P::World,
     .hidden = false},
    {.id = "party_frames", .node = "PartyFrames", .title = "", .step = "party_frames", .order = 40, .hidden = false,
     .variants = V::OldHud},
    {.id = "cast_alerts", .node = "CastAlerts", .title = "", .step = "cast_alerts", .order = 50, .hidden = false},
    {.id = "chat", .node = "ChatWindow", .title = "Chat", .step = "chat_window", .order = 60, .hidden = false,
     .touch_screen = "chat", .faces = "ChatFace"},
    {.id = "chat_feed", .node = "ChatFeed", .title = "", .step = "chat_feed", .order = 70, .hidden = false,
     .variants = V::OldHud},
    {.id = "party_manager", .node = "PartyManager", .title = "", .step = "party_manager", .order = 80,
     .place = P::World, .hidden = false,
     .faces = "PartyFace"},
    {.id = "party_settings", .node = "PartySettingsPopup", .title = "Configurações da party",
     .step = "party_settings_popup", .order = 90, .to_window_layer = true,
     .faces = "PartySettingsFace"},
    {.id = "friends_manager", .node = "FriendsManager", .title = "", .step = "friends_manager", .order = 100,
     .place = P::World, .hidden = false,
     .faces = "FriendsFace"},
    {.id = "friends", .node = "FriendsPanel", .title = "Amigos", .step = "friends_panel", .order = 110,
     .variants = V::OldHud, .to_window_layer = true, .routed = true, .bar_order = 6, .bar_label = "Amigos e party",
     .hotkey = "O", .bar_short = "Amigos", .menu_order = 6, .menu_group = "Social e sistema", .menu_label = "Amigos",
     .menu_icon = "menu_friends", .phone_order = 6, .world_keys = "o", .tab_key = "p", .touch_screen = "friends",
     .faces = "CombatFriendsPanel"},
    {.id = "guild_manager", .node = "GuildManager", .title = "", .step = "guild_manager", .order = 120,
     .place = P::World, .hidden = false,
     .faces = "GuildFace"},
    {.id = "guild", .node = "GuildWindow", .title = "Guilda", .step = "guild_window", .order = 130,
     .variants = V::OldHud, .to_window_layer = true, .routed = true, .bar_order = 7, .bar_label = "Guilda",
     .hotkey = "I", .bar_short = "Guilda", .menu_order = 7, .menu_group = "Social e sistema", .menu_label = "Guilda",
     .menu_icon = "menu_guild", .phone_order = 7, .world_keys = "i", .touch_screen = "guild",
     .faces = "CombatPanel"},
    {.id = "ranking", .node = "RankingWindow", .title = "Ranking", .step = "ranking_window", .order = 140,
     .to_window_layer = true, .routed = true, .bar_order = 8, .bar_label = "Ranking", .bar_short = "Ranking",
     .menu_order = 9, .menu_group = "Social e sistema", .menu_label = "Ranking", .menu_icon = "menu_ranking",
     .phone_order = 9, .touch_screen = "ranking"},
    {.id = "gm", .node = "GmWindow", .title = "Console da equipe", .step = "gm_window", .order = 150,
     .faces = "CombatPanel"},
    {.id = "bestiary", .node = "BestiaryWindow", .title = "Bestiário", .step = "bestiary_window", .order = 160,
     .to_window_layer = true, .routed = true, .bar_order = 9, .bar_label = "Bestiário", .bar_short = "Bestiário",
     .menu_order = 10, .menu_group = "Social e sistema", .menu_label = "Bestiário", .menu_icon = "menu_bestiary",
     .phone_order = 10, .touch_screen = "bestiary"},
    {.id = "mail", .node = "MailWindow", .title = "Correio", .step = "mail_window", .order = 170,
     .to_window_layer = true, .routed = true, .bar_order = 10, .bar_label = "Correio", .bar_short = "Correio",
     .menu_order = 8, .menu_group = "Social e sistema", .menu_label = "Correio", .menu_icon = "menu_mail",
     .phone_order = 8, .touch_screen = "mail",
     .faces = "CombatPanel"},
    {.id = "invites", .node = "InviteCenter", .title = "", .step = "invite_center", .order = 180, .place = P::World,
     .hidden = false,
     .faces = "InviteFace"},
    {.id = "gate_notice", .node = "GateNotice", .title = "", .step = "gate_notice", .order = 190, .place = P::World,
     .hidden = false},
    {.id = "rift_hud", .node = "RiftHud", .title = "", .step = "rift_hud", .order = 200, .place = P::World,
     .hidden = false, .faces = "RiftView"},
    {.id = "gather_minigame", .node = "GatherMinigame", .title = "", .step = "gather_minigame", .order = 210},
    {.id = "skill_points_badge", .node = "SkillPointsBadge", .title = "", .step = "skill_points_badge", .order = 220,
     .hidden = false,
     .faces = "ChatCovered"},
    {.id = "subclass_pending", .node = "SubclassPending", .title = "", .step = "subclass_pending", .order = 230},
    {.id = "player_menu", .node = "PlayerContextMenu", .title = "Jogador", .step = "player_context_menu",
     .order = 240,
     .faces = "PlayerMenuFace"},
    {.id = "trade", .node = "TradeWindow", .title = "Troca", .step = "trade_window", .order = 250,
     .to_window_layer = true, .touch_screen = "trade"},
    {.id = "bank", .node = "StashWindow", .title = "Banco", .step = "stash_window", .order = 260,
     .to_window_layer = true, .world_keys = "g", .touch_screen = "bank",
     .faces = "CombatStashWindow"},
    {.id = "bind_town", .node = "BindTownWindow", .title = "Cidade de renascimento", .step = "bind_town_window",
     .order = 270, .world_keys = "e",
     .faces = "CombatBindTownWindow"},
    {.id = "inspect", .node = "InspectWindow", .title = "Inspecionar", .step = "inspect_window", .order = 280,
     .touch_screen = "inspect", .faces = "InspectFace"},
    // Made before the others, in place of the touch layout.
    {.id = "mobile_hud", .node = "MobileHud", .title = "", .step = "mobile_hud", .place = P::World, .hidden = false,
     .variants = V::NewMobileHud},
    // The HUD's own windows, in the order the HUD extras make them. The
    // settings window: the game menu's and the touch menu's entry.
    {.id = "options", .node = "SettingsWindow", .title = "Configurações", .place = P::WindowLayer, .routed = true,
     .menu_order = 11, .menu_group = "Social e sistema", .menu_label = "Config", .menu_icon = "menu_settings",
     .game_menu_text = "Opções", .touch_screen = "options"},
    {.id = "character", .node = "CharacterStatsWindow", .title = "Personagem", .place = P::WindowLayer,
     .routed = true, .bar_order = 0, .bar_label = "Personagem", .hotkey = "V", .bar_short = "Status",
     .menu_order = 0, .menu_group = "Personagem", .menu_label = "Status", .menu_icon = "menu_character",
     .phone_order = 0, .touch_screen = "character"},
    {.id = "crafting", .node = "CraftingWindow", .title = "Ofícios", .place = P::WindowLayer, .routed = true,
     .bar_order = 2, .bar_label = "Ofícios", .bar_short = "Ofícios", .menu_order = 2, .menu_group = "Personagem",
     .menu_label = "Ofícios", .menu_icon = "menu_crafting", .phone_order = 2, .touch_screen = "crafting"},
    // Opened by the crafting window's gathering cells.
    {.id = "gathering", .node = "GatheringWindow", .title = "Coleta", .place = P::WindowLayer},
    {.id = "map", .node = "WorldMapWindow", .title = "Mapa", .place = P::WindowLayer, .routed = true, .bar_order = 3,
     .bar_label = "Mapa", .hotkey = "M", .bar_short = "Mapa", .menu_order = 5, .menu_group = "Personagem",
     .menu_label = "Mapa", .menu_icon = "menu_map", .phone_order = 5, .touch_screen = "map"},
    {.id = "pets", .node = "PetController", .title = "Pets", .place = P::HudOwned, .routed = true, .bar_order = 4,
     .bar_label = "Pets", .hotkey = "U", .bar_short = "Pets", .menu_order = 3, .menu_group = "Personagem",
     .menu_label = "Pets", .menu_icon = "menu_pets", .phone_order = 3, .touch_screen = "pets",
     .faces = "PetDisplays PetFace"},
    {.id = "quests", .node = "QuestTracker", .title = "Missões", .place = P::HudOwned, .routed = true,
     .bar_order = 5, .bar_label = "Missões", .hotkey = "J", .bar_short = "Missões", .menu_order = 4,
     .menu_group = "Personagem", .menu_label = "Missões", .menu_icon = "menu_quests", .phone_order = 4,
     .touch_screen = "quests"},
    // The pet controller's two windows.
    {.id = "stable", .node = "StableWindow", .title = "Estábulo", .place = P::HudOwned},
    {.id = "pet_window", .node = "PetWindow", .title = "Pet", .place = P::HudOwned},
    // The game menu: the top bar's last button opens it.
    {.id = "settings", .node = "GameMenuWindow", .title = "Menu", .place = P::HudOwned, .routed = true,
     .bar_order = 11, .bar_label = "Configurações", .hotkey = "Esc", .bar_short = "Config.",
     .menu_group = "Social e sistema", .menu_label = "Config", .phone_order = 11, .touch_screen = "settings"},
};

// Takes the order field as a member pointer, so one function serves all four ordered lists. A
// negative value leaves the row out, while 0 is a real place: the character row has bar_order 0
// and opens the top bar. The list is built anew on each call.
std::vector<const WindowRow*> sorted(int WindowRow::*key) {
  std::vector<const WindowRow*> out;
  for (const WindowRow& r : ROWS)
    if (r.*key >= 0) out.push_back(&r);
  // Stable, so two rows given the same number keep their table order.
  std::stable_sort(out.begin(), out.end(), [key](const WindowRow* a, const WindowRow* b) { return a->*key < b->*key; });
  return out;
}

// Case counts: "bc" holds 'b' and 'c' but not 'B'. The text must not be null, so a row without
// keys needs an empty string.
bool has_letter(const char* letters, char letter) {
  return letter != 0 && std::string_view(letters).find(letter) != std::string_view::npos;
}

}  // namespace

// Table order, which is not the order of any bar or menu.
std::span<const WindowRow> WindowCatalogue::rows() { return ROWS; }

// Exact match on the id, null when there is none. Mind two similar rows: "settings" is the game
// menu (GameMenuWindow), while the settings window (SettingsWindow) has the id "options".
const WindowRow* WindowCatalogue::find(std::string_view id) {
  for (const WindowRow& r : ROWS)
    if (id == r.id) return &r;
  return nullptr;
}

// Matches the node name instead of the id, so "SettingsWindow" leads to the row "options". Null
// for an unknown name.
const WindowRow* WindowCatalogue::by_node(std::string_view node) {
  for (const WindowRow& r : ROWS)
    if (node == r.node) return &r;
  return nullptr;
}

// One row may own several letters: 'b' and 'c' both find "equipment". If two rows shared a letter,
// the earlier one in the table would win.
const WindowRow* WindowCatalogue::by_world_key(char letter) {
  for (const WindowRow& r : ROWS)
    if (has_letter(r.world_keys, letter)) return &r;
  return nullptr;
}

// Reads tab_key, apart from world_keys: 'p' finds "friends" here, and 'o' finds it through
// by_world_key.
const WindowRow* WindowCatalogue::by_tab_key(char letter) {
  for (const WindowRow& r : ROWS)
    if (has_letter(r.tab_key, letter)) return &r;
  return nullptr;
}

// Finds the row for a hotkey that by_world_key does not cover. A row with any world key is passed
// over, so 'k' gives null here although the skills row shows "K"; 'm' finds the map. Giving a row
// its first world key therefore takes its hotkey out of this lookup.
const WindowRow* WindowCatalogue::by_hud_key(char letter) {
  for (const WindowRow& r : ROWS) {
    const std::string_view key(r.hotkey);
    // Hotkeys are written in upper case and match either case: 'M' - 'A' + 'a' is 'm'. "Esc" fails
    // the length test. The sum suits A to Z only; a hotkey "1" would also answer to 'Q'.
    if (key.size() == 1 && *r.world_keys == 0 && (key[0] == letter || key[0] - 'A' + 'a' == letter)) return &r;
  }
  return nullptr;
}

// Steps of ten in the table leave room to slot a new row between two others.
std::vector<const WindowRow*> WindowCatalogue::startup_rows() { return sorted(&WindowRow::order); }
// Each list has its own numbering: the map is 3 here but 5 in the menu and on the phone.
std::vector<const WindowRow*> WindowCatalogue::bar_rows() { return sorted(&WindowRow::bar_order); }
std::vector<const WindowRow*> WindowCatalogue::menu_rows() { return sorted(&WindowRow::menu_order); }
std::vector<const WindowRow*> WindowCatalogue::phone_rows() { return sorted(&WindowRow::phone_order); }

// Picked by having a text for the game menu, with no order field of its own, so the rows come in
// table order.
std::vector<const WindowRow*> WindowCatalogue::game_menu_rows() {
  std::vector<const WindowRow*> out;
  for (const WindowRow& r : ROWS)
    if (*r.game_menu_text) out.push_back(&r);
  return out;
}

// The catalogue shared through services. Only the factories belong to it; the row lookups above
// read the constant table alone.
WindowCatalogue& WindowCatalogue::current() { return engine::services::state<WindowCatalogue>(); }

// An id without a row is logged and dropped, so a mistyped id shows up in the log and not as a
// crash. The row must therefore exist before its family registers.
void WindowCatalogue::set_factory(std::string_view id, Factory factory) {
  if (!find(id)) {
    engine::log_warning("[Windows] janela desconhecida no catálogo: " + std::string(id));
    return;
  }
  // A second factory for the same id replaces the first. The key is an owned string, so the
  // caller's view need not last.
  _factories[std::string(id)] = std::move(factory);
}

// A factory stored empty counts as missing, as it does in make_part.
bool WindowCatalogue::has_factory(std::string_view id) const {
  auto it = _factories.find(std::string(id));
  return it != _factories.end() && it->second;
}

// Each call runs the factory again and the result goes straight to the caller; the catalogue keeps
// no hold on it. An id with no usable factory gives an empty part, without a log line.
WindowPart WindowCatalogue::make_part(std::string_view id) const {
  auto it = _factories.find(std::string(id));
  if (it == _factories.end() || !it->second) return {};
  return it->second();
}

// Splits the row's faces at blanks: "PetDisplays PetFace" gives two names, an empty text gives
// none. The views point into the row's own text and are valid as long as it is.
std::vector<std::string_view> WindowCatalogue::declared_faces(const WindowRow& row) {
  std::vector<std::string_view> out;
  std::string_view rest(row.faces);
  while (!rest.empty()) {
    const size_t space = rest.find(' ');
    // A blank at the very front, as after a doubled one, adds no empty name.
    if (space != 0) out.push_back(rest.substr(0, space));
    // The last name has no blank after it. Going on would add 1 to npos, which wraps to 0, so
    // nothing would be removed and the loop would not end.
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  return out;
}

}  // namespace client
