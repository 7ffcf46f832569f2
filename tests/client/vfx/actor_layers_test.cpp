// The actor and camera layers on real nodes: flashes, squashes, ghosts,
// camera requests, auras, silhouettes and summoned elementals.
#include "client/vfx/layers/actor_layers.h"

#include <gtest/gtest.h>

#include "client/vfx/vfx_stage.h"

#include "client/lpc/lpc_character.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/feedback_sink.h"
#include "client/vfx/silhouette_aura.h"
#include "client/vfx/vfx_fx.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sub_viewport.h"
#include "engine/render/texture.h"

namespace client::test {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;

// Runs the layers on live nodes and steps the tree by hand, so each test picks the exact moments
// at which it looks at colours, scales, children or recorded camera calls. SetUp() builds the
// stage and registers the layer types that VfxFx::run_layer looks up by the "type" entry. ctx()
// then supplies the stage's caster, target and effect layer, with the recording sink attached.
// Most loops count time in now, which has to advance by the same amount as each tree step.
class ActorLayers : public VfxStage {
 protected:
  void SetUp() override {
    stage(nullptr, {}, 4, 4);
    actor_layers::register_all();
  }
  // Hides the stage's ctx() and builds on it, adding the colours and the sink that the layers here
  // report to.
  VfxContext ctx() {
    VfxContext c = VfxStage::ctx();
    c.c = Dict{{"c1", "#ff0000"}, {"c2", "#00ff00"}, {"p", "spark"}};
    c.fb = &sink;
    return c;
  }
  engine::Sprite2D* textured(engine::Node* parent, const char* name) {
    auto* s = parent->add_child<engine::Sprite2D>(name);
    s->set_texture(engine::Texture::create_from_image(engine::Image(4, 4, 0xffffffffu)));
    return s;
  }
  template <class T>
  int count(engine::Node* n, const char* name = nullptr) {
    int k = 0;
    for (engine::Node* c : n->get_children())
      if (dynamic_cast<T*>(c) && !c->is_queued_for_deletion() && (!name || c->get_name().rfind(name, 0) == 0)) ++k;
    return k;
  }
  void expect_colour(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4);
    EXPECT_NEAR(got.g, want.g, 1e-4);
    EXPECT_NEAR(got.b, want.b, 1e-4);
    EXPECT_NEAR(got.a, want.a, 1e-4);
  }
  RecordingFeedbackSink sink;
};

