// Whole runs of the sound trace: the real manager with every placeholder
// sound on the silent mixer, through the real network client, HUD hub,
// feedback hub and hooks.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/audio/audio_tables.h"
#include "client/combat/skill_feedback.h"
#include "client/dev/audio/audio_event_trace.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/game_session.h"
#include "client/world/audio_hooks.h"
#include "engine/core/services.h"
#include "support/audio_world.h"

namespace client::dev::test {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The client's services the hooks listen to, then the hooks, over a manager
// that has every placeholder sound.
struct TraceWorld : audio_test::AudioWorld {
  explicit TraceWorld(bool with_manager = true) : AudioWorld(all_names(), with_manager) {
    if (with_manager) engine::services::install<AudioManager>(manager);
    engine::services::install<NetworkClient>(&net);
    engine::services::add(tree, std::make_unique<GameSession>());
    engine::services::add(tree, std::make_unique<HUDManager>());
    auto* hub = engine::services::add(tree, std::make_unique<SkillFeedback>());
    engine::services::install<SkillFeedbackFace>(hub);
    if (with_manager) manager->add_child(std::make_unique<AudioHooks>(manager));
  }
  // The hooks listen to the network client: they go first.
  ~TraceWorld() { tree.get_root()->free_children(); }
  static std::vector<std::string> all_names() {
    std::vector<std::string> v;
    for (auto n : audio::all_sound_names()) v.emplace_back(n);
    return v;
  }
  void run(double seconds) {
    AudioEventTrace::Options o;
    o.finish = [this](int c) { code = c; };
    ::testing::internal::CaptureStdout();
    trace = tree.get_root()->add_child(std::make_unique<AudioEventTrace>(std::move(o)));
    // The viewport moves the listener with the current camera, as the app's loop does.
    for (double t = 0; t < seconds && !code; t += 1.0 / 60) {
      advance(1.0 / 60);
      viewport.update_camera(&tree, 1.0 / 60);
    }
    lines = lines_of(::testing::internal::GetCapturedStdout());
  }
  NetworkClient net{NetConfig{}};
  AudioEventTrace* trace = nullptr;
  std::optional<int> code;
  std::vector<std::string> lines;
};

TEST(AudioEventTrace, EveryCasePassesOnThePlaceholderSetThenTheBurstsAreCounted) {
  TraceWorld w;
  w.run(60);
  std::string failed;
  for (const auto& l : w.lines)
    if (l.find("FAIL") != std::string::npos) failed += l + "\n";
  ASSERT_EQ(w.code, 0) << failed;
  std::vector<std::string> evt, cpu;
  for (const auto& l : w.lines) {
    if (l.rfind("EVT ", 0) == 0) evt.push_back(l);
    if (l.rfind("CPU ", 0) == 0) cpu.push_back(l);
  }
  ASSERT_EQ(evt.size(), trace_cases().size());
  for (size_t i = 0; i < evt.size(); ++i) {
    SCOPED_TRACE(evt[i]);
    EXPECT_EQ(evt[i].rfind(fmt::format("EVT {:<22} OK  ", trace_cases()[i].id), 0), 0u);
  }
  // The far sound is refused and leaves no voice; five doors in one frame start one.
  EXPECT_NE(evt[62].find("[far]"), std::string::npos) << evt[62];
  EXPECT_EQ(evt[63].find("door"), evt[63].rfind("door")) << evt[63];
  ASSERT_EQ(cpu.size(), 2u);
  EXPECT_EQ(cpu[0].rfind("CPU 30 eventos (cache quente): ", 0), 0u) << cpu[0];
  EXPECT_NE(cpu[0].find("/38"), std::string::npos) << cpu[0];
  EXPECT_EQ(cpu[1].rfind("CPU frame process: base ", 0), 0u) << cpu[1];
  EXPECT_EQ(w.lines.back(), "RESULT OK");
  EXPECT_EQ(w.trace->stage().hero->get_global_position(), (engine::Vector2{3000, 3000}));
}

TEST(AudioEventTrace, MissingSoundsFailTheirCasesAndTheCountIsTheExitCode) {
  TraceWorld w;
  // Without the fire family's sound and the door, the cases that ask for
  // them fail; the rest still run.
  w.files.erase("assets/audio/sfx/skill/fire_nova.wav");
  w.files.erase("assets/audio/sfx/world/door.wav");
  w.run(60);
  std::vector<std::string> failed;
  for (const auto& l : w.lines)
    if (l.rfind("EVT ", 0) == 0 && l.find(" FAIL  [") != std::string::npos) failed.push_back(l.substr(4, l.find(' ', 4) - 4));
  EXPECT_EQ(failed, (std::vector<std::string>{"door+interior", "exit", "skill.fam.fire_nova", "burst.cooldown"}));
  EXPECT_EQ(w.lines.back(), "RESULT FAIL " + std::to_string(failed.size()));
  EXPECT_EQ(w.code, static_cast<int>(failed.size()));
}

TEST(AudioEventTrace, WithoutTheAudioManagerItEndsAtOnceWithOne) {
  TraceWorld w(false);
  w.run(1);
  EXPECT_EQ(w.code, 1);
  ASSERT_FALSE(w.lines.empty());
  EXPECT_EQ(w.lines.back().rfind("RESULT FAIL 1", 0), 0u);
  EXPECT_NE(w.lines.back().find("AudioManager"), std::string::npos);
  EXPECT_EQ(w.lines.size(), 1u);
}

}  // namespace
}  // namespace client::dev::test
