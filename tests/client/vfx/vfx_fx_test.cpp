#include "client/vfx/vfx_fx.h"

#include <gtest/gtest.h>

#include "client/vfx/feedback_sink.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_shaders.h"
#include "client/vfx/vfx_tables.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;

// Records where each drawn layer went; the real drawings come with the families.
class VfxFxTest : public ::testing::Test {
 protected:
  // Must stay the first member. The node pointers below are initialised from tree.root(), and
  // members are initialised in the order they are declared.
  engine::SceneTree tree;
  engine::LogCapture logs;
  engine::Node2D* scene = tree.root()->add_child<engine::Node2D>("Scene");
  engine::Node2D* fx_layer = scene->add_child<engine::Node2D>("SkillVfxLayer");
  engine::Node2D* caster = scene->add_child<engine::Node2D>("Caster");
  engine::Node2D* target = scene->add_child<engine::Node2D>("Target");
  // What a handler saw right after mounting. The parent is kept just to be compared with known
  // nodes, and nothing reads through it later.
  struct Drawn {
    std::string type;
    Vector2 point;
    engine::Node* parent;
    int z;
  };
  std::vector<Drawn> drawn;

  void SetUp() override {
    caster->set_position({100, 200});
    target->set_position({300, 200});
    // Only these three types have a handler, which lets other type names serve as unknown ones.
    // The handlers capture this fixture, so they are good only while it lives, and each SetUp
    // registers its own.
    for (const char* type : {"glow", "zone", "burst"})
      VfxFx::register_type(type, [this](const Dict& L, const VfxContext& ctx) {
        // The node is handed over by unique_ptr and the returned pointer does not own it.
        // Position, parent and z are read after mounting, so they include whatever the layer and
        // context added.
        auto* n = VfxFx::_mount(std::make_unique<engine::Node2D>("Drawn"), L, ctx);
        drawn.push_back({engine::get_str(L, "type"), n->get_global_position(), n->get_parent(), n->get_z_index()});
      });
  }
  // The actors are held through Ref, so a test can clear them to act out a freed node, whereas the
  // layer is a plain pointer.
  VfxContext ctx() {
    VfxContext c;
    c.layer = fx_layer;
    c.caster = engine::Ref<engine::Node2D>(caster);
    c.target = engine::Ref<engine::Node2D>(target);
    return c;
  }
};

TEST_F(VfxFxTest, StartDelays) {
  struct Row {
    Dict t;
    double hit_t;
    bool now;
    double delay;
  };
  // "hitm2" with a hit at 0.3 starts at 0.24, which is 0.06 early. "hitm" with a hit at 0.05 would
  // start before zero and is held at 0. A delay of 0.001 still draws at once while 0.002 waits for
  // a timer, and an unknown word means no delay.
  const Row rows[] = {{"hitm", 0.05, true, 0.0},  {"hit", 0.05, false, 0.05}, {0.001, 0.3, true, 0.001},
                      {0.002, 0.3, false, 0.002}, {"hitm2", 0.3, false, 0.24}, {"soon", 0.3, true, 0.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t.dump());
    drawn.clear();
    VfxContext c = ctx();
    c.hit_t = r.hit_t;
    const Dict L{{"type", "glow"}, {"t", r.t}};
    EXPECT_NEAR(VfxFx::start_delay(L, c), r.delay, 1e-9);
    VfxFx::run_layer(L, c);
    EXPECT_EQ(drawn.size(), r.now ? 1u : 0u);
    // The extra 0.01 carries the clock past the timer. For rows that drew at once, this step
    // proves that they do not draw a second time.
    tree.step(r.delay + 0.01);
    EXPECT_EQ(drawn.size(), 1u);
  }
}

