/*
 * Keeps the state of one inspection and turns a raw sheet into the texts, cards and rows the
 * screen shows. open_with or enter says whether to ask, request opens a round with a new token,
 * and then received or timer_expired settles it. _arrived, _timer and _state change together in
 * these methods, while the formatting functions are mostly static and read only the sheet they are
 * given.
 */
#include "client/ui/mobile/screens/social/inspecionar/inspect_screen_model.h"

#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/util/i18n_pt.h"
#include "client/windows/player/inspect_model.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

bool InspectScreenModel::open_with(const engine::Dict& args, bool in_tree) {
  _user = engine::get_str(args, "username");
  _in_tree = in_tree;
  return in_tree && !_user.empty();
}

bool InspectScreenModel::enter() {
  _in_tree = true;
  if (_user.empty()) _state = State::Loading;
  return !_user.empty();
}

// Tokens count up from 1, which leaves 0 to mean that no timer is awaited. The old sheet is
// dropped here, so context() falls back to the username.
uint64_t InspectScreenModel::request() {
  _arrived = false;
  _sheet = engine::Dict::object();
  _state = State::Loading;
  _timer = ++_tokens;
  return _timer;
}

// Only the newest token counts, and only once: after a second request, token 1 no longer equals
// _timer (2) and is ignored.
void InspectScreenModel::timer_expired(uint64_t token) {
  if (token == 0 || token != _timer) return;
  _timer = 0;
  if (!_arrived) _state = State::Error;
}

// The name check, blind to case, drops a late answer about a player opened before. The state is
// not checked, so a matching sheet that comes after the timeout still replaces the error.
bool InspectScreenModel::received(const engine::Dict& sheet) {
  if (_user.empty() || !sheet.is_object()) return false;
  if (!engine::utf8_equal_ignore_case(engine::get_str(sheet, "username"), _user)) return false;
  _arrived = true;
  _timer = 0;
  _sheet = sheet;
  _state = State::Sheet;
  return true;
}

std::string InspectScreenModel::context() const {
  if (!_arrived) return _user;
  return engine::format("%s · Nv %d", {shown_name(_sheet), engine::get_int(_sheet, "level", 1)});
}

std::string InspectScreenModel::shown_name(const engine::Dict& sheet) {
  std::string name = engine::get_str(sheet, "charName");
  return name.empty() ? engine::get_str(sheet, "username") : name;
}

// A rank without a guild name is ignored: "Lobos" with rank "Mestre" gives "Lobos (Mestre)", no
// rank gives "Lobos", and no name gives NO_GUILD.
std::string InspectScreenModel::guild_text(const engine::Dict& sheet) {
  std::string name = engine::get_str(sheet, "guildName"), rank = engine::get_str(sheet, "guildRank");
  if (name.empty()) return NO_GUILD;
  if (rank.empty()) return name;
  return engine::format("%s (%s)", {name, rank});
}

std::string InspectScreenModel::subtitle(const engine::Dict& sheet) {
  return engine::format("Nv %d · %s %s · %s",
                        {engine::get_int(sheet, "level", 1), I18nPt::race(engine::get_str(sheet, "race", "Human")),
                         I18nPt::klass(engine::get_str(sheet, "class", "Warrior")), guild_text(sheet)});
}

std::string InspectScreenModel::mark(const engine::Dict& sheet) {
  return engine::first_char(I18nPt::klass(engine::get_str(sheet, "class", "Warrior")));
}

// The two flags after the text are danger and closes: whisper and trade close the sheet, and the
// report alone is marked as dangerous.
std::vector<InspectScreenModel::ActionCell> InspectScreenModel::actions(bool can_invite_guild) {
  std::vector<ActionCell> out{{Action::Whisper, "Sussurrar", false, true},
                              {Action::InviteParty, "Convidar ao grupo"},
                              {Action::Trade, "Trocar", false, true},
                              {Action::AddFriend, "Adicionar amigo"}};
  if (can_invite_guild) out.push_back({Action::InviteGuild, "Convidar à guilda"});
  out.push_back({Action::Report, "Denunciar…", true});
  return out;
}

// HP and MP come first, then one card for each entry of ATTRS, in that order. An attribute whose
// code matches no key in STATS still gets its card, with 0.
std::vector<InspectScreenModel::Card> InspectScreenModel::cards(const engine::Dict& sheet) {
  std::vector<Card> out{{"HP", engine::get_int(sheet, "maxHp", 0)}, {"MP", engine::get_int(sheet, "maxMp", 0)}};
  for (const auto& attr : CharacterPresenter::ATTRS) {
    int value = 0;
    for (const auto& stat : inspect::STATS)
      if (std::string_view(stat.key) == attr.code) value = inspect::stat_value(sheet, stat);
    out.push_back({engine::utf8_upper(attr.name), value});
  }
  return out;
}

// Case does not matter, so "Epic" gives EPIC; a missing or unknown word falls to COMMON.
RarityTier InspectScreenModel::tier(const engine::Dict& item) {
  std::string word = engine::utf8_lower(engine::get_str(item, "rarity"));
  if (word == "uncommon") return RarityTier::UNCOMMON;
  if (word == "rare") return RarityTier::RARE;
  if (word == "epic") return RarityTier::EPIC;
  if (word == "legendary") return RarityTier::LEGENDARY;
  return RarityTier::COMMON;
}

// The count restarts at 0 on each call, so the caller's variable needs no reset. Each row keeps
// the item's record because the screen looks up the icon from it.
std::vector<InspectScreenModel::ItemRow> InspectScreenModel::items(const engine::Dict& sheet, int* skipped) {
  std::vector<ItemRow> out;
  if (skipped) *skipped = 0;
  for (const auto& item : engine::array_ref(sheet, "equippedItems")) {
    if (!item.is_object()) {
      if (skipped) ++*skipped;
      continue;
    }
    ItemRow row;
    row.title = engine::get_str(item, "name", "?");
    // Level 3 turns "Espada" into "Espada +3"; zero or a negative level adds nothing.
    if (int up = engine::get_int(item, "upgradeLevel", 0); up > 0) row.title += engine::format(" +%d", {up});
    row.tier = tier(item);
    row.subtitle = rarity_name(row.tier);
    row.record = item;
    out.push_back(std::move(row));
  }
  return out;
}

// Names the player by the requested username, the one the screen passes to the report, and not by
// the character name. The reason quoted is the same constant that is sent.
InspectScreenModel::Confirm InspectScreenModel::report_confirm() const {
  return {engine::format("Denunciar %s?", {_user}),
          engine::format("A equipe vai analisar o jogador pelo motivo \"%s\". Denúncias falsas podem ser punidas.",
                         {InspectPresenter::REPORT_REASON}),
          "Denunciar"};
}

}  // namespace client
