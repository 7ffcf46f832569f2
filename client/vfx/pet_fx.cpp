/*
 * Builds the layer lists for four pet events and plays them at an actor. Each public event method
 * passes a freshly built list to run(), which checks both nodes, fills one context with the pet
 * palette and gives the records to VfxFx::run_layer in list order. The list builders touch no
 * nodes and depend only on their arguments.
 */
#include "client/vfx/pet_fx.h"

#include <algorithm>

#include "client/vfx/vfx_fx.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace client {

using engine::Dict;

namespace {

Dict pair(double a, double b) { return Dict::array({a, b}); }
// A node queued for deletion still exists until the engine removes it, so being in the tree is not
// enough.
bool live(const engine::Node2D* n) { return n && n->is_inside_tree() && !n->is_queued_for_deletion(); }

}  // namespace

// 4500 ms gives 4.5 s, while 500 ms is raised to 1 s and 20000 ms is cut to 9 s.
double PetFx::zone_seconds(double ms) { return std::clamp(ms / 1000.0, 1.0, 9.0); }

Dict PetFx::zone_layers(double ms) {
  const double d = zone_seconds(ms);
  // Both records take the same clamped duration, so sigil and marker stay matched whatever the
  // time-out.
  return Dict::array({
      Dict{{"type", "sigil"}, {"style", 0}, {"r", 34}, {"color", C1}, {"color2", C2}, {"dur", d}, {"spin", 1.2},
           {"off", pair(0, 8)}},
      Dict{{"type", "marker"}, {"r", 26}, {"dur", d}, {"color", C1}, {"color2", C2}, {"off", pair(0, 8)}},
  });
}

Dict PetFx::strike_layers() {
  return Dict::array({
      Dict{{"type", "ring"}, {"r", 30}, {"dur", 0.3}, {"thick", 0.2}, {"color", C1}, {"color2", C2},
           {"off", pair(0, 6)}},
      Dict{{"type", "burst"}, {"p", "plus"}, {"n", 6}, {"life", 0.4}, {"speed", pair(30, 80)}, {"dir", "out"},
           {"spread", 180}, {"size", pair(1, 2)}, {"color", C2}, {"color2", C1}, {"grav", 0},
           {"off", pair(0, -10)}},
  });
}

Dict PetFx::result_layers(bool success, const std::string& rating) {
  // A failed result ignores the rating and uses its own fixed colours instead of the pet palette.
  if (!success)
    return Dict::array({
        Dict{{"type", "burst"}, {"p", "dust"}, {"n", 12}, {"life", 0.6}, {"speed", pair(30, 90)}, {"dir", "out"},
             {"spread", 180}, {"size", pair(1, 2)}, {"color", "#b0a898"}, {"color2", "#e0d8c8"}, {"grav", 0},
             {"off", pair(0, -6)}},
        Dict{{"type", "ring"}, {"r", 26}, {"dur", 0.3}, {"thick", 0.2}, {"color", "#c06050"}, {"color2", "#ffd0c0"},
             {"off", pair(0, 6)}},
    });
  // Only the exact text "perfect" selects the gold pair, the larger light column (40 by 130
  // against 30 by 90) and 18 stars instead of 10; any other rating, an empty one included, gets
  // the normal look.
  const bool perfect = rating == "perfect";
  const char* col = perfect ? PERFECT1 : C1;
  const char* col2 = perfect ? PERFECT2 : C2;
  return Dict::array({
      Dict{{"type", "lightcol"}, {"w", perfect ? 40 : 30}, {"h", perfect ? 130 : 90}, {"color", col},
           {"color2", col2}, {"hold", 0.6}},
      Dict{{"type", "ring"}, {"t", 0.1}, {"r", 36}, {"dur", 0.5}, {"thick", 0.14}, {"color", col}, {"color2", col2},
           {"off", pair(0, 6)}},
      Dict{{"type", "ring"}, {"t", 0.3}, {"r", 30}, {"dur", 0.5}, {"thick", 0.14}, {"color", col}, {"color2", col2},
           {"off", pair(0, -22)}},
      Dict{{"type", "burst"}, {"p", "star"}, {"n", perfect ? 18 : 10}, {"life", 1.1}, {"speed", pair(25, 80)},
           {"dir", "up"}, {"spread", 70}, {"size", pair(1, 2)}, {"color", col2}, {"color2", col}, {"grav", 0},
           {"radius", 16}},
      Dict{{"type", "halo"}, {"t", 0.2}, {"style", 1}, {"w", 60}, {"h", 40}, {"dur", 1.0}, {"off", pair(0, -40)},
           {"color", col}, {"color2", "#ffffff"}},
  });
}

// The "rune" mode makes this ring a ground layer, unlike the plain rings of the strike and result
// lists.
Dict PetFx::summon_layers() {
  return Dict::array({
      Dict{{"type", "ring"}, {"mode", "rune"}, {"r", 32}, {"dur", 0.5}, {"thick", 0.14}, {"color", C1},
           {"color2", C2}, {"off", pair(0, 6)}, {"spin", 2}},
      Dict{{"type", "burst"}, {"p", "star"}, {"n", 8}, {"life", 0.8}, {"speed", pair(20, 60)}, {"dir", "up"},
           {"spread", 90}, {"size", pair(1, 2)}, {"color", C2}, {"color2", C1}, {"grav", 0}, {"radius", 10}},
  });
}

// The event methods build their list before calling this, so the check here guards only the
// playing. One context serves the whole list.
void PetFx::run(engine::Node2D* layer, engine::Node2D* actor, const Dict& layers) {
  if (!live(layer) || !live(actor)) return;
  VfxContext ctx;
  ctx.layer = layer;
  ctx.caster = engine::Ref<engine::Node2D>(actor);
  // The same actor is caster and target, as these effects have a single subject.
  ctx.target = engine::Ref<engine::Node2D>(actor);
  ctx.c = Dict{{"c1", C1}, {"c2", C2}, {"c3", C3}};
  ctx.scale = 1.0;
  ctx.dir = {1, 0};
  // None of the lists built here carries an "at" entry, so the place is named only in this
  // context; the level-up records name it themselves.
  ctx.default_at = "caster";
  for (const Dict& L : layers) VfxFx::run_layer(L, ctx);
}

void PetFx::zone(engine::Node2D* layer, engine::Node2D* monster, double ms) { run(layer, monster, zone_layers(ms)); }
void PetFx::strike(engine::Node2D* layer, engine::Node2D* monster) { run(layer, monster, strike_layers()); }
void PetFx::result(engine::Node2D* layer, engine::Node2D* monster, bool success, const std::string& rating) {
  run(layer, monster, result_layers(success, rating));
}
void PetFx::summon(engine::Node2D* layer, engine::Node2D* pet) { run(layer, pet, summon_layers()); }

}  // namespace client
