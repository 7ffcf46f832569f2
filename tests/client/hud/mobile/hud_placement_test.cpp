// The placement nodes in a world with the desktop HUD and placeholder
// neighbours: the top band, the place label, the docks with their stored
// values and drags, the phone layout and the phone overlay.
#include <gtest/gtest.h>

#include "client/hud/bars/effect_row.h"
#include "client/hud/hud_manager.h"
#include "client/hud/top/menu_bar.h"
#include "client/tokens/palette.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/input_event.h"
#include "engine/input/input_router.h"
#include "engine/render/node_2d.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"
#include "hud_place_fixture.h"
#include "tests/support/bare_hero.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;

// Mouse helpers for tests that drag and click the placed HUD. Both gestures go through mouse(), so
// each press, move and release gets its own frame before the next event arrives. stored() and
// quest() read back the two results of a drag: the saved setting and the tracker's place in the
// tree.
class HudPlacement : public HudPlaceFixture {
 protected:
  // Sends one left-button or motion event through the input router, as real input would arrive,
  // then steps a 60th of a second so that handlers and layout have run before the caller looks.
  // Coordinates are global, since callers take them from get_global_rect(). pressed matters for
  // button events only; motion calls leave it false.
  void mouse(engine::InputType type, Vector2 at, bool pressed = false) {
    engine::InputEvent e;
    e.type = type;
    e.button = engine::MOUSE_LEFT;
    e.pressed = pressed;
    e.x = at.x;
    e.y = at.y;
    // A move during a drag has to carry the held left button in its mask; the button field alone
    // describes a press or release, not a held state.
    if (type == engine::InputType::MouseMotion) e.button_mask = 1;
    engine::input_router().dispatch(*tree, e);
    step(1.0 / 60.0);
  }
  // Grabs the control at its centre, so to_centre is where the pointer ends and, unless the drop
  // is clamped or docked, where the panel's centre ends. The midpoint gives two separate moves:
  // from (100, 100) to (300, 500) the pointer passes (200, 300). The start is read once, before
  // the press can move anything.
  void drag(engine::Control* c, Vector2 to_centre) {
    const Vector2 from = c->get_global_rect().center();
    mouse(engine::InputType::MouseButton, from, true);
    const Vector2 mid = from + (to_centre - from) * 0.5f;
    mouse(engine::InputType::MouseMotion, mid);
    mouse(engine::InputType::MouseMotion, to_centre);
    mouse(engine::InputType::MouseButton, to_centre, false);
  }
  // The centre is read before the press and reused for the release, so the release lands on the
  // same point even if the press hides or moves the control.
  void click(engine::Control* c) {
    const Vector2 at = c->get_global_rect().center();
    mouse(engine::InputType::MouseButton, at, true);
    mouse(engine::InputType::MouseButton, at, false);
  }
  // Reads the saved value from the "ui" section; the id "quest" becomes the key "panel_quest". The
  // values checked below have the form "dock:<name>" or "free:<x>,<y>".
  std::string stored(const char* id) { return SettingsStore::get_string("ui", std::string("panel_") + id); }
  // Looks the tracker up again on each call, so it stays valid when a test rebuilds the world or a
  // drag moves the node to another parent. The cast gives null for a missing node or another type,
  // and callers dereference the result directly.
  QuestTracker* quest() { return dynamic_cast<QuestTracker*>(node("QuestTracker")); }
};

// ------------------------------------------------------------ desktop

