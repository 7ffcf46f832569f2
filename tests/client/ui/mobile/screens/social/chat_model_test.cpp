// The touch chat's rules and one line's markup, over a small emoji table.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/social/chat/chat_filters_model.h"
#include "client/ui/mobile/screens/social/chat/chat_line_markup.h"
#include "client/ui/mobile/screens/social/chat/chat_screen_model.h"
#include "engine/core/scene_tree.h"
#include "engine/core/text.h"
#include "engine/io/vfs.h"
#include "support/run_guards.h"

namespace client::test {
namespace {

using engine::Dict;
using M = ChatScreenModel;
namespace lm = chat_line_markup;

// Feeds hand-written lines to the chat model and to the line markup, with no window. SetUp mounts
// a two-code emoji table and starts a scene tree, which the emoji tests build on. Lines enter the
// model through take_history(), add() or notice() and come out of shown(), narrowed by the
// selected tab and, on Geral, by the `hidden` set. Tabs are addressed by index: six fixed ones, 0
// to 5, with whisper tabs following from 6 in the order they are made.
class ChatScreenModelTest : public AppRunGuards, public ::testing::Test {
 protected:
  std::unique_ptr<engine::SceneTree> tree;
  std::set<std::string> hidden{"battle"};
  // The answer true means the channel is shown. The lambda looks into `hidden` at each call, so a
  // test can hide another channel after the model is built; battle is hidden from the start.
  M model{[this](std::string_view ch) { return hidden.count(std::string(ch)) == 0; }};

