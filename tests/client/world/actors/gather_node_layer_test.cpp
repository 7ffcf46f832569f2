// The resource nodes' layer around the hero: its requests, clicks and hit
// reactions against a network client on an in-memory transport, its
// redraws, and what it draws with and without the demo art.
#include "client/world/actors/gather_node_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "client/net/network_client.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_item.h"
#include "support/fake_transport.h"
#include "tests/client/world/places/village_fixture.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;

// Messages from the server go straight into the layer through hear(), while its requests travel
// through a real NetworkClient into a fake transport, where sent() reads them as JSON. Time moves
// only through frame(). The hero, the tree and the temporary directory come from the base fixture.
class GatherLayerTest : public test::VillagePlacesTest {
 protected:
  void SetUp() override {
    // The base has to run first, because `host` is used on the next line.
    VillagePlacesTest::SetUp();
    host->player->add_to_group("player");
    // `fake` is filled in by this factory, so it is null until connect_to_server() asks for a
    // transport. The client gets a proxy, and the fixture keeps the shared object to set its
    // status and read what was sent.
    net.set_transport_factory([this](const std::string&, int) {
      fake = std::make_shared<engine::test::FakeTransport>(false);
      return engine::test::FakeTransport::proxy(fake);
    });
    net.connect_to_server("127.0.0.1", 7777);
    fake->set_status(engine::net::TransportStatus::Connected);
    // Lets the client notice that it is connected before the layer exists, so the layer's first
    // request can go out.
    net.tick(0.0);
    layer = host->add_child<GatherNodeLayer>();
  }
  // The server's message of `type`, its record given as JSON text.
  void hear(const char* type, std::string_view record) { layer->on_message(type, engine::parse_json(record).value()); }
  // Reads the whole history since connecting; nothing clears it. Tests therefore compare against
  // an earlier count.
  std::vector<Dict> sent(const std::string& type) {
    std::vector<Dict> out;
    for (const auto& m : fake->sent_json())
      if (engine::get_str(m, "type") == type) out.push_back(m);
    return out;
  }
  // The clock, the client and the tree all move by the same dt, so timers that read the clock
  // agree with timers that add up frames.
  void frame(double dt = 0.1) {
    clock.advance_sec(dt);
    net.tick(dt);
    tree.step(dt);
  }
  // Hands the event straight to the layer, past the rest of the input path. `consumed` tells
  // whether this last click was taken.
  void click_at(Vector2 p) {
    auto e = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, p.x, p.y);
    layer->_unhandled_input(e);
    consumed = e.handled;
  }
  // Records both effects and sounds. A sound is kept as its name and kind, such as "gather:hit".
  struct Recording : EffectSprites, AudioEvents {
    void play_sprite_at(const std::string& n, Vector2, float, engine::Color, int, bool) override { sprites.push_back(n); }
    void event(const std::string& n, const Dict& d) override { sounds.push_back(n + ":" + engine::get_str(d, "kind")); }
    std::vector<std::string> sprites, sounds;
  } rec;
  // Members are destroyed in reverse order, so each guard lets go before the object it points to
  // is gone.
  engine::services::Scoped<EffectSprites> fx_guard{&rec};
  engine::services::Scoped<AudioEvents> audio_guard{&rec};
  engine::FakeClock clock{50'000'000};
  // Placed above `net` so that the client is already built under the fake clock.
  engine::ClockOverride clock_guard{clock};
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  std::shared_ptr<engine::test::FakeTransport> fake;
  GatherNodeLayer* layer = nullptr;
  bool consumed = false;
  // Seen from a hero at the origin, the ore is 100 px away and out of reach, the herb 40 px away
  // and within reach but spent, and the fish far to the left.
  static constexpr const char* NODES = R"({"nodes":[
    {"id":"ore1","kind":"ore","name":"Iron Vein","x":100,"y":0,"charges":3,"maxCharges":5},
    {"id":"herb1","kind":"herb","name":"Sage","x":0,"y":40,"charges":0},
    {"id":"fish1","kind":"fish","name":"Pond","x":-300,"y":0}]})";
};