TEST_F(VfxFxTest, Durations) {
  VfxContext c = ctx();
  c.buff_s = 120;
  c.dot_s = 0.5;
  c.cast_s = 10;
  c.debuff_s = 1;
  struct Row {
    Dict dur;
    double want;
  };
  // The named durations are clamped: a buff of 120 s is cut to 45 and a cast of 10 s to 4, while a
  // dot of 0.5 s and a debuff of 1 s are raised to 1.5. A plain number is used as it is.
  const Row rows[] = {{"buff", 45}, {"dot", 1.5}, {"cast", 4}, {"debuff", 1.5}, {"channel", 0.4}, {2.5, 2.5},
                      {nullptr, 0.7}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dur.dump());
    Dict L{{"type", "glow"}};
    // The null row leaves the key out altogether, so it tests a missing duration, which yields the
    // 0.7 passed as default.
    if (!r.dur.is_null()) L["dur"] = r.dur;
    EXPECT_DOUBLE_EQ(VfxFx::duration(L, c, 0.7), r.want);
  }
}

TEST_F(VfxFxTest, Placement) {
  // `set` changes the standard context for one row, and a null one leaves it alone.
  struct Row {
    const char* what;
    Dict layer;
    std::function<void(VfxContext&)> set;
    Vector2 want;
  };
  // The caster stands at (100, 200) and the target at (300, 200). So "target" lies 8 px above the
  // actor's position and "ground" 4 px below it, and an anchor lifts the point by 40 px for the
  // head or 20 px for the chest.
  const Row rows[] = {
      {"target", Dict{{"at", "target"}}, nullptr, {300, 192}},
      {"ground", Dict{{"at", "ground"}}, nullptr, {300, 204}},
      {"front d", Dict{{"at", "front"}, {"d", 10}}, nullptr, {110, 200}},
      {"self cast turns target into caster", Dict{{"at", "target"}},
       [](VfxContext& c) { c.self_cast = true; }, {100, 200}},
      {"self cast skill effect keeps its anchor", Dict{{"at", "ground"}, {"anchor", "head"}},
       [](VfxContext& c) {
         // Both flags matter. A self cast moves the point from target to caster, and skill_fx lets
         // the anchor count, which gives 200 - 40 = 160.
         c.self_cast = true;
         c.skill_fx = true;
       },
       {100, 160}},
      {"head only for skill effects", Dict{{"at", "caster"}, {"anchor", "head"}}, nullptr, {100, 200}},
      {"context anchor chest", Dict{{"at", "caster"}},
       [](VfxContext& c) {
         c.skill_fx = true;
         c.anchor = "chest";
       },
       {100, 180}},
      {"odd anchor is feet", Dict{{"at", "caster"}, {"anchor", "knee"}}, [](VfxContext& c) { c.skill_fx = true; },
       {100, 200}},
      {"freed target: target_pos", Dict{{"at", "target"}},
       [](VfxContext& c) {
         c.target = engine::Ref<engine::Node2D>();
         c.target_pos = Vector2{5, 6};
       },
       {5, 6}},
      {"freed target: 40 px along dir", Dict{{"at", "target"}},
       [](VfxContext& c) {
         // No target_pos is set here, so the point is worked out from the caster: 200 + 40 * 1 =
         // 240 on the y axis.
         c.target = engine::Ref<engine::Node2D>();
         c.dir = {0, 1};
       },
       {100, 240}},
      {"no caster: caster_pos", Dict{{"at", "caster"}},
       [](VfxContext& c) {
         c.caster.reset();
         c.caster_pos = Vector2{7, 8};
       },
       {7, 8}},
      {"impact point", Dict{{"at", "impact"}}, [](VfxContext& c) { c.impact_pos = Vector2{1, 2}; }, {1, 2}},
      {"unknown at: origin", Dict{{"at", "moon"}}, [](VfxContext& c) { c.origin = Vector2{9, 9}; }, {9, 9}},
      {"default_at", Dict::object(), [](VfxContext& c) { c.default_at = "caster"; }, {100, 200}},
      {"offset", Dict{{"at", "caster"}, {"off", {3, -4}}}, nullptr, {103, 196}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    VfxContext c = ctx();
    // Calling an empty std::function throws, so rows without a setter must skip the call.
    if (r.set) r.set(c);
    // _where() does not include the layer's offset, so it is added here. The last row gives (100 +
    // 3, 200 - 4), and a layer without "off" adds (0, 0).
    EXPECT_EQ(VfxFx::_where(r.layer, c).point + VfxFx::_vec(engine::get_array(r.layer, "off")), r.want);
  }
}

TEST_F(VfxFxTest, FollowAttachesToTheActor) {
  VfxContext c = ctx();
  c.skill_fx = true;
  VfxFx::spawn(Dict{{"type", "glow"}, {"at", "caster"}, {"anchor", "chest"}, {"follow", true}, {"z", 3}}, c);
  ASSERT_EQ(drawn.size(), 1u);
  // The node hangs on the caster, not on the effect layer, so it moves with the actor. Its global
  // point still includes the 20 px chest lift.
  EXPECT_EQ(drawn[0].parent, caster);
  EXPECT_EQ(drawn[0].point, Vector2(100, 180));
  EXPECT_EQ(drawn[0].z, 3);
}

TEST_F(VfxFxTest, GroundLayers) {
  VfxContext c = ctx();
  // A zone goes to the ground layer by default, and the second call shows that an explicit false
  // overrides this.
  VfxFx::spawn(Dict{{"type", "zone"}, {"z", 5}}, c);
  VfxFx::spawn(Dict{{"type", "zone"}, {"z", 5}, {"ground", false}}, c);
  ASSERT_EQ(drawn.size(), 2u);
  auto* ground = scene->get_node_or_null<engine::Node2D>(VfxFx::GROUND_NAME);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->get_z_index(), -1);
  EXPECT_EQ(drawn[0].parent, ground);
  EXPECT_EQ(ground->get_child(0)->get_name(), "Drawn");
  // The layer asked for z 5. On the ground its own z is set to 0, so that the ground layer's -1
  // alone decides the depth and the mark cannot rise over the actors.
  EXPECT_EQ(static_cast<engine::Node2D*>(ground->get_child(0))->get_z_index(), 0);
  EXPECT_EQ(drawn[1].parent, fx_layer);
  EXPECT_EQ(drawn[1].z, 5);
  EXPECT_EQ(VfxFx::ground_layer(fx_layer), ground);  // made once

  // A layer with no parent draws ground layers on itself.
  auto* loose = tree.root()->add_child<engine::Node2D>("Loose");
  // The ground layer becomes a sibling of the given layer, so it is looked up under the root this
  // time and not under the scene.
  engine::Node2D* beside_loose = VfxFx::ground_layer(loose);
  EXPECT_EQ(beside_loose, tree.root()->get_node_or_null<engine::Node2D>(VfxFx::GROUND_NAME));
  EXPECT_NE(beside_loose, loose);
  engine::Node2D orphan("Orphan");
  EXPECT_EQ(VfxFx::ground_layer(&orphan), &orphan);

  struct Row {
    Dict L;
    bool ground;
  };
  // The type, the ring mode or the sprite name can each make a layer a ground layer. "$zsprite" is
  // judged as written, before any variable is put in, and so does not count.
  const Row rows[] = {{Dict{{"type", "sigil"}}, true},
                      {Dict{{"type", "decal"}}, true},
                      {Dict{{"type", "ring"}, {"mode", "rune"}}, true},
                      {Dict{{"type", "ring"}, {"mode", "cone"}}, false},
                      {Dict{{"type", "sprite"}, {"sprite", "fx_quake"}}, true},
                      {Dict{{"type", "sprite"}, {"sprite", "$zsprite"}}, false},
                      {Dict{{"type", "glow"}, {"ground", true}}, true},
                      {Dict{{"type", "glow"}}, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.L.dump());
    EXPECT_EQ(VfxFx::is_ground(r.L), r.ground);
  }
}

