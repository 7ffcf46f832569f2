/*
 * Turns records and screen measurements into plain values for the world scene to apply, without
 * touching a node or a service. The functions keep no state, so the same arguments give the same
 * result and the caller passes in what varies, such as the current time or whether the phone
 * collapse has happened. Seeding runs in two steps: seed reads the record, then stats builds the
 * fuller record from it and from that seed. Invite cards carry an answer kind, from which the
 * scene later chooses the reply to send. Missing fields are replaced by defaults rather than
 * reported.
 */
#include "client/world/world_scene_model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "client/tokens/palette.h"
#include "engine/io/dict.h"

namespace client {

namespace {

// The first of the keys that holds a number, as a whole number.
int read_int(const engine::Dict& record, std::initializer_list<std::string_view> keys, int def) {
  // Order matters, since the first numeric key wins. A key that is present without a number is
  // passed over: {"maxHp": null, "max_hp": 120} gives 120.
  for (std::string_view key : keys)
    if (const engine::Dict* v = engine::find(record, key); v && engine::value_int64(*v))
      return engine::get_int(record, key, def);
  return def;
}

// A current value of 0 or less with a maximum above 0 is the maximum.
int full_when_missing(int current, int maximum) { return current <= 0 && maximum > 0 ? maximum : current; }

// An empty string counts as missing, so a blank name also takes the default.
std::string text_or(const engine::Dict& d, std::string_view key, std::string_view def) {
  std::string s = engine::get_str(d, key);
  return s.empty() ? std::string(def) : s;
}

}  // namespace

// ---- seeding

HeroSeed WorldSeeding::seed(const engine::Dict& record, const std::string& session_name) {
  HeroSeed s;
  s.name = session_name;
  // The early return keeps the HeroSeed defaults, 100 health and 50 mana. A record that has
  // content but lacks those fields does not get them: its maxima read as 0.
  if (record.empty() || !record.is_object()) return s;
  s.name = text_or(record, "name", session_name);
  s.level = read_int(record, {"level"}, 1);
  s.max_hp = read_int(record, {"maxHp", "max_hp"}, 0);
  // A record with maxHp 120 and currentHp 0 enters with 120, the same as one without currentHp.
  s.hp = full_when_missing(read_int(record, {"currentHp", "current_hp"}, 0), s.max_hp);
  s.max_mp = read_int(record, {"maxMp", "max_mp"}, 0);
  s.mp = full_when_missing(read_int(record, {"currentMp", "current_mp"}, 0), s.max_mp);
  s.xp = read_int(record, {"experience"}, 0);
  s.max_xp = read_int(record, {"maxXp"}, 100);
  return s;
}

int WorldSeeding::presence_level(const engine::Dict& record) {
  return record.empty() || !record.is_object() ? 1 : read_int(record, {"level"}, 1);
}

int WorldSeeding::xp_after_reward(int current, int maximum, int64_t amount) {
  if (amount <= 0) return current;
  // Taking the larger of the two keeps a reward from lowering the bar: current 120 of 100 plus 30
  // stays at 120.
  const int64_t top = std::max<int64_t>(maximum, current);
  // The amount is cut to top before the addition, so even a huge reward cannot overflow the sum,
  // and the result fits an int because top came from one.
  return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(current) + std::min<int64_t>(amount, top), top));
}

// Attributes come from the record, with the row's default for each one missing, but health, mana,
// level and experience are taken from the seed. That way the corrections made there, such as
// filling a current value of 0, hold here too.
engine::Dict WorldSeeding::stats(const engine::Dict& record, const HeroSeed& seeded) {
  engine::Dict out = engine::Dict::object();
  const struct {
    const char* key;
    const char* from;
    int def;
  } rows[] = {{"str", "str", 18}, {"agi", "agi", 10}, {"dex", "dex", 10}, {"int", "int", 8},
              {"luk", "luk", 8},  {"vit", "vit", 16}, {"stat_points", "statPoints", 0}};
  for (const auto& r : rows) out[r.key] = read_int(record, {r.from}, r.def);
  out["max_hp"] = seeded.max_hp;
  out["max_mp"] = seeded.max_mp;
  out["current_hp"] = seeded.hp;
  out["current_mp"] = seeded.mp;
  out["level"] = seeded.level;
  out["experience"] = seeded.xp;
  out["max_xp"] = seeded.max_xp;
  return out;
}

// ---- the corner

