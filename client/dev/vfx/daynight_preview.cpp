/*
 * Shows the day-night layer and the weather system, each in a small scene of its own, driven by
 * keys or by a list of pictures to take. A scene builds its ground, camera, system and text line
 * once, on first entering the tree, and refreshes the text each frame. With --shots it also queues
 * a change, a wait and a picture for each hour or biome, and starts that script a frame later with
 * `finish` as its end. The helpers in env_preview hold the parsing and key rules and touch no
 * node.
 */
#include "client/dev/vfx/daynight_preview.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "client/debug/dev_paths.h"
#include "client/dev/stub_loader.h"
#include "client/dev/vfx/checker_ground.h"
#include "client/dev/vfx/shot_script.h"
#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/wait.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"

namespace client::dev {
namespace env_preview {

double step_hour(double hour, double step) {
  // fmod keeps the sign, so going back past midnight needs the correction: 0 - 1 gives -1 and then
  // 23, while 23 + 1 gives 0.
  double h = std::fmod(hour + step, 24.0);
  if (h < 0) h += 24.0;
  return h;
}

double night_toggle(bool night) { return night ? 12.0 : 23.0; }

std::string daynight_line(double hour, double night) {
  char buf[128];
  // The hour is padded to five characters, so 7.5 reads 07.50 and the text after it does not
  // shift.
  std::snprintf(buf, sizeof buf, "hora %05.2f  noite %.2f   [ ] hora  N noite/dia  O liga/desliga", hour, night);
  return buf;
}

std::string weather_line(const std::string& biome) { return "clima: " + biome + "   [1-9,0 troca bioma]"; }

std::vector<HourShot> hour_shots(std::string_view hours) {
  std::vector<HourShot> out;
  for (const std::string& text : engine::split(hours, ",", false)) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it can't use, so "12h" is caught by p != end. It
    // skips no leading spaces, so " 19" is refused too, and it accepts "inf" and "nan", which the
    // finite test removes.
    if (ec != std::errc() || p != end || !std::isfinite(v)) {
      engine::log_warning("[DayNightPreview] hora inválida em --hours: \"" + text.substr(0, 32) + "\"");
      continue;
    }
    out.push_back({text, v});
  }
  return out;
}

std::optional<std::string> biome_for_key(int keycode) {
  if (keycode < '0' || keycode > '9') return std::nullopt;
  // Follows the keyboard row, where 0 comes after 9: '1' is entry 0, '3' is entry 2 (autumn) and
  // '0' is entry 9 (undead).
  const int i = keycode == '0' ? 9 : keycode - '1';
  return std::string(BIOMES[i]);
}

// An empty `only` gives the whole table in its own order. Other ids are passed on as written, and
// each also names its picture.
std::vector<std::string> biome_shots(std::string_view only) {
  if (only.empty()) return {std::begin(BIOMES), std::end(BIOMES)};
  return engine::split(only, ",", false);
}

}  // namespace env_preview

namespace {
engine::Label* add_overlay_line(engine::Node* parent) {
  auto* layer = parent->add_child<engine::CanvasLayer>("Overlay");
  layer->set_layer(100);
  auto* l = layer->add_child<engine::Label>("Line");
  l->set_position({8, 8});
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  l->add_theme_color_override("font_color", engine::Color(1, 1, 1));
  // The dark outline keeps the white text readable on a bright ground as well as a dark one.
  l->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  l->add_theme_constant_override("outline_size", 3);
  return l;
}

// The folder a scene's --shots names, made when missing.
std::string shots_dir(const debug::DevSwitches& s) { return s.get_str("shots"); }
}  // namespace

// ---- day-night

DayNightPreview::DayNightPreview(debug::DevSwitches switches)
    : engine::Node2D("DayNightPreview"), _switches(std::move(switches)) {
  set_process_unhandled_input(true);
}
DayNightPreview::~DayNightPreview() = default;

void DayNightPreview::_enter_tree() {
  engine::Node2D::_enter_tree();
  if (_built) return;
  _built = true;
  // Both ranges are inclusive, so the squares span -1280 to 1280 across (80 cells of 32) and -640
  // to 640 down. The base reaches further, and plain colour continues past the pattern.
  CheckerSpec ground{.base = engine::Rect2{{-3000, -1500}, {6000, 3000}},
                     .base_colour = engine::Color::hex(0x4a7a44ff),
                     .cell = 32,
                     .col_from = -40,
                     .col_to = 39,
                     .row_from = -20,
                     .row_to = 19,
                     .even = engine::Color(0, 0, 0, 0.06f),
                     .odd = engine::Color(0, 0, 0, 0)};
  add_child(std::make_unique<CheckerGround>(ground))->set_z_index(-10);

  auto* hero = add_child<engine::Node2D>("Hero");
  hero->set_position(HERO_AT);
  auto* body = hero->add_child<engine::ColorRect>("Body");
  body->set_color(engine::Color::hex(0x3a5fa8ff));
  // Spans -8 to 8 across and -24 to 4 down, which puts the hero's position near the feet.
  body->set_position({-8, -24});
  body->set_size({16, 28});
  body->set_mouse_filter(engine::MouseFilter::Ignore);

  _stub = add_child(std::make_unique<StubLoader>(0));
  // The hero and the markers are in place before attach below, so the layer finds them complete
  // whenever it first asks.
  _stub->player = hero;
  _stub->add_marker("vila", "Vila A", {0, 0}, 0);
  _stub->add_marker("camp", "camp1", {520, 60}, 5);
  _stub->add_marker("caverna", "cave1", {-470, 120}, 5);

  _camera = add_child<engine::Camera2D>("Camera");
  _camera->set_position(CAMERA_AT);
  _camera->make_current();

  _dn = add_child<DayNight>();
  _dn->camera = _camera;
  _dn->override_hour = 12.0;
  _dn->attach(*_stub);
  // A preview shows the layer whatever the player's settings and the
  // machine's quality level say.
  _dn->conditions = [base = _dn->conditions] {
    // Calls the copy of the old function taken in the capture; calling _dn->conditions here would
    // call this lambda again without end.
    daynight::Conditions c = base();
    c.setting_on = true;
    // Raises a level of 0 to 1 and leaves higher levels as they are.
    c.quality = std::max(c.quality, 1);
    return c;
  };

  _line = add_overlay_line(this);

  // Without the switch the scene stays interactive, and no script is made.
  if (!_switches.has("shots")) return;
  const std::vector<env_preview::HourShot> hours =
      env_preview::hour_shots(_switches.get_str("hours", env_preview::DEFAULT_HOURS));
  _shots = std::make_unique<ShotScript>(this, shots_dir(_switches), "[DayNightPreview]");
  for (const env_preview::HourShot& h : hours) {
    // The hour is captured by value because the list is gone by the time the script runs this
    // step.
    _shots->call([this, hour = h.hour] { _dn->override_hour = hour; })
        .wait(env_preview::HOUR_SETTLE_S)
        .image("h" + h.text + ".png");
  }
  // Once set-up has finished: the tree's first frame.
  engine::wait_frames(this, 1, [this] { _shots->start(nullptr, finish); });
}

