/*
 * Drives a RichTextLabel with markup and plain text, then checks its parsed text, line breaks,
 * draw list, scroll position and the link found at a point. The expected pixels come from the test
 * font's fixed widths, so they can be worked out by hand. Draw data is read after
 * update_draw_list, which has to follow a change for the list to show it. The later tests share
 * one method: a label changed bit by bit is compared, through picture_of, with a second label
 * given the resulting text at once. The two must agree in lines, sizes, run positions and links.
 */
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
    // At 16 px this box holds 50 columns (400 / 8) and ten whole lines (192 of 200 px). Column n
    // starts at x = 8n, which is how the tests below get their coordinates.
    rt->set_rect({0, 0, 400, 200});
  }
  // Rebuilds the draw list before reading it, so the texts match the label's present state. There
  // is one entry per drawn run, so an entry equals a whole line only where the text has no markup
  // and does not wrap.
  std::vector<std::string> drawn_texts() {
    rt->update_draw_list();
    std::vector<std::string> out;
    for (const auto& t : rt->draw_list().texts()) out.push_back(t.text);
    return out;
  }
  // Points at a child of ui created in SetUp; the fixture itself does not delete it.
  RichTextLabel* rt = nullptr;
};

TEST_F(RichTextTest, PlainTextIsNeverMarkupAndUnknownTagsStayLiteral) {
  rt->append_text("[color=#ff0000]Aviso:[/color] ");
  rt->add_text("[b]Jogador[/b] [url=x]oi[/url]");
  EXPECT_EQ(rt->get_parsed_text(), "Aviso: [b]Jogador[/b] [url=x]oi[/url]");
  // What get_text gives back parses to the same text again.
  EXPECT_EQ(text::strip_bbcode(rt->get_text()), rt->get_parsed_text());
  // An empty string is the answer for a point with no link. Column 10 is the J of Jogador, after
  // "Aviso: " (7) and the literal "[b]" (3).
  EXPECT_EQ(rt->get_meta_at({8 * 10, 5}), "");

  // [Sistema] is no known tag and stays as typed, while [lb] and [rb] turn into brackets. The
  // resulting "[b]" is text and is not parsed a second time as bold.
  rt->set_text("[Sistema] [lb]b[rb] olá");
  EXPECT_EQ(rt->get_parsed_text(), "[Sistema] [b] olá");
  rt->clear();
  EXPECT_EQ(rt->get_parsed_text(), "");
  // A cleared label has zero lines, not one empty line.
  EXPECT_EQ(rt->get_line_count(), 0);
}

TEST_F(RichTextTest, UrlClickReportsItsMeta) {
  rt->set_text("Clique [url=item:42]aqui[/url] ou [url=npc:7]ali[/url]");
  std::vector<std::string> metas;
  rt->meta_clicked.connect([&](const std::string& m) { metas.push_back(m); });
  // "Clique " takes columns 0 to 6, so the link starts at x = 56, and the extra 4 px aims at the
  // middle of its first letter. The click on plain text in between must add nothing to metas.
  click(7 * 8 + 4, 8);     // inside "aqui" (code points 7..10)
  click(2 * 8, 8);         // plain text
  click(15 * 8 + 4, 8);    // inside "ali" (15..17)
  EXPECT_EQ(metas, (std::vector<std::string>{"item:42", "npc:7"}));
  // Links draw underlined unless switched off.
  rt->update_draw_list();
  size_t with_underline = rt->draw_list().commands().size();
  rt->set_meta_underline(false);
  rt->update_draw_list();
  // Each of the two links sits on one line and costs one underline command, hence two fewer.
  EXPECT_EQ(rt->draw_list().commands().size(), with_underline - 2);
}

