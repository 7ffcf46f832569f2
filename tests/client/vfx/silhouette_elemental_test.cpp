// The silhouette aura and the elemental companion on real nodes.
#include <gtest/gtest.h>

#include "client/vfx/vfx_stage.h"

#include "client/lpc/lpc_character.h"
#include "client/vfx/audio_sink.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/silhouette_aura.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client::test {
namespace {

using engine::Dict;

Dict opts(int prio, const char* style = "fire") { return Dict{{"prio", prio}, {"style", style}}; }

class Silhouette : public VfxStage {
 protected:
  void SetUp() override { stage(nullptr, {}, 4, 4); }
  LPCCharacter* character(engine::Node* parent = nullptr) {
    auto* c = (parent ? parent : scene)->add_child<LPCCharacter>();
    auto* s = c->add_child<engine::Sprite2D>("Body");
    s->set_texture(engine::Texture::create_from_image(engine::Image(8, 8, 0xffffffffu)));
    s->set_hframes(2);
    return c;
  }
  // A displaced aura can still be a child while its deletion is queued, so it is skipped here; the
  // result is the aura in force, or null.
  static SilhouetteAuraNode* aura_of(engine::Node* c) {
    for (engine::Node* ch : c->get_children())
      if (auto* a = dynamic_cast<SilhouetteAuraNode*>(ch); a && !a->is_queued_for_deletion()) return a;
    return nullptr;
  }
  // The guard holds the sink's address, so the sink is declared first and destroyed after it.
  RecordingAudioSink audio;
  engine::services::Scoped<AudioSink> guard{&audio};
};

TEST_F(Silhouette, BuffDisplacesTheAmbientWhichComesBack) {
  LPCCharacter* c = character();
  ASSERT_NE(SilhouetteAuraFx::attach(c, opts(1), 99999), nullptr);
  ASSERT_NE(SilhouetteAuraFx::attach(c, opts(2), 1.0), nullptr);
  tree.step(0.01);
  EXPECT_EQ(aura_of(c)->prio(), 2);
  // While the buff runs, the displaced ambient's options wait in this meta entry; it is gone once
  // the ambient is back.
  EXPECT_EQ(engine::get_int(c->get_meta("_aura_ambient"), "prio"), 1);
  // 60 steps of 0.02 s make 1.2 s, past the end of the 1 s buff.
  for (int i = 0; i < 60; ++i) tree.step(0.02);
  SilhouetteAuraNode* back = aura_of(c);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->prio(), 1);
  EXPECT_DOUBLE_EQ(back->duration(), 99999);
  EXPECT_FALSE(c->has_meta("_aura_ambient"));
}

TEST_F(Silhouette, AmbientDuringABuffIsRefusedYetRestored) {
  LPCCharacter* c = character();
  ASSERT_NE(SilhouetteAuraFx::attach(c, opts(2), 0.5), nullptr);
  // The attach returns null, yet the request is kept: after 0.8 s, with the 0.5 s buff over, the
  // ambient appears.
  EXPECT_EQ(SilhouetteAuraFx::attach(c, opts(1), 99999), nullptr);
  for (int i = 0; i < 40; ++i) tree.step(0.02);
  ASSERT_NE(aura_of(c), nullptr);
  EXPECT_EQ(aura_of(c)->prio(), 1);
}

TEST_F(Silhouette, CapOfTwelveForLastingAurasOnly) {
  std::vector<LPCCharacter*> cs;
  for (int i = 0; i < 14; ++i) cs.push_back(character());
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(SilhouetteAuraFx::attach(cs[size_t(i)], opts(1), 99999), nullptr);
  }
  // Twelve ambients have filled the cap. A buff passes it, which makes 13 alive. The refused
  // character is still bare and can take a buff too, whose 0.1 s is raised to 0.4.
  EXPECT_EQ(SilhouetteAuraFx::attach(cs[12], opts(1), 99999), nullptr) << "13th ambient";
  EXPECT_NE(SilhouetteAuraFx::attach(cs[13], opts(2), 3), nullptr) << "13th buff";
  EXPECT_EQ(SilhouetteAuraFx::alive(), 13);
  EXPECT_DOUBLE_EQ(SilhouetteAuraFx::attach(cs[12], opts(2), 0.1)->duration(), 0.4);
}

