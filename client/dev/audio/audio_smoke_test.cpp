/*
 * Checks the sound files as soon as the node enters the tree, then plays a fixed set of calls on
 * frame 3, counts the voices on frame 30 and reports on frame 60. The lists of expected names come
 * from the biome tables plus a few fixed names, and smoke_file_faults turns them into printed
 * faults. File faults and a short voice count add to one failure total, which becomes the exit
 * status.
 */
#include "client/dev/audio/audio_smoke_test.h"

#include <algorithm>
#include <cstdio>

#include "client/audio/audio_manager.h"
#include "client/audio/audio_tables.h"
#include "client/debug/dev_tools.h"
#include "engine/app/app.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client::dev {
namespace {

void print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Keeps the order of first appearance. The linear search is enough for lists this short.
void add_once(std::vector<std::string>& out, std::string name) {
  if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
}

// Strips the folder only where it leads the key: "ambient/cave" without "ambient/" is "cave",
// while a key from elsewhere stays whole. A key shorter than the folder simply fails the
// comparison.
std::string without(std::string_view key, std::string_view folder) {
  return std::string(key.substr(0, folder.size()) == folder ? key.substr(folder.size()) : key);
}

}  // namespace

const std::vector<std::string>& smoke_sound_keys() {
  static const std::vector<std::string> keys = {"sfx/combat/hit_flesh", "sfx/combat/crit", "sfx/spell/fire",
                                                "sfx/ui/levelup",       "sfx/step/grass",  "sfx/world/bell"};
  return keys;
}

// The biomes' beds come first, so a fixed name that a biome already uses keeps its earlier place
// and is not checked twice.
std::vector<std::string> smoke_ambiences() {
  std::vector<std::string> out;
  for (int b = 0; b < audio::BIOME_COUNT; ++b) add_once(out, without(audio::biome_ambient(b), "ambient/"));
  // No part of this client plays a sea or river bed, so none is asked for.
  for (const char* n : {"village", "cave", "interior", "rain", "storm", "wind", "night"}) add_once(out, n);
  return out;
}

std::vector<std::string> smoke_musics() {
  // The biome table names a music more than once; each is one check.
  std::vector<std::string> out;
  for (int b = 0; b < audio::BIOME_COUNT; ++b) add_once(out, without(audio::biome_music(b), "music/"));
  for (const char* n : {"village", "night", "combat", "boss", "cave"}) add_once(out, n);
  return out;
}

// Sound keys need only resolve to a file, while ambiences and musics must also open as streams.
// The folder taken off the names earlier is put back for the lookup.
std::vector<std::string> smoke_file_faults(AudioManager& m) {
  std::vector<std::string> out;
  for (const std::string& key : smoke_sound_keys())
    if (m._pick(key).empty()) out.push_back("FALTA " + key);
  for (const std::string& name : smoke_ambiences()) {
    const std::string file = m._pick("ambient/" + name);
    auto stream = file.empty() ? nullptr : m._stream(file, true);
    // An ambience gets one line at most: a file not found and a stream that fails to open both
    // read "FALTA", and only an opened stream has its loop judged. A forward loop whose end is 0
    // still counts as bad.
    if (!stream) out.push_back("FALTA ambient/" + name);
    else if (stream->get_loop_mode() != engine::LoopMode::Forward || stream->get_loop_end() <= 0)
      out.push_back("LOOP ruim " + name);
  }
  for (const std::string& name : smoke_musics()) {
    const std::string file = m._pick("music/" + name);
    if (file.empty() || !m._stream(file, true)) out.push_back("FALTA music/" + name);
  }
  return out;
}

AudioSmokeTest::AudioSmokeTest(Options options) : engine::Node("AudioSmokeTest"), _o(std::move(options)) {
  set_process_mode(engine::ProcessMode::Always);
}

void AudioSmokeTest::_enter_tree() {
  AudioManager* m = engine::services::get<AudioManager>();
  if (!m) {
    // Unlike the event trace, the check brings its own manager.
    auto made = _o.make_manager ? _o.make_manager() : std::make_unique<AudioManager>();
    // The tree's services take ownership; only the plain pointer is kept here.
    m = engine::services::add(*get_tree(), std::move(made));
  }
  _manager = engine::Ref<AudioManager>(m);
  // Without a manager the files go unchecked, but the run still fails: _count finds no voices and
  // adds one failure.
  if (!m) return;
  for (const std::string& line : smoke_file_faults(*m)) {
    print(line);
    ++_failures;
  }
}

// The 27 frames between the calls and the count let the voices start. The run always goes on to
// frame 60, whatever faults it has met.
void AudioSmokeTest::_process(double) {
  if (_done) return;
  ++_frame;
  if (_frame == CALLS_FRAME) _calls();
  if (_frame == COUNT_FRAME) _count();
  if (_frame < RESULT_FRAME) return;
  // Set before finish is called, so that the result is printed once even if the node gets more
  // frames.
  _done = true;
  print(_failures == 0 ? std::string("RESULT OK") : "RESULT FAIL " + std::to_string(_failures));
  if (_o.finish) _o.finish(debug::DevToolRun::exit_status(_failures));
}

// The bus count is printed even when there is no manager. The biome, weather and night are set
// before the single sounds, and the boss event comes last.
void AudioSmokeTest::_calls() {
  print("buses: " + std::to_string(engine::audio_mixer().get_bus_count()));
  AudioManager* m = _manager.get();
  if (!m) return;
  m->set_biome(2);
  m->set_weather("rain");
  m->set_night(true);
  m->event("hit", engine::Dict{{"weapon", "axe"}, {"crit", true}});
  m->event("skill", engine::Dict{{"element", "fire"}});
  m->step(std::nullopt, 5, 0);
  m->ui("click");
  m->level_up();
  m->event("boss", engine::Dict{{"on", true}});
}

// Looks only at direct children that cast to AudioPlayer. Without a manager the count is 0 and
// both names print empty.
void AudioSmokeTest::_count() {
  AudioManager* m = _manager.get();
  int playing = 0;
  if (m)
    for (engine::Node* c : m->get_children())
      if (auto* p = dynamic_cast<engine::AudioPlayer*>(c); p && p->is_playing()) ++playing;
  const std::string music = m ? m->soundscape().music_key() : "";
  const std::string amb = m ? m->soundscape().bed() : "";
  print("players tocando: " + std::to_string(playing) + " music=" + music + " amb=" + amb);
  // One failure whatever the shortfall: three voices and none at all weigh the same.
  if (playing < MIN_PLAYING) ++_failures;
}

void register_audio_smoke(debug::DevTools& tools) {
  tools.add({AUDIO_SMOKE_TOOL, AUDIO_SMOKE_SCRIPT, false, [](debug::DevToolRun& run) {
               AudioSmokeTest::Options o;
               // The run is held by reference and has to be alive still when frame 60 calls back.
               o.finish = [&run](int code) { run.finish(code); };
               run.app().tree().get_root()->add_child(std::make_unique<AudioSmokeTest>(std::move(o)));
             }});
}

}  // namespace client::dev
