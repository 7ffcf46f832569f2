// The top area's widgets in the real window: the bag count and mail badge,
// the chat peek's lines and tap, the minimap's ping, its taking and giving
// back of the world's view, the target frame's ring, bar and inspect tap,
// the request toast's label, single answer and rest, and the ally pills.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/topo/bag_menu.h"
#include "client/ui/mobile/hud/topo/chat_peek.h"
#include "client/ui/mobile/hud/topo/minimap.h"
#include "client/ui/mobile/hud/topo/offscreen_allies.h"
#include "client/ui/mobile/hud/topo/request_toast.h"
#include "client/ui/mobile/hud/topo/target_frame.h"
#include "client/ui/mobile/hud/topo/topo_glyph.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui_kit/staff_tag.h"
#include "engine/core/input_event.h"
#include "engine/io/image.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "../combate/hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

using T = UITokens;
using engine::Vector2;
using engine::Vector2i;

// Packs a colour as red, green, blue, alpha from the highest byte down, the form the pixel
// counters take.
uint32_t rgba(engine::Color c) { return c.to_rgba32(); }

Vector2i centre(const engine::Rect2i& r) { return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2}; }

class TopoWidgetScreens : public HudScreenTest {};

// Each row sets both values on the same widget, so going from one row to the next also checks that
// the earlier colour and badge are replaced.
TEST_F(TopoWidgetScreens, BagCountTurnsRedWhenFullAndTheBadgeCapsAt99) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MBagMenu* bm = root->add_child(std::make_unique<MBagMenu>());
  bm->set_position({600, 20});
  int bag = 0, menu = 0;
  bm->bag_pressed.connect(bm, [&] { ++bag; });
  bm->menu_pressed.connect(bm, [&] { ++menu; });
  struct Case {
    int used, unread;
    const char* count;
    bool red;
    const char* badge;  // "" hidden
  };
  // One slot short of full must not be red yet. The last row is also the state that the screenshot
  // after the loop relies on.
  const Case cases[] = {{0, 0, "0/36", false, ""}, {35, 1, "35/36", false, "1"}, {36, 150, "36/36", true, "99"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    bm->set_bag(c.used, 36);
    bm->set_mail(c.unread);
    screen->frames(2);
    EXPECT_EQ(bm->count().get_text(), c.count);
    EXPECT_EQ(bm->count().get_theme_color("font_color") == T::DANGER, c.red);
    EXPECT_EQ(bm->badge().is_visible(), *c.badge != 0);
    // The text is checked only when the badge is shown; a hidden badge may hold any text.
    if (*c.badge) EXPECT_EQ(bm->badge_text().get_text(), c.badge);
  }
  const engine::Image img = screen->shot("mobile_hud_bag_menu_844x390");
  // The red count and the badge over the menu button's corner are drawn.
  EXPECT_GT(engine::test::count_colour(img, screen->rect_of(bm->count()), rgba(T::DANGER), 60), 4);
  const engine::Rect2i badge = screen->rect_of(bm->badge());
  const engine::Rect2i button = screen->rect_of(bm->menu_button());
  // The badge must stick out above the button and past its right edge, not merely lie within it.
  EXPECT_LT(badge.position.y, button.position.y);
  EXPECT_GT(badge.position.x + badge.size.x, button.position.x + button.size.x);
  EXPECT_TRUE(engine::test::shows_text(img, badge, 6));
  screen->click(bm->bag_button());
  screen->click(bm->menu_button());
  screen->frames(2);
  // One click on each button must raise its own signal once and leave the other counter alone.
  EXPECT_EQ(bag, 1);
  EXPECT_EQ(menu, 1);
}

