#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "support/standin_server.h"

namespace engine::test {

// The game's side of the protocol, played well enough for end-to-end tests
// and for trying the client by hand (tools/standin). Nothing is kept after it
// stops.
//
// Each feature of the stand-in lives in its own file, standin_game_<name>.cpp,
// as one install function that adds request handlers and timed behaviour;
// the constructor installs them all. The state several features share is
// here, public, so tests can set a scene up and read it back.
class StandinGame {
 public:
  using Protocol = StandinServer::Protocol;

  explicit StandinGame(Protocol protocol = Protocol::Tcp);
  StandinGame(const StandinGame&) = delete;
  StandinGame& operator=(const StandinGame&) = delete;

  bool start(int port = 0) { return server.start(port); }
  // Timed behaviour (wanderers, respawns): the hand-run loop and tests call
  // it with the time that passed.
  void tick(double dt);
  void every_tick(std::function<void(double)> fn) { _ticks.push_back(std::move(fn)); }

  // Answers requests of `type`; several features may listen to one type, in
  // install order, and their lines go out together.
  void on(const std::string& type, StandinServer::Reply reply);
  // To the connected client.
  void send(const Dict& message) { server.send(message); }

  static Dict msg(const char* type);

  StandinServer server;
  std::string user = "jogador";
  // A registration under this name is refused as taken.
  static constexpr const char* TAKEN_NAME = "ocupado";
  Dict heroes;          // the account's hero list, as character_list sends it
  int selected = -1;    // the hero in the world, or -1
  // The next item discard is lost: nothing done, no answer (a time-out to see).
  bool drop_next_discard = false;
  // The next allocated point is followed by a level-up (level + 1, 3 more
  // free points), as when experience lands between two points.
  bool level_up_after_next_point = false;
  // While set, points are neither allocated nor answered.
  bool drop_allocations = false;
  // The next combat sheet asked for is sent after this many seconds of ticks.
  double next_sheet_delay_s = 0;
  // The next auction action (list, bid, buy-now, cancel) goes unanswered.
  bool drop_next_auction_action = false;
  // The next auction action is refused with this code ("" : without one);
  // the chat line "/leilao-motivo <code>" sets it by hand.
  std::optional<std::string> next_auction_refusal;
  // The touch NPC screens' extra people at the capital (off unless asked, so
  // the other runs' NPCs and shots stay as they were): the jeweller Inês with
  // rare and stackable goods, the pedlar Zé whose first sale and the reopening
  // after it go unanswered, the hawker Vera whom the client reaches from afar
  // but the game only from near ("too_far"), the banker Olga with a vault of
  // 40 slots, and old Bento, whose talk runs long.
  bool market_on = false;
  static constexpr const char* JEWELLER = "cap_joalheira";
  static constexpr const char* PEDLAR = "cap_mascate";
  static constexpr const char* HAWKER = "cap_ambulante";
  static constexpr const char* SMALL_BANKER = "cap_banqueira";
  static constexpr const char* STORYTELLER = "cap_contador";
  // The extra people as the outdoor list gives them (empty while off).
  Dict market_npcs() const;
  // The capital statue: the next binding is answered after this many seconds
  // of ticks, or never ("/altar-lento" and "/altar-mudo" by hand).
  double next_bind_delay_s = 0;
  bool drop_next_bind = false;
  Dict& hero();         // heroes[selected]; an empty record outside the world
  Dict blocked_ground = Dict::array();  // [x, y, w, h] rectangles no move may enter
  int moves_seen = 0;                   // player_move lines judged
  bool blocked_at(double x, double y) const;
  std::vector<std::string> opened;  // shop and bank windows asked for ("shop_open <npc>")
  Dict* bag = nullptr;              // the hero's bag (the items feature's), for features that change it
  // What the merchant pays for one of a bag item; unset, a quarter of its
  // "value". A client run sets the client's own price rule, so the purse
  // rises by what the shop window promised.
  std::function<int64_t(const Dict& item)> sale_price;
  // A kill's experience: the lines that show it (the HUD feature's values).
  std::function<std::vector<Dict>(const std::string& monster_name, int amount)> reward;
  // A blow of the hero on a monster (the monsters feature's): the lines that
  // tell it, or nothing when no live monster has that id.
  std::function<std::optional<std::vector<Dict>>(const std::string& monster_id, int damage)> hit_monster;
  // Scripted refusals of the skills feature: a reason here refuses the next
  // learn or rank-up (as skill_error) and the next subclass choice or reset.
  std::string skill_refusal, subclass_refusal;
  // Accounts the staff commands answer as staff; the friend list.
  std::set<std::string> staff = {"mestre"};
  Dict friends = Dict::array();
  // How often Marta's presence changes while the hero is in the world.
  static constexpr double PRESENCE_FLIP_S = 120.0;
  // The "/who" answer: a heading with the count, the player and two others.
  std::string who_text() const;
  // The quest NPCs' lists and talk (off unless asked, so the other features'
  // shots keep their HUD as it was).
  bool quests_on = false;
  // The next quest_track goes unanswered (a silence to wait out).
  bool drop_next_quest_track = false;
  // The monster camp's centre, from where the hero entered.
  static constexpr double CAMP_DX = 760, CAMP_DY = 120;
  // The frost bolt's cast time: in the skill list and in its answers.
  static constexpr int CAST_MS = 1200;
  // The hero's values (the HUD feature's): the stats line as it stands, and
  // a change of health that gives the health after (0 to the maximum).
  std::function<Dict()> stats_line;
  std::function<int(int delta)> change_hp;
  // A blow on the hero (the character feature's): the lines that tell it,
  // its death among them when it falls; nothing while it lies dead.
  std::function<std::vector<Dict>(const std::string& killer, int damage)> hurt_hero;
  // A scripted refusal of the next respawn (as respawn_error), such as "busy".
  std::string respawn_refusal;