TEST_F(GatherLayerTest, AsksOnEnterEveryFiveSecondsAfterMovingAndAfterAResult) {
  // The layer entered before the hero was in place: it asks at once when the hero is known.
  at({0, 0});
  const size_t first = sent("gather_nodes_request").size();
  // How many requests the entry itself causes is left open. The checks after it count from this
  // number.
  EXPECT_GE(first, 1u);
  EXPECT_EQ(engine::get_int(sent("gather_nodes_request").back(), "radius"), 1000);
  // 45 frames of 0.1 s make 4.5 s, too early. Six more pass the 5 s mark, and only one request may
  // come of them.
  for (int i = 0; i < 45; ++i) frame();
  EXPECT_EQ(sent("gather_nodes_request").size(), first);
  for (int i = 0; i < 6; ++i) frame();
  EXPECT_EQ(sent("gather_nodes_request").size(), first + 1) << "at 5 s";
  // One pixel past the 250 px limit. Only about 0.2 s have gone by since the last request, so the
  // timer cannot be the cause.
  host->player->set_global_position({251, 0});
  frame();
  EXPECT_EQ(sent("gather_nodes_request").size(), first + 2) << "moved more than 250 px";
  // A result asks at once, with no frame in between, even when its record is empty.
  layer->on_message("gather_result", Dict::object());
  EXPECT_EQ(sent("gather_nodes_request").size(), first + 3);
}

TEST_F(GatherLayerTest, ClicksGatherWithinReachOrSayWhyNot) {
  at({0, 0});
  hear("gather_nodes", NODES);
  frame();
  // A click on no node is left unhandled, so something else can still take it.
  click_at({500, 500});
  EXPECT_FALSE(consumed);
  // 10 px off the ore's point still hits it. The hero is 100 px away, so the click is taken but
  // answered with a hint.
  click_at({100, 10});
  EXPECT_TRUE(consumed);
  EXPECT_EQ(layer->message(), "Chegue mais perto de Iron Vein (a até 48 px).");
  // The herb is within the 48 px reach, so its empty charges are the reason given and not the
  // distance.
  click_at({0, 45});
  EXPECT_EQ(layer->message(), "Esgotado.");
  EXPECT_TRUE(sent("gather_start").empty());
  // The ore is now 100 - 60 = 40 px away. No frame runs before the click, so the layer must use
  // the hero's position at the moment of the click.
  host->player->set_global_position({60, 0});
  click_at({100, 0});
  ASSERT_EQ(sent("gather_start").size(), 1u);
  EXPECT_EQ(engine::get_str(sent("gather_start")[0], "nodeId"), "ore1");
  ASSERT_NE(layer->nearest_in_range(48), nullptr);
  EXPECT_EQ(layer->nearest_in_range(48)->id, "ore1");
  // The ore is exactly 40 px away, and a range of 40 does not find it: the limit itself is out of
  // range.
  EXPECT_EQ(layer->nearest_in_range(40), nullptr);
}

