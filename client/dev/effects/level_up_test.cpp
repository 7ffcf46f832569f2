/*
 * Plays one level-up effect when the node enters the tree and another after each full period.
 * _enter_tree centres the node and fires the first, _process adds up frame time for the rest, and
 * both go through _trigger, which advances the level and prints it before playing.
 */
#include "client/dev/effects/level_up_test.h"

#include <cstdio>

#include "client/debug/dev_json.h"
#include "client/effects/level_up_effect.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"

namespace client::dev {
namespace level_up_scene {
int next_level(int level) { return level >= MAX_LEVEL || level < 0 ? 1 : level + 1; }
std::string trigger_line(int level) { return "[LevelUpTest] Disparando level up #" + std::to_string(level); }
}  // namespace level_up_scene

namespace {
// Progress lines go to standard output, where a script reads them.
void print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Standard output into a pipe is buffered in blocks, so without the flush the reader would get
  // the lines late.
  std::fflush(stdout);
}
}  // namespace

LevelUpTest::LevelUpTest() : engine::Node2D("LevelUpTest") {}

void LevelUpTest::_enter_tree() {
  engine::Node2D::_enter_tree();
  if (_started) return;
  _started = true;
  engine::App* app = engine::App::current();
  const engine::Vector2 visible = app ? app->viewport().get_visible_size() : engine::Vector2(1280, 720);
  set_position(visible * 0.5f);
  print("[LevelUpTest] Centro da tela: " + debug::point_text(get_position().x, get_position().y));
  _trigger();
}

void LevelUpTest::_process(double delta) {
  _counter += delta;
  if (_counter < level_up_scene::PERIOD_S) return;
  // Starts again from zero, so the overshoot is dropped and a long frame fires one effect, not
  // several.
  _counter = 0;
  _trigger();
}

void LevelUpTest::_trigger() {
  _level = level_up_scene::next_level(_level);
  ++_triggers;
  print(level_up_scene::trigger_line(_level));
  auto* effect = add_child(std::make_unique<LevelUpEffect>());
  effect->play(this, _level);
}

}  // namespace client::dev