CornerLayout WorldCorners::layout(const CornerInput& in) {
  // The steps run in order and later ones overwrite w, h, x and y, so moving a block changes which
  // rule wins.
  CornerLayout out;
  const float W = in.view.x, H = in.view.y;
  if (!in.loot_docked) out.loot_at = engine::Vector2(W - LOOT_RIGHT, LOOT_Y);
  // Without a chat the remaining fields stay at their defaults, and place_chat false says they are
  // not a placement.
  if (!in.has_chat) return out;
  out.place_chat = true;
  const bool has_bar = in.bar.has_value();
  // With no bar shown, its usual place is assumed: a view 1280 wide gives a left edge of 360.
  const float bar_left = has_bar ? in.bar->position.x : W * 0.5f - BAR_HALF;
  const float bar_top = has_bar ? in.bar->position.y : H;
  const bool user = in.user_size.x != 0 || in.user_size.y != 0;

  // The room between the 16 margin and a 12 gap before the bar: a left edge of 360 leaves 332.
  float w = std::clamp(bar_left - 16 - 12, 180.0f, 360.0f);
  float h = std::clamp(H * 0.34f, in.compact ? 100.0f : 220.0f, 280.0f);
  if (in.compact) {
    h = std::floor(H * 0.5f);
    w = std::min(360.0f, W * 0.45f);
  }
  if (user && !in.compact) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a view 200 wide would otherwise give 168 against 240.
    w = std::clamp(in.user_size.x, 240.0f, std::max(240.0f, W - 32));
    h = std::clamp(in.user_size.y, 160.0f, std::max(160.0f, H * 0.8f));
  }
  float y = H - h - 30;
  // Too little room beside the bar, for example a left edge of 200 leaving 172, so the chat moves
  // above it. This also replaces a width the user chose, but keeps the height.
  if (!in.compact && has_bar && bar_left - 28 < 180) {
    w = std::min(360.0f, W - 32);
    y = bar_top - h - 8;
  }
  bool minimized = in.minimized;
  engine::Vector2 chat_size = in.chat_size;
  // Happens while the phone collapse is still pending. The open size is stored along with the
  // collapse, and chat_size is updated because the minimised placement below reads it.
  if (in.compact && !in.phone_collapsed) {
    out.collapse_now = true;
    out.min_size = out.size = chat_size = engine::Vector2(w, h);
    minimized = true;
  }
  if (!minimized) {
    // After a resize by the user the minimum drops to at most 240 by 160, so the chat can be made
    // smaller again.
    out.min_size = user ? engine::Vector2(std::min(w, 240.0f), std::min(h, 160.0f)) : engine::Vector2(w, h);
    out.size = chat_size = engine::Vector2(w, h);
  }
  float x = 16;
  const bool open = in.compact && !minimized;
  if (open && in.touch_visible) {
    float top = 8;
    if (in.profile_bottom && *in.profile_bottom + 6 > top) top = *in.profile_bottom + 6;
    float joy_top = in.joy_rest.y - 70 - 8;
    // The lower of the two limits wins. With joy_rest.y 300 and bar_top 320 the limits are 222 and
    // 314, so a chat starting at 66 is 248 high.
    if (has_bar) joy_top = std::max(joy_top, bar_top - 6);
    h = std::max(120.0f, joy_top - top);
    y = top;
    out.min_size = out.size = chat_size = engine::Vector2(w, h);
    x = 12;
  } else if (open && has_bar) {
    y = bar_top - h - 8;
  }
  if (minimized) {
    y = H - 84;
    if (in.touch_visible) {
      x = 16 + 94 + 8;
      y = in.joy_rest.y - 64 - 8 - chat_size.y;
    }
  }
  if (in.compact && in.keyboard_px > 0) {
    // The keyboard is measured in window pixels and the layout in view units: 600 pixels in a
    // window of 2000 cover 300 of a view 1000 high. A window height of 0 skips the division.
    const float k = in.window_height > 0 ? in.keyboard_px * H / in.window_height : in.keyboard_px;
    y = std::min(y, H - k - chat_size.y - 4);
  }
  out.minimized = minimized;
  // Applied last, so the top margin of 8 wins even over the room made for the keyboard.
  out.position = engine::Vector2(x, std::max(8.0f, y));
  out.visible = !minimized;
  out.compact_form = in.compact || w < 300;
  out.covered = in.compact && !minimized;
  return out;
}

// ---- invites

InviteCard WorldInvites::guild(const engine::Dict& info) {
  InviteCard c;
  c.kind = c.key = "guild";
  c.who = text_or(info, "from", "?");
  c.detail = "convidou você para a guilda " + text_or(info, "guildName", "?") + ".";
  c.seconds = GUILD_SECONDS;
  c.answer = InviteCard::Answer::GuildInvite;
  c.guild_id = engine::get_id_str(info, "guildId");
  return c;
}

InviteCard WorldInvites::party(const std::string& username, const std::string& char_name) {
  InviteCard c;
  c.kind = c.key = "party";
  c.who = char_name.empty() ? username : char_name;
  c.detail = "convidou você para a party.";
  c.seconds = PARTY_SECONDS;
  c.answer = InviteCard::Answer::Party;
  return c;
}

InviteCard WorldInvites::trade(const std::string&, const std::string& char_name) {
  InviteCard c;
  c.kind = c.key = "trade";
  c.who = char_name;
  c.detail = "quer trocar itens com você.";
  c.seconds = TRADE_SECONDS;
  c.answer = InviteCard::Answer::Trade;
  return c;
}

