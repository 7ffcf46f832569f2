// The session hub's entry road: login, registration, character choice and
// the replies nobody asked for.
#include <functional>
#include <optional>

#include "client/session/auth_fixture.h"
#include "client/session/entry_messages.h"

namespace client::test {
namespace {

using Events = std::vector<std::string>;

// Plays the server by hand to take the hub from login to a chosen character, then tries the
// refusals and stray replies on that road. A call on the hub is checked by the request it sends,
// and the line fed back by the signals and getters it changes. Replies count only while a request
// is open, so tests ask first and answer second. Texts from the server are compared twice where it
// matters, as shown to the player and as logged.
TEST_F(AuthFixture, EntryRoadFromLoginToSelectedCharacter) {
  ASSERT_EQ(endpoints, (std::vector<std::string>{"login.test:7001"})) << "connects to the login endpoint at start";
  establish();

  auth->login("bob", "s3nh4-forte");
  EXPECT_EQ(engine::get_str(last_sent(), "type"), "login");
  feed_line(R"({"type":"login_response","success":true,"username":"bob","token":"TOK-1"})");
  EXPECT_EQ(auth->get_current_user(), "bob");

  Dict worlds;
  auth->worlds_loaded.connect([&](const Dict& w) { worlds = w; });
  auth->request_worlds();
  EXPECT_EQ(engine::get_str(last_sent(), "type"), "world_list");
  feed_line(R"({"type":"world_list","worlds":[{"id":"w1","name":"Aurora"},{"id":"w2","name":"Brisa"}]})");
  EXPECT_EQ(worlds.size(), 2u);

  // An optional tells a signal that never came from one that came with false.
  std::optional<std::tuple<bool, std::string, std::string>> chosen;
  auth->world_chosen.connect([&](const bool& ok, const std::string& r, const std::string& id) { chosen = {ok, r, id}; });
  auth->choose_world("w1");
  EXPECT_EQ(engine::get_str(last_sent(), "type"), "world_select");
  // This token replaces TOK-1, as the selection request further down shows.
  feed_line(R"({"type":"world_selected","success":true,"worldId":"w1","token":"TOK-2"})");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, std::make_tuple(true, std::string(), std::string("w1")));

  Dict listed;
  auth->characters_loaded.connect([&](const Dict& c) { listed = c; });
  feed_line(R"({"type":"character_list","characters":[{"name":"Bobo","level":3}]})");
  EXPECT_EQ(listed, Dict::parse(R"([{"name":"Bobo","level":3}])"));
  EXPECT_EQ(auth->get_characters(), listed);

  // A chosen world served here: the selection goes out at once, no switch.
  auth->current_world = Dict::parse(R"({"id":"w1","name":"Aurora","host":"other.test","port":7100,"here":true})");
  events.clear();
  // The world names another host and port, but here is true and wins: no second transport is made.
  auth->select_character(0);
  EXPECT_EQ(events, Events{"loading_begin enter"});
  EXPECT_EQ(last_sent(), Dict::parse(R"({"type":"select_character","index":0,"token":"TOK-2"})"));
  EXPECT_EQ(fakes.size(), 1u);

  // Equipment given as an object seeds a list in slot order; no inventory seeds an empty bag.
  feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Bobo",)"
            R"("equippedItems":{"weapon":{"id":"i1","templateId":"sword"},"head":{"id":"i2","templateId":"cap"}}}})");
  // The order is part of the contract: bag and equipment are announced before character_selected,
  // so its listeners find both already filled. The missing inventory is still announced, as an
  // empty list.
  EXPECT_EQ(events, (Events{"loading_begin enter", "inventory_updated []",
                            R"(equip_updated [{"id":"i1","templateId":"sword"},{"id":"i2","templateId":"cap"}])",
                            R"(character_selected {"name":"Bobo","equippedItems":{"weapon":{"id":"i1","templateId":"sword"},"head":{"id":"i2","templateId":"cap"}}})"}));
  EXPECT_EQ(engine::get_str(auth->get_current_character(), "name"), "Bobo");
  // Two slots in the object gave two entries in the list.
  EXPECT_EQ(auth->get_equipped().size(), 2u);
  EXPECT_TRUE(auth->get_inventory().empty());
}