TEST_F(TopoWidgetScreens, ChatPeekKeepsTheLatestThreeLinesAndOpensOnATap) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MChatPeek* peek = root->add_child(std::make_unique<MChatPeek>());
  peek->set_position({270, 330});
  peek->set_width(240);
  int taps = 0;
  peek->tapped.connect(peek, [&] { ++taps; });
  peek->add_line("all", "Beatriz", "primeira");
  peek->add_line("system", "", "Servidor reinicia em 5 min");
  peek->add_line("party", "Caio", "vamos");
  // The trailing 2 is the staff level; it adds the [GM] tag and gives the line its staff colour.
  peek->add_line("all", "mestre", "evento na praça", 2);
  screen->frames(2);
  EXPECT_EQ(peek->line(0).get_text(), "[Sis] Servidor reinicia em 5 min");
  EXPECT_EQ(peek->line(1).get_text(), "[Grp] Caio: vamos");
  EXPECT_EQ(peek->line(2).get_text(), "[Ger] [GM] mestre: evento na praça");
  EXPECT_EQ(peek->line(2).get_theme_color("font_color"), StaffTags::color(2));
  // The colour moved up with its line.
  EXPECT_NE(peek->line(0).get_theme_color("font_color"), StaffTags::color(2));
  EXPECT_EQ(screen->rect_of(*peek).size.x, 240);
  // The button takes 32 and the gap 4, leaving 204, the same figure the width rule gives for 240.
  EXPECT_EQ(screen->rect_of(peek->panel()).size.x, 240 - 32 - 4);
  const engine::Image img = screen->shot("mobile_hud_chat_peek_844x390");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(peek->line(i))));
  EXPECT_GT(engine::test::count_colour(img, screen->rect_of(peek->line(2)), rgba(StaffTags::color(2)), 60), 10);
  // The text panel and the button raise the same signal, so one click on each makes two taps.
  screen->click(peek->panel());
  screen->click(peek->button());
  screen->frames(2);
  EXPECT_EQ(taps, 2);
}

TEST_F(TopoWidgetScreens, MinimapPingBarsAndTheWorldViewTakenAndGivenBack) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MMinimap* map = root->add_child(std::make_unique<MMinimap>());
  map->set_position({700, 20});
  struct Case {
    int ms, bars;
    engine::Color colour;
    const char* text;
  };
  // The last row goes back to an unknown ping after a known one, so the old bars, text and colour
  // must be cleared.
  const Case cases[] = {{120, 3, T::SUCCESS, "120 ms"},
                        {121, 2, T::WARNING, "121 ms"},
                        {301, 1, T::DANGER, "301 ms"},
                        {-1, 0, T::TEXT_300, "-- ms"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    map->set_ping(c.ms);
    screen->frames(2);
    EXPECT_EQ(map->ping_bars(), c.bars);
    EXPECT_EQ(map->ping_label().get_text(), c.text);
    EXPECT_EQ(map->ping_label().get_theme_color("font_color"), c.colour);
  }
  // The loop ended on the unknown ping; this gives the screenshot a measured one again.
  map->set_ping(121);
  screen->frames(2);
  engine::Image img = screen->shot("mobile_hud_minimap_placeholder_844x390");
  const engine::Rect2i disc = screen->rect_of(map->disc());
  EXPECT_EQ(disc.size, Vector2i(76, 76));
  // The placeholder ground inside the disc, nothing in its corners.
  EXPECT_GT(engine::test::count_colour(img, {disc.position.x + 20, disc.position.y + 20, 36, 36}, rgba(T::SURFACE_300), 10),
            200);
  // A corner block of 6 by 6 lies wholly outside the round disc: its nearest point is 32 from the
  // centre on both axes, about 45 away, against a radius of 38. Only the black background may show
  // there.
  EXPECT_EQ(engine::test::count_unlike(img, {disc.position.x, disc.position.y, 6, 6}, 0x000000FF, 8), 0);

  // The world's view, third of three, goes into the disc and comes back there.
  auto* host = root->add_child<engine::Control>();
  // The siblings before and after the view make its place matter. With it at index 1, a return
  // that merely appended it would leave it at index 2.
  host->add_child<engine::Control>();
  auto* view = host->add_child<engine::ColorRect>("WorldView", engine::Color(0.9f, 0.2f, 0.8f));
  view->set_size({200, 200});
  host->add_child<engine::Control>();
  // A null view is refused and leaves the map free for a real one. Once a view is held, a second
  // attach is refused as well, even with the same view.
  EXPECT_FALSE(map->attach_world_map(nullptr));
  ASSERT_TRUE(map->attach_world_map(view));
  EXPECT_FALSE(map->attach_world_map(view));
  screen->frames(3);
  EXPECT_EQ(view->get_parent(), &map->map_root());
  // Taking the view must also remove the placeholder, not just cover it.
  EXPECT_EQ(map->map_root().find_child("Placeholder", false), nullptr);
  img = screen->shot();
  // 0xE633CCFF is the view's colour in bytes: 0.9, 0.2 and 0.8 of 255 with full alpha. The sampled
  // square has 36 * 36 = 1296 pixels and sits in the middle of the disc, so more than 900 must
  // match.
  EXPECT_GT(engine::test::count_colour(img, {disc.position.x + 20, disc.position.y + 20, 36, 36}, 0xE633CCFF, 24), 900);
  // Masked round: the disc's corners stay clear.
  EXPECT_EQ(engine::test::count_colour(img, {disc.position.x, disc.position.y, 8, 8}, 0xE633CCFF, 40), 0);
  // The map must hand the view back before it is destroyed, or the view would die with it as its
  // child. The free is deferred, hence the frames before the checks, and the map pointer is not
  // used again.
  map->queue_free();
  screen->frames(2);
  EXPECT_EQ(view->get_parent(), host);
  EXPECT_EQ(view->get_index(), 1);
}

