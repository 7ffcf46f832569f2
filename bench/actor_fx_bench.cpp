// The per-frame code of the actor effects: twelve silhouette auras mirroring
// their characters and twelve elementals moving, one frame each iteration;
// and hit reactions at sixteen a second with flashes and knock-backs
// overlapping on the same bodies.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/combat/impact/impact_fx.h"
#include "client/lpc/lpc_character.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/layers/all_layers.h"
#include "client/vfx/silhouette_aura.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace {

using engine::Dict;

struct ActorWorld {
  engine::LogCapture quiet;
  engine::SceneTree tree;
  engine::Node2D* scene = nullptr;
  ActorWorld() {
    engine::vfs::init();
    client::vfx_layers::register_all();
    scene = tree.get_root()->add_child<engine::Node2D>("Scene");
  }
  ~ActorWorld() {
    tree.get_root()->free_children();
    engine::clear_deferred();
    engine::vfs::deinit();
  }
  // A layered character of six 64 px layers, as a hero wears them.
  client::LPCCharacter* character(float x) {
    auto* c = scene->add_child<client::LPCCharacter>();
    c->set_position({x, 200});
    auto tex = engine::Texture::create_from_image(engine::Image(64 * 9, 64 * 4, 0xffffffffu));
    for (int i = 0; i < 6; ++i) {
      auto* s = c->add_child<engine::Sprite2D>("Layer");
      s->set_texture(tex);
      s->set_hframes(9);
      s->set_vframes(4);
    }
    return c;
  }
};

void BM_TwelveSilhouettesAndTwelveElementals(benchmark::State& state) {
  ActorWorld w;
  std::vector<client::LPCCharacter*> cs;
  for (int i = 0; i < 12; ++i) {
    cs.push_back(w.character(60.0f * i));
    client::SilhouetteAuraFx::attach(cs.back(), Dict{{"prio", 2}, {"style", "fire"}}, 1e9);
    client::ElementalEntity::spawn(w.scene, cs.back(), "water");
  }
  w.tree.step(1.0 / 60);
  int frame = 0;
  for (auto _ : state) {
    for (client::LPCCharacter* c : cs)
      for (engine::Node* l : c->get_children())
        if (auto* s = dynamic_cast<engine::Sprite2D*>(l)) s->set_frame(frame % 9);
    w.tree.step(1.0 / 60);
    ++frame;
  }
}
BENCHMARK(BM_TwelveSilhouettesAndTwelveElementals)->Unit(benchmark::kMicrosecond);

void BM_HitsSixteenASecond(benchmark::State& state) {
  ActorWorld w;
  engine::FakeClock clock{1'000'000};
  engine::ClockOverride guard{clock};
  auto* target = w.scene->add_child<engine::Node2D>("Target");
  auto* body = target->add_child<engine::Sprite2D>("Body");
  body->set_texture(engine::Texture::create_from_image(engine::Image(16, 16, 0xffffffffu)));
  auto* attacker = w.scene->add_child<engine::Node2D>("Attacker");
  attacker->set_position({-40, 0});
  const Dict hit{{"own_attacker", true}, {"target_is_me", false}, {"crit", false},
                 {"amount", 30},         {"max_hp", 100},         {"dmg_type", "physical"}};
  int frame = 0;
  for (auto _ : state) {
    // One hit every fourth frame at 60 frames a second: 15 a second, all
    // admitted, each flash and knock-back overlapping the last.
    if (frame % 4 == 0) client::ImpactFx::hit(nullptr, target, attacker, hit);
    clock.advance_usec(16'667);
    w.tree.step(1.0 / 60);
    ++frame;
  }
}
BENCHMARK(BM_HitsSixteenASecond)->Unit(benchmark::kMicrosecond);

}  // namespace
