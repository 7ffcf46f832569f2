// The speech bubble: its text pipeline, timing, anchor, geometry and night
// compensation as tables; then the node fitting, fading and replacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/faces/world_tint_view.h"
#include "client/player/speech_bubble.h"
#include "client/player/speech_bubble_model.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/utf8.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"

namespace client {
namespace {

using M = SpeechBubbleModel;
using engine::Vector2;

std::optional<std::string> names(const std::string& id) {
  if (id == "sword-1") return std::string("Espada Curta");
  return std::nullopt;
}

TEST(SpeechBubbleModelTest, TextPipeline) {
  const std::string s84(84, 'a'), s85(85, 'b');
  struct Case {
    const char* name;
    std::string in, out;
  };
  // The limit is 84 code points with the ellipsis included, hence 83 letters and "…" for a longer
  // text. Links are replaced before the cut: 70 letters, a space and "[Espada Curt" make 83, so
  // the cut may fall inside an item's name. An id with a space is no id, and its link stays as
  // typed.
  const Case cases[] = {
      {"trimmed", "  olá  \n", "olá"},
      {"a link by name", "veja [[item:sword-1]]!", "veja [Espada Curta]!"},
      {"a link with no record", "[[item:nada_9]]", "[item]"},
      {"not an id: left as it is", "[[item:a b]]", "[[item:a b]]"},
      {"84 kept whole", s84, s84},
      {"85 cut to 83 and an ellipsis", s85, std::string(83, 'b') + "…"},
      {"the cut counts code points", std::string(90, 'x').replace(0, 1, "ã"), "ã" + std::string(82, 'x') + "…"},
      {"the cut comes after the links", std::string(70, 'c') + " [[item:sword-1]] fim",
       std::string(70, 'c') + " [Espada Curt…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = M::prepare(c.in, names);
    EXPECT_EQ(got, c.out);
    EXPECT_LE(engine::utf8_length(got), M::MAX_CHARS);
  }
  // Without a lookup function, plain text still goes through. size() counts bytes, so the ellipsis
  // adds its UTF-8 length and not 1.
  EXPECT_EQ(M::prepare(std::string(5000, 'z'), nullptr).size(), 83u + std::string("…").size());
}

TEST(SpeechBubbleModelTest, DurationAnchorTailAndNight) {
  // The time is 2.5 s plus 0.04 s a character: 20 characters give 3.3 s and 84 give 5.86 s. 200
  // would give 10.5 s and are held at 7.
  EXPECT_DOUBLE_EQ(M::duration(""), 2.5);
  EXPECT_NEAR(M::duration(std::string(20, 'a')), 3.3, 1e-9);
  EXPECT_NEAR(M::duration(std::string(84, 'a')), 5.86, 1e-9);
  EXPECT_DOUBLE_EQ(M::duration(std::string(200, 'a')), 7.0);
  struct Anchor {
    const char* name;
    std::optional<float> top, name_y;
    float expect;
  };
  // The anchor sits 6 px above the higher of head and name, and smaller y is higher: a name at -70
  // wins over a head at -50 and gives -76. A name at 10 is below the head and changes nothing.
  // With neither known, -66 is used.
  const Anchor anchors[] = {{"nothing", {}, {}, -66},
                            {"drawn head", -50.0f, {}, -56},
                            {"name above the head", -50.0f, -70.0f, -76},
                            {"name below the feet", -50.0f, 10.0f, -56}};
  for (const Anchor& a : anchors) {
    SCOPED_TRACE(a.name);
    EXPECT_FLOAT_EQ(M::anchor(a.top, a.name_y), a.expect);
  }
  const Vector2 box = M::box_size({100, 20});
  EXPECT_EQ(box, Vector2(118, 30));
  // The box is centred on x, -118 / 2 = -59, and stands 6 px above the anchor to leave room for
  // the tail.
  EXPECT_EQ(M::box_position(box, -56), Vector2(-59, -56 - 30 - 6));
  const auto t = M::tail(box);
  // The tail's base is at 29 in a box 30 high, so the two overlap by a pixel and no gap shows
  // between them.
  EXPECT_EQ(t[0], Vector2(54, 29));
  EXPECT_EQ(t[1], Vector2(64, 29));
  EXPECT_EQ(t[2], Vector2(59, 35));
  struct Night {
    const char* name;
    std::optional<engine::Color> tint;
    float r;
  };
  const Night nights[] = {{"no tint", {}, 1}, {"white", engine::Color(1, 1, 1), 1}, {"0.4", engine::Color(0.4f, 1, 1), 2.5f},
                          {"0.1 capped", engine::Color(0.1f, 1, 1), 2.6f}, {"0.3", engine::Color(0.3f, 1, 1), 1 / 0.3f}};
  for (const Night& n : nights) {
    SCOPED_TRACE(n.name);
    const engine::Color c = M::night_compensation(n.tint);
    // Each channel is 1 divided by its tint, up to 2.6: 0.4 gives 2.5, while 0.3 would give 3.33
    // and is held. The table keeps that last value uncapped, so min() applies the cap here.
    EXPECT_NEAR(c.r, std::min(n.r, 2.6f), 1e-5);
    EXPECT_FLOAT_EQ(c.g, 1);
  }
  EXPECT_FLOAT_EQ(M::night_compensation(engine::Color(0.05f, 0.05f, 0.05f)).b, 2.6f) << "never above 2.6";
}

TEST(SpeechBubbleModelTest, KeepInsideMovesABoxCutByTheViewBackIn) {
  const engine::Rect2 view({0, 0}, {1280, 720});
  struct Case {
    const char* name;
    engine::Rect2 box;
    Vector2 move;
  };
  // The margin is 4 px on each side of the 1280 x 720 view. A right edge at 1320 has to come back
  // to 1276, a move of -44. A box wider than the view cannot fit, so its left edge wins and the
  // text can be read from its start.
  const Case cases[] = {
      {"inside: stays", {{100, 100}, {120, 30}}, {0, 0}},
      {"above the top: down to the margin", {{100, -20}, {120, 30}}, {0, 24}},
      {"past the right: left to the margin", {{1200, 100}, {120, 30}}, {-44, 0}},
      {"past the left and the top", {{-50, -50}, {120, 30}}, {54, 54}},
      {"past the bottom", {{100, 700}, {120, 30}}, {0, -14}},
      {"wider than the view: its left edge in", {{-10, 100}, {2000, 30}}, {14, 0}},
      {"touching the margin: stays", {{4, 4}, {120, 30}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector2 m = M::keep_inside(c.box, view);
    EXPECT_NEAR(m.x, c.move.x, 1e-4);
    EXPECT_NEAR(m.y, c.move.y, 1e-4);
  }
}

// Both values start empty, so a test that sets neither gets the bubble at its fallback height.
class Actor : public engine::Node2D, public BubbleHost {
 public:
  std::optional<float> top, name_y;
  std::optional<float> bubble_sprite_top() const override { return top; }
  std::optional<float> bubble_name_y() const override { return name_y; }
};

struct BubbleScene {
  engine::SceneTree tree;
  // Members are initialised in the order they are declared: the tree must come before the actor
  // and the actor before the bubble. The tree owns both nodes, and these pointers only look at
  // them.
  Actor* actor = tree.get_root()->add_child<Actor>();
  SpeechBubble* bubble = actor->add_child<SpeechBubble>();
  void run(double s) {
    // Adding 0.5 rounds to the nearest step. A product such as 2.9 * 60 may come out just under
    // 174, and plain truncation would lose a step.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) tree.step(1.0 / 60);
  }
};

TEST(SpeechBubbleTest, FitsShortTextsAndWrapsLongOnesAtThreeLines) {
  BubbleScene s;
  s.actor->top = -52.0f;
  EXPECT_FALSE(s.bubble->is_visible());
  s.bubble->show_message("Oi!");
  EXPECT_TRUE(s.bubble->is_visible());
  // Read before any step has run: show_message() has to fit and place the box itself.
  const Vector2 small = s.bubble->get_size();
  EXPECT_LT(small.x, 80);
  EXPECT_FLOAT_EQ(s.bubble->tail_tip().y, -52 - 6) << "the tail tip touches the anchor, 6 px over the head";
  EXPECT_FLOAT_EQ(s.bubble->get_position().x, -small.x / 2);
  s.bubble->show_message(std::string(20, 'x') + " palavras longas demais para uma linha só de texto " +
                         std::string(30, 'y'));
  const Vector2 wide = s.bubble->get_size();
  EXPECT_NEAR(wide.x, M::WRAP_W + 18, 1.0);
  EXPECT_LE(s.bubble->plain_label()->get_visible_line_count(), M::MAX_LINES);
  EXPECT_FALSE(s.bubble->rich());
  // The later of two quick messages is the one that stays.
  s.bubble->show_message("primeira");
  // No step runs between the two messages, so nothing of the first may be left to overwrite the
  // second later.
  s.bubble->show_message("segunda");
  s.run(0.1);
  EXPECT_EQ(s.bubble->plain_label()->get_text(), "segunda");
}

TEST(SpeechBubbleTest, FadesInStaysItsTimeAndFadesOut) {
  BubbleScene s;
  struct NightTint : WorldTintView {
    std::optional<engine::Color> world_tint() const override { return engine::Color(0.4f, 0.5f, 1.0f); }
  } night;
  // Declared after the scene and the tint, so it is destroyed first and the service never points
  // at a tint that is gone.
  engine::services::Scoped<WorldTintView> tinted(&night);
  const std::string text(20, 'a');  // 3.3 s
  s.bubble->show_message(text);
  EXPECT_FLOAT_EQ(s.bubble->get_modulate().a, 0);
  EXPECT_NEAR(s.bubble->get_scale().x, M::POP_FROM, 1e-5);
  s.run(0.35);
  EXPECT_NEAR(s.bubble->get_modulate().a, 1, 1e-3);
  // The night tint is undone a channel at a time: 1 / 0.4 = 2.5 for red and 1 / 0.5 = 2.0 for
  // green.
  EXPECT_NEAR(s.bubble->get_modulate().r, 2.5, 1e-3);
  EXPECT_NEAR(s.bubble->get_modulate().g, 2.0, 1e-3);
  EXPECT_NEAR(s.bubble->get_scale().x, 1, 1e-3);
  // This stops at 3.25 s, just short of the 3.3 s the text is due, with the bubble still opaque.
  // The next run ends at 3.7 s, by which time the fade-out must be over and the bubble hidden.
  s.run(3.3 - 0.35 - 0.05);
  EXPECT_TRUE(s.bubble->is_visible());
  EXPECT_NEAR(s.bubble->get_modulate().a, 1, 1e-3);
  s.run(0.45);
  EXPECT_FALSE(s.bubble->is_visible());
}

TEST(SpeechBubbleTest, ASpeakerAtTheViewsEdgeKeepsItsBubbleInsideWithTheTailOnHim) {
  struct Case {
    const char* name;
    Vector2 actor;
  };
  const Case cases[] = {{"top edge", {640, 20}}, {"top-left corner", {8, 20}}, {"right edge", {1276, 300}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BubbleScene s;
    s.actor->set_position(c.actor);
    s.bubble->show_message("Alguém aí? Estou procurando o ferreiro da praça.");
    // Half a second lets the opening scale reach 1, so the rectangle below has its full size.
    s.run(0.5);
    const engine::Rect2 box = s.bubble->get_global_rect();
    EXPECT_GE(box.position.x, M::VIEW_MARGIN - 0.01f);
    EXPECT_GE(box.position.y, M::VIEW_MARGIN - 0.01f);
    EXPECT_LE(box.end().x, 1280 - M::VIEW_MARGIN + 0.01f);
    // Where the box slid aside, its tail still leans toward the speaker.
    const float tip = box.position.x + s.bubble->get_size().x / 2 + s.bubble->tail_dx();
    const float reach = s.bubble->get_size().x / 2 - M::RADIUS - M::TAIL_W / 2;
    // The tip follows the speaker's x but stops a corner radius plus half a tail short of either
    // side, which keeps the tail's base on the straight part of the edge. A speaker at x = 8 is
    // nearer the side than that, so the tip stays at this limit and only leans his way.
    EXPECT_NEAR(tip, std::clamp(c.actor.x, box.position.x + M::RADIUS + M::TAIL_W / 2,
                                box.end().x - M::RADIUS - M::TAIL_W / 2), 0.5f) << reach;
  }
  // In the open, it sits centred over the head as before.
  BubbleScene open;
  open.actor->set_position({640, 360});
  open.bubble->show_message("Oi!");
  open.run(0.5);
  EXPECT_NEAR(open.bubble->get_global_rect().center().x, 640, 0.5f);
  EXPECT_FLOAT_EQ(open.bubble->tail_dx(), 0);
}

}  // namespace
}  // namespace client