TEST_F(HudPlacement, TopBandBesideTheProfileAndClearOfTheMinimap) {
  build_placed(false);
  feed->select_monster(elite());
  frames(0.3);
  engine::Control* profile = node("PlayerProfile");
  const Rect2 pr = profile->get_global_rect();
  EXPECT_EQ(pr.position, Vector2(12, 12));
  const Rect2 tr = frame->get_global_rect();
  // The expected place starts 10 px right of the profile at y 12 and goes through the same static
  // helper with the same obstacles. The loop below then checks independently that the result
  // touches none of them.
  EXPECT_EQ(tr, HudClean::below(Rect2(pr.end().x + 10, 12, tr.size.x, tr.size.y), clean->top_obstacles()))
      << "beside the profile, under what lies there (the top bar)";
  EXPECT_GE(tr.size.x, 300);
  for (const Rect2& o : clean->top_obstacles()) EXPECT_FALSE(o.intersects(tr));
  // The minimap is round, 160 across, 12 px in from the right.
  engine::Control* minimap = node("MinimapPanel");
  EXPECT_EQ(minimap->get_global_rect(), Rect2(1280 - 12 - 160, 12, 160, 160));
  // Half of the 160 px side, which turns the square clip into a full circle.
  EXPECT_FLOAT_EQ(minimap->get_children_clip_radius(), 80);
  EXPECT_FALSE(node("GoldPanel")->is_visible());
  node("GoldPanel")->set_visible(true);
  // No frame runs between showing the panel and this check, so the hiding must react to the
  // visibility change itself and cannot wait for the next placement pass.
  EXPECT_FALSE(node("GoldPanel")->is_visible()) << "the gold panel stays hidden";
  // The zoom buttons left of the minimap.
  EXPECT_EQ(zoom->get_global_position(), Vector2(minimap->get_global_rect().position.x - 56, 116));
  // From y 116 the buttons reach down to 212, past the minimap's lower edge at 172 and just short
  // of the right dock, which starts at 216.
  EXPECT_EQ(zoom->get_size().y, 96);
  // What the band used: the profile and the shown target frame, seen by the notifications.
  bool has_frame = false;
  // Compares for an exact match: the list must hold the target frame's current rectangle, so one
  // left over from before the frame moved would not count.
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
  // The size is set before the HUD is built. With the minimap rule of 12 + 160 px, the free band
  // on 800 px ends near x 628, which is what leaves too little room for a 220 px frame beside the
  // target.
  resize(800, 600);
  build_placed(false);
  feed->select_monster(elite());
  // Both frames are shown by hand, because the test gives neither a real target of target nor a
  // boss. The minimum size stands for the content that would otherwise give the frame its width.
  target_extras->_tot_frame->set_visible(true);
  target_extras->_tot_frame->set_custom_minimum_size({220, 40});
  target_extras->_boss->set_visible(true);
  frames(0.2);
  const Rect2 tr = frame->get_global_rect();
  const Rect2 tot = target_extras->_tot_frame->get_global_rect();
  EXPECT_EQ(tot.position, Vector2(tr.position.x, tr.end().y + 4)) << "no room beside on 800 px";
  // The effect row hangs under the lowest frame of the column, with the same 4 px gap: target
  // frame, target of target, then effects. On the wide window it sits directly under the target
  // frame.
  EXPECT_EQ(target_extras->_target_row->get_global_position().y, tot.end().y + 4);
  const auto [left, right] = clean->band();
  const Rect2 boss = target_extras->_boss->get_global_rect();
  // The bar is 520 px wide at most and shrinks to the band when that is narrower: a band of 700
  // gives 520, one of 400 gives 400.
  EXPECT_EQ(boss.size.x, std::min(520.0f, right - left));
  EXPECT_GE(boss.position.x, left);
  for (const Rect2& r : {tr, tot}) EXPECT_FALSE(r.intersects(boss)) << "the boss bar keeps clear";
}

// A re-entrant placement (a frame moved during the pass asks again) is ignored.
class CountingClean : public HudClean {
 public:
  // depth is above 1 only while place_top runs inside another place_top. nested_changes counts the
  // inner calls that altered the used rectangles; calls counts inner and outer ones alike.
  int calls = 0, nested_changes = 0, depth = 0;
  void place_top() override {
    ++calls;
    ++depth;
    const auto before = _top_used;
    HudClean::place_top();
    // Only inner calls are judged, as the outermost pass may well change the list. An ignored
    // inner call returns with _top_used equal to the copy taken just before it.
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
  // From here a pass that moves the target frame calls itself through the frame's own signal. It
  // is connected after the layout has settled, so the set_position below is what starts the chain.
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
    // The floor entry is put in place before the signal is emitted, so it is there when the
    // listeners run. It holds levels and a cave id but no display name, so the name in the
    // expected text has to come from elsewhere.
    loader->floors["cave_05_2"] = *engine::parse_json(
        R"({"dungeon":true,"cave_id":"cave_05","cave_level":2,"cave_levels":3,"level_range":[10,15]})");
    loader->interior_entered.emit("cave_05", "cave_05_2", "inst1");
    frames(0.2);
    engine::Label* label = clean->place_label();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->is_visible());
    // Built from cave_level 2, cave_levels 3 and level_range 10 to 15. The desktop joins all parts
    // on one line; the phone breaks after the cave's name.
    EXPECT_EQ(label->get_text(), c.text);
    EXPECT_FLOAT_EQ(label->get_global_rect().position.y, c.top);
    EXPECT_FALSE(node("MinimapPanel")->is_visible());
    EXPECT_FALSE(clean->ring()->is_visible());
    // A window open fades it out; the chat window does not.
    chat->set_visible(true);
    frames(0.05);
    EXPECT_EQ(label->get_modulate().a, 1);
    auto* other = hud->add_child<engine::PanelContainer>("Bag");
    // The group is what makes this bare panel count as an open window; without it the label would
    // have no reason to fade.
    other->add_to_group(DraggableWindow::GROUP);
    frames(0.05);
    // The fade works through alpha alone, so the label keeps its visible flag, unlike the real
    // hiding after the dungeon is left.
    EXPECT_EQ(label->get_modulate().a, 0);
    other->queue_free();
    loader->interior_exited.emit("cave_05");
    frames(0.2);
    EXPECT_FALSE(label->is_visible());
    EXPECT_TRUE(node("MinimapPanel")->is_visible());
    TearDown();
    // gtest calls SetUp once before the body and TearDown once after it. Tearing down and setting
    // up here gives each case a fresh world and leaves one set up for the framework's final
    // TearDown.
    SetUp();
  }
}

