#include "engine/ui/rich_text_label.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/text/bbcode.h"
#include "ui_test_fixture.h"

// Test font at 16 px: 8 px per code point, lines 19.2 px.
namespace engine {
namespace {

using test_ui::UiTest;

class RichTextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    rt = ui->add_child<RichTextLabel>("Log");
    rt->set_rect({0, 0, 400, 200});
  }
  std::vector<std::string> drawn_texts() {
    rt->update_draw_list();
    std::vector<std::string> out;
    for (const auto& t : rt->draw_list().texts()) out.push_back(t.text);
    return out;
  }
  RichTextLabel* rt = nullptr;
};

TEST_F(RichTextTest, PlainTextIsNeverMarkupAndUnknownTagsStayLiteral) {
  rt->append_text("[color=#ff0000]Aviso:[/color] ");
  rt->add_text("[b]Jogador[/b] [url=x]oi[/url]");
  EXPECT_EQ(rt->get_parsed_text(), "Aviso: [b]Jogador[/b] [url=x]oi[/url]");
  // What get_text gives back parses to the same text again.
  EXPECT_EQ(text::strip_bbcode(rt->get_text()), rt->get_parsed_text());
  EXPECT_EQ(rt->get_meta_at({8 * 10, 5}), "");

  rt->set_text("[Sistema] [lb]b[rb] olá");
  EXPECT_EQ(rt->get_parsed_text(), "[Sistema] [b] olá");
  rt->clear();
  EXPECT_EQ(rt->get_parsed_text(), "");
  EXPECT_EQ(rt->get_line_count(), 0);
}

TEST_F(RichTextTest, UrlClickReportsItsMeta) {
  rt->set_text("Clique [url=item:42]aqui[/url] ou [url=npc:7]ali[/url]");
  std::vector<std::string> metas;
  rt->meta_clicked.connect([&](const std::string& m) { metas.push_back(m); });
  click(7 * 8 + 4, 8);     // inside "aqui" (code points 7..10)
  click(2 * 8, 8);         // plain text
  click(15 * 8 + 4, 8);    // inside "ali" (15..17)
  EXPECT_EQ(metas, (std::vector<std::string>{"item:42", "npc:7"}));
  // Links draw underlined unless switched off.
  rt->update_draw_list();
  size_t with_underline = rt->draw_list().commands().size();
  rt->set_meta_underline(false);
  rt->update_draw_list();
  EXPECT_EQ(rt->draw_list().commands().size(), with_underline - 2);
}

TEST_F(RichTextTest, BoldUsesItsOwnSizeAndColourRunsSplitCommands) {
  rt->add_theme_font_size_override("bold_font_size", 20);
  rt->set_text("a [b]negrito[/b] [color=#00ff00]v[/color]");
  rt->update_draw_list();
  const auto& texts = rt->draw_list().texts();
  ASSERT_EQ(texts.size(), 4u);  // "a ", "negrito", " ", "v"
  EXPECT_EQ(texts[1].text, "negrito");
  EXPECT_EQ(texts[1].size, 20);
  EXPECT_EQ(texts[0].size, 16);
  EXPECT_EQ(texts[3].text, "v");
  EXPECT_EQ(texts[3].color, Color(0, 1, 0));
  // The bold run is wider: 7 code points at 10 px.
  EXPECT_FLOAT_EQ(texts[2].transform.origin.x, 16 + 70);
}

TEST_F(RichTextTest, WrapsAndMeasuresContent) {
  rt->set_fit_content(true);
  rt->set_size({80, 10});
  rt->set_text("um dois três quatro");
  EXPECT_EQ(rt->get_line_texts(), (std::vector<std::string>{"um dois", "três", "quatro"}));
  EXPECT_EQ(rt->get_combined_minimum_size().y, std::ceil(3 * 19.2f));
  EXPECT_EQ(rt->get_content_width(), 56);  // "um dois"
  rt->set_autowrap_mode(text::Autowrap::Off);
  EXPECT_EQ(rt->get_line_count(), 1);
  EXPECT_EQ(rt->get_content_width(), 19 * 8);
  EXPECT_EQ(rt->get_combined_minimum_size().x, 19 * 8);
}

TEST_F(RichTextTest, CenterCentresItsLines) {
  rt->set_text("[center]abcd[/center]");
  rt->update_draw_list();
  ASSERT_EQ(rt->draw_list().texts().size(), 1u);
  EXPECT_FLOAT_EQ(rt->draw_list().texts()[0].transform.origin.x, (400 - 32) / 2);
}

TEST_F(RichTextTest, MissingImageDrawsNothingButKeepsItsPlace) {
  RichTextLabel::set_image_loader([](const std::string& path) -> std::shared_ptr<Texture> {
    if (path == "ui/ok.png") return Texture::create_from_image(Image(8, 8, 0xffffffff));
    return nullptr;
  });
  rt->set_autowrap_mode(text::Autowrap::Off);
  rt->set_text("[img=16x16]nao/existe.png[/img]ok[img=20x20]ui/ok.png[/img]");
  EXPECT_EQ(rt->get_parsed_text(), "ok");
  EXPECT_EQ(rt->get_content_width(), 16 + 16 + 20);
  rt->update_draw_list();
  int textured = 0;
  for (const auto& c : rt->draw_list().commands()) textured += c.type == DrawCommandType::Texture;
  EXPECT_EQ(textured, 1);
  RichTextLabel::set_image_loader(nullptr);
}

TEST_F(RichTextTest, ScrollFollowingKeepsTheNewestLineShown) {
  rt->set_size({400, 40});  // two lines fit
  rt->set_scroll_active(true);
  rt->set_scroll_following(true);
  for (int i = 0; i < 5; ++i) rt->append_text("linha " + std::to_string(i) + "\n");
  EXPECT_GT(rt->get_v_scroll_max(), 0);
  EXPECT_EQ(rt->get_v_scroll(), rt->get_v_scroll_max());
  auto texts = drawn_texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "linha 4");
}

}  // namespace
}  // namespace engine