  void SetUp() override {
    // The file has to exist before the vfs is set over its folder, and the tree comes last;
    // TearDown undoes this in reverse.
    ASSERT_TRUE(tmp.put("data/emoji.json", R"J({"emojis":[{"code":"feliz","shortcuts":[":)"]},{"code":"triste"}]})J"));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    tree = std::make_unique<engine::SceneTree>();  // the emoji table's run
  }
  void TearDown() override {
    tree.reset();
    engine::vfs::deinit();
  }
  // An empty `user` is a speaker without an account, and `to` names the partner of a whisper the
  // player sent. The time is fixed so that whole markup strings can be compared.
  static Dict say(const char* ch, const char* who, const char* text, const char* user = "", const char* to = "") {
    return {{"ch", ch}, {"who", who}, {"user", user}, {"text", text}, {"time", "12:34"}, {"to", to}};
  }
  static std::string img(const char* code) { return std::string("[img=24x24]assets/ui/emoji/") + code + ".png[/img]"; }
  // The empty second argument of channel_hex means the player chose no colour, so the kit's own is
  // expected.
  static std::string markup(const Dict& line, bool geral, int staff = 0) {
    return lm::line(line, {geral, staff, lm::channel_hex(line.value("ch", ""), "")});
  }
  std::vector<std::string> shown_texts() const {
    std::vector<std::string> out;
    for (const Dict* l : model.shown()) out.push_back((*l)["text"]);
    return out;
  }
};

// Starts each expected line, as say() stamps them all 12:34; the space stands outside the colour
// tag.
constexpr const char* TIME = "[color=#8fa396]12:34[/color] ";

TEST_F(ChatScreenModelTest, OneLineAsItsMarkup) {
  // Each expected string runs in the same order: time, channel head on Geral only, staff tag,
  // name, text. Literal brackets appear as [lb] and [rb], so nothing a player types can open a
  // tag. A link holds name and account around one bare bar, each part encoded by itself: "[Bo b]"
  // with account "bo|b" gives %5BBo%20b%5D|bo%7Cb, where the account's own bar cannot be taken for
  // the separator.
  struct Case {
    const char* what;
    Dict line;
    bool geral;
    int staff;
    std::string want;
  } cases[] = {
      {"a party line on Geral", say("party", "Ana", "oi", "ana"), true, 0,
       std::string(TIME) + "[color=#8fe0a6][lb]Grupo[rb] [url=Ana|ana]Ana[/url]:[/color] [color=#eceae3]oi[/color]"},
      {"the same on Grupo", say("party", "Ana", "oi", "ana"), false, 0,
       std::string(TIME) + "[color=#8fe0a6][url=Ana|ana]Ana[/url]:[/color] [color=#eceae3]oi[/color]"},
      {"a staff member on Geral", say("local", "Gil", "olá", "gil"), true, 2,
       std::string(TIME) + "[color=#f2e2b8][lb]Local[rb] [/color][color=#ffc43a][b][lb]GM[rb][/b] " +
           "[url=Gil|gil]Gil[/url]:[/color] [color=#eceae3]olá[/color]"},
      {"an own whisper has no link", say("pm", "Você", "psiu", "hero", "Ana"), false, 0,
       std::string(TIME) + "[color=#e89be0]Você:[/color] [color=#eceae3]psiu[/color]"},
      {"brackets in name and text stay text, link parts encoded", say("all", "[Bo b]", "[b]x[/b]", "bo|b"), true, 0,
       std::string(TIME) + "[color=#c9d6cd][url=%5BBo%20b%5D|bo%7Cb][lb]Bo b[rb][/url]:[/color] " +
           "[color=#eceae3][lb]b[rb]x[lb]/b[rb][/color]"},
      {"a system line has a head and no name", say("system", "", "Bem-vindo :)"), true, 0,
       std::string(TIME) + "[color=#f2cc63][lb]Sistema[rb] [/color][color=#eceae3]Bem-vindo " + img("feliz") +
           "[/color]"},
      {"a combat speaker is no link", say("battle", "Lobo", "morde"), false, 0,
       std::string(TIME) + "[color=#f07a6e]Lobo:[/color] [color=#eceae3]morde[/color]"},
      {"a raw channel with markup is escaped", say("[url=x]", "Ana", "oi", "ana"), true, 0,
       std::string(TIME) + "[color=#c9d6cd][lb]" + "[lb]url=x[rb]" + "[rb] [url=Ana|ana]Ana[/url]:[/color] " +
           "[color=#eceae3]oi[/color]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(markup(c.line, c.geral, c.staff), c.want);
  }
}

TEST_F(ChatScreenModelTest, TwelveEmojiAsImagesThirteenAsText) {
  std::string twelve, thirteen;
  for (int i = 0; i < 12; ++i) twelve += ":feliz:";
  // The thirteenth is another code than the first twelve, so the cap counts all emoji together.
  // Past it the whole text goes back to codes, not just the last one.
  thirteen = twelve + ":triste:";
  std::string images;
  for (int i = 0; i < 12; ++i) images += img("feliz");
  EXPECT_EQ(markup(say("all", "", twelve.c_str()), false), std::string(TIME) + "[color=#eceae3]" + images + "[/color]");
  EXPECT_EQ(markup(say("all", "", thirteen.c_str()), false),
            std::string(TIME) + "[color=#eceae3]" + thirteen + "[/color]");
}

TEST_F(ChatScreenModelTest, ColoursFromThePlayersChoiceElseTheKits) {
  model.add(say("party", "Ana", "oi", "ana"));
  // The player's colour comes without its # sign, and an empty answer falls back to the kit's.
  // Either callback may be null, as the calls here and below show.
  std::string custom = model.render(nullptr, [](std::string_view ch) { return ch == "party" ? "123456" : ""; });
  EXPECT_NE(custom.find("[color=#123456][lb]Grupo"), std::string::npos) << custom;
  std::string kit = model.render(nullptr, [](std::string_view) { return ""; });
  EXPECT_NE(kit.find("[color=#8fe0a6][lb]Grupo"), std::string::npos) << kit;
  // The staff lookup is asked by account, "ana", not by the shown name "Ana". Level 3 reads ADM,
  // where level 2 gave GM in the markup cases.
  std::string staff = model.render([](const std::string& u) { return u == "ana" ? 3 : 0; }, nullptr);
  EXPECT_NE(staff.find("[color=#ff3a5c][b][lb]ADM[rb][/b]"), std::string::npos) << staff;
}

TEST_F(ChatScreenModelTest, NameLinksBackToNameAndAccount) {
  lm::NameLink link;
  // The split at the bar has to come before the decoding, or the bar inside "bo|b" would cut the
  // account short.
  ASSERT_TRUE(lm::parse_link("%5BBo%20b%5D|bo%7Cb", &link));
  EXPECT_EQ(link.name, "[Bo b]");
  EXPECT_EQ(link.user, "bo|b");
  EXPECT_FALSE(lm::parse_link("semBarra", &link));
  // A bar with nothing after it is still a link, with an empty account; only a missing bar is
  // refused.
  ASSERT_TRUE(lm::parse_link("Lobo|", &link));
  EXPECT_EQ(link.user, "");
}

TEST_F(ChatScreenModelTest, TabFilters) {
  model.take_history({say("all", "A", "geral"), say("party", "B", "grupo"), say("battle", "", "golpe"),
                      say("pm", "Ana", "de ana"), say("pm:x", "Você", "para ana", "hero", "Ana"),
                      say("pm", "Bia", "de bia")});
  // Whispers in the history make no tab.
  EXPECT_EQ(model.tabs().size(), 6u);
  // "golpe" is missing because battle is hidden on Geral; its own tab, 5, still shows it below.
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"geral", "grupo", "de ana", "para ana", "de bia"}));
  model.select(2);
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"grupo"}));
  model.select(5);
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"golpe"}));
  // Returns the tab's index without selecting it, hence the separate select().
  size_t ana = model.ensure_whisper("Ana");
  model.select(ana);
  // Both directions meet in one tab: what Ana sent, and the player's own line whose `to` is Ana.
  // Bia's whisper stays out.
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"de ana", "para ana"}));
  // Sussurro off hides whispers from Geral only.
  hidden.insert("pm");
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"de ana", "para ana"}));
  model.select(0);
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"geral", "grupo"}));
}