TEST_F(HudPlacement, NoLoaderNoLabel) {
  // The second argument leaves the map loader out. The label depends on it, while the ring is
  // created regardless.
  build_placed(false, false);
  EXPECT_EQ(clean->place_label(), nullptr);
  EXPECT_NE(clean->ring(), nullptr);
}

// ------------------------------------------------------------ docks

TEST_F(HudPlacement, FreshSettingsDockAndStore) {
  build_placed(false);
  EXPECT_EQ(quest()->get_parent(), docks->dock("right"));
  EXPECT_EQ(node("LootManager")->get_parent(), docks->dock("loot"));
  // Docking at the default place also writes it to the settings, so a first start leaves explicit
  // values and not missing keys.
  EXPECT_EQ(stored("quest"), "dock:right");
  EXPECT_EQ(stored("loot"), "dock:loot");
  // 1280 - 988 = 292, which is the 280 px width a docked feed gets plus the 12 px screen margin.
  EXPECT_EQ(docks->dock("right")->get_global_position(), Vector2(988, 216));
  EXPECT_EQ(docks->dock("loot")->get_global_position(), Vector2(860, 380));
  EXPECT_TRUE(docks->dock("right")->is_in_group(HudDocks::GROUP));
}

TEST_F(HudPlacement, StoredValues) {
  struct Case {
    const char* value;
    bool docked;
    Vector2 at;
    const char* after;
  } cases[] = {
      {"dock:nowhere", true, {}, "dock:right"},
      {"free:abc", true, {}, "dock:right"},
      {"free:640,200", false, {640, 200}, "free:640,200"},
      {"free:3000,2000", false, {1220, 690}, "free:3000,2000"},  // kept reachable, the value kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The value has to be stored before the world is built, because the docks read it while taking
    // the panel in. An unknown dock and unreadable coordinates both fall back to the right dock
    // and are overwritten.
    SettingsStore::set_value("ui", "panel_quest", std::string(c.value));
    build_placed(false);
    EXPECT_EQ(quest()->get_parent() == docks->dock("right"), c.docked);
    if (!c.docked) {
      // The corner may go no further than the window less (60, 30), so on 1280 x 720 the stored
      // 3000,2000 shows at 1220,690 while the setting keeps its numbers.
      EXPECT_EQ(quest()->get_global_position(), c.at);
    }
    EXPECT_EQ(stored("quest"), c.after);
    TearDown();
    SetUp();
  }
}

