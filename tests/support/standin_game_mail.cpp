// The hero's mailbox: a welcome letter with coin and potions to claim, the
// news, a letter from Beatriz, and two notifications (her friend request and
// a guild event). "/carta" brings a new letter, "/convite" a guild
// invitation by notification.
#include <memory>
#include <string>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

// Stamps in milliseconds since the epoch; requests lapse far in the future,
// so the client's card keeps its own cap.
constexpr int64_t SENT_AT_MS = 1'767'000'000'000;
constexpr int64_t LAPSES_AT_MS = 4'102'444'800'000;

struct Mailbox {
  Dict mails = Dict::array();
  Dict notifs = Dict::array();
  // Both counters carry on after the starting entries, letters 1 to 3 and notifications n-1 and
  // n-2. Adding a starting entry means raising the counter, or the next one would reuse its id.
  int next_mail = 4, next_notif = 3;
};

// The id also sets the time, one minute per number, so letter 4 is stamped 240,000 ms after
// SENT_AT_MS and later letters are newer. An empty sender leaves "from" out altogether; the
// pointer is read, so it must not be null.
Dict letter(int id, const char* kind, const char* title, const char* from, const char* body, bool read, int gold,
            Dict items) {
  Dict m{{"id", id}, {"kind", kind}, {"title", title}, {"body", body}, {"sentAt", SENT_AT_MS + id * 60'000},
         {"expiresAt", 0}, {"read", read}, {"claimed", false}, {"gold", gold}, {"items", std::move(items)}};
  if (*from) m["from"] = from;
  return m;
}

Dict item(const char* id, const char* name, int quantity, const char* rarity) {
  return Dict{{"id", id}, {"name", name}, {"quantity", quantity}, {"description", ""}, {"rarity", rarity}};
}

Dict mailbox_start() {
  return Dict::array(
      {letter(1, "item", "Presente de boas-vindas", "", "Bem-vindo a Quintarra! Leve estas poções para a estrada.", false,
              500, Dict::array({item("potion_hp", "Poção de Vida", 3, "common")})),
       letter(2, "news", "Notícias de Quintarra", "", "O festival da colheita começa na próxima semana.", true, 0,
              Dict::array()),
       letter(3, "system", "Até a praça", "Beatriz", "Te espero na praça para caçarmos juntos.", false, 0, Dict::array())});
}

Dict notifs_start() {
  return Dict::array(
      {Dict{{"id", "n-1"}, {"kind", "friend_request"}, {"text", "Beatriz quer ser sua amiga."},
            {"createdAt", SENT_AT_MS}, {"expiresAt", LAPSES_AT_MS}, {"actionable", true},
            {"data", Dict{{"from", "bia"}, {"fromChar", "Beatriz"}, {"fromClass", "mage"}, {"fromLevel", 7}}}},
       Dict{{"id", "n-2"}, {"kind", "guild_event"}, {"text", "A guilda Lobos da Serra subiu para o nível 3!"},
            {"createdAt", SENT_AT_MS}, {"actionable", false}, {"data", Dict::object()}}});
}

// A letter counts once if it is unread or still holds unclaimed gold or items. The starting box
// gives 2: the gift and Beatriz's letter, but not the news, which is read and carries nothing.
// Reading the gift does not lower the count; claiming it does.
int unread(const Dict& mails) {
  int n = 0;
  for (const auto& m : mails)
    if (!get_bool(m, "read") || (!get_bool(m, "claimed") && (get_int(m, "gold") > 0 || !array_ref(m, "items").empty())))
      ++n;
  return n;
}

// The pointer leads into the box's own list, so it is good only until that list is changed or
// replaced. Returns null for an unknown id.
Dict* find_mail(Mailbox& box, int64_t id) {
  for (auto& m : box.mails)
    if (get_int64(m, "id") == id) return &m;
  return nullptr;
}

}  // namespace

