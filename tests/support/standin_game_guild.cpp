// The hero's guild, Lobos da Serra, led by Marta: its record with ranks,
// members and skills, Marta's guild line for the world's plates, guild chat
// relayed back with her greeting, an invitation from another guild on the
// chat command "/guilda", and leaving and founding again.
#include <cmath>
#include <memory>
#include <string>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

constexpr const char* GUILD_ID = "g-lobos";
constexpr const char* GUILD_NAME = "Lobos da Serra";

Dict rank(int id, const char* name, Dict perms, int tax) {
  return Dict{{"id", id}, {"name", name}, {"perms", std::move(perms)}, {"expTax", tax}};
}

Dict member(const std::string& user, const std::string& name, int level, const char* klass, int rank_id, bool online) {
  return Dict{{"username", user}, {"charName", name}, {"level", level}, {"class", klass}, {"rankId", rank_id},
              {"online", online}};
}

// Shared by the handlers of one install_guild call. The emblem outlives a leave, so founding again
// shows the last one set.
struct GuildState {
  bool in_guild = true;
  std::string emblem = standin_guild_emblem();
};

// Builds the whole guild anew on each call, so a changed hero name or emblem shows in the next
// reply. The const_cast is there because g is const here and hero() is called on it.
Dict record(const StandinGame& g, const GuildState& s) {
  const Dict all = Dict::array({"invite", "kick", "edit_notice", "edit_ranks", "set_member_rank", "edit_emblem",
                                "use_storage", "guild_chat"});
  const std::string hero_name = get_str(const_cast<StandinGame&>(g).hero(), "name", "Herói");
  Dict guild = Dict::object();
  guild["id"] = GUILD_ID;
  guild["name"] = GUILD_NAME;
  guild["level"] = 3;
  guild["exp"] = 1200;
  guild["expNext"] = 5000;
  guild["leader"] = "marta";
  guild["memberCount"] = 3;
  guild["maxMembers"] = 30;
  // Must agree with the hero's row in members and with the perms of rank 2 below, as nothing
  // derives one from the other.
  guild["myRankId"] = 2;
  guild["myPerms"] = Dict::array({"invite", "use_storage", "guild_chat"});
  // Rank ids need not be consecutive: members point at them by id, so Rui's 19 finds "Recruta".
  guild["ranks"] = Dict::array({rank(0, "Líder", all, 0), rank(1, "Oficial", Dict::array({"invite", "kick", "edit_notice", "guild_chat"}), 5),
                                rank(2, "Membro", Dict::array({"invite", "use_storage", "guild_chat"}), 10),
                                rank(19, "Recruta", Dict::array({"guild_chat"}), 15)});
  guild["members"] = Dict::array({member("marta", "Marta", 18, "archer", 0, true), member(g.user, hero_name, 5, "warrior", 2, true),
                                  member("rui", "Rui", 12, "mage", 19, false)});
  guild["notice"] = Dict{{"title", "Caçada de sábado"}, {"text", "Encontro na praça da capital ao meio-dia."}};
  guild["emblem"] = s.emblem;
  guild["skillPoints"] = 1;
  // The three skills differ in state: a passive one, an active one ready to use, and one still
  // locked, since it asks for guild level 5 and vigor 2 while the record has 3 and 1.
  guild["skills"] = Dict::array(
      {Dict{{"id", "vigor"}, {"name", "Vigor da Alcateia"}, {"level", 1}, {"maxLevel", 5}, {"active", false},
            {"description", "Mais vida para os membros online."}},
       Dict{{"id", "chamado"}, {"name", "Chamado"}, {"level", 1}, {"maxLevel", 1}, {"active", true},
            {"description", "Chama os membros até o líder."}, {"cooldownLeftMs", 0}, {"canUse", true}},
       Dict{{"id", "extension"}, {"name", "Extensão"}, {"level", 0}, {"maxLevel", 3}, {"reqGuildLevel", 5},
            {"reqSkills", Dict::array({Dict{{"id", "vigor"}, {"level", 2}}})}}});
  guild["skillResetCost"] = 50000;
  guild["skillResetCooldownSec"] = 86400;
  return guild;
}