TEST_F(ChatScreenModelTest, WhisperLinesMakeTheirPartnersTabsUnselected) {
  // add() answers whether the line made a new tab: true for the first whisper with a partner,
  // false for a second one, for an own whisper that names no partner and for other channels.
  EXPECT_TRUE(model.add(say("pm", "Ana", "oi")));
  EXPECT_FALSE(model.add(say("pm", "Ana", "de novo")));
  EXPECT_TRUE(model.add(say("pm", "Você", "eco", "hero", "Caio")));
  EXPECT_FALSE(model.add(say("pm", "Você", "sem par")));
  EXPECT_FALSE(model.add(say("party", "Ana", "grupo")));
  ASSERT_EQ(model.tabs().size(), 8u);
  EXPECT_EQ(model.tabs()[6].key, "pm:Ana");
  EXPECT_EQ(model.tabs()[6].label, "Sussurro: Ana");
  EXPECT_EQ(model.tabs()[7].key, "pm:Caio");
  EXPECT_EQ(model.current(), 0u);
  // A tab opened by account takes the partner's lines under the shown name.
  model.select(model.ensure_whisper("bia"));
  EXPECT_TRUE(model.add(say("pm", "Você", "eco", "hero", "bia")) == false);
  // The speaker is shown as Beatriz but the account is bia, and the account is what finds the open
  // tab.
  EXPECT_FALSE(model.add(say("pm", "Beatriz", "Recebi", "bia")));
  EXPECT_EQ(model.tabs().size(), 9u) << "no second tab for Beatriz";
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"eco", "Recebi"}));
}

TEST_F(ChatScreenModelTest, SendingPicksTheTabAndWhisperCommandsSelectTheirs) {
  struct Case {
    const char* what;
    size_t tab;
    const char* typed;
    const char* sent_tab;
    const char* current_after;
  } cases[] = {
      {"/w on Geral", 0, "/w Ana oi", "pm:Ana", "pm:Ana"},
      {"@ on Local", 1, "@Ana oi", "pm:Ana", "pm:Ana"},
      {"/w with no message is text", 0, "/w Ana", "all", "all"},
      {"Local", 1, " oi ", "local", "local"},
      {"Grupo", 2, "oi", "party", "party"},
      {"Guilda", 3, "oi", "guild", "guild"},
      {"Sistema goes to Geral", 4, "oi", "all", "system"},
      {"Combate goes to Geral", 5, "oi", "all", "battle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh model for each case, so that a whisper tab made by one is not there for the next.
    M m([](std::string_view) { return true; });
    m.select(c.tab);
    auto s = m.send(c.typed);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tab, c.sent_tab);
    // The text goes out trimmed but otherwise whole, command included: "/w Ana oi" stays as typed,
    // while " oi " becomes "oi".
    EXPECT_EQ(s->text, engine::trim(c.typed));
    EXPECT_EQ(m.current_tab().key, c.current_after);
  }
  EXPECT_FALSE(model.send("   "));
  // A whisper tab whispers to its partner.
  model.select(model.ensure_whisper("Bia"));
  EXPECT_EQ(model.send("oi")->tab, "pm:Bia");
}