 private:
  std::vector<std::function<void(double)>> _ticks;
  std::map<std::string, std::vector<StandinServer::Reply>> _handlers;
  Dict _none;
};

// The features, one file each.
void install_entry(StandinGame& game);  // accounts, worlds, heroes, entering
void install_moves(StandinGame& game);  // the hero's position, corrections and leaps
void install_casts(StandinGame& game);  // the hero's skills: instant and cast-time, refusals, burns
void install_items(StandinGame& game);  // bag, gear, potions and the skill list
void install_skills(StandinGame& game);  // the skill tree, points, hotbars and subclasses
// The skill tree's records as a hero entering first hears them.
Dict standin_skill_tree();
void install_hud(StandinGame& game);    // the hero's values and the experience of kills
void install_gather(StandinGame& game);  // gathering nodes, their minigame and regrowth
void install_interiors(StandinGame& game);  // houses, caves, chests, outdoor NPCs
void install_social(StandinGame& game);     // invitations from another player, on chat commands
void install_monsters(StandinGame& game);   // monsters, the camp, attacks, casts, drops and pickups
void install_players(StandinGame& game);    // other players walking near the hero
void install_guild(StandinGame& game);      // the hero's guild, its chat, an invitation on "/guilda"
void install_mail(StandinGame& game);       // letters and notifications, more on "/carta" and "/convite"
// The emblem of Marta's guild, which the hero's guild is.
std::string standin_guild_emblem();
void install_craft(StandinGame& game);      // recipes, material paths, crafting, enchanting, disassembly
void install_staff(StandinGame& game);      // the staff commands: "/help", "/who" and the rest
void install_friends(StandinGame& game);    // the friend list and its online changes
void install_big_party(StandinGame& game);  // "/grupo": a party of six the hero leads, near, far and indoors
void install_companion(StandinGame& game);  // Beatriz in the hero's party: a join, moves, health, buffs
void install_notices(StandinGame& game);    // bestiary, notices, gates and town binding
void install_merchant(StandinGame& game);   // the auction house, the shops, the bank and the stash, the minigame
void install_chat(StandinGame& game);       // chat echoes, other players' lines on "/conversa", whispers
void install_quests(StandinGame& game);     // quest NPCs at the capital: an offer, a hand-in, a daily quest
void install_ranking(StandinGame& game);    // the leaderboards of every category, period, craft and class
void install_trade(StandinGame& game);  // a trade with Beatriz and her inspection
void install_pets(StandinGame& game);       // the hero's pets on "/pets", their requests, taming
void install_character(StandinGame& game);  // attributes and points, the combat sheet, death and respawn

}  // namespace engine::test