// Overlapping flashes must share one rest colour. If the second took the already brightened colour
// as its rest, the target would stay too bright for good. The "_vfx_mod" entry has to last until
// the final flash ends, not the first.
TEST_F(ActorLayers, FlashBrightensAndOverlappingFlashesEndAtRest) {
  struct Row {
    const char* what;
    Color rest, hot;
  };
  const Row rows[] = {{"white rest", {1, 1, 1, 1}, {2.4f, 2.4f, 2.4f, 1}},
                      {"red-tinted rest", {1.5f, 1, 1, 1}, {2.6f, 2.4f, 2.4f, 1}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    target->set_modulate(r.rest);
    VfxFx::run_layer(Dict{{"type", "flash"}}, ctx());
    expect_colour(target->get_modulate(), r.hot);
    tree.step(0.05);
    VfxFx::run_layer(Dict{{"type", "flash"}}, ctx());
    expect_colour(target->get_modulate(), r.hot);  // from the same rest, not from the brightened colour
    EXPECT_TRUE(target->has_meta("_vfx_mod"));
    // Now 0.15 s after the first flash and 0.1 s after the second. Another flash follows at once,
    // to show that the end of the first did not spoil the stored rest colour.
    tree.step(0.1);  // the first has ended, the second still runs
    EXPECT_TRUE(target->has_meta("_vfx_mod"));
    VfxFx::run_layer(Dict{{"type", "flash"}}, ctx());
    expect_colour(target->get_modulate(), r.hot);
    // 0.4 s is long enough for the last flash to run out, after which both the exact rest colour
    // and the missing entry are checked.
    for (int i = 0; i < 20; ++i) tree.step(0.02);
    expect_colour(target->get_modulate(), r.rest);
    EXPECT_FALSE(target->has_meta("_vfx_mod"));
  }
}

// The body to squash is the visible sprite with a texture: the hidden one and the one without a
// texture come earlier among the children and must be passed over. The rest scale of 2 gives 2 *
// 1.1472 = 2.2944 in width and 2 * 0.8528 = 1.7056 in height.
TEST_F(ActorLayers, SquashFindsTheBodyAndReturnsToTheFirstRestScale) {
  auto* hidden = textured(target, "Hidden");
  hidden->set_visible(false);
  target->add_child<engine::Sprite2D>("NoTexture");
  auto* body = textured(target, "Body");
  body->set_scale({2, 2});
  VfxContext c = ctx();
  c.intensity = 0.4;
  VfxFx::run_layer(Dict{{"type", "squash"}}, c);
  EXPECT_NEAR(body->get_scale().x, 2 * 1.1472, 1e-4);
  EXPECT_NEAR(body->get_scale().y, 2 * 0.8528, 1e-4);
  EXPECT_EQ(hidden->get_scale(), Vector2(1, 1));
  tree.step(0.05);
  VfxFx::run_layer(Dict{{"type", "squash"}}, c);  // mid-way: still from the first rest
  EXPECT_NEAR(body->get_scale().x, 2 * 1.1472, 1e-4);
  for (int i = 0; i < 10; ++i) tree.step(0.03);
  EXPECT_NEAR(body->get_scale().x, 2, 1e-4);
  EXPECT_NEAR(body->get_scale().y, 2, 1e-4);
}

// The Aura child with its viewport stands in for a silhouette. Each ghost must leave that viewport
// out but keep Body, the part that makes the copy look like the character.
TEST_F(ActorLayers, GhostCopiesComeInTurnWithoutTheSilhouetteAndFade) {
  auto* lpc = caster->add_child<LPCCharacter>();
  textured(lpc, "Body");
  auto* aura = lpc->add_child<engine::Node2D>("Aura");
  aura->add_child<engine::SubViewport>("View");
  VfxFx::run_layer(Dict{{"type", "ghost"}}, ctx());
  struct Row {
    double t;
    int ghosts;
  };
  // Copies at 0, 0.05 and 0.1 s, each gone 0.3 s after it came.
  const Row rows[] = {{0.0, 1}, {0.06, 2}, {0.11, 3}, {0.29, 3}, {0.32, 2}, {0.37, 1}, {0.42, 0}};
  double now = 0;
  for (const Row& r : rows) {
    // The small margin absorbs rounding from adding 0.01 repeatedly, which could otherwise cause
    // one step too many and shift the ghost count.
    while (now < r.t - 1e-9) {
      tree.step(0.01);
      now += 0.01;
    }
    SCOPED_TRACE(r.t);
    EXPECT_EQ(count<engine::Node2D>(fx_layer, "Ghost"), r.ghosts);
    for (engine::Node* g : fx_layer->get_children()) {
      if (g->get_name().rfind("Ghost", 0) != 0) continue;
      EXPECT_EQ(g->find_child("View", true), nullptr);
      EXPECT_NE(g->find_child("Body", true), nullptr);
    }
  }
}

// A shake is asked for even when the context is not local, while pulse and hit-stop need local to
// be true. The recorded text also pins the units: a hit-stop of 42.3 ms arrives as 0.0423 s.
TEST_F(ActorLayers, CameraRequests) {
  struct Row {
    const char* what;
    Dict L;
    double inten;
    bool local;
    const char* call;  // empty: nothing asked
  };
  const Row rows[] = {
      {"shake at 0.4", Dict{{"type", "shake"}}, 0.4, false, "shake 1.840000 0.150000"},
      {"shake at 1.0", Dict{{"type", "shake"}}, 1.0, false, "shake 2.800000 0.150000"},
      {"pulse local", Dict{{"type", "screenfx"}}, 0.4, true, "pulse ffffffff 0.546000 0.200000"},
      {"pulse remote", Dict{{"type", "screenfx"}}, 0.4, false, ""},
      {"hit-stop local", Dict{{"type", "hitstop"}}, 0.4, true, "hitstop 0.042300"},
      {"hit-stop remote", Dict{{"type", "hitstop"}}, 0.4, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The sink lives as long as the fixture, so calls from the previous row would otherwise be
    // compared again.
    sink.calls.clear();
    VfxContext c = ctx();
    c.intensity = r.inten;
    c.local = r.local;
    VfxFx::run_layer(r.L, c);
    if (*r.call)
      EXPECT_EQ(sink.calls, std::vector<std::string>{r.call});
    else
      EXPECT_TRUE(sink.calls.empty());
  }
  VfxContext none = ctx();
  none.fb = nullptr;
  VfxFx::run_layer(Dict{{"type", "shake"}}, none);  // no hub: nothing, no crash
}

// Follows one 6 s aura through its steady part, its blinking and its removal, reading the energy
// uniform that the glow's material really receives.
TEST_F(ActorLayers, AuraBlinksBeforeItsEndAndGoes) {
  VfxContext c = ctx();
  c.aura_key = "bless";
  VfxFx::run_layer(Dict{{"type", "aura"}, {"dur", 6.0}, {"shield", true}}, c);
  EXPECT_EQ(sink.calls, std::vector<std::string>{"aura bless"});
  engine::Node* holder = caster->find_child("VfxAura", false);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(static_cast<engine::Node2D*>(holder)->get_z_index(), 1);
  auto* glow = dynamic_cast<engine::Sprite2D*>(holder->get_child(0));
  ASSERT_NE(glow, nullptr);
  auto energy = [&] { return std::get<float>(*glow->get_material()->uniform("energy")); };
  double now = 0;
  double lowest = 1;
  auto until = [&](double t) {
    // Starts afresh for each stretch, so a low value from an earlier phase does not count in the
    // next.
    lowest = 1;
    while (now < t - 1e-9) {
      tree.step(0.02);
      now += 0.02;
      // Once the holder is gone, glow points to a freed node, so its energy may be read only while
      // the holder is still found.
      if (caster->find_child("VfxAura", false)) lowest = std::min(lowest, double(energy()));
    }
  };
  // Gets the fade-in, where energy climbs from 0, out of the way. The next stretch then measures
  // the steady aura, whose lowest energy is 0.3 * 0.6 = 0.18, just above the limit.
  until(1.0);
  until(4.4);
  EXPECT_GE(lowest, 0.179) << "steady: only the slow shimmer";
  // Stops where the final 0.6 s fade begins, so the low energy must come from blinking, which can
  // press it down to 0.3 * 0.2 = 0.06 or less.
  until(5.4);
  EXPECT_LT(lowest, 0.1) << "blinking in the last 1.5 s";
  EXPECT_FALSE(holder->is_queued_for_deletion());
  until(6.06);
  EXPECT_EQ(caster->find_child("VfxAura", false), nullptr);
}

// Without an LPCCharacter the layer adds nothing. With one nested under a plain Body node, the
// layer has to find it below the caster and attach the aura to the character itself.
TEST_F(ActorLayers, SilhouetteNeedsALayeredCharacter) {
  VfxFx::run_layer(Dict{{"type", "silhouette"}, {"style", "ice"}}, ctx());
  EXPECT_EQ(caster->find_child("SilhouetteAura", true), nullptr);
  auto* body = caster->add_child<engine::Node2D>("Body");
  auto* lpc = body->add_child<LPCCharacter>();
  VfxFx::run_layer(Dict{{"type", "silhouette"}, {"style", "ice"}, {"dur", 2.0}}, ctx());
  auto* aura = dynamic_cast<SilhouetteAuraNode*>(lpc->find_child("SilhouetteAura", false));
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(engine::get_str(aura->options(), "core"), "#ffe27aff");  // fire's colours
  EXPECT_DOUBLE_EQ(aura->duration(), 2.0);
}

// Of the 3 s, the first and last 0.5 s are fades, so 0.25 s and 2.75 s both show half opacity and
// 1 s shows it in full.
TEST_F(ActorLayers, ElementalFadesInStaysAndGoes) {
  VfxFx::run_layer(Dict{{"type", "elemental"}, {"element", "fire"}, {"dur", 3.0}}, ctx());
  auto* e = dynamic_cast<ElementalEntity*>(fx_layer->find_child("ElementalEntity", false));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->element(), "fire");
  EXPECT_NEAR(e->get_modulate().a, 0, 1e-6);
  struct Row {
    double t, alpha;
  };
  double now = 0;
  for (const Row& r : {Row{0.25, 0.5}, Row{1.0, 1.0}, Row{2.75, 0.5}}) {
    while (now < r.t - 1e-9) {
      tree.step(0.05);
      now += 0.05;
    }
    SCOPED_TRACE(r.t);
    EXPECT_NEAR(e->get_modulate().a, r.alpha, 0.02);
  }
  // Eight more steps lead from 2.75 s to 3.15 s, just past the end, when the entity must have left
  // the layer. The pointer e is no longer usable from then on.
  for (int i = 0; i < 8; ++i) tree.step(0.05);
  EXPECT_EQ(fx_layer->find_child("ElementalEntity", false), nullptr);
}

}  // namespace
}  // namespace client::test
