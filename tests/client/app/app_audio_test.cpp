/*
 * Starts the client's global services on a scene tree over a mixer that has no sound files, then
 * checks which object answers for each audio interface. Sounds are then requested through UiSounds
 * and the events object, and the manager's traced signal records how each attempt ended. The mixer
 * is installed before the services and removed after the tree is gone.
 */
#include "client/app/app_audio.h"

#include <gtest/gtest.h>

#include "client/app/startup.h"
#include "client/world/audio_hooks.h"
#include "client/net/network_client.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/util/audio_buses.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

// The client starts with the manager serving every neighbour, and with no
// sound files (and no device) it stays silent: every attempt is a miss.
TEST(AppAudio, TheManagerServesItsNeighboursAndStartsSilent) {
  engine::test::ScopedTempDir dir;
  engine::user_dir::ScopedOverride user(dir.path());
  engine::AudioMixer mixer;
  engine::set_audio_mixer(&mixer);
  {
    NetworkClient net;  // outlives the tree: the session hub holds it
    engine::SceneTree tree;
    engine::services::install(&net);
    create_global_services(tree);
    auto* manager = engine::services::get<AudioManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->get_parent(), tree.get_root());
    EXPECT_EQ(engine::services::get<AudioBuses>(), static_cast<AudioBuses*>(manager));
    auto* events = dynamic_cast<AppAudioEvents*>(engine::services::get<AudioEvents>());
    ASSERT_NE(events, nullptr);
    // Each lookup is cast back to the concrete type, so one object's different base pointers
    // compare equal. An unregistered service would yield null and fail.
    EXPECT_EQ(dynamic_cast<AppAudioEvents*>(engine::services::get<PlayerSounds>()), events);
    EXPECT_EQ(dynamic_cast<AppAudioEvents*>(engine::services::get<SoundContext>()), events)
        << "a house's door is heard";
    EXPECT_EQ(manager->get_process_mode(), engine::ProcessMode::Always);
    EXPECT_GE(mixer.get_bus_index("UI"), 0);
    EXPECT_NE(dynamic_cast<AudioHooks*>(manager->find_child("Hooks", false)), nullptr);

    std::vector<std::string> results;
    manager->traced.connect([&](const engine::Dict& d) { results.push_back(engine::get_str(d, "base") + " " + engine::get_str(d, "result")); });
    UiSounds::play("click");
    // The position picks the ground: {10, 10} resolves to grass here, so the attempt is named
    // sfx/step/grass.
    events->step({10, 10});
    events->swing("bow", {10, 10});
    events->event("gather", {{"craft", "ore"}, {"kind", "hit"}});
    events->ui("notify");
    // Comparing the whole list fixes order and count, so a skipped or doubled attempt fails too.
    EXPECT_EQ(results, (std::vector<std::string>{"sfx/ui/click missing", "sfx/step/grass missing",
                                                 "sfx/combat/bow_shot missing", "sfx/world/gather_hit_ore missing",
                                                 "sfx/ui/notify missing"}));
    EXPECT_EQ(mixer.playing_voice_count(), 0);
    tree.step(1.0 / 60);
  }
  // The inner scope has already destroyed the tree, so the global pointer is cleared before the
  // local mixer dies.
  engine::set_audio_mixer(nullptr);
}

}  // namespace
}  // namespace client