TEST_F(HudPlacement, DraggingAPanel) {
  build_placed(false);
  hub->set_quest("Lobos da Colina", "Cace lobos na colina", "3 / 10");
  frames(0.1);
  engine::VBoxContainer* right = docks->dock("right");
  // A plain click stores nothing.
  SettingsStore::set_value("ui", "panel_quest", std::string("marker"));
  click(quest());
  // "marker" is a value no drop would write, so any store caused by the click would show up here.
  EXPECT_EQ(stored("quest"), "marker");
  EXPECT_EQ(quest()->get_parent(), right);
  // Dropped far away: free, stored with its corner.
  drag(quest(), {400, 400});
  // The pointer lets go at x 400, almost 590 px left of the dock's edge at 988 and far outside its
  // catch area.
  EXPECT_NE(quest()->get_parent(), right);
  const Vector2 at = quest()->get_global_position();
  // The coordinates are cut to whole pixels before they are stored: a corner at 212.7 is saved as
  // 212.
  EXPECT_EQ(stored("quest"), "free:" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  // Dropped with its centre 50 px left of the right dock: docked again.
  const Rect2 dock = right->get_global_rect();
  drag(quest(), {dock.position.x - 50, dock.position.y + 10});
  EXPECT_EQ(quest()->get_parent(), right);
  EXPECT_EQ(stored("quest"), "dock:right");
  // Dragged past the screen: kept between (0, 0) and the size less (60, 30).
  drag(quest(), {-500, 2000});
  // Each axis is clamped alone: x -500 becomes 0, and y stops at 720 - 30 = 690, so a strip of the
  // panel stays within reach.
  EXPECT_EQ(quest()->get_global_position(), Vector2(0, 690));
}

TEST_F(HudPlacement, DropBetweenTwoDockedPanels) {
  build_placed(false);
  hub->set_quest("Lobos da Colina", "Cace lobos na colina", "3 / 10");
  auto* a = hud->add_child<engine::PanelContainer>("A");
  a->set_custom_minimum_size({200, 60});
  auto* b = hud->add_child<engine::PanelContainer>("B");
  b->set_custom_minimum_size({200, 60});
  docks->register_panel("a", a, "right");
  docks->register_panel("b", b, "right");
  frames(0.1);
  engine::VBoxContainer* right = docks->dock("right");
  // Tracker, A and B. The count is asserted because the checks at the end index the children
  // directly.
  ASSERT_EQ(right->get_child_count(), 3);
  drag(quest(), {300, 500});  // out first
  ASSERT_EQ(right->get_child_count(), 2);
  // The dock has to lay itself out again after losing the tracker; the gap between A and B is
  // measured only once both have moved to their new places.
  frames(0.05);
  const float between = (a->get_global_rect().end().y + b->get_global_rect().position.y) / 2;
  // The insertion slot follows from the drop height: below A and above B means index 1, between
  // the two.
  drag(quest(), {right->get_global_rect().center().x, between});
  ASSERT_EQ(quest()->get_parent(), right);
  EXPECT_EQ(right->get_children()[0], a);
  EXPECT_EQ(right->get_children()[1], quest());
  EXPECT_EQ(right->get_children()[2], b);
}

TEST_F(HudPlacement, PhoneHidesTheDockedQuestTracker) {
  // The mode is set before the world is built, so the docks see a phone from their first pass.
  // Only the docks are added here, without the phone layout, which would take the tracker out of
  // them.
  mode.is_mobile = true;
  build_world();
  hud->add_child<LootPopupManager>();
  docks = world->add_child<HudDocks>();
  frames(0.2);
  quest()->set_visible(true);
  auto* bar = extras->top_bar();
  bar->_open = true;
  // Calling the placement directly makes the check independent of its timer. The tracker gives way
  // while the top bar is open or a window is showing and returns as soon as neither holds.
  docks->_place();
  EXPECT_FALSE(quest()->is_visible());
  bar->_open = false;
  docks->_place();
  EXPECT_TRUE(quest()->is_visible());
  EXPECT_TRUE(quest()->compact());
  auto* window = hud->add_child<engine::PanelContainer>("Bag");
  window->add_to_group(DraggableWindow::GROUP);
  docks->_place();
  EXPECT_FALSE(quest()->is_visible());
  window->set_visible(false);
  docks->_place();
  EXPECT_TRUE(quest()->is_visible());
  EXPECT_EQ(docks->dock("right")->get_global_position(), Vector2(988, 180));
}

TEST_F(HudPlacement, ChatFeedTakenOutOnTheDesktopRegisteredOnAPhone) {
  build_placed(false);
  docks->register_panel("chatfeed", chat_feed, "right");
  EXPECT_EQ(chat_feed->get_parent(), docks->dock("right"));
  // Registering docks the feed at once; the next desktop pass hands it back to the HUD and forgets
  // the panel. On a phone the pass does the opposite and registers the feed it finds, with a width
  // of 280.
  docks->_place();
  EXPECT_EQ(chat_feed->get_parent(), hud);
  EXPECT_EQ(docks->panel("chatfeed"), nullptr);
  TearDown();
  SetUp();
  mode.is_mobile = true;
  build_world();
  auto* feed_node = hud->add_child<ChatFeedStandin>();
  docks = world->add_child<HudDocks>();
  frames(0.2);
  EXPECT_EQ(docks->panel("chatfeed"), feed_node);
  EXPECT_EQ(feed_node->width, 280);
  EXPECT_EQ(stored("chatfeed"), "dock:right");
}

// ------------------------------------------------------------ phone layout

TEST_F(HudPlacement, PhonePointsByAxisLengthsByWidth) {
  struct Case {
    Vector2 viewport;
    Vector2 profile_at, profile_min, minimap_at;
  } cases[] = {
      {{1300, 600}, {24, 20}, {300, 76}, {1132, 20}},
      {{2600, 600}, {48, 20}, {600, 152}, {2264, 20}},
  };
  // Positions scale per axis from a 1300 x 600 layout, lengths by the width alone. At 2600 x 600
  // the point (24, 20) becomes (48, 20), but the size 300 x 76 becomes 600 x 152.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewport.x);
    resize(c.viewport.x, c.viewport.y);
    build_placed(true);
    engine::Control* profile = node("PlayerProfile");
    EXPECT_EQ(profile->get_global_position(), c.profile_at);
    EXPECT_EQ(profile->get_custom_minimum_size(), c.profile_min);
    EXPECT_EQ(node("MinimapPanel")->get_global_position(), c.minimap_at);
    EXPECT_FLOAT_EQ(node("MinimapPanel")->get_size().x, 144 * c.viewport.x / 1300);
    EXPECT_FALSE(node("AbilityBar")->is_visible());
    auto* bar = extras->top_bar();
    // The top bar is moved off screen and made transparent but stays in the tree, because the
    // overlay's buttons still send their actions through its signal.
    EXPECT_EQ(bar->get_position(), Vector2(-4000, -4000));
    EXPECT_EQ(bar->get_modulate().a, 0);
    // Taken out of the docks.
    EXPECT_EQ(quest()->get_parent(), phone()->mobile_layer());
    EXPECT_EQ(node("ChatFeed")->get_parent(), phone()->mobile_layer());
    // The overlay on its own layer.
    ASSERT_NE(wire(), nullptr);
    EXPECT_EQ(world->get_node_or_null<engine::CanvasLayer>("MobileWireLayer")->get_layer(), 100);
    EXPECT_EQ(wire()->bag_button()->get_global_position(), Vector2(1060 * c.viewport.x / 1300, 20));
    TearDown();
    SetUp();
  }
}