TEST_F(VfxFxTest, Values) {
  VfxContext c = ctx();
  c.c = Dict{{"c1", "#ff0000"}, {"c3", "#00ff00"}, {"p", "ember"}};
  c.vars = Dict{{"x", "orb_x"}, {"k", 2.5}};
  EXPECT_EQ(VfxFx::_col("c3", c).to_html(false), "00ff00");
  EXPECT_EQ(VfxFx::_col("white", c), engine::Color::white());
  EXPECT_EQ(VfxFx::_col("#ff5a3a", c).to_html(false), "ff5a3a");
  EXPECT_EQ(VfxFx::_col("c4", c), engine::Color(0, 0, 0, 1));
  // The same bad name again: the colour is opaque black both times, but the message is logged
  // once.
  EXPECT_EQ(VfxFx::_col("c4", c), engine::Color(0, 0, 0, 1));
  EXPECT_EQ(logs.count("\"c4\" is no colour"), 1u);
  EXPECT_EQ(VfxFx::_sub("$x", c), "orb_x");
  // Unset names have fallbacks that depend on the kind of value: "orb" for text and 1.0 for
  // numbers. "$p" is found among the colours, not the variables, and becomes "spark" when it is
  // missing there.
  EXPECT_EQ(VfxFx::_sub("$missing", c), "orb");
  EXPECT_EQ(VfxFx::_sub("$p", c), "ember");
  EXPECT_EQ(VfxFx::_sub("plain", c), "plain");
  EXPECT_DOUBLE_EQ(VfxFx::_num("$k", c), 2.5);
  EXPECT_DOUBLE_EQ(VfxFx::_num("$nope", c), 1.0);
  EXPECT_DOUBLE_EQ(VfxFx::_num(3, c), 3.0);
  c.c = Dict::object();
  EXPECT_EQ(VfxFx::_sub("$p", c), "spark");
  // Elements after the second are ignored, and an array with fewer than two gives the zero vector,
  // not a half-filled one.
  EXPECT_EQ(VfxFx::_vec(Dict{1, 2, 3}), Vector2(1, 2));
  EXPECT_EQ(VfxFx::_vec(Dict{1}), Vector2(0, 0));
}