TEST_F(GatherLayerTest, MinigameHitsReactAndMissesOnlyShake) {
  at({0, 0});
  hear("gather_nodes", NODES);
  hear("gather_minigame_start", R"({"nodeId":"ore1"})");
  EXPECT_EQ(layer->running(), "ore1");
  hear("gather_minigame_result", R"({"done":true})");
  EXPECT_EQ(layer->particle_count(), 0u) << "no hit field: no reaction";
  EXPECT_EQ(layer->running(), "");
  // The result above ended the minigame. It has to start again, since the results below name no
  // node and rely on the running one.
  hear("gather_minigame_start", R"({"nodeId":"ore1"})");
  hear("gather_minigame_result", R"({"hit":false})");
  EXPECT_EQ(layer->particle_count(), 0u);
  EXPECT_TRUE(rec.sprites.empty());
  hear("gather_minigame_result", R"({"hit":true})");
  EXPECT_EQ(layer->particle_count(), 6u);
  hear("gather_minigame_result", R"({"hit":true,"perfect":true,"depleted":true})");
  // The six sparks of the first hit are still there, as no frame has run; the perfect last hit
  // adds ten.
  EXPECT_EQ(layer->particle_count(), 16u);
  // A hit that empties the node plays the break in place of the hit. A perfect one adds its star
  // on top.
  EXPECT_EQ(rec.sprites, (std::vector<std::string>{"gather_ore_hit", "gather_ore_break", "gather_perfect_star"}));
  // One sound per hit: "depleted" replaces "hit", and a perfect hit brings no sound of its own.
  EXPECT_EQ(rec.sounds, (std::vector<std::string>{"gather:hit", "gather:depleted"}));
  // Eight frames of 0.1 s make 0.8 s, just past the sparks' life.
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(layer->particle_count(), 0u) << "gone within 0.7 s";
  hear("gather_error", R"({"reason":"Ferramenta quebrada"})");
  EXPECT_EQ(layer->message(), "Ferramenta quebrada");
  // An error without a reason clears the old text instead of leaving it up.
  layer->on_message("gather_error", Dict::object());
  EXPECT_EQ(layer->message(), "");
}