void DayNightPreview::_process(double) {
  // Reads the layer's own hour, not override_hour, so the line tells what is being shown.
  if (_line && _dn) _line->set_text(env_preview::daynight_line(_dn->hour(), _dn->night_amount()));
}

void DayNightPreview::_unhandled_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Key || !e.pressed || e.echo || !_dn) return;
  // Steps from the override when one is set, since the layer takes it up only on its next frame:
  // two presses of ] within one frame at 12 give 14, not 13. A negative override counts as none.
  const double now = _dn->override_hour >= 0 ? _dn->override_hour : _dn->hour();
  switch (e.keycode) {
    case ']': _dn->override_hour = env_preview::step_hour(now, 1); break;
    case '[': _dn->override_hour = env_preview::step_hour(now, -1); break;
    case 'n': _dn->override_hour = env_preview::night_toggle(_dn->is_night()); break;
    case 'o': _dn->enabled = !_dn->enabled; break;
    // Other keys leave before the refresh below, as nothing has changed.
    default: return;
  }
  // The layer reads the new hour on its next frame; the line follows it.
  _process(0);
}

// ---- weather

WeatherPreview::WeatherPreview(debug::DevSwitches switches)
    : engine::Node2D("WeatherPreview"), _switches(std::move(switches)) {
  set_process_unhandled_input(true);
}
WeatherPreview::~WeatherPreview() = default;

void WeatherPreview::_enter_tree() {
  engine::Node2D::_enter_tree();
  // Entering the tree again must not add a second ground, camera and weather system.
  if (_built) return;
  _built = true;
  CheckerSpec ground{.base = engine::Rect2{{-2000, -1500}, {4000, 3000}},
                     .base_colour = engine::Color::hex(0x3d6b3fff),
                     .cell = 32,
                     .col_from = -20,
                     .col_to = 19,
                     .row_from = -12,
                     .row_to = 11,
                     .even = engine::Color(0, 0, 0, 0.08f),
                     .odd = engine::Color(0, 0, 0, 0)};
  add_child(std::make_unique<CheckerGround>(ground))->set_z_index(-10);
  _camera = add_child<engine::Camera2D>("Camera");
  _camera->set_zoom({2, 2});
  _camera->make_current();
  _weather = add_child<WeatherSystem>();
  _weather->camera = _camera;
  _weather->setting_on = [] { return true; };  // whatever the settings say
  _line = add_overlay_line(this);
  // Set last, once the camera and the setting are in place, so the first biome starts under the
  // same conditions as later ones.
  _weather->set_biome(_switches.get_str("biome", env_preview::DEFAULT_BIOME));

  if (!_switches.has("shots")) return;
  // A negative --wait becomes 0, so a picture then follows its biome change with no added delay.
  const double wait = std::max(0.0, _switches.get_real("wait", env_preview::DEFAULT_WAIT_S));
  _shots = std::make_unique<ShotScript>(this, shots_dir(_switches), "[WeatherPreview]");
  // `id` is copied into the step, because the list it refers to ends with this loop and the step
  // runs later.
  for (const std::string& id : env_preview::biome_shots(_switches.get_str("only")))
    _shots->call([this, id] { _weather->set_biome(id); }).wait(wait).image(id + ".png");
  // `finish` is read when the frame has passed, so whoever creates the scene can still set it just
  // after adding it.
  engine::wait_frames(this, 1, [this] { _shots->start(nullptr, finish); });
}

void WeatherPreview::_process(double) {
  if (_line && _weather) _line->set_text(env_preview::weather_line(_weather->current_biome()));
}

void WeatherPreview::_unhandled_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Key || !e.pressed || e.echo || !_weather) return;
  if (auto id = env_preview::biome_for_key(e.keycode)) {
    _weather->set_biome(*id);
    // Shows the new biome's name at once instead of on the next frame.
    _process(0);
  }
}

}  // namespace client::dev
