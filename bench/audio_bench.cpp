#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "support/ogg_bytes.h"

namespace {

using namespace engine;

std::shared_ptr<AudioStream> tone(double hz, int rate, int channels) {
  const int frames = rate;  // one second, looped
  std::vector<float> s(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) s[static_cast<size_t>(i) * channels + c] = 0.2f * std::sin(2 * M_PI * hz * i / rate);
  return AudioStream::from_samples(std::move(s), channels, rate)->looped(0, 0);
}

// 32 voices (mono and stereo, 44.1 and 48 kHz, varied pitch) on the game's
// bus layout with its four effects; one iteration mixes one second.
void BM_Mix32VoicesOneSecond(benchmark::State& state) {
  AudioMixer m;
  m.add_bus_effect(0, std::make_shared<AudioEffectLimiter>(-0.3f));
  int music = m.add_bus("Music"), sfx = m.add_bus("SFX"), amb = m.add_bus("Ambient"), ui = m.add_bus("UI");
  m.set_bus_send(ui, "SFX");
  m.add_bus_effect(music, std::make_shared<AudioEffectAmplify>(0));
  m.add_bus_effect(sfx, std::make_shared<AudioEffectCompressor>(-10, 3, 2000, 120));
  m.add_bus_effect(amb, std::make_shared<AudioEffectLowPass>(9000));
  const char* buses[] = {"Music", "SFX", "Ambient", "UI"};
  for (int i = 0; i < 32; ++i) {
    int v = m.create_voice();
    m.voice_set_bus(v, buses[i % 4]);
    m.voice_set_pitch(v, 0.9f + 0.01f * i);
    m.voice_set_pan_gains(v, 1.0f, 0.6f);
    m.voice_play(v, tone(110 + 20 * i, i % 2 ? 44100 : 48000, i % 3 ? 1 : 2));
  }
  std::vector<float> out(static_cast<size_t>(m.rate()) * 2);
  for (auto _ : state) {
    m.render(out.data(), m.rate());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * m.rate());
  state.SetLabel("one iteration = one second of audio");
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

// One streamed piece of music (stereo Vorbis at 44.1 kHz, looped) mixed
// one block at a time, as the device pulls it: the decoding in chunks and
// the loop's seek are inside the measure.
void BM_MixStreamedPiecePerBlock(benchmark::State& state) {
  const int rate = 44100;
  std::vector<float> s(static_cast<size_t>(rate) * 4);  // two seconds
  for (int i = 0; i < rate * 2; ++i) {
    s[2 * i] = 0.3f * std::sin(2 * M_PI * 220 * i / rate);
    s[2 * i + 1] = 0.3f * std::sin(2 * M_PI * 330 * i / rate);
  }
  const std::string ogg = engine::test::ogg_vorbis_bytes(s, 2, rate);
  auto piece = ogg.empty() ? nullptr : AudioStream::open_ogg(ogg, "bench.ogg", nullptr);
  if (!piece) {
    state.SkipWithError("this libsndfile writes no Vorbis");
    return;
  }
  AudioMixer m;
  m.add_bus("Music");
  const int v = m.create_voice();
  m.voice_set_bus(v, "Music");
  m.voice_play(v, piece->looped(0, 0));
  std::vector<float> out(static_cast<size_t>(AudioMixer::BLOCK) * 2);
  for (auto _ : state) {
    m.render(out.data(), AudioMixer::BLOCK);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * AudioMixer::BLOCK);
  state.SetLabel("one iteration = one block of 256 frames");
}
BENCHMARK(BM_MixStreamedPiecePerBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