TEST_F(HudPlacement, PhonePartyAndSoloPlacements) {
  resize(1300, 600);
  build_placed(true);
  quest()->set_visible(true);
  frames(0.2);
  EXPECT_FALSE(phone()->in_party());
  EXPECT_EQ(node("BuffBar")->get_global_position(), Vector2(24, 102));
  EXPECT_EQ(node("ChatFeed")->get_global_position(), Vector2(24, 316));
  EXPECT_TRUE(quest()->is_visible());
  EXPECT_EQ(quest()->get_global_position(), Vector2(24, 148));
  add_party_row("bia");
  frames(0.2);
  EXPECT_TRUE(phone()->in_party());
  // In a party the buffs move right of the profile, 24 + 300 + 8 = 332, shrunk to 0.4, which frees
  // the column under the profile for the party frames.
  EXPECT_EQ(node("BuffBar")->get_global_position(), Vector2(332, 24));
  EXPECT_EQ(node("BuffBar")->get_scale(), Vector2(0.4f, 0.4f));
  EXPECT_EQ(party_frames->get_global_position(), Vector2(24, 120));
  EXPECT_EQ(party_frames->get_scale(), Vector2(0.7f, 0.7f));
  EXPECT_EQ(node("ChatFeed")->get_global_position(), Vector2(24, 340));
  EXPECT_FALSE(quest()->is_visible());
  // The target frame centred at the top, 320 wide.
  const Rect2 tr = frame->get_global_rect();
  // (1300 - 320) / 2 = 490.
  EXPECT_FLOAT_EQ(tr.position.x, 490);
  EXPECT_FLOAT_EQ(tr.size.x, 320);
  EXPECT_FLOAT_EQ(tr.position.y, 20);
}