void install_mail(StandinGame& g) {
  // Filled once at installation and not when a hero enters, so what was read, claimed or deleted
  // stays so when another hero is selected.
  auto box = std::make_shared<Mailbox>();
  box->mails = mailbox_start();
  box->notifs = notifs_start();
  g.on("mail_list", [box](const Dict&) -> std::vector<Dict> {
    return {Dict{{"type", "mail_list"}, {"mails", box->mails}, {"unread", unread(box->mails)}}};
  });
  g.on("notif_list", [box](const Dict&) -> std::vector<Dict> {
    return {Dict{{"type", "notif_list"}, {"notifs", box->notifs}}};
  });
  g.on("mail_read", [box](const Dict& req) -> std::vector<Dict> {
    // An unknown id changes nothing and still gets the current count.
    if (Dict* m = find_mail(*box, get_int64(req, "id"))) (*m)["read"] = true;
    return {Dict{{"type", "mail_unread"}, {"n", unread(box->mails)}}};
  });
  g.on("mail_claim", [box](const Dict& req) -> std::vector<Dict> {
    Dict* m = find_mail(*box, get_int64(req, "id"));
    if (!m) return {Dict{{"type", "mail_claimed"}, {"id", get_int64(req, "id")}, {"ok", false}, {"reason", "Carta não encontrada."}}};
    (*m)["claimed"] = true;
    (*m)["read"] = true;
    return {Dict{{"type", "mail_claimed"}, {"id", get_int64(req, "id")}, {"ok", true}}};
  });
  g.on("mail_delete", [box](const Dict& req) -> std::vector<Dict> {
    Dict kept = Dict::array();
    for (const auto& m : box->mails)
      if (get_int64(m, "id") != get_int64(req, "id")) kept.push_back(m);
    // The letters to keep were gathered in a new list, so nothing is erased while the old one is
    // being walked. With an unknown id the same letters come back.
    box->mails = std::move(kept);
    return {Dict{{"type", "mail_list"}, {"mails", box->mails}, {"unread", unread(box->mails)}}};
  });
  g.on("notif_action", [box](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_id_str(req, "id");
    Dict kept = Dict::array();
    for (const auto& n : box->notifs)
      if (get_id_str(n, "id") != id) kept.push_back(n);
    // The notification goes away whatever the hero chose, since just its id is read from the
    // request. The two messages that follow report the outcome and then tell the client to take
    // the card down.
    box->notifs = std::move(kept);
    return {Dict{{"type", "notif_result"}, {"id", id}, {"ok", true}}, Dict{{"type", "notif_removed"}, {"id", id}}};
  });
  g.on("notif_dismiss_all", [box](const Dict&) -> std::vector<Dict> {
    box->notifs = Dict::array();
    return {Dict{{"type", "notif_list"}, {"notifs", box->notifs}}};
  });
  g.on("chat", [box](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    // The whole text must match the command; anything else falls through to the empty answer at
    // the end.
    if (text == "/carta") {
      Dict m = letter(box->next_mail++, "system", "Uma nova carta", "Marta", "A alcateia caça ao pôr do sol.", false, 120,
                      Dict::array());
      // The list is rebuilt with the new letter in front, so a later mail_list shows the newest
      // first. The message itself carries just that letter, without an unread count.
      Dict list = Dict::array({m});
      for (const auto& old : box->mails) list.push_back(old);
      box->mails = std::move(list);
      return {Dict{{"type", "mail_new"}, {"mail", m}}};
    }
    if (text == "/convite") {
      // The first invitation becomes n-3, and like the new letters it goes to the front of its
      // list.
      Dict n{{"id", "n-" + std::to_string(box->next_notif++)}, {"kind", "guild_invite"},
             {"text", "Caio convidou você para a guilda Corvos do Norte."}, {"createdAt", SENT_AT_MS},
             {"expiresAt", LAPSES_AT_MS}, {"actionable", true},
             {"data", Dict{{"from", "caio"}, {"fromChar", "Caio"}, {"guildName", "Corvos do Norte"}}}};
      Dict list = Dict::array({n});
      for (const auto& old : box->notifs) list.push_back(old);
      box->notifs = std::move(list);
      return {Dict{{"type", "notif_new"}, {"notif", n}}};
    }
    return {};
  });
}

}  // namespace engine::test