TEST_F(TopoWidgetScreens, TargetRingByKindAndRankBarOnlyWithKnownHealth) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MTargetFrame* frame = root->add_child(std::make_unique<MTargetFrame>());
  frame->set_position({330, 20});
  struct Case {
    const char* name;
    engine::Dict target;
    engine::Color ring;
    bool bar;
  };
  // Rows leave out keys on purpose: the NPC has no kind, rank or health and must still get the
  // bronze ring and no bar. A maximum of -1 stands for unknown health and hides the bar too.
  const Case cases[] = {
      {"elite boss", {{"id", "m1"}, {"name", "Rei Lobo"}, {"level", 30}, {"kind", "hostile"}, {"rank", "boss"},
                      {"elite", true}, {"hp", 800}, {"max_hp", 1000}}, T::NP_ELITE, true},
      {"boss", {{"id", "m2"}, {"name", "Lobo Alfa"}, {"kind", "hostile"}, {"rank", "boss"}, {"hp", 5}, {"max_hp", 9}},
       T::NP_BOSS, true},
      {"hostile", {{"id", "m3"}, {"name", "Lobo"}, {"kind", "hostile"}, {"hp", 5}, {"max_hp", 9}}, T::NP_ENEMY, true},
      {"player without health", {{"id", "beatriz"}, {"name", "Beatriz"}, {"kind", "player"}, {"max_hp", -1}},
       T::BRONZE_500, false},
      {"ally", {{"id", "ally:caio"}, {"name", "Caio"}, {"kind", "ally"}, {"hp", 1}, {"max_hp", 2}}, T::BRONZE_500, true},
      {"npc", {{"id", "n1"}, {"name", "Ferreiro"}, {"level", 0}}, T::BRONZE_500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->set_target(c.target);
    screen->frames(2);
    EXPECT_TRUE(frame->is_visible());
    EXPECT_EQ(frame->ring(), c.ring);
    EXPECT_EQ(frame->bar().is_visible(), c.bar);
    const engine::Image img = screen->shot();
    // The ring is the panel's border, drawn along its top edge.
    const engine::Rect2i p = screen->rect_of(frame->panel());
    // The strip is one pixel high and leaves out 8 pixels at each end, away from the corners. More
    // than half the panel's width must carry the ring colour, so a few stray pixels cannot pass.
    EXPECT_GT(engine::test::count_colour(img, {p.position.x + 8, p.position.y, p.size.x - 16, 1}, rgba(c.ring), 40),
              p.size.x / 2);
  }
  // The loop ended on the NPC, so the elite is chosen again for the named screenshot and the level
  // and name checks.
  frame->set_target(cases[0].target);
  screen->frames(2);
  screen->shot("mobile_hud_target_elite_844x390");
  EXPECT_EQ(frame->level_label().get_text(), "Nv 30");
  EXPECT_EQ(frame->name_label().get_theme_color("font_color"), T::NP_ENEMY);
  // An empty object means no target and hides the frame at once, without waiting for a frame to
  // pass.
  frame->set_target(engine::Dict::object());
  EXPECT_FALSE(frame->is_visible());
}