TEST_F(ChatScreenModelTest, PlaceholdersAndTheDestinationButton) {
  struct Case {
    size_t tab;
    const char* placeholder;
    const char* destination;
  } cases[] = {
      {0, "Escreva em Geral…  (/w Nome msg = sussurro)", "Geral"},
      {2, "Escreva em Grupo…  (/w Nome msg = sussurro)", "Grupo"},
      {3, "Escreva em Guilda…  (/w Nome msg = sussurro)", "Guilda"},
      {4, "Escreva em Geral…", "Geral"},
      {5, "Escreva em Geral…", "Geral"},
      {6, "Sussurrar para Ana…", "/w Ana"},
  };
  // Makes tab 6, which the last case selects.
  model.ensure_whisper("Ana");
  // Only the channels that can be written to are offered; Sistema, Combate and whisper tabs are
  // not.
  EXPECT_EQ(model.destinations(), (std::vector<size_t>{0, 1, 2, 3}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    model.select(c.tab);
    EXPECT_EQ(model.placeholder(), c.placeholder);
    EXPECT_EQ(model.destination_label(), c.destination);
  }
}

TEST_F(ChatScreenModelTest, NoticesStayInTheirTabAndCountTowardsTheCap) {
  // A notice is tied to the tab selected when it is made, here Guilda.
  model.select(3);
  model.notice("Você não está em uma guilda.", "12:00");
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"Você não está em uma guilda."}));
  model.select(0);
  EXPECT_TRUE(shown_texts().empty());
  model.select(4);  // a system line, but only the Guilda tab's
  EXPECT_TRUE(shown_texts().empty());

  M full([](std::string_view) { return true; });
  for (int i = 0; i < 200; ++i) full.add(say("all", "A", std::to_string(i).c_str()));
  EXPECT_EQ(full.lines().size(), 200u);
  full.notice("aviso", "12:00");
  // The cap of 200 holds because the notice pushes out the oldest line, "0", which leaves "1" in
  // front.
  EXPECT_EQ(full.lines().size(), 200u);
  EXPECT_EQ(full.lines().front()["text"], "1");
  EXPECT_EQ(full.lines().back()["text"], "aviso");
}

TEST_F(ChatScreenModelTest, EmojiRefusedPastTheLengthOrTheEmojiCap) {
  std::string at198(198, 'a');
  // ":feliz: " adds 8 characters with its closing space. 198 + 8 = 206 is refused, while 192 + 8 =
  // 200 below just fits.
  EXPECT_FALSE(M::insert_emoji(at198, 0, "feliz"));
  std::string at192(192, 'a');
  auto ok = M::insert_emoji(at192, 3, "feliz");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->text.substr(0, 11), "aaa:feliz: ");
  // The caret lands behind the inserted space: 3 + 8 = 11.
  EXPECT_EQ(ok->caret, 11u);
  std::string eleven, twelve;
  // The shortcut ":)" counts as an emoji like a written code. Eleven of them leave room for one
  // more; with :triste: added there are twelve, and the next is refused although the text is only
  // 41 characters long.
  for (int i = 0; i < 11; ++i) eleven += ":) ";
  twelve = eleven + ":triste:";
  EXPECT_TRUE(M::insert_emoji(eleven, eleven.size(), "feliz"));
  EXPECT_FALSE(M::insert_emoji(twelve, twelve.size(), "feliz"));
  // Unknown codes do not count.
  std::string unknown;
  for (int i = 0; i < 12; ++i) unknown += ":zzz:";
  EXPECT_TRUE(M::insert_emoji(unknown, 0, "feliz"));
}

TEST(ChatFilters, SwatchWalksThePresets) {
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {{"eceae3", "f2e2b0"}, {"8fd19e", "eceae3"}, {"123456", "eceae3"}, {"E0B13A", "f07a6e"}, {"", "eceae3"}};
  // A colour that is no preset, such as 123456, and an empty one both lead to eceae3. E0B13A in
  // capitals still gets its own successor, so letter case does not hide a match.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(chat_filters::next_preset(c.from), c.to);
  }
}

}  // namespace
}  // namespace client::test
