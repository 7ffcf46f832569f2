// The friends screen's rules, fed with plain records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/social/amigos/friends_screen_model.h"

namespace client {
namespace {

using engine::Dict;
using M = FriendsScreenModel;

// Feeds the friends model plain records and event calls and checks what it would show, with no
// window or server. The tests follow a cycle: begin_refresh or answer hands out a token, then a
// server event or a guard carrying that token ends the wait, and a token already ended changes
// nothing. Lists arrive through on_changed and on_requests_changed, and the area, segment labels,
// rows and message are read back from that state. Time is passed in as this fixed value in
// seconds, while expiresAt is in milliseconds, hence the factor of 1000 in the expiry cases.
constexpr double NOW = 1'800'000'000.0;

// The default expiry of 0 means the request never expires, so tests that don't care about time get
// rows without a hint.
Dict request(const char* id, const char* from, int64_t expires_ms = 0) {
  return {{"id", id}, {"from", from}, {"charName", ""}, {"class", "mage"}, {"level", 7}, {"expiresAt", expires_ms}};
}

// Online friends come first and each group is sorted by shown name. Digits compare as numbers, so
// ana2 stands before ana10, and case is ignored, so ANA3 falls between them and aldo precedes Bia,
// which plain byte order would reverse. The ANA3 record has no online field and still lands in the
// online group: a missing flag counts as online.
TEST(FriendsScreenModel, OrdersOnlineFirstThenNaturallyIgnoringCase) {
  Dict list = Dict::parse(R"([
    {"username":"z","charName":"ana10","online":true},
    {"username":"y","charName":"Bia","online":false},
    {"username":"x","charName":"ana2","online":true},
    {"username":"w","charName":"","online":true},
    {"username":"v","charName":"ANA3"},
    {"username":"u","charName":"aldo","online":false}])");
  std::vector<std::string> names;
  for (const auto& f : M::ordered(list)) names.push_back(M::display_name(f));
  EXPECT_EQ(names, (std::vector<std::string>{"ana2", "ANA3", "ana10", "w", "aldo", "Bia"}));
}

// Remaining time is rounded up, to whole days from 24 hours on and to whole hours below that. So
// 36 h is 1.5 days and reads 2d, 90 min reads 2h, and 10 s still reads 1h rather than 0h. Zero
// left already counts as expired, while a stored expiry of 0 or less means there is none.
TEST(FriendsScreenModel, ExpiryHintRoundsUpAndOnlyExpiredDisablesAccept) {
  struct Case {
    const char* name;
    int64_t expires_ms;
    const char* hint;
    bool expired;
  } cases[] = {
      {"36 h", static_cast<int64_t>((NOW + 36 * 3600) * 1000), "expira em 2d", false},
      {"exactly a day", static_cast<int64_t>((NOW + 86400) * 1000), "expira em 1d", false},
      {"90 min", static_cast<int64_t>((NOW + 90 * 60) * 1000), "expira em 2h", false},
      {"10 s", static_cast<int64_t>((NOW + 10) * 1000), "expira em 1h", false},
      {"0 left", static_cast<int64_t>(NOW * 1000), "expirado", true},
      {"past", static_cast<int64_t>((NOW - 5) * 1000), "expirado", true},
      {"never (0)", 0, "", false},
      {"never (negative)", -4, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    m.on_requests_changed(Dict::array({request("1", "bob", c.expires_ms)}));
    auto row = m.request_row(m.requests()[0], NOW);
    EXPECT_EQ(M::expiry(m.requests()[0], NOW).hint, c.hint);
    EXPECT_EQ(row.accept_enabled, !c.expired);
    // Declining stays possible after expiry, so an expired request can still be cleared away by
    // the player.
    EXPECT_TRUE(row.decline_enabled);
    // The hint is the last part of the subtitle, and its separator goes with it: a request that
    // never expires must not end in a dangling dot.
    std::string tail = std::string(c.hint).empty() ? "@bob · Nv 7 · Mago" : std::string("@bob · Nv 7 · Mago · ") + c.hint;
    EXPECT_EQ(row.subtitle, tail);
    EXPECT_EQ(row.title, "bob");
  }
}

// The typed text is trimmed and loses one leading @, so "  @Bob " sends Bob but "@@bob" keeps its
// second @ and sends @bob. What is left is compared with the player's own name ignoring case,
// after the trimming, which is why " @hero" is refused as well as HERO. Text with nothing left is
// dropped without a message.
TEST(FriendsScreenModel, AddTrimsOneAtAndRefusesOneselfInAnyCase) {
  struct Case {
    const char* field;
    const char* sent;  // "" when nothing goes out
    const char* message;
  } cases[] = {
      {"  @Bob ", "Bob", "Enviando pedido para Bob…"},
      {"@@bob", "@bob", "Enviando pedido para @bob…"},
      {"   ", "", ""},
      {"@", "", ""},
      {"HERO", "", "Você não pode adicionar a si mesmo."},
      {" @hero", "", "Você não pode adicionar a si mesmo."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    M m;
    m.set_me("hero");
    // The list was never loaded here, yet add still answers: holding the player back until the
    // list is there is the job of add_enabled.
    auto sent = m.add(c.field);
    EXPECT_EQ(sent.value_or(""), c.sent);
    EXPECT_EQ(m.message().text, c.message);
  }
}

// An empty cache can't be told from one that was never filled, so it must not count as an answer.
// Only on_changed, even with an empty list, moves the area from Loading to EmptyFriends and opens
// the add field.
TEST(FriendsScreenModel, CachedEmptyListIsNotLoadedAndKeepsAddDisabled) {
  M m;
  m.take_cached(Dict::array(), Dict::array());
  EXPECT_FALSE(m.loaded());
  EXPECT_EQ(m.area(), M::Area::Loading);
  EXPECT_FALSE(m.add_enabled("bob"));
  m.on_changed(Dict::array());
  EXPECT_TRUE(m.add_enabled("bob"));
  EXPECT_FALSE(m.add_enabled("  "));
  EXPECT_EQ(m.area(), M::Area::EmptyFriends);
}

// The same expired guard has two outcomes. Before any list has arrived there is nothing to show,
// so the whole area turns to Error; once a list is there, it stays on screen and the failure goes
// to the message line.
TEST(FriendsScreenModel, GuardFailsFirstLoadAndMessagesALaterRefresh) {
  M m;
  uint64_t first = m.begin_refresh();
  m.guard_expired(first);
  EXPECT_EQ(m.area(), M::Area::Error);
  EXPECT_EQ(m.error_message(), "O servidor não respondeu.");
  EXPECT_FALSE(m.add_enabled("bob"));

  // A retry leaves the error state at once, so the old error isn't shown while the new request
  // runs.
  uint64_t retry = m.begin_refresh();
  EXPECT_EQ(m.area(), M::Area::Loading);
  m.on_error("Sessão expirada.");
  EXPECT_EQ(m.error_message(), "Sessão expirada.");
  m.guard_expired(retry);  // the error already stopped the guard
  m.on_changed(Dict::array({{{"username", "a"}}}));
  EXPECT_EQ(m.area(), M::Area::List);

  // From here on a list is loaded, so the area stays List while refreshing() carries the wait.
  uint64_t later = m.begin_refresh();
  EXPECT_TRUE(m.refreshing());
  m.guard_expired(later);
  EXPECT_FALSE(m.refreshing());
  EXPECT_EQ(m.area(), M::Area::List);
  EXPECT_EQ(m.message().text, "Não deu para atualizar a lista. O servidor não respondeu.");
  EXPECT_EQ(m.message().tone, M::Tone::Danger);

  // An answer within the time stops the guard.
  uint64_t answered = m.begin_refresh();
  // Removes the text left by the expired guard above; otherwise the empty message expected below
  // couldn't show that the stopped guard wrote nothing.
  m.clear_message();
  m.on_changed(Dict::array({{{"username", "a"}}}));
  m.guard_expired(answered);
  EXPECT_EQ(m.message().text, "");
  // With a list loaded and no refresh running, an error goes to the message line as it came,
  // without the prefix about updating the list.
  m.on_error("Limite de amigos.");
  EXPECT_EQ(m.message().text, "Limite de amigos.");
}

// A request takes one answer at a time. The first call marks the id as busy and returns the sender
// and a token; until that mark is released, a further answer for the id is refused, whether it
// agrees with the first or not.
TEST(FriendsScreenModel, TwoTapsOneAnswerAndOnlyTheLiveTokenReleases) {
  M m;
  m.on_requests_changed(Dict::array({request("41", "bob"), request("42", "cid")}));
  auto first = m.answer("41", true);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->from, "bob");
  EXPECT_FALSE(m.answer("41", true));
  EXPECT_FALSE(m.answer("41", false));
  auto row = m.request_row(m.requests()[0], NOW);
  EXPECT_EQ(row.accept_text, "Aguarde…");
  EXPECT_FALSE(row.accept_enabled);
  EXPECT_FALSE(row.decline_enabled);

  // Expiry with the live token releases the id and only mutes the message, since no answer doesn't
  // mean failure. The player may then try again, even with the opposite choice, as the next call
  // does.
  EXPECT_TRUE(m.answer_expired("41", first->token));
  EXPECT_EQ(m.message().text, "Aguardando o servidor…");
  EXPECT_EQ(m.message().tone, M::Tone::Muted);
  auto second = m.answer("41", false);
  ASSERT_TRUE(second);
  // The first attempt's late guard leaves the second alone.
  EXPECT_FALSE(m.answer_expired("41", first->token));
  EXPECT_TRUE(m.busy("41"));
  // An id that is not in the list yields no answer, so nothing would be sent for it.
  EXPECT_FALSE(m.answer("nope", true));
}

// Success removes the request from the list, leaving 1 of 2, and failure keeps it so the player
// can try again. The busy mark goes in both cases. A result for an id this model isn't waiting on
// changes neither list nor message.
TEST(FriendsScreenModel, RespondResultsByIdOnlyForBusyOnes) {
  struct Case {
    const char* name;
    bool accept, ok;
    const char* reason;
    const char* message;
    M::Tone tone;
    size_t left;
  } cases[] = {
      {"accepted", true, true, "", "Você e Bob agora são amigos.", M::Tone::Success, 1},
      {"declined", false, true, "", "", M::Tone::Muted, 1},
      {"failed", true, false, "", "Não deu para responder ao pedido.", M::Tone::Danger, 2},
      {"failed with reason", true, false, "Pedido expirou.", "Pedido expirou.", M::Tone::Danger, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    Dict bob = request("41", "bob");
    bob["charName"] = "Bob";
    m.on_requests_changed(Dict::array({bob, request("42", "cid")}));
    m.on_respond_result("42", true, "");  // answered elsewhere: left alone
    EXPECT_EQ(m.requests().size(), 2u);
    ASSERT_TRUE(m.answer("41", c.accept));
    m.on_respond_result("41", c.ok, c.reason);
    EXPECT_EQ(m.message().text, c.message);
    // The tone is compared only where a message is expected; the declined case leaves none.
    if (*c.message) {
      EXPECT_EQ(m.message().tone, c.tone);
    }
    EXPECT_EQ(m.requests().size(), c.left);
    EXPECT_FALSE(m.busy("41"));
  }
}

// Busy marks follow the ids across list updates: a new list that still holds the request keeps its
// mark, so a refresh can't reopen the buttons mid-answer, and a list without it drops the mark.
TEST(FriendsScreenModel, RequestsChangedDropsBusyMarksOfGoneIdsComparedAsText) {
  M m;
  Dict numeric = request("x", "bob");
  // The id arrives as the number 41 but is asked for as "41"; ids must be turned to text before
  // they are compared.
  numeric["id"] = 41;
  m.on_requests_changed(Dict::array({numeric}));
  ASSERT_TRUE(m.answer("41", true));
  m.on_requests_changed(Dict::array({numeric}));
  EXPECT_TRUE(m.busy("41"));
  m.on_requests_changed(Dict::array());
  EXPECT_FALSE(m.busy("41"));
}

TEST(FriendsScreenModel, RequestResultMessages) {
  M m;
  // Same wording that add() writes. A plain success clears this note but leaves an unrelated
  // message such as "Outra coisa" in place.
  m.set_message("Enviando pedido para bob…", M::Tone::Muted);
  m.on_request_result(true, "");
  EXPECT_EQ(m.message().text, "");
  m.set_message("Outra coisa", M::Tone::Muted);
  m.on_request_result(true, "");
  EXPECT_EQ(m.message().text, "Outra coisa");
  m.on_request_result(false, "Pedido recusado.");
  EXPECT_EQ(m.message().text, "Pedido recusado.");
  EXPECT_EQ(m.message().tone, M::Tone::Danger);
  m.on_request_result(true, "Pedido enviado.");
  EXPECT_EQ(m.message().tone, M::Tone::Success);
}

TEST(FriendsScreenModel, AreasAndRequestsAboveAnEmptyList) {
  M m;
  m.on_requests_changed(Dict::array({request("1", "bob")}));
  m.on_changed(Dict::array());
  // Pending requests stand above the empty state and in "Pedidos".
  EXPECT_EQ(m.area(), M::Area::EmptyFriends);
  EXPECT_EQ(m.requests().size(), 1u);
  m.choose_segment(M::SEG_REQUESTS, false);
  EXPECT_EQ(m.area(), M::Area::Requests);
  // One of two friends is online, which gives the "1/2 online" read below.
  m.on_changed(Dict::parse(R"([{"username":"a","online":true},{"username":"b","online":false}])"));
  m.choose_segment(M::SEG_FRIENDS, false);
  EXPECT_EQ(m.area(), M::Area::List);
  EXPECT_EQ(m.online_context(), "1/2 online");
}

// A narrow screen has a third segment for the party; a wide one drops it. Counts join the labels
// once the lists have data. segments_dirty remembers what it last reported, so asking twice
// without a change gives true and then false.
TEST(FriendsScreenModel, SegmentsLabelsFallbackAndSignature) {
  M m;
  auto labels = [&](bool wide) {
    std::vector<std::string> out;
    for (const auto& s : m.segments(wide)) out.push_back(s.label);
    return out;
  };
  EXPECT_EQ(labels(false), (std::vector<std::string>{"Amigos", "Pedidos", "Grupo"}));
  m.on_changed(Dict::array({{{"username", "a"}}, {{"username", "b"}}}));
  m.on_requests_changed(Dict::array({request("1", "c")}));
  EXPECT_EQ(labels(true), (std::vector<std::string>{"Amigos (2)", "Pedidos (1)"}));

  EXPECT_TRUE(m.segments_dirty(false));
  EXPECT_FALSE(m.segments_dirty(false));
  // False doesn't mean the choice was refused: the next line finds the segment changed to "group".
  EXPECT_FALSE(m.choose_segment(M::SEG_GROUP, false));
  EXPECT_EQ(m.segment(), "group");
  EXPECT_TRUE(m.segments_dirty(false));
  // Turning wide while on "Grupo" falls back to the friends.
  EXPECT_TRUE(m.segments_dirty(true));
  EXPECT_EQ(m.segment(), "friends");
  EXPECT_TRUE(m.choose_segment(M::SEG_REQUESTS, true));
  EXPECT_TRUE(m.choose_segment(M::SEG_FRIENDS, true));
}

TEST(FriendsScreenModel, FriendRowsSheetAndRemoveConfirm) {
  // An explicit level of 0 leaves the level out of the subtitle, whereas the record further down
  // without any level reads "Nv 1". That record has no class either and simply omits it.
  Dict off = {{"username", "bob"}, {"charName", "Bobão"}, {"class", "warrior"}, {"level", 0}, {"online", false}};
  auto row = M::friend_row(off);
  EXPECT_EQ(row.title, "Bobão");
  EXPECT_EQ(row.subtitle, "@bob · Guerreiro · offline");
  EXPECT_FALSE(row.online);
  EXPECT_EQ(M::friend_row({{"username", "ana"}}).subtitle, "@ana · Nv 1 · online");
  Dict items = M::sheet_items(off);
  // For an offline friend the first two entries are disabled but still listed, so positions don't
  // shift; the third is the one marked as danger.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]["text"], "Sussurrar");
  EXPECT_TRUE(items[0]["disabled"].get<bool>());
  EXPECT_TRUE(items[1]["disabled"].get<bool>());
  EXPECT_TRUE(items[2]["danger"].get<bool>());
  auto c = M::remove_confirm(off);
  EXPECT_EQ(c.title, "Remover Bobão dos amigos?");
  EXPECT_EQ(c.body, "Você deixa de ver quando ele entra no jogo. Para voltar, adicione de novo.");
  EXPECT_EQ(c.action, "Remover");
}

}  // namespace
}  // namespace client