// A still hero's frames between animation steps must leave the spots as
// drawn, or every frame the loop runs builds the picture and its names
// again; what places them (the hero, the list, a running minigame, a
// message) redraws at once, and a burst of sparks frame by frame.
TEST_F(GatherLayerTest, RedrawsBetweenStepsOnlyWhenWhatPlacesItsNamesMoved) {
  at({0, 0});
  hear("gather_nodes", NODES);
  struct Step {
    const char* what;
    std::function<void()> before;
    bool due;
    bool redraws;
  };
  // The rows run in order on one layer and each builds on the one before: the sparks that fly on
  // in the last row come from the hit above it. `due` says whether an animation step falls in that
  // frame.
  const Step steps[] = {
      {"the first frame after the list", [] {}, false, true},
      {"nothing moved between steps", [] {}, false, false},
      {"and again", [] {}, false, false},
      {"an animation step", [] {}, true, true},
      {"nothing moved after it", [] {}, false, false},
      {"the hero stepped", [this] { host->player->set_global_position({3, 0}); }, false, true},
      {"a new list", [this] { hear("gather_nodes", NODES); }, false, true},
      {"a minigame began", [this] { hear("gather_minigame_start", R"({"nodeId":"ore1"})"); }, false, true},
      {"a message to say", [this] { hear("gather_error", R"({"reason":"Longe"})"); }, false, true},
      {"sparks of a hit", [this] { hear("gather_minigame_result", R"({"hit":true})"); }, false, true},
      {"the sparks fly on", [] {}, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Drawing clears the pending redraw. The assert after it makes sure that what is seen at the
    // end of the row was asked for by that row alone.
    layer->update_draw_list();
    ASSERT_FALSE(layer->is_redraw_queued());
    s.before();
    // The step is set by hand rather than left to time, so the rows with false prove that the
    // redraw came from the change itself.
    engine::AnimationStep::set_due(s.due);
    // One short frame, so the sparks in the last rows are still far from the end of their 0.7 s.
    frame(1.0 / 60);
    EXPECT_EQ(layer->is_redraw_queued(), s.redraws);
  }
  // The flag is static and outlives this test, so it is put back for the ones that follow.
  engine::AnimationStep::set_due(true);
}

// A name's box in the label pass holds the lines drawn with it: near the
// hero the detail line rises over the name and must not run under a
// neighbour's label unnoticed.
TEST_F(GatherLayerTest, ANamesBoxHoldsTheDetailLineDrawnWithIt) {
  struct Case {
    const char* what;
    Vector2 hero;
    bool detail;
  };
  // The vein lies at (100, 0): the first hero stands 10 px from it, the second 100 px, well past
  // the 48 px reach.
  const Case cases[] = {{"in reach: name and detail line", {100, 10}, true}, {"out of reach: the name alone", {0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    at(c.hero);
    hear("gather_nodes", NODES);
    frame();
    engine::DrawList list;
    // Called for the label boxes it leaves behind; the list it fills is not looked at.
    layer->_draw(list);
    const auto [L, S] = gather::font_sizes(false, 1);
    bool found = false;
    for (size_t i = 0; i < layer->drawn_label_count(); ++i) {
      engine::Rect2 box;
      world_labels::Rank rank;
      ASSERT_TRUE(layer->drawn_label_box(i, box, rank));
      // Boxes carry no node id, so the vein's is found by its centre, x = 100. The herb at 0 and
      // the fish at -300 cannot be mistaken for it.
      if (std::abs(box.center().x - 100) > 1) continue;  // the vein's
      found = true;
      const float name_only = float(L) + 4;
      // A lower bound for two lines, but an exact height for one: a box that kept room for a
      // missing detail line would fail too.
      if (c.detail) EXPECT_GE(box.size.y, name_only + float(S) + 2) << "the detail line is inside";
      else EXPECT_FLOAT_EQ(box.size.y, name_only);
    }
    // Without this the test would pass when no box matched and nothing was compared.
    EXPECT_TRUE(found) << "the vein's name was drawn";
  }
}

TEST_F(GatherLayerTest, InteriorNodesSitAtTheMapOffset) {
  // Nodes arrive in the map's own coordinates. The offset moves them to where the interior lies in
  // the world: -16384 + 10 = -16374 and -16384 + 20 = -16364.
  struct Offset : MapOffset {
    Vector2 current() const override { return {-16384, -16384}; }
  } offset;
  engine::services::Scoped<MapOffset> guard(&offset);
  hear("gather_nodes", R"({"nodes":[{"id":"n","x":10,"y":20}]})");
  EXPECT_EQ(layer->node_world_pos(layer->_nodes()[0]), Vector2(-16374, -16364));
}

}  // namespace
}  // namespace client

#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "support/offscreen_shot.h"

namespace client {
namespace {

// Without any art every node still shows: discs in its kind's colour, the
// shoal for fish, the rich aura, the reach ring and the labels.
TEST_F(GatherLayerTest, Screenshot) {
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({640, 360});
  // The camera hangs on the hero, so the hero is at the centre of the picture and a node's offset
  // from the hero is its offset from the centre pixel.
  auto* cam = host->player->add_child<engine::Camera2D>("Camera");
  cam->make_current();
  at({0, 0});
  hear("gather_nodes", R"({"nodes":[
    {"id":"o1","kind":"ore","name":"iron","x":30,"y":10,"tier":3,"charges":3,"maxCharges":5,"rich":true},
    {"id":"t1","kind":"tree","name":"oak","x":-90,"y":-20,"tier":2,"hasTool":false},
    {"id":"h1","kind":"herb","name":"sage","x":90,"y":60,"charges":0},
    {"id":"f1","kind":"fish","name":"pond","x":-60,"y":90,"charges":3}]})");
  frame();
  // After the frame, so the view follows the hero's latest position when the picture is taken.
  shot.viewport().update_camera(&tree, 1.0);
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/gather_nodes.png"));
  // The ore's disc, in its kind's colour, a little left of its point.
  const uint32_t p = img.get_pixel(320 + 30, 180 + 10);
  // One channel against a threshold rather than an exact colour, because the aura and the blending
  // may shift it. On failure the whole pixel is printed in hex.
  EXPECT_GT((p >> 8) & 0xff, 0x70u) << std::hex << p;
}

}  // namespace
}  // namespace client

#include "support/screen_test.h"
#include "support/world_writer.h"

