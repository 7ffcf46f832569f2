// The desktop placement in a world with the HUD and placeholder neighbours:
// the top band, the boss bar and target of target, re-entrant placement and
// the place label.
#include <gtest/gtest.h>

#include "client/hud/bars/effect_row.h"
#include "client/tokens/palette.h"
#include "hud_placement_suite.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;

TEST_F(HudPlacement, TopBandBesideTheProfileAndClearOfTheMinimap) {
  build_placed(false);
  feed->select_monster(elite());
  frames(0.3);
  engine::Control* profile = node("PlayerProfile");
  const Rect2 pr = profile->get_global_rect();
  EXPECT_EQ(pr.position, Vector2(12, 12));
  const Rect2 tr = frame->get_global_rect();
  EXPECT_EQ(tr, HudClean::below(Rect2(pr.end().x + 10, 12, tr.size.x, tr.size.y), clean->top_obstacles()))
      << "beside the profile, under what lies there (the top bar)";
  EXPECT_GE(tr.size.x, 300);
  for (const Rect2& o : clean->top_obstacles()) EXPECT_FALSE(o.intersects(tr));
  // The minimap is round, 160 across, 12 px in from the right.
  engine::Control* minimap = node("MinimapPanel");
  EXPECT_EQ(minimap->get_global_rect(), Rect2(1280 - 12 - 160, 12, 160, 160));
  EXPECT_FLOAT_EQ(minimap->get_children_clip_radius(), 80);
  EXPECT_FALSE(node("GoldPanel")->is_visible());
  node("GoldPanel")->set_visible(true);
  EXPECT_FALSE(node("GoldPanel")->is_visible()) << "the gold panel stays hidden";
  // The zoom buttons left of the minimap.
  EXPECT_EQ(zoom->get_global_position(), Vector2(minimap->get_global_rect().position.x - 56, 116));
  EXPECT_EQ(zoom->get_size().y, 96);
  // What the band used: the profile and the shown target frame, seen by the notifications.
  bool has_frame = false;
  for (const auto& r : clean->top_used()) has_frame = has_frame || r == tr;
  EXPECT_TRUE(has_frame);
  hub->notify("Olá", Palette::GOLD, true);
  frames(0.1);
  EXPECT_GE(hud->area().top, 0);
  EXPECT_GT(hud->area().top, tr.end().y - 1) << "the pills keep under the band";
  // The target's effect row under the target frame, the hero's under the profile.
  EXPECT_EQ(target_extras->_target_row->get_global_position(), Vector2(tr.position.x, tr.end().y + 4));
  EXPECT_EQ(target_extras->_player_row->get_global_position(), Vector2(12, pr.end().y + 4));
}

TEST_F(HudPlacement, BossBarCentredAndTheTargetOfTargetDropsUnderAtTheMargin) {
  resize(800, 600);
  build_placed(false);
  feed->select_monster(elite());
  target_extras->_tot_frame->set_visible(true);
  target_extras->_tot_frame->set_custom_minimum_size({220, 40});
  target_extras->_boss->set_visible(true);
  frames(0.2);
  const Rect2 tr = frame->get_global_rect();
  const Rect2 tot = target_extras->_tot_frame->get_global_rect();
  EXPECT_EQ(tot.position, Vector2(tr.position.x, tr.end().y + 4)) << "no room beside on 800 px";
  EXPECT_EQ(target_extras->_target_row->get_global_position().y, tot.end().y + 4);
  const auto [left, right] = clean->band();
  const Rect2 boss = target_extras->_boss->get_global_rect();
  EXPECT_EQ(boss.size.x, std::min(520.0f, right - left));
  EXPECT_GE(boss.position.x, left);
  for (const Rect2& r : {tr, tot}) EXPECT_FALSE(r.intersects(boss)) << "the boss bar keeps clear";
}

// A re-entrant placement (a frame moved during the pass asks again) is ignored.
class CountingClean : public HudClean {
 public:
  int calls = 0, nested_changes = 0, depth = 0;
  void place_top() override {
    ++calls;
    ++depth;
    const auto before = _top_used;
    HudClean::place_top();
    if (depth > 1 && _top_used != before) ++nested_changes;
    --depth;
  }
};

TEST_F(HudPlacement, ReentrantPlaceTopIsIgnored) {
  build_world();
  auto* counting = world->add_child<CountingClean>();
  frames(0.2);
  feed->select_monster(elite());
  frames(0.1);
  frame->item_rect_changed.connect(counting, [counting] { counting->place_top(); });
  frame->set_position({600, 300});
  counting->place_top();
  EXPECT_GT(counting->calls, 1);
  EXPECT_EQ(counting->nested_changes, 0);
}

TEST_F(HudPlacement, PlaceLabelInsideADungeonFloor) {
  struct Case {
    bool phone;
    const char* text;
    float top;
  } cases[] = {
      {false, "Gruta de Cristal  ·  Andar 2 de 3  ·  Nv 10-15", 110},
      {true, "Gruta de Cristal\nAndar 2 de 3  ·  Nv 10-15", 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    build_placed(c.phone);
    loader->floors["cave_05_2"] = *engine::parse_json(
        R"({"dungeon":true,"cave_id":"cave_05","cave_level":2,"cave_levels":3,"level_range":[10,15]})");
    loader->interior_entered.emit("cave_05", "cave_05_2", "inst1");
    frames(0.2);
    engine::Label* label = clean->place_label();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->is_visible());
    EXPECT_EQ(label->get_text(), c.text);
    EXPECT_FLOAT_EQ(label->get_global_rect().position.y, c.top);
    EXPECT_FALSE(node("MinimapPanel")->is_visible());
    EXPECT_FALSE(clean->ring()->is_visible());
    // A window open fades it out; the chat window does not.
    chat->set_visible(true);
    frames(0.05);
    EXPECT_EQ(label->get_modulate().a, 1);
    auto* other = hud->add_child<engine::PanelContainer>("Bag");
    other->add_to_group(DraggableWindow::GROUP);
    frames(0.05);
    EXPECT_EQ(label->get_modulate().a, 0);
    other->queue_free();
    loader->interior_exited.emit("cave_05");
    frames(0.2);
    EXPECT_FALSE(label->is_visible());
    EXPECT_TRUE(node("MinimapPanel")->is_visible());
    TearDown();
    SetUp();
  }
}

TEST_F(HudPlacement, NoLoaderNoLabel) {
  build_placed(false, false);
  EXPECT_EQ(clean->place_label(), nullptr);
  EXPECT_NE(clean->ring(), nullptr);
}

}  // namespace
}  // namespace client::test
