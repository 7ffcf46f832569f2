// The audio gate under bursts, the day-and-night light refresh, the weather
// budget and the sound hooks under a stream of damage.
#include <benchmark/benchmark.h>

#include "client/audio/audio_tables.h"
#include "client/world/audio_hooks.h"
#include "client/world/environment/day_night_model.h"
#include "client/world/environment/weather_model.h"
#include "engine/io/dict.h"
#include "support/audio_world.h"

namespace {

using engine::Vector2;

std::vector<std::string> all_names() {
  std::vector<std::string> v;
  for (auto n : client::audio::all_sound_names()) v.emplace_back(n);
  return v;
}

// 1000 requests of mixed names in one frame: most end at the cooldown.
void BM_AudioGateBurst(benchmark::State& state) {
  client::audio_test::AudioWorld w(all_names(), true, false);
  const auto names = all_names();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) w.manager->play(names[static_cast<size_t>(i * 7) % names.size()], Vector2{10, 10});
    w.clock.advance_msec(16);
  }
}
BENCHMARK(BM_AudioGateBurst)->Unit(benchmark::kMicrosecond);

// 300 definitions, 28 kept nearest the camera.
void BM_DayNightLightRefresh(benchmark::State& state) {
  std::vector<Vector2> defs;
  for (int i = 0; i < 300; ++i) defs.push_back({static_cast<float>((i * 131) % 4000 - 2000), static_cast<float>((i * 71) % 3000 - 1500)});
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(client::daynight::pick_lights(defs, {x, 0}, {1728, 972}, 28));
    x += 1;
  }
}
BENCHMARK(BM_DayNightLightRefresh)->Unit(benchmark::kMicrosecond);

// A frame of the weather rules at the 240-particle budget.
void BM_WeatherFrame(benchmark::State& state) {
  client::weather::Data d;
  d.loaded = true;
  for (const char* b : {"swamp", "winter", "desert"}) {
    client::weather::Biome biome;
    for (int n : {90, 40, 20}) {
      client::weather::Layer l;
      l.n = n;
      biome.layers.push_back(l);
    }
    d.biomes[b] = biome;
  }
  client::weather::WeatherModel m(d);
  m.set_biome("swamp");
  m.advance(1.0, true);
  m.set_biome("winter");
  for (auto _ : state) {
    m.advance(1.0 / 60, true);
    benchmark::DoNotOptimize(client::weather::rift_proximity(0.2f, 900, "spring"));
  }
}
BENCHMARK(BM_WeatherFrame)->Unit(benchmark::kMicrosecond);

// A second of damage: 50 reports, half the hero's, half others' nearby.
void BM_HooksDamageSecond(benchmark::State& state) {
  client::audio_test::AudioWorld w(all_names(), true, false);
  auto* hooks = w.manager->add_child(std::make_unique<client::AudioHooks>(w.manager));
  client::AudioHooks::World hw;
  hw.player_pos = []() -> std::optional<Vector2> { return Vector2{0, 0}; };
  hw.actor = [](const std::string&) -> std::optional<client::AudioHooks::Actor> {
    return client::AudioHooks::Actor{{100, 0}, true};
  };
  hw.my_names = [] { return std::vector<std::string>{"Ana"}; };
  hooks->set_world(hw);
  client::Damage d;
  d.target = "wolf";
  d.amount = 10;
  d.targetHp = 50;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      d.attacker = i % 2 ? "Ana" : "Bia";
      hooks->on_damage(d);
      w.clock.advance_msec(20);
    }
  }
}
BENCHMARK(BM_HooksDamageSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