// Outside the guild the message still goes out, with an empty object as its guild.
Dict info(const StandinGame& g, const GuildState& s) {
  Dict m = StandinGame::msg("guild_info");
  m["guild"] = s.in_guild ? record(g, s) : Dict::object();
  return m;
}

Dict chat_line(const std::string& user, const std::string& name, const char* rank_name, const std::string& text) {
  Dict m = StandinGame::msg("guild_chat_message");
  m["from"] = user;
  m["charName"] = name;
  m["rankName"] = rank_name;
  m["text"] = text;
  return m;
}

}  // namespace

std::string standin_guild_emblem() {
  // A dark blue field in a gold frame with a white peak.
  std::string code(576, '0');
  // The code is 24 rows of 24 characters, and cells 2 to 21 are drawn, so a margin two cells wide
  // keeps its '0' on every side.
  for (int y = 2; y <= 21; ++y)
    for (int x = 2; x <= 21; ++x) {
      char c = (x == 2 || x == 21 || y == 2 || y == 21) ? '4' : 'e';
      // The peak widens by 0.8 a row on each side of 11.5, the middle between two columns. Row 7
      // gives 0 and draws nothing, row 8 gives 0.8 and fills columns 11 and 12, and row 18 gives
      // 8.8 and fills 3 to 20, just inside the frame.
      const double half = (y - 7) * 0.8;
      if (y >= 7 && y <= 18 && std::abs(x - 11.5) <= half) c = y <= 10 ? '6' : '7';
      code[size_t(y * 24 + x)] = c;
    }
  return code;
}

void install_guild(StandinGame& g) {
  // Each handler that needs the state holds a share of it, while g is held by reference and must
  // outlive them.
  auto s = std::make_shared<GuildState>();
  g.on("guild_info_request", [&g, s](const Dict&) -> std::vector<Dict> {
    if (!s->in_guild) return {StandinGame::msg("guild_none")};
    // Marta's line again, for a world built after her spawn was announced.
    Dict marta = StandinGame::msg("player_guild_update");
    marta["username"] = "marta";
    marta["guildName"] = GUILD_NAME;
    marta["guildEmblem"] = s->emblem;
    marta["guildRank"] = "Líder";
    return {info(g, *s), marta, chat_line("marta", "Marta", "Líder", "Bem-vindos de volta, lobos!")};
  });
  g.on("guild_chat", [&g, s](const Dict& req) -> std::vector<Dict> {
    if (!s->in_guild) return {Dict{{"type", "guild_error"}, {"reason", "Você não está em uma guilda."}}};
    return {chat_line(g.user, get_str(g.hero(), "name", "Herói"), "Membro", get_str(req, "text"))};
  });
  // Stores the text as sent, without checking its length or characters.
  g.on("guild_set_emblem", [&g, s](const Dict& req) -> std::vector<Dict> {
    s->emblem = get_str(req, "emblem");
    return {info(g, *s)};
  });
  g.on("guild_leave", [s](const Dict&) -> std::vector<Dict> {
    s->in_guild = false;
    return {StandinGame::msg("guild_none")};
  });
  // Founding after leaving brings the same guild back with the hero's name on it.
  g.on("guild_create", [&g, s](const Dict&) -> std::vector<Dict> {
    if (s->in_guild) return {Dict{{"type", "guild_error"}, {"reason", "Você já está em uma guilda."}}};
    s->in_guild = true;
    return {info(g, *s)};
  });
  g.on("guild_skill_use", [](const Dict&) -> std::vector<Dict> {
    return {Dict{{"type", "guild_skill_result"}, {"ok", false}, {"reason", "Só o líder usa as skills da guilda."}}};
  });
  // Any text but the exact command gets no reply from this handler.
  g.on("chat", [](const Dict& req) -> std::vector<Dict> {
    if (get_str(req, "text") != "/guilda") return {};
    Dict m = StandinGame::msg("guild_invite_received");
    m["guildId"] = "g-corvos";
    m["guildName"] = "Corvos do Norte";
    m["from"] = "Caio";
    m["emblem"] = "";
    return {m};
  });
  g.on("guild_invite_response", [](const Dict& req) -> std::vector<Dict> {
    if (!get_bool(req, "accept")) return {};
    return {Dict{{"type", "guild_error"}, {"reason", "Você já está em uma guilda."}}};
  });
}

}  // namespace engine::test
