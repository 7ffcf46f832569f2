// The stand-in emoji table: codes and shortcuts found in a text, markup
// made inert, inline pictures up to a dozen; and the speech bubble taking
// its rich road through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/app_chat_emoji.h"
#include "client/player/speech_bubble.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"
#include "engine/ui/rich_text_label.h"

namespace client {
namespace {

std::string img(const std::string& code) { return "[img=16x16]assets/ui/emoji/" + code + ".png[/img]"; }

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + s;
  return out;
}

TEST(AppChatEmojiTest, FindsCodesAndShortcutsAndWritesPictures) {
  const AppChatEmoji table;
  struct Case {
    std::string text;
    std::vector<std::string> found;
    std::string markup;  // to_bbcode at 16 px
  };
  const Case cases[] = {
      {"oi", {}, "oi"},
      {"oi :)", {"smile"}, "oi " + img("smile")},
      {":heart: e :fire:", {"heart", "fire"}, img("heart") + " e " + img("fire")},
      {":nada: fica", {}, ":nada: fica"},
      {"<3 >:( :(", {"heart", "angry", "sad"}, img("heart") + " " + img("angry") + " " + img("sad")},
      // A shortcut inside a word is no emoji: a time, a link, a smiley glued to text.
      {"10:30 http://x a:)", {}, "10:30 http://x a:)"},
      {"fim :D", {"grin"}, "fim " + img("grin")},
      {repeat(":)", 12), std::vector<std::string>(12, "smile"), repeat(img("smile"), 12)},
      // Past a dozen the codes stay text.
      {repeat(":star:", 13), std::vector<std::string>(13, "star"), repeat(":star:", 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(table.found(c.text), c.found);
    EXPECT_EQ(table.to_bbcode(table.escape(c.text), 16), c.markup);
  }
  // Brackets of the player's text never become markup.
  EXPECT_EQ(table.to_bbcode(table.escape("[b]x[/b] :)"), 16), "[lb]b[rb]x[lb]/b[rb] " + img("smile"));
}

TEST(AppChatEmojiTest, TheBubbleShowsEmojiThroughTheTable) {
  engine::SceneTree tree;
  AppChatEmoji table;
  engine::services::Scoped<ChatEmojiTable> guard(&table);
  auto* actor = tree.get_root()->add_child<engine::Node2D>("Actor");
  auto* bubble = actor->add_child<SpeechBubble>();
  struct Case {
    std::string text;
    bool rich;
    std::string markup;
  };
  const Case cases[] = {
      {"bom dia", false, ""},
      {"bom dia :)", true, "[center]bom dia " + img("smile") + "[/center]"},
      {"[ok] <3", true, "[center][lb]ok[rb] " + img("heart") + "[/center]"},
      // Thirteen stay text (the cut comes first: keep the line short).
      {repeat("<3", 13), true, "[center]" + repeat("<3", 13) + "[/center]"},
      // Cut after 83 characters, the twelve whole codes left become pictures.
      {repeat(":fire:", 13), true, "[center]" + repeat(img("fire"), 12) + "\u2026[/center]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bubble->show_message(c.text);
    EXPECT_EQ(bubble->rich(), c.rich);
    EXPECT_EQ(bubble->rich_label()->is_visible(), c.rich);
    if (c.rich) {
      EXPECT_EQ(bubble->rich_label()->get_text(), c.markup);
    }
    EXPECT_GT(bubble->get_size().x, 18);
  }
}

}  // namespace
}  // namespace client
