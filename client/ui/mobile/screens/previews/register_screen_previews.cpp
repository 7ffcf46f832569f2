/*
 * Lists the screen previews as pairs of a scene path and a factory, and adds them to a scene
 * registry. The helpers plain and with build the pairs: one leaves a preview at its defaults, the
 * other applies a setter to it first. No preview is created while listing; each call of a factory
 * makes a new one. The skills scene depends on the user arguments, so registration handles it once
 * more after the rest.
 */
#include "client/ui/mobile/screens/previews/register_screen_previews.h"

#include "client/ui/mobile/screens/previews/guild_previews.h"
#include "client/ui/mobile/screens/previews/npc_previews.h"
#include "client/ui/mobile/screens/previews/progress_previews.h"
#include "client/ui/mobile/screens/previews/quest_menu_previews.h"
#include "client/ui/mobile/screens/previews/social_previews.h"
#include "engine/core/scene_registry.h"
#include "engine/os/command_line.h"

namespace client {

namespace {

// Keeps its trailing slash, as variant() appends the folder directly.
constexpr const char* DIR = "ui/mobile/screens/";

// A variant's path: the screen's folder and base name with the setting's
// value before "_preview".
std::string variant(const char* folder_and_base, const std::string& value) {
  // For example, "Amigos/amigos" with "empty" gives
  // "ui/mobile/screens/Amigos/amigos_empty_preview".
  return std::string(DIR) + folder_and_base + "_" + value + "_preview";
}

// A preview with its default settings, created anew on each call.
template <class P>
ScreenPreviewScene plain(std::string path) {
  return {std::move(path), [] { return std::make_unique<P>(); }};
}

// Like plain, but set runs on each new preview before it is handed out. The setter is copied into
// the factory, which outlives this call, so whatever it captures must be held by value.
template <class P, class Set>
ScreenPreviewScene with(std::string path, Set set) {
  return {std::move(path), [set] {
            auto p = std::make_unique<P>();
            set(*p);
            // The setter needs the concrete type P, so the pointer is turned into the base type
            // only after it has run.
            return std::unique_ptr<PreviewFrame>(std::move(p));
          }};
}

}  // namespace

// Builds a new list on each call; user_args affects only the plain skills scene.
std::vector<ScreenPreviewScene> screen_preview_scenes(const std::vector<std::string>& user_args) {
  std::vector<ScreenPreviewScene> s;
  // Friends and party.
  s.push_back(plain<FriendsPreview>(FriendsPreview::PATH));
  s.push_back(with<FriendsPreview>(variant("Amigos/amigos", "empty"), [](FriendsPreview& p) { p.mode = "empty"; }));
  s.push_back(with<FriendsPreview>(variant("Amigos/amigos", "loading"), [](FriendsPreview& p) { p.mode = "loading"; }));
  s.push_back(with<FriendsPreview>(variant("Amigos/amigos", "leader"), [](FriendsPreview& p) { p.party = "leader"; }));
  // The scene is named "party" but the value set is "member"; "leader" above is used for both.
  s.push_back(with<FriendsPreview>(variant("Amigos/amigos", "party"), [](FriendsPreview& p) { p.party = "member"; }));
  s.push_back(with<FriendsPreview>(variant("Amigos/amigos", "friends"), [](FriendsPreview& p) {
    p.seg = "friends";
    p.requests = 2;
  }));
  // The sample list holds three requests, so this asks for all of them, against two in the friends
  // scene.
  s.push_back(with<FriendsPreview>(variant("Amigos/amigos", "requests"), [](FriendsPreview& p) {
    p.seg = "requests";
    p.requests = 3;
  }));
  s.push_back(with<FriendsPreview>(variant("Amigos/amigos", "group"), [](FriendsPreview& p) {
    p.seg = "group";
    p.party = "member";
  }));
  // The requests scene again, with busy added.
  s.push_back(with<FriendsPreview>(variant("Amigos/amigos", "busy"), [](FriendsPreview& p) {
    p.seg = "requests";
    p.requests = 3;
    p.busy = true;
  }));
  // Banks.
  s.push_back(plain<BankPreview>(BankPreview::PATH));
  s.push_back(with<BankPreview>(BankPreview::ACCOUNT_PATH, [](BankPreview& p) { p.npc = ""; }));
  // Bestiary.
  s.push_back(plain<BestiaryPreview>(BestiaryPreview::PATH));
  s.push_back(with<BestiaryPreview>(variant("Bestiario/bestiario", "empty"), [](BestiaryPreview& p) { p.empty = true; }));
  s.push_back(with<BestiaryPreview>(variant("Bestiario/bestiario", "filters"),
                                    [](BestiaryPreview& p) { p.filters_open = true; }));
  // Chat.
  s.push_back(plain<ChatPreview>(ChatPreview::PATH));
  s.push_back(with<ChatPreview>(variant("Chat/chat", "picker"), [](ChatPreview& p) { p.picker = true; }));
  // Settings.
  s.push_back(plain<SettingsPreview>(SettingsPreview::PATH));
  // Mail.
  s.push_back(plain<MailPreview>(MailPreview::PATH));
  // Each factory keeps its own string copy of the name, because it runs long after the loop
  // variable is gone.
  for (const char* v : {"empty", "notif", "read"})
    s.push_back(with<MailPreview>(variant("Correio/correio", v), [v = std::string(v)](MailPreview& p) { p.variant = v; }));
  // Dialogue.
  s.push_back(plain<DialoguePreview>(DialoguePreview::PATH));
  s.push_back(with<DialoguePreview>(variant("Dialogo/dialogo", "long_text"),
                                    [](DialoguePreview& p) { p.long_text = true; }));
  s.push_back(with<DialoguePreview>(variant("Dialogo/dialogo", "long_sample"), [](DialoguePreview& p) {
    p.long_text = true;
    p.long_sample = 1;
  }));
  // Guild.
  s.push_back(plain<GuildPreview>(GuildPreview::PATH));
  for (const char* m : {"info", "ranks", "skills", "emblem", "chat", "member", "info_member", "ranks_member",
                        "skills_member", "emblem_member", "chat_member", "ranks_edit", "none"})
    s.push_back(with<GuildPreview>(variant("Guilda/guilda", m), [m = std::string(m)](GuildPreview& p) {
      // Only the bare "member" is changed, which gives it the same "_member" ending as
      // "info_member" and the others. Its path keeps the plain word: guilda_member_preview.
      p.mode = m == "member" ? "_member" : m;
    }));
  // Skills: the plain scene also answers the --spec switch.
  const bool spec = SkillsPreview::spec_switch(user_args);
  // The switch is captured as it stood when the list was built, so later arguments do not alter
  // this entry.
  s.push_back(with<SkillsPreview>(SkillsPreview::PATH, [spec](SkillsPreview& p) { p.spec = spec; }));
  // Sets the tab whatever the arguments say.
  s.push_back(with<SkillsPreview>(variant("Habilidades/habilidades", "spec"), [](SkillsPreview& p) { p.spec = true; }));
  // Inspect.
  s.push_back(plain<InspectPreview>(InspectPreview::PATH));
  // Auction.
  s.push_back(plain<AuctionPreview>(AuctionPreview::PATH));
  for (const char* v : {"sell", "mine"})
    s.push_back(with<AuctionPreview>(variant("Leilao/leilao", v), [v = std::string(v)](AuctionPreview& p) { p.variant = v; }));
  // Shop.
  s.push_back(plain<ShopPreview>(ShopPreview::PATH));
  for (const char* v : {"empty", "error", "sell"})
    s.push_back(with<ShopPreview>(variant("Loja/loja", v), [v = std::string(v)](ShopPreview& p) { p.variant = v; }));
  // World map and menu.
  s.push_back(plain<MapPreview>(MapPreview::PATH));
  s.push_back(plain<MenuPreview>(MenuPreview::PATH));
  // Quests.
  s.push_back(plain<QuestsPreview>(QuestsPreview::PATH));
  // This path has its own constant because its extra word is not added through variant().
  s.push_back(with<QuestsPreview>(QuestsPreview::COMPLETED_PATH, [](QuestsPreview& p) { p.completed = true; }));
  // Ranking.
  s.push_back(plain<RankingPreview>(RankingPreview::PATH));
  for (const char* m : {"empty", "error", "craft"})
    s.push_back(with<RankingPreview>(variant("Ranking/ranking", m), [m = std::string(m)](RankingPreview& p) { p.mode = m; }));
  // Trade.
  s.push_back(plain<TradePreview>(TradePreview::PATH));
  return s;
}

void register_screen_previews(engine::SceneRegistry& registry) {
  // With no arguments spec_switch returns false, so the skills path is first added with spec off.
  // Each factory is moved out of the temporary list into the registered function, which then no
  // longer needs the list.
  for (ScreenPreviewScene& scene : screen_preview_scenes({}))
    registry.add(scene.path, [make = std::move(scene.make)] { return make(); });
  // The switch is read when the scene is made, not when it is listed.
  registry.add(SkillsPreview::PATH, [] {
    // This path was already added by the loop, so this call must stay after it and take over that
    // entry for the switch to count. The arguments are read again each time the scene is made.
    auto p = std::make_unique<SkillsPreview>();
    p->spec = SkillsPreview::spec_switch(engine::command_line().user_args());
    return p;
  });
}

}  // namespace client