TEST_F(VfxFxTest, PixelGridAndTables) {
  // Sizes below 48 keep one pixel per unit, and from 48 on they are halved, so 48 gives 24. The
  // result stays within 8 and 128: 3 is raised to 8, and 300 / 2 = 150 is cut to 128.
  EXPECT_EQ(vfx::pixels(47), 47);
  EXPECT_EQ(vfx::pixels(48), 24);
  EXPECT_EQ(vfx::pixels(300), 128);
  EXPECT_EQ(vfx::pixels(3), 8);
  EXPECT_EQ(vfx::anchor_off("head"), Vector2(0, -40));
  EXPECT_EQ(vfx::anchor_off("chest"), Vector2(0, -20));
  EXPECT_EQ(vfx::ring_mode("rune"), 3);
  EXPECT_EQ(vfx::ring_mode("spiral"), 0);
  // Pins the size of the table, so adding or removing an entry means changing this number too. The
  // same goes for the shader contract below.
  EXPECT_EQ(vfx::GROUND_SPRITES.size(), 17u);
  EXPECT_EQ(vfx::arrow_frame("blood"), 9);
  EXPECT_EQ(vfx::orb_sheet("dw_light_bolt"), "holy_orb");
  EXPECT_EQ(vfx::orb_style("holy"), 5);
  ASSERT_NE(vfx::proj_sheet("knife"), nullptr);
  EXPECT_FLOAT_EQ(vfx::proj_sheet("knife")->rot, 45);
  EXPECT_FLOAT_EQ(vfx::proj_sheet("shadow_orb")->vis, 0.75f);
  EXPECT_EQ(vfx_shaders::CONTRACT.size(), 25u);
}

