// The preview's showcases of effects on their own: the pet capture, the
// elementals, telegraphed monster casts, the offset heal ring and the
// gathering sprites.
#include "client/dev/vfx/capture_script_run.h"

#include <string>
#include <utility>

#include "client/net/network_client.h"
#include "client/lpc/lpc_character.h"
#include "client/player/player.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/vfx_sprites.h"
#include "client/world/actors/telegraph_layer.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/ui/color_rect.h"

namespace client::dev {

namespace {
using engine::Dict;

using capture::split;

// `petcap`: the capture zone, a caught and a missed capture.
class PetCaptureRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  // Emits the message on the client's own signal, as if it had arrived from the server; without a
  // network client the step does nothing and the images are still taken.
  void pet(const char* type, const char* json) {
    if (NetworkClient* n = _p.net()) n->pet_message_received.emit(type, Dict::parse(json));
  }
  // One zone message serves both results: the miss is sent about 1.7 s after the success, with no
  // new zone in between.
  void build() override {
    script.wait(0.6).call([this] { pet("pet_capture_zone", R"({"monsterId": "m3", "idleTimeoutMs": 8000})"); });
    script.wait(0.6).image("pc_0.png");
    script.call([this] { pet("pet_capture_result", R"({"success": true, "minigame": "perfect"})"); });
    script.wait(0.5).image("pc_1.png").wait(1.2);
    script.call([this] { pet("pet_capture_result", R"({"success": false, "minigame": "miss"})"); });
    script.wait(0.3).image("pc_2.png");
  }
};

// `elemental`: the seven elementals in a row and one following the hero.
class ElementalRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    script.wait(0.6).call([this] {
      Player* h = _p.get_player();
      if (!h) return;
      const char* elements[] = {"water", "fire", "earth", "wind", "arcane", "ice", "lightning"};
      for (int i = 0; i < 7; ++i)
        if (ElementalEntity* e = ElementalEntity::spawn(&_p, nullptr, elements[i])) {
          // The row is laid out from the hero, 70 units below and 50 apart: water (i = 0) stands
          // at x -110, arcane (i = 4) at 90 and lightning (i = 6) at 190.
          e->set_position(h->get_position() + engine::Vector2{-110.0f + 50.0f * float(i), 70});
          _spawned.emplace_back(e);
        }
      // The eighth is given the hero where the row passes null, and is a second "water" beside the
      // one in the row.
      if (ElementalEntity* e = ElementalEntity::spawn(&_p, h, "water")) _spawned.emplace_back(e);
    });
    script.wait(0.55).image("elem_0.png").wait(0.55).image("elem_1.png").wait(0.55);
    script.call([this] {
      // The pulse comes more than 1.6 s after the spawn, so each reference is tested in case its
      // elemental has gone. elem_2 is the first frame drawn after the pulse and elem_3 follows 0.2
      // s later.
      for (auto& e : _spawned)
        if (e) e->heal_pulse();
    });
    script.image("elem_2.png").wait(0.2).image("elem_3.png");
  }
  // Filled by the spawn step and read by the pulse step; it stays empty when there is no hero.
  std::vector<engine::Ref<ElementalEntity>> _spawned;
};

// `mobcast`: two telegraphed monster casts on a layer of their own.
class MobCastRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    // The layer joins the stage 0.6 s ahead of the casts, because each start event is emitted only
    // once and a layer added later would miss it.
    script.call([this] { _p.add_child<TelegraphLayer>(); }).wait(0.6).call([this] {
      NetworkClient* n = _p.net();
      Player* h = _p.get_player();
      if (!n || !h) return;
      const engine::Vector2 at = h->get_position();
      Dict t1 = Dict::parse(R"({"mobId": "t1", "skillId": "x", "name": "Golpe Sismico", "shape": "circle_target",
        "size": {"radius_tiles": 3}, "castMs": 2500, "element": "fire", "rank": "boss"})");
      // The origin depends on where the hero stands when the step runs, so it is added to the
      // parsed text here.
      t1["origin"] = point(at + engine::Vector2{-20, 10});
      Dict t2 = Dict::parse(R"({"mobId": "t2", "skillId": "y", "name": "Sopro", "shape": "cone", "dir_deg": 200.0,
        "size": {"angle_deg": 70, "length_tiles": 6}, "castMs": 2500, "element": "ice", "rank": "elite"})");
      t2["origin"] = point(at + engine::Vector2{90, 40});
      n->mob_cast_received.emit("mob_cast_start", t1);
      n->mob_cast_received.emit("mob_cast_start", t2);
    });
    // The first wait is 0 and does not yield, so mc_0 is the first frame drawn after the casts
    // start. The others follow at about 0.7 and 1.4 s, all within the 2500 ms of the casts.
    for (int i = 0; i < 3; ++i) script.wait(i ? 0.7 : 0.0).image("mc_" + std::to_string(i) + ".png");
  }
  static Dict point(engine::Vector2 p) {
    Dict d = Dict::object();
    d["x"] = p.x;
    d["y"] = p.y;
    return d;
  }
};