TEST_F(RichTextTest, BoldUsesItsOwnSizeAndColourRunsSplitCommands) {
  rt->add_theme_font_size_override("bold_font_size", 20);
  rt->set_text("a [b]negrito[/b] [color=#00ff00]v[/color]");
  rt->update_draw_list();
  const auto& texts = rt->draw_list().texts();
  // A change of font or colour ends a run, so even the single space between the bold and the green
  // text is a run of its own.
  ASSERT_EQ(texts.size(), 4u);  // "a ", "negrito", " ", "v"
  EXPECT_EQ(texts[1].text, "negrito");
  EXPECT_EQ(texts[1].size, 20);
  EXPECT_EQ(texts[0].size, 16);
  EXPECT_EQ(texts[3].text, "v");
  // "a " ends at 2 * 8 = 16 and the bold word adds 7 * 10 = 70, so the next run starts at 86.
  // Measuring the bold word at the normal size would give 72.
  EXPECT_EQ(texts[3].color, Color(0, 1, 0));
  // The bold run is wider: 7 code points at 10 px.
  EXPECT_FLOAT_EQ(texts[2].transform.origin.x, 16 + 70);
}

TEST_F(RichTextTest, WrapsAndMeasuresContent) {
  rt->set_fit_content(true);
  // 80 px hold ten columns. "um dois" takes 7, but adding "três" would need 12, and "três quatro"
  // needs 11, so the text breaks into three lines.
  rt->set_size({80, 10});
  rt->set_text("um dois três quatro");
  EXPECT_EQ(rt->get_line_texts(), (std::vector<std::string>{"um dois", "três", "quatro"}));
  // Three lines make 57.6 px and the minimum height is rounded up to 58. It comes from the
  // content, not from the height of 10 set above.
  EXPECT_EQ(rt->get_combined_minimum_size().y, std::ceil(3 * 19.2f));
  EXPECT_EQ(rt->get_content_width(), 56);  // "um dois"
  rt->set_autowrap_mode(text::Autowrap::Off);
  EXPECT_EQ(rt->get_line_count(), 1);
  // Without wrapping the whole text is one line of 19 code points, 152 px, and that width also
  // becomes the minimum width.
  EXPECT_EQ(rt->get_content_width(), 19 * 8);
  EXPECT_EQ(rt->get_combined_minimum_size().x, 19 * 8);
}

TEST_F(RichTextTest, CenterCentresItsLines) {
  rt->set_text("[center]abcd[/center]");
  rt->update_draw_list();
  ASSERT_EQ(rt->draw_list().texts().size(), 1u);
  // Four letters are 32 px wide, leaving 368 px to share, so the line starts at 184.
  EXPECT_FLOAT_EQ(rt->draw_list().texts()[0].transform.origin.x, (400 - 32) / 2);
}

TEST_F(RichTextTest, MissingImageDrawsNothingButKeepsItsPlace) {
  // The loader is static, so it serves every RichTextLabel and outlives this test's label. That is
  // why it is reset at the end. It returns null for the first path below and a real texture for
  // the second.
  RichTextLabel::set_image_loader([](const std::string& path) -> std::shared_ptr<Texture> {
    if (path == "ui/ok.png") return Texture::create_from_image(Image(8, 8, 0xffffffff));
    return nullptr;
  });
  rt->set_autowrap_mode(text::Autowrap::Off);
  rt->set_text("[img=16x16]nao/existe.png[/img]ok[img=20x20]ui/ok.png[/img]");
  EXPECT_EQ(rt->get_parsed_text(), "ok");
  // The missing image still takes its 16 px, then "ok" takes 2 * 8 and the second image its
  // requested 20 px rather than the texture's own 8, 52 in total.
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
  // Five lines need at least 96 px against a height of 40, so the text overflows and the scroll
  // has to move down with the appends.
  for (int i = 0; i < 5; ++i) rt->append_text("linha " + std::to_string(i) + "\n");
  EXPECT_GT(rt->get_v_scroll_max(), 0);
  EXPECT_EQ(rt->get_v_scroll(), rt->get_v_scroll_max());
  auto texts = drawn_texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "linha 4");
}


// What a layout shows, to compare two labels: lines, sizes, each drawn
// line's text with where it starts, and the url boxes met along a raster
// of points.
struct LayoutPicture {
  std::vector<std::string> lines;
  float width = 0, height = 0;
  std::vector<std::pair<std::string, Vector2>> runs;
  std::vector<std::string> metas;
  bool operator==(const LayoutPicture&) const = default;
};