TEST_F(Silhouette, ADisplacedLoopStopsBeforeTheNewOneStarts) {
  LPCCharacter* c = character();
  SilhouetteAuraFx::attach(c, opts(2, "water"), 3);
  tree.step(0.01);
  SilhouetteAuraFx::attach(c, opts(2, "holy"), 3);
  tree.step(0.01);
  tree.step(0.01);
  // The whole sequence is compared, order included: water's loop stops and its out event sounds
  // before holy's in event and loop, so the two loops do not overlap.
  const std::vector<std::string> want{"event aura in", "loop start water", "loop stop", "event aura out",
                                      "event aura in", "loop start holy"};
  EXPECT_EQ(audio.calls, want);
}

TEST_F(Silhouette, MirrorFollowsTheCharacterAndShowsFromTheThirdFrame) {
  LPCCharacter* c = character();
  auto* body = static_cast<engine::Sprite2D*>(c->find_child("Body", false));
  SilhouetteAuraNode* a = SilhouetteAuraFx::attach(c, opts(2), 5);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->get_z_index(), -2);
  tree.step(0.01);
  // Steps count from the attach: the copy is hidden after the first and visible after the third.
  // The body changes before the second step, and the mirror has taken over its frame and flip by
  // the end of it.
  EXPECT_FALSE(a->shown()->is_visible());
  body->set_frame(1);
  body->set_flip_h(true);
  tree.step(0.01);
  engine::Sprite2D* m = a->mirror_of(body);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->get_frame(), 1);
  EXPECT_TRUE(m->is_flipped_h());
  tree.step(0.01);
  EXPECT_TRUE(a->shown()->is_visible());
  EXPECT_EQ(a->particles()->get_amount(), 22);
  c->queue_free();
  // queue_free() takes effect during the step; the aura goes with its character and gives back its
  // place in the count.
  tree.step(0.01);
  EXPECT_EQ(SilhouetteAuraFx::alive(), 0);
}

class Elemental : public VfxStage {
 protected:
  void SetUp() override { stage(nullptr, {}, 4, 4); }
};

TEST_F(Elemental, PulsesWithoutOwnerAndStaysPut) {
  ElementalEntity* e = ElementalEntity::spawn(fx_layer, nullptr, "water");
  e->set_position({50, 60});
  std::vector<double> at;
  double now = 0;
  // 427 steps of 1/60 s cover about 7.1 s: room for pulses at 1.6, 3.8 and 6.0, which are 2.2 s
  // apart, but not for a fourth at 8.2. The 0.02 tolerance below is a little more than one step.
  for (int i = 0; i < 61 * 7; ++i) {
    const int before = e->pulses();
    tree.step(1.0 / 60);
    now += 1.0 / 60;
    if (e->pulses() != before) at.push_back(now);
  }
  ASSERT_EQ(at.size(), 3u);
  const double want[] = {1.6, 3.8, 6.0};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(at[i], want[i], 0.02);
  }
  EXPECT_EQ(e->get_position(), engine::Vector2(50, 60));
}

TEST_F(Elemental, SetElementRecoloursEveryPartAtOnce) {
  ElementalEntity* e = ElementalEntity::spawn(fx_layer, caster, "water");
  struct Row {
    const char* element;
    const char* body;
    const char* light;
  };
  for (const Row& r : {Row{"fire", "ff6a1aff", "ffd060ff"}, Row{"shadow", "33c8a0ff", "b8ffe0ff"}}) {
    SCOPED_TRACE(r.element);
    // No step runs between this call and the checks, so the colours must change within the call
    // itself. The body colour also feeds the ripple's first colour; the light colour feeds its
    // second, the orbs and the drip.
    e->set_element(r.element);
    auto colour = [](const engine::Material& m, const char* k) { return std::get<engine::Color>(*m.uniform(k)).to_html(); };
    EXPECT_EQ(colour(*e->body()->get_material(), "c_body"), r.body);
    EXPECT_EQ(colour(*e->ripple()->get_material(), "color_a"), r.body);
    EXPECT_EQ(colour(*e->ripple()->get_material(), "color_b"), r.light);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e->orb(i)->get_modulate().to_html(), r.light);
    ASSERT_NE(e->drip(), nullptr);
    EXPECT_EQ(e->drip()->get_color_ramp().sample(0).to_html(), r.light);
  }
  EXPECT_EQ(e->get_global_position(), caster->get_global_position() + engine::Vector2(-26, -2));
  caster->set_position({200, 200});
  // The companion's place is 26 px left of its owner, so within two seconds it has to come to 200
  // - 26 = 174, give or take half a pixel.
  for (int i = 0; i < 120; ++i) tree.step(1.0 / 60);
  EXPECT_NEAR(e->get_global_position().x, 174, 0.5);
}

}  // namespace
}  // namespace client::test