namespace client {
namespace {

// With the demo world's gathering art every kind and state draws its own
// cell: standing trees from the sheets, stumps and sprouts, ore veins by
// tier and species (spent and coming back), herbs and wild game, fishing
// spots active and calm; labels, pips and the reach ring near the hero, and
// a perfect hit's reaction on the rich vein.
TEST_F(GatherLayerTest, TheDemoArtOfEachKindAndState) {
  // The art has to be on disk before the first draw looks for it.
  ASSERT_TRUE(engine::test::write_demo_gathering(engine::test::WorldWriter(tmp.path())));
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({720, 400}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({720, 400});
  auto* cam = host->player->add_child<engine::Camera2D>("Camera");
  cam->make_current();
  // Puts the rich vein within reach: it lies 20 px to the left and 40 px below, about 44.7 px
  // away, under the limit of 48. Every node also fits the 720x400 view around this point.
  at({-20, 10});
  // The stumps and sprouts come in pairs that differ in respawnInMs, 100000 against 60000 and
  // 20000 against 10000. The spent ores and the calm fishing spots carry no state, so for them
  // charges of 0 and the time left are all there is to tell spent from coming back.
  hear("gather_nodes", R"({"nodes":[
    {"id":"t-oak","kind":"tree","species":"oak","name":"oak","x":-300,"y":-60},
    {"id":"t-maple","kind":"tree","species":"maple","name":"maple","x":-220,"y":-60},
    {"id":"t-pine","kind":"tree","species":"pine","name":"pine","x":-140,"y":-60},
    {"id":"t-cactus","kind":"tree","species":"cactus_dry","name":"cactus","x":-70,"y":-60},
    {"id":"t-stump","kind":"tree","species":"oak","name":"oak","x":20,"y":-60,"state":"stump","charges":0,"respawnInMs":100000},
    {"id":"t-old","kind":"tree","species":"maple","name":"maple","x":100,"y":-60,"state":"stump","charges":0,"respawnInMs":60000},
    {"id":"t-sprout","kind":"tree","species":"pine","name":"pine","x":180,"y":-60,"state":"sprout","charges":0,"respawnInMs":20000},
    {"id":"t-soon","kind":"tree","species":"oak","name":"oak","x":260,"y":-60,"state":"sprout","charges":0,"respawnInMs":10000},
    {"id":"o-t6","kind":"ore","species":"mithril","name":"mithril","x":-300,"y":50,"tier":6},
    {"id":"o-obs","kind":"ore","species":"obsidian","name":"obsidian","x":-220,"y":50,"tier":8},
    {"id":"o-gold","kind":"ore","species":"sandstone_gold","name":"gold","x":-140,"y":50,"tier":4},
    {"id":"o-rich","kind":"ore","species":"iron","name":"iron","x":-40,"y":50,"tier":3,"charges":3,"maxCharges":5,"rich":true},
    {"id":"o-spent","kind":"ore","species":"iron","name":"iron","x":100,"y":50,"tier":2,"charges":0,"respawnInMs":100000},
    {"id":"o-back","kind":"ore","species":"copper_tin","name":"copper","x":180,"y":50,"tier":1,"charges":0,"respawnInMs":20000},
    {"id":"o-tool","kind":"ore","species":"silver","name":"silver","x":260,"y":50,"tier":5,"hasTool":false},
    {"id":"h-ready","kind":"herb","species":"sage","name":"sage","x":-300,"y":150,"tier":2},
    {"id":"h-sprout","kind":"herb","species":"sage","name":"sage","x":-220,"y":150,"tier":4,"state":"sprout"},
    {"id":"h-spent","kind":"herb","species":"sage","name":"sage","x":-140,"y":150,"tier":2,"charges":0},
    {"id":"h-game","kind":"herb","species":"game","name":"game","x":-60,"y":150,"tier":1},
    {"id":"f-river","kind":"fish","species":"river_common","name":"river","x":60,"y":150,"charges":3},
    {"id":"f-calm","kind":"fish","species":"swamp_fish","name":"swamp","x":160,"y":150,"charges":0,"respawnInMs":100000},
    {"id":"f-soon","kind":"fish","species":"ice_fish","name":"ice","x":260,"y":150,"charges":0,"respawnInMs":20000}]})");
  // The minigame runs on one vein while the result below names another. The named node gets the
  // reaction, so the picture shows a running game and a perfect hit side by side.
  hear("gather_minigame_start", R"({"nodeId":"o-spent"})");
  hear("gather_minigame_result", R"({"nodeId":"o-rich","hit":true,"perfect":true})");
  // A single 0.1 s frame on the fake clock catches the sparks in flight at the same moment on each
  // run, which the comparison needs.
  frame();
  shot.viewport().update_camera(&tree, 1.0);
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/gather_nodes_art.png"));
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/world/references/gather_nodes_art.png", &message))
      << message;
}

// Without the atlases every kind falls back to a region of its season's
// trees sheet: each region lies inside its sheet (a source rectangle past
// the sheet's edge samples nothing, and the node vanishes).
TEST_F(GatherLayerTest, SheetRegionsLieInsideTheirSheets) {
  ASSERT_TRUE(engine::test::write_demo_gathering(engine::test::WorldWriter(tmp.path())));
  // Writes the full art and then takes away only the atlases, so the season sheets remain as the
  // one source of pictures.
  for (const char* atlas : {"tree", "ore", "herb", "fish", "ui"})
    std::filesystem::remove(tmp.file(std::string(gather::ATLAS_DIR) + atlas + "_atlas.png"));
  at({0, 0});
  // Seven trees, two ores and one herb, ten in all, the number checked at the end. They carry no
  // names.
  hear("gather_nodes", R"({"nodes":[
    {"id":"t-oak","kind":"tree","species":"oak","x":-120,"y":0},
    {"id":"t-maple","kind":"tree","species":"maple","x":-80,"y":0},
    {"id":"t-pine","kind":"tree","species":"pine","x":-40,"y":0},
    {"id":"t-cactus","kind":"tree","species":"cactus_dry","x":0,"y":0},
    {"id":"t-dead","kind":"tree","species":"dead_wood","x":40,"y":0},
    {"id":"t-stump","kind":"tree","species":"oak","x":80,"y":0,"state":"stump","charges":0,"respawnInMs":100000},
    {"id":"t-sprout","kind":"tree","species":"oak","x":120,"y":0,"state":"sprout","charges":0,"respawnInMs":20000},
    {"id":"o-full","kind":"ore","species":"iron","x":-60,"y":60,"tier":3},
    {"id":"o-spent","kind":"ore","species":"iron","x":0,"y":60,"tier":2,"charges":0,"respawnInMs":100000},
    {"id":"h-ready","kind":"herb","species":"sage","x":60,"y":60,"tier":2}]})");
  frame();
  engine::DrawList list;
  layer->_draw(list);
  int textured = 0;
  for (const auto& c : list.commands()) {
    // Plain shapes have no source region, so their uv values mean nothing here.
    if (!c.texture) continue;
    ++textured;
    for (uint32_t v = c.first_vertex; v < c.first_vertex + c.vertex_count; ++v) {
      const Vector2 uv = list.vertices()[v].uv;
      SCOPED_TRACE(::testing::Message() << "uv " << uv.x << "," << uv.y);
      // A uv is a fraction of the sheet: a region ending at pixel 520 of a sheet 512 wide would
      // give 1.016 and fail. The small margin only takes up rounding, about 0.05 px at that width.
      EXPECT_TRUE(uv.x >= -1e-4f && uv.x <= 1 + 1e-4f && uv.y >= -1e-4f && uv.y <= 1 + 1e-4f);
    }
  }
  // Also keeps the loop honest: if a node drew no region at all, there would be no uv to fail on.
  EXPECT_EQ(textured, 10) << "one sheet region per node";
}

}  // namespace
}  // namespace client