TEST_F(HudPlacement, PhoneChatWindowCoversAndRestores) {
  resize(1300, 600);
  build_placed(true);
  auto* touch = world->add_child<TouchStandin>();
  // The touch node joined after the world was built, so cached lookups are dropped to let the
  // layout find it.
  NodeCache::clear();
  quest()->set_visible(true);
  frames(0.2);
  chat->minimized = false;
  chat->set_visible(true);
  frames(0.2);
  for (const char* name : {"PlayerProfile", "BuffBar", "ChatFeed", "QuestTracker"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(node(name)->is_visible());
  }
  EXPECT_TRUE(touch->joy);
  EXPECT_EQ(chat->get_global_position(), Vector2(24, 20));
  EXPECT_FLOAT_EQ(chat->get_size().x, 470);
  // The full height less 20 px above and below: 600 - 40 = 560.
  EXPECT_FLOAT_EQ(chat->get_size().y, 560);
  EXPECT_TRUE(chat->title_hidden);
  EXPECT_EQ(chat->input_field()->get_placeholder(), "Escreva no Geral…");
  chat->tab = "party";
  frames(0.15);
  EXPECT_EQ(chat->input_field()->get_placeholder(), "Escreva no Grupo…");
  chat->tab = "pm:bia";
  frames(0.15);
  EXPECT_EQ(chat->input_field()->get_placeholder(), "Escreva…");
  // Ten ticks restyle nothing that did not change.
  auto* party_tab = chat->_tab_buttons()["party"];
  // Only the addresses are compared. A restyle that builds a new box gives another pointer even
  // when the look is the same, so equal pointers show that unchanged state was left alone.
  const auto* look = party_tab->get_theme_stylebox("normal").get();
  const auto* profile_look = node("PlayerProfile")->get_theme_stylebox("panel").get();
  frames(1.0);
  EXPECT_EQ(party_tab->get_theme_stylebox("normal").get(), look);
  EXPECT_EQ(node("PlayerProfile")->get_theme_stylebox("panel").get(), profile_look);
  // Minimising counts as closing: the layout hides the window itself, brings the covered panels
  // back and releases the joystick flag.
  chat->minimized = true;
  frames(0.2);
  EXPECT_FALSE(chat->is_visible());
  for (const char* name : {"PlayerProfile", "BuffBar", "ChatFeed", "QuestTracker"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(node(name)->is_visible());
  }
  EXPECT_FALSE(touch->joy);
}

TEST_F(HudPlacement, PhoneChatAboveTheKeyboard) {
  resize(1920, 1080);
  build_placed(true);
  platform.keyboard_height = 300;
  chat->minimized = false;
  chat->set_visible(true);
  frames(0.2);
  const HudMobileModel::Frame f({1920, 1080});
  // The keyboard's upper edge is at 1080 - 300 = 780; the window ends a small gap above it.
  EXPECT_NEAR(chat->get_global_rect().end().y, 1080 - 300 - f.ms(6), 0.5);
  // This leaves only 80 px above the keyboard, less than the smallest height, so the minimum wins
  // over fitting above it.
  platform.keyboard_height = 1000;
  frames(0.2);
  // The window keeps 150 units (its content may ask for more).
  EXPECT_NEAR(chat->get_custom_minimum_size().y, f.ms(150), 0.5);
  EXPECT_GE(chat->get_size().y, f.ms(150) - 0.5);
  platform.keyboard_height = 0;
  frames(0.2);
  EXPECT_NEAR(chat->get_size().y, f.ms(560), 0.5);
}

TEST_F(HudPlacement, PhoneExperienceLabel) {
  resize(1300, 600);
  build_placed(true);
  hub->set_xp(1250, 5000);
  frames(0.6);
  XpBar* xp = hud->get_node_or_null<XpBar>("XpBar");
  ASSERT_NE(xp, nullptr);
  // 1250 / 5000 is 25 %, written with a dot for thousands and a comma for decimals.
  EXPECT_EQ(xp->label()->get_text(), "EXP 1.250 / 5.000 · 25,0%");
  EXPECT_FLOAT_EQ(xp->get_global_rect().end().y, 600);
  EXPECT_FLOAT_EQ(xp->get_size().y, 10);
}

// ------------------------------------------------------------ phone overlay

TEST_F(HudPlacement, OverlayPingAndBag) {
  resize(1300, 600);
  build_placed(true);
  struct Case {
    double rtt;
    engine::Color colour;
    const char* label;
  } cases[] = {{119, UITokens::SUCCESS, "119 ms"},
               {120, UITokens::GOLD_500, "120 ms"},
               {249, UITokens::GOLD_500, "249 ms"},
               {250, UITokens::ALERT, "250 ms"},
               {-1, UITokens::ALERT, "-- ms"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtt);
    net->rtt_ms = c.rtt;
    // Long enough for one refresh of the overlay, which reads the round trip time on a timer. The
    // pairs 119/120 and 249/250 pin both colour limits to the exact millisecond; a negative time
    // means no measurement and shows dashes in the alert colour.
    frames(0.3);
    EXPECT_EQ(wire()->ping_label()->get_text(), c.label);
    EXPECT_EQ(wire()->ping_colour(), c.colour);
  }
  for (int n : {35, 36}) {
    engine::Dict bag = engine::Dict::array();
    for (int i = 0; i < n; ++i) bag.push_back(engine::Dict::object());
    auth->inventory_updated.emit(bag);
    // The count follows the signal directly, with no frame in between. It counts entries, so empty
    // objects are enough.
    EXPECT_EQ(wire()->bag_count()->get_text(), std::to_string(n) + "/36");
  }
  std::vector<std::string> actions;
  extras->top_bar()->action_requested.connect(world, [&](const std::string& id) { actions.push_back(id); });
  click(wire()->bag_button());
  EXPECT_EQ(actions, std::vector<std::string>{"equipment"});
}

TEST_F(HudPlacement, OverlayMenuGrid) {
  resize(1300, 600);
  build_placed(true);
  std::vector<std::string> actions;
  extras->top_bar()->action_requested.connect(world, [&](const std::string& id) { actions.push_back(id); });
  click(wire()->menu_button());
  ASSERT_TRUE(wire()->grid()->is_visible());
  // A press on the panel's empty space keeps it.
  const Rect2 panel = wire()->grid_panel()->get_global_rect();
  // 6 px in from the lower right corner is still on the panel but off the tiles, so the press must
  // neither close the grid nor pick anything.
  mouse(engine::InputType::MouseButton, panel.end() - Vector2(6, 6), true);
  mouse(engine::InputType::MouseButton, panel.end() - Vector2(6, 6), false);
  EXPECT_TRUE(wire()->grid()->is_visible());
  click(wire()->tile("skills"));
  EXPECT_FALSE(wire()->grid()->is_visible());
  EXPECT_EQ(actions, std::vector<std::string>{"skills"});
  // A press outside the panel closes it.
  click(wire()->menu_button());
  mouse(engine::InputType::MouseButton, {20, 580}, true);
  mouse(engine::InputType::MouseButton, {20, 580}, false);
  EXPECT_FALSE(wire()->grid()->is_visible());
  // A window opening closes it within 0.25 s.
  click(wire()->menu_button());
  ASSERT_TRUE(wire()->grid()->is_visible());
  auto* window = hud->add_child<engine::PanelContainer>("Bag");
  window->add_to_group(DraggableWindow::GROUP);
  frames(0.27);
  EXPECT_FALSE(wire()->grid()->is_visible());
  // Still the single pick from the tile: closing by an outside press or by a window sends no
  // action.
  EXPECT_EQ(actions, std::vector<std::string>{"skills"});
}

TEST_F(HudPlacement, OverlayQuestChipOnlyInAPartyWithATitle) {
  resize(1300, 600);
  build_placed(true);
  // The field is set without a signal, so the chip can only learn of it by polling; hence the wait
  // before each check. The title alone is not enough, as the party row is still missing.
  hub->current_quest_title = "Lobos da Colina";
  frames(0.3);
  EXPECT_FALSE(wire()->quest_chip()->is_visible());
  add_party_row("bia");
  frames(0.3);
  EXPECT_TRUE(wire()->quest_chip()->is_visible());
  EXPECT_EQ(wire()->chip_title()->get_text(), "LOBOS DA COLINA");
  hub->current_quest_title = "";
  frames(0.3);
  EXPECT_FALSE(wire()->quest_chip()->is_visible());
}

TEST_F(HudPlacement, OverlayMemberMenu) {
  resize(1300, 600);
  build_placed(true);
  wire()->open_member_menu("guerreiro7", "Guerreiro Sete", 590);
  frames(0.05);
  auto* menu = wire()->member_menu();
  ASSERT_TRUE(menu->is_visible());
  EXPECT_EQ(wire()->member_header()->get_text(), "GUERREIRO SETE · segurou o quadro");
  // Asked to open at y 590, the menu is lifted to 360 so that it ends on the screen.
  EXPECT_FLOAT_EQ(menu->get_global_position().y, 600 - 240);
  EXPECT_FLOAT_EQ(menu->get_global_position().x, 276);
  // A press outside closes it without a pick.
  mouse(engine::InputType::MouseButton, {900, 100}, true);
  mouse(engine::InputType::MouseButton, {900, 100}, false);
  EXPECT_FALSE(menu->is_visible());
  // Whisper restores the chat with "/w guerreiro7 " and the caret at the end.
  wire()->open_member_menu("guerreiro7", "Guerreiro Sete", 100);
  frames(0.05);
  click(wire()->member_entry("whisper"));
  EXPECT_FALSE(menu->is_visible());
  EXPECT_FALSE(chat->minimized);
  EXPECT_EQ(chat->input_field()->get_text(), "/w guerreiro7 ");
  // "/w " is 3 characters, the name 10 and the trailing space 1, so 14 is the end of the text,
  // ready for typing.
  EXPECT_EQ(chat->input_field()->get_caret_column(), 14);
  EXPECT_TRUE(chat->input_field()->has_focus());
  // Promote sends nothing.
  const size_t sent = fakes.empty() ? 0 : fakes.back()->sent_types().size();
  wire()->open_member_menu("guerreiro7", "Guerreiro Sete", 100);
  wire()->pick_member("leader");
  EXPECT_EQ(fakes.empty() ? 0 : fakes.back()->sent_types().size(), sent);
  EXPECT_FALSE(menu->is_visible());
}

TEST_F(HudPlacement, OverlayQuickButtons) {
  resize(1300, 600);
  build_placed(true);
  auto* qb = dynamic_cast<QuickUseBar*>(node("QuickUseBar"));
  // Overlay button 2 mirrors quick-use slot 0, so emptying the slot gives the plus state. Button 0
  // mirrors the first potion slot. The two original bars are hidden but still supply the data.
  qb->clear_slot(0);
  frames(0.3);
  EXPECT_FALSE(node("PotionSlots")->is_visible());
  EXPECT_FALSE(node("QuickUseBar")->is_visible());
  EXPECT_FLOAT_EQ(wire()->quick(0)->get_modulate().a, 0.55f);
  EXPECT_EQ(wire()->quick_count(0)->get_text(), "");
  EXPECT_TRUE(wire()->quick_plus()->is_visible());
  std::vector<std::string> actions;
  extras->top_bar()->action_requested.connect(world, [&](const std::string& id) { actions.push_back(id); });
  click(wire()->quick(2));
  // An empty button has nothing to use, so a click opens the equipment window instead.
  EXPECT_EQ(actions, std::vector<std::string>{"equipment"});
  auto* potions = dynamic_cast<PotionSlots*>(node("PotionSlots"));
  potions->set_bag(*engine::parse_json(
      R"([{"id":"p1","templateId":"health_potion_small","itemTypeStr":"consumable","quantity":3,"healHp":50}])"));
  frames(0.3);
  ASSERT_GT(potions->_count(0), 0);
  EXPECT_EQ(wire()->quick_count(0)->get_text(), std::to_string(potions->_count(0)));
  EXPECT_FLOAT_EQ(wire()->quick(0)->get_modulate().a, 1);
  // A slot whose item left the bag: no icon, the count 0, no plus.
  qb->assign_slot(0, *engine::parse_json(R"({"templateId":"pet_bait_simples"})"));
  frames(0.3);
  EXPECT_EQ(wire()->quick_count(2)->get_text(), "0");
  // The plus marks an unassigned slot. This one is assigned to an item the bag does not hold, so
  // it shows a count of 0 instead.
  EXPECT_FALSE(wire()->quick_plus()->is_visible());
  EXPECT_EQ(wire()->quick_image(2)->get_texture(), nullptr);
}

TEST_F(HudPlacement, OverlayAllyChips) {
  resize(1300, 600);
  build_placed(true);
  auto* me = world->add_child<test::BareHero>("Hero");
  me->set_position({1000, 300});
  // One member out of view, one offline and one without coordinates; only the first may get a
  // chip.
  party->members = *engine::parse_json(R"([
    {"username":"bia","charName":"Bia","x":1320,"y":300},
    {"username":"off","charName":"Longe","x":3000,"y":300,"online":false},
    {"username":"nopos","charName":"Sem"}
  ])");
  frames(0.05);
  engine::Control* chip = wire()->ally_chip("bia");
  ASSERT_NE(chip, nullptr);
  EXPECT_TRUE(chip->is_visible());
  // The chip is held 80 px inside the right edge, 1300 - 80 = 1220, at the hero's height because
  // both stand at y 300.
  EXPECT_NEAR(chip->get_global_rect().center().x, 1220, 1);
  EXPECT_NEAR(chip->get_global_rect().center().y, 300, 1);
  // 1320 - 1000 = 320 world units shown as 10 m, so 32 units make a metre.
  EXPECT_EQ(chip->get_node_or_null<engine::Label>("Row/Label")->get_text(), "Bia · 10m");
  EXPECT_EQ(wire()->ally_chip("off"), nullptr);
  EXPECT_EQ(wire()->ally_chip("nopos"), nullptr);
  // The ally is moved in the shared member list itself, and the overlay picks it up on its next
  // update. The chip is hidden and not destroyed, so the pointer from above is still usable.
  party->members[0]["x"] = 1100;
  frames(0.05);
  EXPECT_FALSE(chip->is_visible()) << "in view: no chip";
}

}  // namespace
}  // namespace client::test