// Four worlds that must not start a switch, since each fails a condition for it: no data at all,
// here missing, an empty host, port 0. A missing here therefore counts as served on this
// connection.
TEST_F(AuthFixture, SelectionWithoutWorldOrWithHereMissingSendsAtOnce) {
  logged_in();
  for (const char* world : {"{}", R"({"id":"w","host":"far.test","port":7100})",
                            R"({"id":"w","host":"","port":7100,"here":false})",
                            R"({"id":"w","host":"far.test","port":0,"here":false})"}) {
    auth->current_world = Dict::parse(world);
    // Empties the record so that last_sent cannot return the selection of the previous world.
    fake().clear_sent();
    auth->select_character(2);
    EXPECT_EQ(engine::get_str(last_sent(), "type"), "select_character") << world;
    EXPECT_EQ(fakes.size(), 1u) << world;
    EXPECT_FALSE(auth->is_switching());
  }
}

TEST_F(AuthFixture, LoginAndRegisterFailuresAreFriendly) {
  establish();
  std::vector<std::string> reg;
  auth->register_success.connect([&](const std::string& u) { reg.push_back("ok " + u); });
  auth->register_failed.connect([&](const std::string& r) { reg.push_back("fail " + r); });

  auth->login("bob", "errada");
  feed_line(R"({"type":"login_response","success":false,"reason":"Senha incorreta."})");
  auth->login("bob", "errada");
  // A text that looks like an internal error is replaced by the generic message, while the
  // readable one before it reaches the player as it is.
  feed_line(R"({"type":"login_response","success":false,"reason":"NullReferenceException at Auth.cs"})");
  EXPECT_EQ(events, (Events{"login_failed Senha incorreta.", std::string("login_failed ") + entry_messages::GENERIC}));

  // Spaces around the reason are trimmed before it is shown.
  feed_line(R"({"type":"register_response","success":false,"reason":"  Usuário já existe.  "})");
  feed_line(R"({"type":"register_response","success":true,"username":"ana","token":"T"})");
  EXPECT_EQ(reg, (std::vector<std::string>{"fail Usuário já existe.", "ok ana"}));
  // A successful registration also makes ana the current user, with no separate login.
  EXPECT_EQ(auth->get_current_user(), "ana");
}