// Updates the label's draw list as a side effect. The link samples are kept by order alone,
// without their coordinates, so two pictures are comparable only when both labels have the same
// size.
LayoutPicture picture_of(RichTextLabel& l) {
  LayoutPicture p;
  p.lines = l.get_line_texts();
  p.width = l.get_content_width();
  p.height = l.get_content_height();
  l.update_draw_list();
  // Appended markup may cut one run in two: compare by baseline, run texts joined.
  for (const auto& t : l.draw_list().texts()) {
    // A joined line keeps the x of its first run, so a shift of the line start is still noticed
    // although the cuts between runs are ignored.
    if (!p.runs.empty() && p.runs.back().second.y == t.transform.origin.y)
      p.runs.back().first += t.text;
    else
      p.runs.push_back({t.text, t.transform.origin});
  }
  // Rows 9 px apart meet each 19.2 px line at least twice. Columns 13 px apart skip some letters,
  // so this samples link areas rather than testing every code point.
  for (float y = 2; y < l.get_size().y; y += 9)
    for (float x = 2; x < l.get_size().x; x += 13) p.metas.push_back(l.get_meta_at({x, y}));
  return p;
}

TEST_F(RichTextTest, AppendedTextLaysOutAsTheWholeTextWould) {
  struct Step {
    std::string markup;
    // Zero keeps the current width. A new width stays in force for the steps after it, as in the
    // case that goes from 200 to 120 and then 300.
    float width = 0;  // > 0: resize first
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Many steps end in the middle of a paragraph, so the next append has to rewrap a line already
  // laid out. The "\r" and "\n" case needs state across appends: once joined they form "\r\n", and
  // the appended label must break lines just as the whole text does.
  const std::vector<Case> cases = {
      {"whole lines", {{"um\n"}, {"dois [b]negrito[/b]\n"}, {"três\n"}}},
      {"a paragraph going on over appends",
       {{"o começo de uma frase "}, {"que continua "}, {"e só acaba aqui, bem depois da borda\n"}, {"fim"}}},
      {"wrapping lines and an empty paragraph",
       {{"palavras que não cabem numa linha só, de jeito nenhum\n\n"}, {"mais palavras que passam da borda\n"}}},
      {"urls split over appends",
       {{"veja [url=a]o link[/url] "}, {"e [url=b]outro link bem comprido[/url]\n"}, {"[url=c]c[/url]"}}},
      {"a return and its newline in two appends", {{"linha um\r"}, {"\nlinha dois\r"}, {"x\n"}}},
      {"centred lines", {{"[center]ao meio[/center]\n"}, {"esquerda\n[center]de novo ao meio[/center]"}}},
      {"width changes between appends",
       {{"uma linha bastante comprida para quebrar\n"}, {"outra linha comprida que quebra também", 120},
        {" e continua\n", 300}, {"curta\n"}}},
      {"text from empty, cleared to empty", {{""}, {"a"}, {"\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* grown = ui->add_child<RichTextLabel>("Grown");
    auto* whole = ui->add_child<RichTextLabel>("Whole");
    for (auto* l : {grown, whole}) {
      l->set_rect({0, 0, 200, 400});
      l->set_autowrap_mode(text::Autowrap::WordSmart);
    }
    std::string all;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.markup);
      // Both labels are resized before the new markup arrives, so the older text has to be wrapped
      // again at the new width too.
      if (s.width > 0)
        for (auto* l : {grown, whole}) l->set_size({s.width, 400});
      grown->append_text(s.markup);
      all += s.markup;
      whole->set_text(all);
      // Compared after each step, not just at the end, so that a wrong intermediate layout cannot
      // be hidden by a later append.
      ASSERT_TRUE(picture_of(*grown) == picture_of(*whole));
    }
    grown->free();
    whole->free();
  }
}

TEST_F(RichTextTest, DroppedFirstParagraphsLeaveTheLayoutOfTheRest) {
  struct Case {
    const char* name;
    std::vector<std::string> appends;  // laid out after each
    // Counts paragraphs from the front, not wrapped lines: a paragraph wrapped over several lines
    // goes as one. A count above what exists empties the label.
    int drop;
    std::string after;  // appended once dropped
    std::string rest;   // the markup that should remain, then `after`
  };
  // In "all of them" the text "a\nb\n" has an empty third paragraph after its last break. Dropping
  // two leaves that one, and "novo" then fills it. In "an empty paragraph" only the first of two
  // breaks goes, so "\nx" remains.
  const std::vector<Case> cases = {
      {"one whole line", {"um", "\ndois [b]negrito[/b]", "\ntrês"}, 1, "", "dois [b]negrito[/b]\ntrês"},
      {"two, one of them wrapping",
       {"palavras que não cabem numa linha só, de jeito nenhum", "\n[url=a]o link[/url]", "\nfim [url=b]b[/url]"},
       2, "\nmais", "fim [url=b]b[/url]\nmais"},
      {"the break inside one append", {"um\ndois\n[url=c]três[/url]"}, 1, "", "dois\n[url=c]três[/url]"},
      {"an empty paragraph", {"\n\nx"}, 1, "", "\nx"},
      {"an image in the dropped line", {"[img=20x20]nada.png[/img] a\nb"}, 1, " c", "b c"},
      {"a line going on when dropped", {"a\nb", " continua"}, 1, " e mais", "b continua e mais"},
      {"all of them", {"a\nb\n"}, 2, "novo", "novo"},
      {"more than there are", {"a\nb"}, 5, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* kept = ui->add_child<RichTextLabel>("Kept");
    auto* whole = ui->add_child<RichTextLabel>("Whole");
    for (auto* l : {kept, whole}) {
      l->set_rect({0, 0, 200, 400});
      l->set_autowrap_mode(text::Autowrap::WordSmart);
    }
    for (const std::string& a : c.appends) {
      kept->append_text(a);
      // The count is not used; the call has the text laid out between appends, so the drop works
      // on a layout built up in pieces.
      kept->get_line_count();
    }
    kept->remove_first_paragraphs(c.drop);
    kept->append_text(c.after);
    whole->set_text(c.rest);
    // The stored markup must shrink along with the layout, including tags such as the image in a
    // dropped line.
    EXPECT_EQ(kept->get_text(), c.rest);
    EXPECT_TRUE(picture_of(*kept) == picture_of(*whole));
    EXPECT_EQ(kept->get_line_texts(), whole->get_line_texts());
    kept->free();
    whole->free();
  }
}

TEST_F(RichTextTest, DroppingOldLinesKeepsAScrolledReaderInPlace) {
  rt->set_rect({0, 0, 400, 60});
  rt->set_scroll_active(true);
  // The break goes before each line except the first, so there are exactly 20 paragraphs and no
  // empty one at the end.
  for (int i = 0; i < 20; ++i) rt->append_text((i ? "\nlinha " : "linha ") + std::to_string(i));
  rt->set_v_scroll(5 * 19.2f);
  ASSERT_EQ(drawn_texts().front(), "linha 5");
  rt->remove_first_paragraphs(2);
  // With two lines gone, "linha 5" starts at 57.6 px, so the scroll offset has to fall by 38.4 for
  // it to remain the first line drawn.
  EXPECT_EQ(drawn_texts().front(), "linha 5") << "the lines read stay where they were";
  rt->set_scroll_following(true);
  rt->remove_first_paragraphs(1);
  rt->append_text("\nlinha 20");
  EXPECT_EQ(drawn_texts().back(), "linha 20") << "a following log still shows the newest";
}

TEST_F(RichTextTest, PlainTextAppendedAfterMarkupLaysOutAsAWhole) {
  auto* whole = ui->add_child<RichTextLabel>("Whole");
  whole->set_rect({0, 0, 400, 200});
  rt->append_text("[b]ana[/b]: olá ");
  // Escaping the same string and parsing it as markup must give the same layout as add_text. The
  // line is longer than the 50 columns that fit, so the comparison also covers wrapping across the
  // join between bold markup and plain text.
  rt->add_text("[b]não é negrito[/b] e segue até passar da borda da caixa\n");
  whole->set_text("[b]ana[/b]: olá " + text::escape_bbcode("[b]não é negrito[/b] e segue até passar da borda da caixa\n"));
  EXPECT_TRUE(picture_of(*rt) == picture_of(*whole));
  EXPECT_EQ(rt->get_line_texts(), whole->get_line_texts());
}

}  // namespace
}  // namespace engine
