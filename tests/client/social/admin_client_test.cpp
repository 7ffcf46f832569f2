/*
 * Sends staff commands to the server and hands each answer to the oldest request still waiting. A
 * help answer decides the role and the command list, a who answer fills the list of players, and
 * other answers become chat lines. Answers do not say what they reply to, so the order of sending
 * is the only link, and a disconnection empties the queue. The parsing tests work on plain text;
 * the others run a client registered in the fixture's tree.
 */
#include "client/social/admin_client.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "social_fixture.h"

namespace client::test {
namespace {

using Cmd = AdminClient::Command;
using Names = std::vector<std::string>;

// Each line gives a lower-cased name, the usage as written and a description. Bullets are stripped
// before the slash is looked for: in "* • /tp" it is the fifth character, which in "Use /help" is
// already too late. A bracketed note is dropped only from the end of a description that has other
// text, so [horas] stays in the usage.
TEST(AdminClientParse, HelpLinesToCommands) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<Cmd> want;
  } cases[] = {
      {"em dash, bracketed note dropped", "/Kick <nome> — Expulsa um jogador [GM]",
       {{"/kick", "/Kick <nome>", "Expulsa um jogador"}}},
      {"bullet and colon, bracketed argument kept", "- /ban <nome> [horas]: Bane a conta",
       {{"/ban", "/ban <nome> [horas]", "Bane a conta"}}},
      {"star and round bullets", "* • /tp x y - Teleporta", {{"/tp", "/tp x y", "Teleporta"}}},
      {"en dash", "/who – Lista os jogadores", {{"/who", "/who", "Lista os jogadores"}}},
      {"two spaces", "/heal  Cura tudo", {{"/heal", "/heal", "Cura tudo"}}},
      {"no separator", "/gm", {{"/gm", "/gm", ""}}},
      {"a note alone is no note", "/x — [GM]", {{"/x", "/x", "[GM]"}}},
      {"command at the fourth character", "abc/kill — mata", {{"/kill", "/kill", "mata"}}},
      {"command after the fourth character", "Use /help para ver", {}},
      {"a slash without a word", "/ nada", {}},
      {"a blank line", "   ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AdminClient::parse_help(c.line), c.want);
  }
  // The heading and the blank line yield nothing, and a line ending in \r\n is read like one
  // ending in \n, which leaves two commands.
  EXPECT_EQ(AdminClient::parse_help("Comandos:\n/a — um\r\n\n/b: dois").size(), 2u);
}

// The text up to the heading's colon is dropped and the rest split at commas and line ends. A name
// that still holds a space is discarded, so "joão silva" goes while "bia (GM)" stays, its note
// having been cut off. In "(ana)" the cut would leave nothing, so it is not made.
TEST(AdminClientParse, WhoAnswerToBareNames) {
  struct Case {
    const char* name;
    std::string text;
    Names want;
  } cases[] = {
      {"heading, commas, a note", "Online (3): ana, bia (GM), caio", {"ana", "bia", "caio"}},
      {"lines with bullets", "- ana\n* bia\n• caio", {"ana", "bia", "caio"}},
      {"a name with a space dropped", "ana, joão silva, bia", {"ana", "bia"}},
      {"repeats once", "ana, ana\nana", {"ana"}},
      {"an opening parenthesis first is kept", "(ana)", {"(ana)"}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AdminClient::parse_who(c.text), c.want);
  }
}

class AdminClientTest : public SocialFixture {
 protected:
  AdminClient* admin = nullptr;
  int helps = 0;
  std::vector<Names> lists;
  void SetUp() override {
    SocialFixture::SetUp();
    // The tree's services take ownership; admin only borrows the pointer and must not be deleted
    // here.
    admin = engine::services::add(*tree, std::make_unique<AdminClient>(net.get()));
    admin->help_loaded.connect([this] { ++helps; });
    admin->players_loaded.connect([this](const Names& n) { lists.push_back(n); });
  }
  // Carries just the outcome and the text, as the server's answers do, so the client has to work
  // out from its queue which request is meant.
  void answer(bool ok, const std::string& text) {
    Dict m{{"type", "admin_result"}, {"ok", ok}, {"text", text}};
    server(m);
  }
  Names admin_lines() {
    Names out;
    for (const Dict& d : sent_of("admin_cmd")) out.push_back(engine::get_str(d, "line"));
    return out;
  }
};

// The role needs a successful answer, no "desconhecido" in any letter case and at least one
// command. The word has to be checked separately, because "/help: Comando DESCONHECIDO" would
// otherwise parse as a command.
TEST_F(AdminClientTest, HelpAnswersDecideTheRole) {
  struct Case {
    const char* name;
    bool ok;
    std::string text;
    bool role;
  } cases[] = {
      {"a staff list", true, "Comandos:\n/kick <nome> — Expulsa\n/who — Lista", true},
      {"desconhecido in capitals", true, "/help: Comando DESCONHECIDO", false},
      {"a failed answer", false, "/kick — Expulsa", false},
      {"no command in it", true, "Sem permissão.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Help is asked once per connection, so each row needs a new one; otherwise ensure_help would
    // send nothing after the first row.
    drop();
    reconnect();
    helps = 0;
    hud_events.clear();
    admin->ensure_help();
    admin->ensure_help();
    EXPECT_EQ(admin_lines(), Names{"/help"}) << "once per connection";
    answer(c.ok, c.text);
    EXPECT_EQ(admin->has_role(), c.role);
    EXPECT_EQ(helps, c.role ? 1 : 0);
    EXPECT_EQ(admin->commands().empty(), !c.role);
    EXPECT_EQ(admin->suggestions("/").empty(), !c.role);
    EXPECT_TRUE(hud_events.empty()) << "a help answer writes nothing to the chat";
  }
}

TEST_F(AdminClientTest, SuggestionsAndWhoAndAnswersInOrder) {
  admin->ensure_help();
  answer(true, "/kick <nome> — Expulsa\n/kill — Mata\n/who — Lista");
  ASSERT_TRUE(admin->has_role());
  std::vector<std::string> names;
  // The typed prefix is trimmed and compared without letter case, so "  /KI " finds /kick and
  // /kill but not /who.
  for (const Cmd& c : admin->suggestions("  /KI ")) names.push_back(c.name);
  EXPECT_EQ(names, (Names{"/kick", "/kill"}));

  // Four requests now wait in this order: who, a command, a chat command, who. The four answers
  // below are matched to them first in, first out.
  admin->request_who();
  admin->send("  /kick bia  ");
  // Sends nothing itself; it only holds a place in the queue for a line that the chat sends.
  // Without it the third answer would be taken for the second who request, and the fourth would
  // find nothing waiting.
  admin->note_chat_cmd();
  admin->request_who();
  answer(true, "Online: ana, bia");
  answer(true, "bia foi expulsa.\n\n");
  answer(true, "Online (2): ana, bia");
  answer(false, "ninguém");
  EXPECT_EQ(lists, (std::vector<Names>{{"ana", "bia"}, {"ninguém"}}));
  EXPECT_EQ(admin->online(), (Names{"ninguém"}));
  // The answer to a line typed into the chat is a chat line too, or the
  // player who typed "/who" would see nothing at all.
  EXPECT_EQ(hud_events, (Names{"log system bia foi expulsa.", "log system Online (2): ana, bia"}));
  EXPECT_EQ(admin_lines(), (Names{"/help", "/who", "/kick bia", "/who"}));
  // The last /who was sent after the kick, yet it is not in the history: request_who leaves no
  // entry there.
  EXPECT_EQ(admin->history().back(), "/kick bia");
  // With nothing pending, an answer is a chat line.
  answer(false, "Sem alvo.");
  EXPECT_EQ(hud_events.back(), "log system Sem alvo.");
}

TEST_F(AdminClientTest, DisconnectionEmptiesTheQueueAndLoginClearsTheMark) {
  admin->ensure_help();
  admin->request_who();
  drop();
  // Requests from the lost connection must not stay queued, or the first answers on the next one
  // would be matched to them.
  EXPECT_EQ(admin->pending_count(), 0u);
  EXPECT_FALSE(admin->help_asked());
  // An attempt while offline must leave the mark clear, or the request after reconnecting would be
  // skipped.
  admin->ensure_help();
  EXPECT_FALSE(admin->help_asked()) << "offline: not asked";
  reconnect();
  answer(true, "Online: ana");  // the old /who's answer, late
  EXPECT_TRUE(lists.empty());
  EXPECT_EQ(hud_events.back(), "log system Online: ana");
  admin->ensure_help();
  EXPECT_TRUE(admin->help_asked());
  login_as("bob");
  EXPECT_FALSE(admin->help_asked()) << "every login answer clears the mark";
}

TEST_F(AdminClientTest, HistoryKeepsThirtyWithoutRepeats) {
  // Only a repeat directly after the same line is dropped: /a, /a, /b, /a is kept as /a, /b, /a.
  admin->remember_line("/a");
  admin->remember_line("/a");
  admin->remember_line("/b");
  admin->remember_line("/a");
  EXPECT_EQ(std::vector<std::string>(admin->history().begin(), admin->history().end()), (Names{"/a", "/b", "/a"}));
  // Three lines plus 28 make 31, one over the limit, so the first /a goes and /b becomes the
  // oldest.
  for (int i = 0; i < 28; ++i) admin->remember_line("/c" + std::to_string(i));
  EXPECT_EQ(admin->history().size(), 30u);
  EXPECT_EQ(admin->history().front(), "/b") << "the 31st line drops the oldest";
  // The false keeps the line out of the history although it is sent, so /c27 stays last.
  admin->send("/x", false);
  EXPECT_EQ(admin->history().back(), "/c27");
}

TEST_F(AdminClientTest, ReportAnswersAreImportantNotices) {
  std::vector<engine::Color> colours;
  hud->notification_sent.connect([&colours](const std::string&, const engine::Color& c) { colours.push_back(c); });
  server(R"({"type":"report_result","ok":true,"text":"Denúncia enviada."})");
  step(1.0);
  server(R"({"type":"report_result","ok":false,"text":"Falhou."})");
  // Each report answer appears twice, first as a chat line and then as a notice; the notice's
  // colour tells success from failure.
  EXPECT_EQ(hud_events, (Names{"log system Denúncia enviada.", "notify Denúncia enviada.", "log system Falhou.",
                               "notify Falhou."}));
  EXPECT_EQ(colours, (std::vector<engine::Color>{Palette::TEXT, Palette::NEGATIVE}));
}

}  // namespace
}  // namespace client::test