// A login or character reply counts only if something is waiting for it. The same line can thus be
// valid in one row and dropped in another, depending on what was asked before.
TEST_F(AuthFixture, RepliesNoRequestAskedForAreLoggedAndDropped) {
  // What the client asked before the reply came.
  enum class Asked { Nothing, Login, ReconnectAfterLogin, LoginAlreadyAnswered, Hero };
  struct Case {
    const char* what;
    Asked asked;
    std::string line;
    std::string expected_event;  // "" = nothing happens
    bool logged;
  };
  const Case cases[] = {
      {"login without a request", Asked::Nothing, R"({"type":"login_response","success":true,"token":"T"})", "", true},
      {"asked login", Asked::Login, R"({"type":"login_response","success":true,"username":"bob","token":"T"})",
       "login_success bob", false},
      {"the link's own login after a reconnect", Asked::ReconnectAfterLogin,
       R"({"type":"login_response","success":true,"username":"bob","token":"T2"})", "login_success bob", false},
      {"a second answer to one login", Asked::LoginAlreadyAnswered,
       R"({"type":"login_response","success":true,"token":"T"})", "", true},
      {"hero without a request", Asked::Nothing,
       R"({"type":"select_character_response","success":true,"character":{"name":"Lia"}})", "", true},
      {"failed hero without a request", Asked::Nothing,
       R"({"type":"select_character_response","success":false,"reason":"Mundo cheio"})", "", true},
      {"asked hero", Asked::Hero, R"({"type":"select_character_response","success":true,"character":{"name":"Lia"}})",
       R"(character_selected {"name":"Lia"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds a new client and hub for every row, so no request left open by one row can make the
    // next row's reply look asked for. The old transports stay in fakes, but fake() takes the
    // newest.
    TearDown();
    SetUp();
    establish();
    switch (c.asked) {
      case Asked::Nothing: break;
      case Asked::Login: auth->login("bob", "s3nh4-forte"); break;
      case Asked::ReconnectAfterLogin:
        logged_in();
        // Raises the client's connected signal by hand to stand for a link that came back. The
        // login reply after it must be accepted although the test has not called login again.
        net->connected.emit();
        break;
      case Asked::LoginAlreadyAnswered:
        auth->login("bob", "s3nh4-forte");
        // The refusal closes the request, so the success fed afterwards has nothing to answer.
        feed_line(R"({"type":"login_response","success":false,"reason":"Senha incorreta."})");
        break;
      case Asked::Hero: auth->select_character(0); break;
    }
    // Clears what the preparation caused, such as the refused login or the loading_begin of a
    // selection, so the checks see the effects of the one line fed next.
    events.clear();
    logs.clear();
    feed_line(c.line);
    if (c.expected_event.empty()) {
      EXPECT_EQ(events, Events{});
    } else {
      // Compares the last event alone, because an accepted character may announce bag and
      // equipment first.
      EXPECT_EQ(events.empty() ? "" : events.back(), c.expected_event);
    }
    // The log line is checked in both directions: a dropped reply must leave it, and an accepted
    // one must not.
    EXPECT_EQ(logs.contains("sem pedido pendente; ignorada"), c.logged) << logs.joined();
  }
}

TEST_F(AuthFixture, CharacterCreateAndDeleteResults) {
  logged_in();
  std::vector<std::string> results;
  auth->character_create_result.connect(
      [&](const bool& ok, const std::string& r) { results.push_back((ok ? "ok " : "fail ") + r); });
  auth->create_character("Lia", "Elf", "Mage", "female");
  // The call names no appearance, yet the request carries the key with an empty string.
  EXPECT_EQ(last_sent(), Dict::parse(R"({"type":"create_character","name":"Lia","race":"Elf","class":"Mage",
                                         "sex":"female","appearance":""})"))
      << last_sent().dump();
  feed_line(R"({"type":"create_character_response","success":false,"reason":"SQLSTATE 23505"})");
  feed_line(R"({"type":"create_character_response","success":true,"reason":"Criado"})");
  // The database text is hidden from the player behind the generic message, while the log checked
  // below keeps it in full. A reason that comes with a success is passed on unchanged.
  EXPECT_EQ(results, (std::vector<std::string>{std::string("fail ") + entry_messages::GENERIC, "ok Criado"}));
  EXPECT_TRUE(logs.contains("[AuthManager] Erro ao criar personagem: SQLSTATE 23505"));
  // A long refusal is cut like every other server text.
  logs.clear();
  // Built so that the cut falls on a letter of two bytes: 199 r plus ç make 200 characters but 201
  // bytes in UTF-8. Cutting at 200 bytes would split the ç, and the next check would fail.
  feed_line(R"({"type":"create_character_response","success":false,"reason":")" + std::string(199, 'r') + "ção" +
            std::string(500, 'z') + R"("})");
  EXPECT_TRUE(logs.contains("[AuthManager] Erro ao criar personagem: " + std::string(199, 'r') + "ç"));
  // No other logged text here may contain a z, so finding one means that the tail got through.
  EXPECT_FALSE(logs.contains("z"));

  // With no reason in the reply, the deletion is still logged as an error.
  feed_line(R"({"type":"delete_character_response","success":false})");
  EXPECT_TRUE(logs.contains("[AuthManager] Erro ao deletar personagem"));
}

}  // namespace
}  // namespace client::test