TEST_F(TopoWidgetScreens, TargetTapInspectsAPlayerOnlyAndReleaseButtonReleases) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  // The world behind: what a tap on a monster's frame must reach.
  struct World : engine::Control {
    int presses = 0;
    // Only presses count, so one full click adds one and its release adds nothing.
    void _gui_input(engine::InputEvent& e) override {
      if (e.type == engine::InputType::MouseButton && e.pressed) ++presses;
    }
  };
  // Added before the target frame, so it lies underneath and sees only those presses the frame
  // lets through.
  World* world = root->add_child(std::make_unique<World>());
  world->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  MTargetFrame* frame = root->add_child(std::make_unique<MTargetFrame>());
  frame->set_position({330, 20});
  std::vector<std::string> inspected;
  int released = 0;
  frame->inspect_requested.connect(frame, [&](const std::string& u) { inspected.push_back(u); });
  frame->released.connect(frame, [&] { ++released; });

  frame->set_target({{"id", "m3"}, {"name", "Lobo"}, {"kind", "hostile"}, {"hp", 5}, {"max_hp", 9}});
  screen->frames(2);
  // Measured with the monster shown and used again for the player, so the point has to lie inside
  // the panel in both cases.
  const Vector2i at = centre(screen->rect_of(frame->panel()));
  screen->click_at(at);
  screen->frames(2);
  // A monster cannot be inspected, so its frame must let the press through to the world.
  EXPECT_EQ(world->presses, 1);
  EXPECT_TRUE(inspected.empty());

  frame->set_target({{"id", "beatriz"}, {"name", "Beatriz"}, {"kind", "player"}, {"max_hp", -1}});
  screen->frames(2);
  EXPECT_EQ(frame->panel().get_tooltip_text(), "Inspecionar");
  struct Move {
    int dx;
    size_t inspections;
  };
  // The counts are running totals. Moving 0 and then 8 pixels before the release each add an
  // inspection; moving 9 is too far and leaves the total at 2.
  for (const Move& m : {Move{0, 1}, Move{8, 2}, Move{9, 2}}) {
    SCOPED_TRACE(m.dx);
    screen->button_at(at, true);
    screen->frames(1);
    screen->hover({at.x + m.dx, at.y});
    screen->button_at({at.x + m.dx, at.y}, false);
    screen->frames(2);
    EXPECT_EQ(inspected.size(), m.inspections);
  }
  EXPECT_EQ(inspected.front(), "beatriz");
  // Still the one press from the monster: the player's frame kept all three of its own, including
  // the one that drifted too far.
  EXPECT_EQ(world->presses, 1);
  screen->click(frame->release_button());
  screen->frames(2);
  EXPECT_EQ(released, 1);
}