TEST_F(VfxFxTest, TimedQuadTimeline) {
  VfxContext c = ctx();
  // The last three numbers are 0.2 s of progress, 0.1 s of hold and 0.2 s of fade, so the quad is
  // finished after 0.5 s.
  auto* q = VfxFx::_timed_quad(vfx_shaders::RING, {40, 40}, {10, 20}, Dict::object(), c,
                               {{"color_a", engine::Color(1, 0, 0, 1)}}, 0.2, 0.1, 0.2);
  ASSERT_NE(q, nullptr);
  // The quad frees itself at the end, which would leave q dangling. The Ref can still be asked
  // whether the node exists.
  engine::Ref<engine::Node> watch(q);
  auto m = q->get_material();
  EXPECT_EQ(q->get_texture(), VfxFx::white());
  EXPECT_EQ(q->get_scale(), Vector2(40, 40));
  EXPECT_EQ(q->get_z_index(), 2);
  // std::get throws if the uniform holds another type, so this also checks that the values are
  // floats.
  auto f = [&](const char* name) { return std::get<float>(*m->uniform(name)); };
  EXPECT_FLOAT_EQ(f("fade"), 1);
  EXPECT_FLOAT_EQ(f("progress"), 0);
  EXPECT_GE(f("seed"), 0);
  EXPECT_LT(f("seed"), 10);
  tree.step(0.1);
  EXPECT_NEAR(f("progress"), 0.5, 0.05);
  // Now at 0.25 s: progress ended at 0.2 and the fade starts at 0.3, so both values stand at 1.
  // The next step reaches 0.4, in the middle of the fade.
  tree.step(0.15);
  EXPECT_FLOAT_EQ(f("progress"), 1);
  EXPECT_FLOAT_EQ(f("fade"), 1);
  tree.step(0.15);
  EXPECT_LT(f("fade"), 1);
  tree.step(0.2);
  // One more short step gives the tree a chance to remove the node before it is checked.
  tree.step(0.01);
  EXPECT_FALSE(watch.is_valid());
}

TEST_F(VfxFxTest, PlayThroughTheBudgetAndUnknownTypes) {
  VfxContext c = ctx();
  // Four entries of which two can draw: "decal" has no handler here and 5 is not an object. Two
  // plays therefore give four drawings.
  const Dict tmpl{{"layers", {Dict{{"type", "glow"}}, Dict{{"type", "decal"}}, Dict{{"type", "burst"}}, 5}}};
  VfxFx::play(tmpl, c);
  VfxFx::play(tmpl, c);
  EXPECT_EQ(drawn.size(), 4u);  // "decal" is nobody's: nothing
  EXPECT_EQ(logs.count("is no object"), 1u);
  // At priority 0 the glow is left out and just the burst is drawn, taking the total from 4 to 5.
  c.prio = 0;
  VfxFx::play(tmpl, c);  // light: the glow is secondary
  EXPECT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn.back().type, "burst");
  VfxFx::play(Dict{{"layers", "nope"}}, c);
  EXPECT_EQ(logs.count("is no array"), 1u);
  // With no handlers left, even valid layers draw nothing, so the total stays at 5.
  VfxFx::clear_types();
  VfxFx::play(tmpl, ctx());
  EXPECT_EQ(drawn.size(), 5u);
}

TEST_F(VfxFxTest, NothingWithoutALiveLayer) {
  VfxContext c = ctx();
  // Alive but never added to the tree, which is enough for both the immediate and the delayed
  // layer to be refused.
  engine::Node2D outside("Out");
  c.layer = &outside;
  VfxFx::run_layer(Dict{{"type", "glow"}}, c);
  VfxFx::run_layer(Dict{{"type", "glow"}, {"t", 0.5}}, c);
  tree.step(1);
  EXPECT_TRUE(drawn.empty());
  // A timer waiting on a layer that goes away never draws.
  VfxFx::run_layer(Dict{{"type", "glow"}, {"t", 0.1}}, ctx());
  // Frees the layer while the 0.1 s timer is still waiting. The step after it runs past that time,
  // so a timer that failed to check its layer would show up here.
  fx_layer->free();
  tree.step(0.2);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(VfxFxTest, RecordingSinkNotesCalls) {
  RecordingFeedbackSink sink;
  VfxContext c = ctx();
  c.fb = &sink;
  VfxFx::register_type("shake", [](const Dict& L, const VfxContext& ctx) {
    // The sink is optional in the context, so a handler has to check it before calling.
    if (ctx.fb) ctx.fb->shake(ctx.intensity, 0.2);
  });
  VfxFx::spawn(Dict{{"type", "shake"}}, c);
  ASSERT_EQ(sink.calls.size(), 1u);
  // rfind with start position 0 is a prefix test. It checks the context's default intensity and
  // leaves the rest of the recorded text open.
  EXPECT_EQ(sink.calls[0].rfind("shake 0.4", 0), 0u);
}

}  // namespace
}  // namespace client::test
