#pragma once
// The world's day-night layer and weather system on a plain ground, with no
// world loader and no server: keys move the hour or change the biome, and
// with --shots=<folder> each scene saves one picture per hour or per biome
// and ends the program.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/debug/dev_switches.h"
#include "engine/render/node_2d.h"

namespace engine {
class Camera2D;
class Label;
struct InputEvent;
}  // namespace engine

namespace client {
class DayNight;
class WeatherSystem;
}  // namespace client

namespace client::dev {

class ShotScript;
class StubLoader;

inline constexpr const char* DAYNIGHT_PREVIEW_SCENE = "scripts/vfx/daynight/daynight_preview";
inline constexpr const char* WEATHER_PREVIEW_SCENE = "scripts/vfx/weather/weather_preview";

namespace env_preview {
inline constexpr const char* DEFAULT_HOURS = "12,19,22,3";
inline constexpr double HOUR_SETTLE_S = 1.6;
inline constexpr double DEFAULT_WAIT_S = 7;
inline constexpr const char* DEFAULT_BIOME = "autumn";
inline constexpr std::string_view BIOMES[10] = {"spring", "summer", "autumn", "winter", "dark",
                                               "swamp",  "desert", "cave",   "sea",    "undead"};

// `hour` + `step` wrapped into 0 … 24.
double step_hour(double hour, double step);
// N: to noon by night, to 23:00 by day.
double night_toggle(bool night);
std::string daynight_line(double hour, double night);
std::string weather_line(const std::string& biome);

struct HourShot {
  std::string text;  // as written: the picture is h<text>.png
  double hour = 0;
};
// The entries of `hours` in order; one that is not a number is left out
// with one warning.
std::vector<HourShot> hour_shots(std::string_view hours);
// The biome of a number key ('1'..'9', '0'), none for any other key.
std::optional<std::string> biome_for_key(int keycode);
// `only`'s ids in order, or all ten.
std::vector<std::string> biome_shots(std::string_view only);
}  // namespace env_preview

class DayNightPreview : public engine::Node2D {
 public:
  static constexpr engine::Vector2 HERO_AT{-150, 150};
  static constexpr engine::Vector2 CAMERA_AT{0, 60};
  explicit DayNightPreview(debug::DevSwitches switches = debug::DevSwitches::from_command_line());
  ~DayNightPreview() override;
  // How the unattended run ends (the app's quit by default).
  std::function<void(int code)> finish;
  std::string_view get_class() const override { return "DayNightPreview"; }
  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

  DayNight* day_night() const { return _dn; }
  StubLoader* loader() const { return _stub; }
  engine::Label* line() const { return _line; }
  ShotScript* shots() const { return _shots.get(); }

 private:
  debug::DevSwitches _switches;
  bool _built = false;
  DayNight* _dn = nullptr;
  StubLoader* _stub = nullptr;
  engine::Camera2D* _camera = nullptr;
  engine::Label* _line = nullptr;
  std::unique_ptr<ShotScript> _shots;
};

class WeatherPreview : public engine::Node2D {
 public:
  explicit WeatherPreview(debug::DevSwitches switches = debug::DevSwitches::from_command_line());
  ~WeatherPreview() override;
  std::function<void(int code)> finish;
  std::string_view get_class() const override { return "WeatherPreview"; }
  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

  WeatherSystem* weather() const { return _weather; }
  engine::Label* line() const { return _line; }
  ShotScript* shots() const { return _shots.get(); }

 private:
  debug::DevSwitches _switches;
  bool _built = false;
  WeatherSystem* _weather = nullptr;
  engine::Camera2D* _camera = nullptr;
  engine::Label* _line = nullptr;
  std::unique_ptr<ShotScript> _shots;
};

}  // namespace client::dev