std::optional<InviteCard> WorldInvites::notification(const engine::Dict& notif, int64_t now_epoch_ms,
                                                     bool guild_card_shown) {
  if (!engine::get_bool(notif, "actionable")) return std::nullopt;
  const std::string kind = engine::get_str(notif, "kind");
  if (kind != "friend_request" && kind != "guild_invite") return std::nullopt;
  // Keeps one guild invite from showing as two cards.
  if (kind == "guild_invite" && guild_card_shown) return std::nullopt;
  const engine::Dict& data = engine::dict_ref(notif, "data");
  InviteCard c;
  c.notif_id = engine::get_int64(notif, "id");
  c.kind = kind == "friend_request" ? "friend" : "guild";
  c.key = engine::get_id_str(notif, "id");
  c.who = text_or(data, "fromChar", text_or(data, "from", "?"));
  c.detail = kind == "friend_request" ? std::string("quer ser seu amigo.")
                                      : "convidou você para a guilda " + text_or(data, "guildName", "?") + ".";
  // expiresAt is in milliseconds. An invite with 45 seconds left shows for 45, one already expired
  // for 1, and one with five minutes left for 60.
  const double left = std::max(static_cast<double>(engine::get_int64(notif, "expiresAt") - now_epoch_ms) / 1000.0,
                               NOTIF_MIN_SECONDS);
  c.seconds = std::min(left, NOTIF_MAX_SECONDS);
  // The card may vanish well before the invite itself expires, so running out of time must not
  // count as a refusal.
  c.decline_on_timeout = false;
  c.answer = InviteCard::Answer::Notification;
  return c;
}

std::string WorldInvites::answered_card(const std::string& notif_kind) {
  if (notif_kind == "party_invite") return "party";
  if (notif_kind == "trade_invite") return "trade";
  if (notif_kind == "guild_invite") return "guild";
  return "";
}

// ---- notices

WorldNotice WorldNotices::welcome(const std::string& name) { return {"Bem-vindo ao mundo, " + name + "!", WELCOME, true}; }

WorldNotice WorldNotices::level_up(int level, int stat_points, int skill_points) {
  std::string text = "LEVEL UP! Nível " + std::to_string(level) + " alcançado (+" + std::to_string(stat_points) + " pontos)";
  if (skill_points > 0) text += "  ·  +" + std::to_string(skill_points) + " ponto de habilidade";
  return {text, Palette::GOLD_BRIGHT, true};
}

WorldNotice WorldNotices::member_left(const std::string& name, const std::string& reason) {
  if (reason == "kicked") return {name + " foi expulso da party", MUTED};
  if (reason == "disconnected") return {name + " desconectou", MUTED};
  // Any other reason, an empty one included, reads as leaving by choice.
  return {name + " saiu da party", MUTED};
}

WorldNotice WorldNotices::party_disbanded(const std::string& reason) {
  if (reason == "you_left") return {"Você saiu da party", ERROR};
  if (reason == "kicked") return {"Você foi expulso da party", ERROR};
  if (reason == "all_left") return {"Party dissolvida (todos saíram)", ERROR};
  return {"Party dissolvida", ERROR};
}

WorldNotice WorldNotices::joined_party(const std::string& leader_char) {
  return {"Você entrou na party de " + leader_char + ".", Palette::SUCCESS_GREEN, true};
}

WorldNotice WorldNotices::joined_guild(const engine::Dict& guild) {
  return {"Você entrou na guilda " + text_or(guild, "name", "?") + ".", Palette::SUCCESS_GREEN, true};
}

WorldNotice WorldNotices::friend_added(const engine::Dict& f) {
  return {"Amigo adicionado: " + text_or(f, "charName", engine::get_str(f, "username")), FRIENDLY};
}

WorldNotice WorldNotices::friend_removed(const std::string& username) { return {"Amigo removido: " + username, MUTED}; }

WorldNotice WorldNotices::friend_online(const std::string& username, bool online) {
  return online ? WorldNotice{username + " ficou online", FRIENDLY} : WorldNotice{username + " ficou offline", MUTED};
}

WorldNotice WorldNotices::error(const std::string& kind, const std::string& reason) {
  // A kind that is not listed falls through to the friends prefix, so a new kind needs its own
  // branch here.
  const char* prefix = kind == "party" ? "Party: " : kind == "trade" ? "Troca: " : kind == "stash" ? "Banco: " : "Amigos: ";
  return {prefix + reason, ERROR};
}

// ---- the statue

engine::Dict WorldStatue::dialog_args(const std::string& village_id) {
  engine::Dict args = engine::Dict::object();
  args["name"] = NAME;
  args["role"] = ROLE;
  args["lines"] = engine::Dict::array({engine::Dict(LINE)});
  engine::Dict bind = engine::Dict::object();
  bind["text"] = BIND;
  bind["kind"] = "bind";
  // The bind answer carries the village's id, so the choice itself tells which town was meant.
  bind["town"] = village_id;
  engine::Dict close = engine::Dict::object();
  close["text"] = CLOSE;
  close["kind"] = "close";
  args["answers"] = engine::Dict::array({bind, close});
  return args;
}

}  // namespace client