// `ringpos`: the heal aura at an offset under the hero, with markers at
// the hero and at the offset point.
class RingPosRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    // Moves the aura along y only, positive being further down: 12 plays it 12 units under the
    // hero and names the image ring_off12.png. With the default of 0 both markers fall on the same
    // point.
    const int off = _p.switches().get_int("off", 0);
    script.wait(1.0).call([this, off] {
      Player* h = _p.get_player();
      if (!h) return;
      const engine::Vector2 at = h->get_global_position() + engine::Vector2{0, float(off)};
      vfx_sprites::play_sprite_at(&_p, "fx_aura_heal", at, 1.0, engine::Color::white(), -1);
      marker(h->get_global_position(), engine::Color(1, 0, 0));
      marker(at, engine::Color(0, 1, 0));
    });
    script.wait(0.25).image("ring_off" + std::to_string(off) + ".png").print("PREVIEW_DONE ringpos");
  }
  // Draws a 2 × 2 square centred on the point: the position is the top left corner, so a marker
  // for (100, 50) starts at (99, 49). The high z index lifts it over the aura, and ignoring the
  // mouse keeps it from taking input.
  void marker(engine::Vector2 at, engine::Color c) {
    auto* m = _p.add_child<engine::ColorRect>("Marker");
    m->set_color(c);
    m->set_position(at - engine::Vector2{1, 1});
    m->set_size({2, 2});
    m->set_z_index(100);
    m->set_mouse_filter(engine::MouseFilter::Ignore);
  }
};

// `gather`: the eight gathering sprite effects in two rows, three rounds.
class GatherRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    static constexpr const char* NAMES[8] = {"gather_ore_hit",     "gather_ore_break",   "gather_wood_hit",
                                             "gather_wood_fall",   "gather_fish_splash", "gather_fish_catch",
                                             "gather_herb_burst",  "gather_perfect_star"};
    script.wait(0.8);
    for (int round = 0; round < 3; ++round) {
      // NAMES needs no capture, being static; the whole set is played again each round, so the
      // three rounds can be compared.
      script.call([this] {
        for (int i = 0; i < 8; ++i) {
          // Columns come from i % 4 and rows from i / 4: i = 5 gives column 1, row 1, at (-4, 50).
          // The points are fixed on the stage and do not follow the hero.
          const engine::Vector2 at{-60.0f + 56.0f * float(i % 4), -20.0f + 70.0f * float(i / 4)};
          vfx_sprites::play_sprite_at(&_p, NAMES[i], at, 0.75, engine::Color::white(), 5, i == 7);
        }
      });
      double t = 0;
      int k = 0;
      for (double when : {0.04, 0.12, 0.22}) {
        // The number runs on through the rounds: round 2 writes g_6 to g_8. The waits are the
        // differences between the times, 0.04, 0.08 and 0.10 s.
        script.wait(when - t).image("g_" + std::to_string(round * 3 + k++) + ".png");
        t = when;
      }
      script.wait(0.8);
    }
    script.print("PREVIEW_DONE gather");
  }
};

}  // namespace

// Returns null for a mode not listed here; `dir` is moved only in the branch that matches.
std::unique_ptr<CaptureRun> make_effect_run(std::string_view mode, SkillVfxPreview& p, std::string dir) {
  if (mode == "petcap") return std::make_unique<PetCaptureRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "mobcast") return std::make_unique<MobCastRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "ringpos") return std::make_unique<RingPosRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "gather") return std::make_unique<GatherRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "elemental") return std::make_unique<ElementalRun>(p, std::move(dir), CAPTURE_WHO);
  return nullptr;
}

}  // namespace client::dev
