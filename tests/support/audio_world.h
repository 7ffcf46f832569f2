/*
 * Lets a test play sounds through a real AudioManager and read back what came of each request.
 * Generated WAV bytes go into a map, the manager reads them through a file source over that map,
 * and its reports collect in a list that the result helpers query. advance() moves the clock, the
 * tree and the mixer by the same frame. The world installs overrides for its own lifetime, so the
 * order of its members matters.
 */
#pragma once
// A manager over its own mixer, a fake clock, a seeded generator, a
// temporary settings folder and sound files held in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/audio/audio_manager.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "support/scoped_temp_dir.h"

namespace client::audio_test {

// A PCM WAV in memory; 8-bit samples are unsigned.
inline std::string wav(int channels, int bits, int frames, int rate = 8000) {
  std::string data;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      // A fixed pattern from -100 to 99, shifted by 11 per channel: frame 3 of channel 1 gives
      // (111 + 11) % 200 - 100 = 22, stored as byte 150 or as the 16-bit value 2200. Both forms
      // stay within their range.
      const int v = (f * 37 + c * 11) % 200 - 100;
      if (bits == 8) {
        data.push_back(static_cast<char>(128 + v));
      } else {
        const int16_t s = static_cast<int16_t>(v * 100);
        // Low byte first, as WAV requires, whatever the byte order of the host.
        data.push_back(static_cast<char>(s & 0xff));
        data.push_back(static_cast<char>((s >> 8) & 0xff));
      }
    }
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
  };
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes. Two seconds of 16-bit mono at 8000 Hz are
  // 32000 data bytes, so this field holds 32036 and the file has 32044 bytes.
  u32(out, static_cast<uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  u32(out, 16);
  u16(out, 1);
  u16(out, static_cast<uint16_t>(channels));
  u32(out, static_cast<uint32_t>(rate));
  u32(out, static_cast<uint32_t>(rate * channels * bits / 8));
  u16(out, static_cast<uint16_t>(channels * bits / 8));
  u16(out, static_cast<uint16_t>(bits));
  out += "data";
  u32(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

// Holds pointers to the map and the read log, not copies, so a sound added after the manager was
// built is still found. Both containers must exist whenever a file is asked for.
class MemoryFiles final : public audio::SoundFiles {
 public:
  explicit MemoryFiles(std::map<std::string, std::string>* files, std::vector<std::string>* reads)
      : _files(files), _reads(reads) {}
  bool exists(std::string_view p) const override { return _files->count(std::string(p)) > 0; }
  std::optional<std::string> read(std::string_view p) const override {
    // The path is logged before the lookup, so reads of missing files are listed too, while
    // exists() leaves no trace.
    _reads->emplace_back(p);
    auto it = _files->find(std::string(p));
    if (it == _files->end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string>* _files;
  std::vector<std::string>* _reads;
};

// The destructor sets null rather than the mixer installed before, so these guards do not nest.
struct MixerGuard {
  explicit MixerGuard(engine::AudioMixer& m) { engine::set_audio_mixer(&m); }
  ~MixerGuard() { engine::set_audio_mixer(nullptr); }
};

class AudioWorld {
 public:
  // Every name gets a two-second 16-bit mono file. Without `record` the
  // reports are not kept (benchmarks).
  explicit AudioWorld(std::vector<std::string> names = {}, bool enter = true, bool record = true) {
    for (const auto& n : names) add_sound(n);
    auto m = std::make_unique<AudioManager>(std::make_unique<MemoryFiles>(&files, &reads));
    // The raw pointer is taken before ownership moves to the tree or to `_detached`; it stays
    // valid in both cases.
    manager = m.get();
    manager->rng().seed(7);
    // Connected before the manager can enter the tree, so reports sent on entering are kept as
    // well.
    if (record) manager->traced.connect([this](const engine::Dict& d) { reports.push_back(d); });
    if (enter)
      tree.get_root()->add_child(std::move(m));
    else
      _detached = std::move(m);
  }
  void add_sound(const std::string& name, double seconds = 2.0) {
    // The factor 8000 must match the default rate of wav(), or the file would not last `seconds`.
    files["assets/audio/" + name + ".wav"] = wav(1, 16, static_cast<int>(seconds * 8000));
  }
  engine::Camera2D* camera_at(engine::Vector2 p) {
    auto* cam = tree.get_root()->add_child<engine::Camera2D>("Cam");
    cam->set_position(p);
    cam->make_current();
    viewport.update_camera(&tree, 0);
    return cam;
  }
  // Game time passes: the clock and the tree together.
  void advance(double seconds, double frame = 1.0 / 60) {
    // The small slack absorbs rounding in the summed frames: advance(1.0) takes 60 steps, where a
    // sum just below 1.0 would otherwise add another.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      clock.advance_sec(frame);
      tree.step(frame);
      // What the silent device does: voices advance and end.
      std::vector<float> out(static_cast<size_t>(frame * mixer.rate()) * 2);
      // The buffer holds two floats per audio frame, so the frame count passed on is half its
      // size.
      mixer.render(out.data(), static_cast<int>(out.size() / 2));
    }
  }
  std::string last_result() const { return reports.empty() ? "" : engine::get_str(reports.back(), "result"); }
  std::vector<std::string> results() const {
    std::vector<std::string> r;
    for (const auto& d : reports) r.push_back(engine::get_str(d, "result"));
    return r;
  }
  // Reports of sounds that started, as "name vol".
  std::vector<std::string> started() const {
    std::vector<std::string> r;
    // The volume is written in rounded tenths: a started sound with base "hit" and vol 0.75
    // becomes "hit 8".
    for (const auto& d : reports)
      if (engine::get_str(d, "result") == "ok")
        r.push_back(engine::get_str(d, "base") + " " + std::to_string(static_cast<int>(std::lround(engine::get_float(d, "vol") * 10))));
    return r;
  }

  // Members are destroyed in reverse order, so the tree goes while the mixer, the clock and the
  // settings folder still exist. Keep each override after the object it refers to.
  engine::test::ScopedTempDir dir;
  engine::user_dir::ScopedOverride user{dir.path()};
  engine::FakeClock clock{1'000'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::RngOverride rng{7};
  engine::AudioMixer mixer;
  MixerGuard mixer_guard{mixer};
  engine::SceneTree tree;
  engine::Viewport viewport;
  std::map<std::string, std::string> files;
  std::vector<std::string> reads;
  std::vector<engine::Dict> reports;
  AudioManager* manager = nullptr;

 private:
  // Owns the manager when `enter` is false; it is then outside the tree, and advance() does not
  // step it through the tree.
  std::unique_ptr<AudioManager> _detached;
};

}  // namespace client::audio_test
