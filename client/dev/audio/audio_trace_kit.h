#pragma once
// What the audio trace's cases are written with, for the files that hold
// them (audio_trace_cases.cpp, audio_trace_world_cases.cpp).
#include <functional>
#include <string>
#include <vector>

#include "client/dev/audio/audio_event_trace.h"

namespace client::audio {
class SoundscapeModel;
}  // namespace client::audio

namespace client::dev::trace_kit {

using Stim = std::function<void(TraceStage&)>;
using Check = std::function<bool(TraceStage&)>;

// The record with the hero's position as its "pos".
engine::Dict with_hero(TraceStage& s, engine::Dict d);
// Stimuli through the network client, the effect hub or the audio manager
// (each skipped when the stage lacks it).
Stim net(std::function<void(NetworkClient&)> f);
Stim feedback(std::string event, engine::Vector2 pos, engine::Dict info);
Stim feedback_at_hero(std::string event, engine::Dict info);
Stim manager(std::function<void(AudioManager&, TraceStage&)> f);
Stim event_at_hero(std::string name, engine::Dict d);
Stim craft(std::string type, engine::Dict d);
// Checks: a stream with `part` in its name played; both hold; the soundscape.
Check played(std::string part);
Check both(Check a, Check b);
Check scape(std::function<bool(const audio::SoundscapeModel&)> f);
// A layer of the soundscape sounding on the ambience bus.
bool layer_playing(TraceStage& s, int slot);

// The cases after the fight's, in their running order.
void add_world_cases(std::vector<TraceCase>& c);

}  // namespace client::dev::trace_kit