TEST_F(TopoWidgetScreens, RequestToastAnswersOnceRestsThreeSecondsAndFadesInOnlyWhenOpening) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MRequestToast* toast = root->add_child(std::make_unique<MRequestToast>());
  toast->set_position({300, 60});
  // Both lists record every signal in order, so an extra or missing one shows up as well as a
  // wrong value.
  std::vector<bool> answers, opened;
  toast->answered.connect(toast, [&](const bool& a) { answers.push_back(a); });
  toast->opened_changed.connect(toast, [&](const bool& o) { opened.push_back(o); });
  // The numbers are total and time left: the trade card has 15 of 30, which is the half bar
  // checked below.
  const std::vector<SocialRequest> three = {
      {"trade", "Beatriz quer negociar", 30, 15}, {"party", "Caio convida", 30, 30}, {"guild", "Guilda Aurora", 60, 60}};
  toast->set_requests(three);
  // Enough frames for the fade to finish; the opacity is expected to be exactly 1 afterwards.
  screen->frames(20);
  EXPECT_EQ(toast->type_label().get_text(), "TROCA  +2 pedido");
  EXPECT_EQ(toast->text_label().get_text(), "Beatriz quer negociar");
  EXPECT_EQ(opened, std::vector<bool>{true});
  EXPECT_EQ(toast->fades(), 1);
  EXPECT_FLOAT_EQ(toast->get_modulate().a, 1.0f);
  const engine::Image img = screen->shot("mobile_hud_request_toast_widget_844x390");
  // The time bar: half of the width in gold.
  const engine::Rect2i r = screen->rect_of(*toast);
  // A half-filled bar passes a third of the width even if it is one pixel high, while an empty one
  // does not.
  EXPECT_GT(engine::test::count_colour(img, r, rgba(T::GOLD_300), 30), r.size.x / 3);

  screen->click(toast->accept_button());
  screen->frames(1);
  // Both clicks fall within the rest, so neither a repeated accept nor a change of mind to decline
  // may be sent.
  screen->click(toast->accept_button());
  screen->click(toast->decline_button());
  screen->frames(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(toast->accept_button().is_disabled());
  // At 60 frames a second this is 3.1 s, just past the three-second rest.
  screen->frames(60 * 3 + 6);
  EXPECT_FALSE(toast->accept_button().is_disabled());
  // This answer also begins a new rest, which the next list has to end within two frames.
  screen->click(toast->decline_button());
  screen->frames(2);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // The answered card went: a new signature ends the rest at once, no second fade.
  toast->set_requests({three[1], three[2]});
  screen->frames(2);
  EXPECT_FALSE(toast->decline_button().is_disabled());
  EXPECT_EQ(toast->type_label().get_text(), "GRUPO  +1 pedido");
  // The toast stayed visible while its cards changed, so the single fade from its opening is still
  // the only one.
  EXPECT_EQ(toast->fades(), 1);
  // The time left is already below zero; the bar must stop at 0 instead of going negative.
  toast->set_requests({{"duel", "Davi desafia", 10, -2}});
  screen->frames(2);
  EXPECT_EQ(toast->type_label().get_text(), "PEDIDO");
  EXPECT_FLOAT_EQ(toast->model().ratio(), 0.0f);
  toast->set_requests({});
  screen->frames(2);
  EXPECT_FALSE(toast->is_visible());
  // Only opening and closing are announced; the two list changes in between added nothing.
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

TEST_F(TopoWidgetScreens, AllyPillsSitOnTheInnerBorderTowardsFarAllies) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MOffscreenAllies* layer = root->add_child(std::make_unique<MOffscreenAllies>());
  layer->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  screen->frames(2);
  // The pills are held to this area, which spans x from 47 to 797, and not to the full layer.
  layer->bounds = engine::Rect2(47, 0, 750, 369);
  // Each of the first two fails one condition: "near" is off screen but under 8 tiles, "seen" is
  // far but on screen. The last has no id, so its pill is looked up by name.
  layer->set_allies({{"near", "Perto", {2000, 195}, 7.9f},
                     {"seen", "Visto", {400, 100}, 30},
                     {"right", "Beatriz", {3000, 195}, 40},
                     {"", "Sem Conta", {-900, 195}, 12}});
  screen->frames(2);
  EXPECT_EQ(layer->pill_count(), 2u);
  EXPECT_EQ(layer->pill("near"), nullptr);
  EXPECT_EQ(layer->pill("seen"), nullptr);
  const MOffscreenAllies::Pill* right = layer->pill("right");
  ASSERT_NE(right, nullptr);
  EXPECT_NE(layer->pill("Sem Conta"), nullptr);
  EXPECT_EQ(right->distance->get_text(), "40");
  const engine::Rect2i r = screen->rect_of(*right->panel);
  // The right edge lands on 47 + 750 = 797. The ally is level with the screen's centre, so the
  // pill stays centred on 195 and its arrow, unrotated, points right.
  EXPECT_NEAR(r.position.x + r.size.x, 797, 1);
  EXPECT_NEAR(r.position.y + r.size.y / 2.0, 195, 1);
  EXPECT_NEAR(right->arrow->get_rotation(), 0, 1e-4);
  const engine::Image img = screen->shot("mobile_hud_ally_pills_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*right->name)));
  EXPECT_GT(engine::test::count_colour(img, screen->rect_of(*right->arrow), rgba(T::NP_PARTY), 60), 4);
  // Gone from the list, gone from the screen.
  layer->set_allies({});
  screen->frames(2);
  // Pills belonging to allies who are no longer listed must be removed, not left at their last
  // place.
  EXPECT_EQ(layer->pill_count(), 0u);
}

}  // namespace
}  // namespace client::test
