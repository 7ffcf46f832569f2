#pragma once
// The stage both benches stand on: the window made to measure (no vertical
// sync, no frame cap, the `size` switch), the session's hero, a checkered
// ground, the hero with its camera at zoom 2, the monster manager and the
// actors' view the combat-feedback hub finds its targets through (as the
// world scene gives it); the monsters taken away again; and what a report
// says of the screen.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Camera2D;
class Node2D;
}  // namespace engine

namespace client {
class DayNight;
class MonsterManager;
class Player;
}  // namespace client

namespace client::debug {
class DevSwitches;
}

namespace client::dev::bench {

inline constexpr const char* HERO_NAME = "Brasa";
inline constexpr float CAMERA_ZOOM = 2;

// "WxH" with positive numbers, else none.
std::optional<std::pair<int, int>> parse_size(std::string_view text);

// Vertical sync off, no frame cap, the window at `size` when given; a
// `size` that is not "WxH" is ignored with one warning under `who`.
void measure_window(const debug::DevSwitches& switches, std::string_view who);
// The session's hero: a human of `klass` named HERO_NAME.
void choose_hero(const std::string& klass);

struct Stage {
  Player* hero = nullptr;
  MonsterManager* monsters = nullptr;
};
// Under `bench`: the ground, the hero with its camera current, an empty
// monster manager named "MonsterManager" and the actors' view over the
// bench's managers, the hub's while none other is installed.
Stage build_stage(engine::Node2D& bench);
// Despawns every monster whose id `keep` does not hold.
void despawn_all_but(MonsterManager& monsters, const std::vector<std::string>& keep);

// A day-night layer fixed at `hour`, its lights placed around `camera`,
// shown whatever the player's setting and the quality level say: the
// benches measure the layer, and the setting is off by default.
std::unique_ptr<DayNight> fixed_day_night(engine::Camera2D* camera, double hour);

// What a report names of the screen: the adapter as the driver gives it
// (empty without a renderer) and the window's size.
struct ScreenFacts {
  std::string gpu;
  int width = 0, height = 0;
};
ScreenFacts screen_facts();

// One line on standard output, flushed (the lines are read as they come).
void print_line(const std::string& line);

}  // namespace client::dev::bench
