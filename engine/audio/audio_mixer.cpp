/*
 * Mixes up to MAX_VOICES playing streams into buses, runs each bus's effects and gain, and adds
 * the result into the bus it sends to until Master writes the output. The setters keep the game
 * side's record in _voices and _buses, then turn it into Commands through _post. At its start
 * render() drains that queue with _apply, which writes MixState, and then mixes in pieces of at
 * most BLOCK frames. Raw stream and decoder pointers travel in commands, so their owners are held
 * in _voices or _retired until _applied_serial shows that the replacing command has been applied.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

// The power of two lets a mask stand in for a modulo: counter 8195 & 8191 gives slot 3.
constexpr size_t RING_SIZE = 8192;  // a power of two
constexpr double PI_D = 3.14159265358979323846;

enum class Op : uint8_t { BusSet, BusOrder, EffectSet, EffectCount, VoicePlay, VoiceStop, VoiceParams };

bool finite(float v) { return std::isfinite(v); }

// Per-sample factor of a one-pole glide that settles (to 95 %) in `ms`.
float glide_factor(float ms, int rate) {
  // Three time constants cover 95 % of a step. For 5 ms at 48000 Hz tau is 80 samples and the
  // factor about 0.0124. The 0.05 ms floor keeps tau above zero for the division below.
  double tau = std::max(0.05, ms / 3.0) * 0.001 * rate;
  return static_cast<float>(1.0 - std::exp(-1.0 / tau));
}

}  // namespace

float db_to_linear(float db) {
  // Written as a negated test so that NaN gives silence too. Above the floor, -20 dB gives 0.1.
  if (!(db > AudioMixer::SILENT_DB)) return 0;
  return std::pow(10.0f, db / 20.0f);
}

float linear_to_db(float linear) {
  // Zero, negative and NaN inputs stop here, before the logarithm. Tiny positive ones are raised
  // to SILENT_DB below, so the result is never under that floor.
  if (!(linear > 0)) return AudioMixer::SILENT_DB;
  return std::max(AudioMixer::SILENT_DB, 20.0f * std::log10(linear));
}

// ---------------------------------------------------------------- the queue

struct AudioMixer::Command {
  Op op = Op::BusSet;
  // The meaning depends on op: a is the bus, the voice or the place in the mixing order; b is a
  // send, a slot, a count or a bus index; c is used by BusOrder alone, for the number of buses.
  int a = 0, b = 0, c = 0;
  // Counts play and stop calls of one voice, whereas serial below counts all commands of the
  // mixer.
  uint32_t voice_serial = 0;
  float f[4] = {0, 0, 0, 0};
  double d = 0;
  // Borrowed, not owned: the game side must keep both objects alive while the mixing side can
  // still read them.
  const AudioStream* stream = nullptr;
  AudioStreamDecoder* decoder = nullptr;
  AudioEffectParams effect;
  uint64_t serial = 0;
};

// One writer (game code), one reader (render).
struct AudioMixer::Ring {
  std::vector<Command> slots = std::vector<Command>(RING_SIZE);
  // Both counters keep rising and are masked only on access, so a full ring (difference RING_SIZE)
  // can be told from an empty one (difference 0).
  std::atomic<size_t> head{0};  // next write
  std::atomic<size_t> tail{0};  // next read
  bool push(const Command& c) {
    size_t h = head.load(std::memory_order_relaxed);
    // The acquire pairs with the release in pop(), so a slot is overwritten only after the reader
    // has finished copying it.
    if (h - tail.load(std::memory_order_acquire) >= RING_SIZE) return false;
    slots[h & (RING_SIZE - 1)] = c;
    // Publishing head after the slot is filled keeps the reader from seeing a half-written
    // command.
    head.store(h + 1, std::memory_order_release);
    return true;
  }
  bool pop(Command& out) {
    size_t t = tail.load(std::memory_order_relaxed);
    if (t == head.load(std::memory_order_acquire)) return false;
    out = slots[t & (RING_SIZE - 1)];
    tail.store(t + 1, std::memory_order_release);
    return true;
  }
};

// ---------------------------------------------------------------- mixing state

struct AudioMixer::MixState {
  struct Voice {
    const AudioStream* stream = nullptr;
    AudioStreamDecoder* dec = nullptr;  // set for a streamed stream
    int64_t lap = 0;                    // loops done: the decoder's frames run on past the loop
    double pos = 0;
    bool playing = false;
    float pitch = 1;
    int bus = -1;
    float tl = 1, tr = 1;  // target gains
    float gl = 1, gr = 1;  // current gains
  };
  struct Effect {
    AudioEffectParams params;
    // Memory carried from block to block, with a meaning per kind: the limiter and amplifier keep
    // their current gain in s[0], the compressor its envelope; the low-pass uses s[0] to s[4].
    float s[6] = {0, 0, 0, 0, 0, 0};
    bool primed = false;  // gliding values start at their first target
  };
  struct Bus {
    int send = 0;
    // target is what the game side asked for; gain follows it sample by sample in render().
    float target = 1, gain = 1;
    int effect_count = 0;
    Effect fx[MAX_EFFECTS];
    // Interleaved left and right input of this bus for one block, cleared before the voices and
    // the other buses add to it.
    float buf[BLOCK * 2];
  };
  Voice voices[MAX_VOICES];
  Bus buses[MAX_BUSES];
  int order[MAX_BUSES] = {0};
  int bus_count = 1;
  bool threaded = false;
};

// ---------------------------------------------------------------- setup

AudioMixer::AudioMixer(int rate)
    : _rate(rate > 0 ? rate : DEFAULT_RATE),
      _status(std::make_unique<std::array<VoiceStatus, MAX_VOICES>>()),
      _ring(std::make_unique<Ring>()),
      _mix(std::make_unique<MixState>()) {
  BusInfo master;
  master.name = "Master";
  // BusInfo sends to "Master" by default, which would make Master name itself.
  master.send.clear();
  _buses.push_back(std::move(master));
  _post_layout();
}

AudioMixer::~AudioMixer() {
  // Effects are shared and may outlive the mixer. With _mixer cleared, a later _set only stores
  // its value instead of posting to a destroyed mixer.
  for (auto& b : _buses)
    for (auto& e : b.effects) e->_mixer = nullptr;
}

AudioMixer& AudioMixer::shared() {
  static AudioMixer m;
  return m;
}

void AudioMixer::set_threaded(bool on) { _mix->threaded = on; }

// Numbers the command and queues it. When the ring is full, the way out depends on who drains it:
// without a device thread the caller applies the backlog itself, otherwise it waits for render()
// to make room.
void AudioMixer::_post(const Command& cmd) {
  Command c = cmd;
  // Serials start at 1, which lets render() use 0 for "nothing applied".
  c.serial = ++_serial;
  if (_ring->push(c)) return;
  if (!_mix->threaded) {
    // Nobody else mixes: make room by applying what is queued.
    Command q;
    while (_ring->pop(q)) _apply(q);
    // Everything before c has been applied, but c itself is only about to be queued, hence the
    // minus one.
    _applied_serial.store(_serial - 1);
    _ring->push(c);
    return;
  }
  // The device drains the queue every few milliseconds; a device that
  // stalls for longer costs commands rather than a frozen game.
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (_ring->push(c)) return;
  }
  // fetch_add returns the old count, so the warning appears for the first dropped command only.
  if (_dropped.fetch_add(1) == 0) log_warning("[Audio] the audio device stopped taking commands; some are dropped");
}

// Stamps the objects with the newest serial. Call it after posting the command that makes the
// mixing side let go of them; called earlier, the stamp would be too low and collect() could free
// them while still in use.
void AudioMixer::_retire(std::shared_ptr<const AudioStream> s, std::shared_ptr<AudioStreamDecoder> d) {
  if (s || d) _retired.push_back({_serial, std::move(s), std::move(d)});
}

void AudioMixer::collect() {
  uint64_t done = _applied_serial.load();
  // An entry stamped 12 goes once command 12 has been applied. Dropping the references here keeps
  // the freeing of memory out of render().
  std::erase_if(_retired, [done](const Retired& r) { return r.serial <= done; });
  for (auto& v : _voices)
    if (v.used && v.decoder && v.decoder->failed() && !v.decoder->reported) {
      v.decoder->reported = true;
      const std::string& path = v.decoder->stream().get_path();
      log_warning_once("audio.undecodable." + path, "[Audio] sound stopped: " + path + " (the Vorbis data does not decode)");
    }
}

// ---------------------------------------------------------------- buses

int AudioMixer::add_bus(std::string_view name) {
  int existing = get_bus_index(name);
  if (existing >= 0) return existing;
  // An empty name is refused as well, with the same -1 as a full table.
  if (static_cast<int>(_buses.size()) >= MAX_BUSES || name.empty()) return -1;
  BusInfo b;
  b.name = std::string(name);
  _buses.push_back(std::move(b));
  // Resolves all names again, so buses and voices that named this bus before it existed are now
  // connected to it.
  _post_layout();
  return static_cast<int>(_buses.size()) - 1;
}

int AudioMixer::get_bus_index(std::string_view name) const {
  for (size_t i = 0; i < _buses.size(); ++i)
    if (_buses[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& AudioMixer::get_bus_name(int bus) const {
  // Gives the out-of-range case a string that outlives the call, since a reference is returned.
  static const std::string none;
  return bus >= 0 && bus < get_bus_count() ? _buses[bus].name : none;
}

void AudioMixer::set_bus_send(int bus, std::string_view target) {
  // Bus 0 is refused along with bad indices: Master is the end of every chain and has no send.
  if (bus <= 0 || bus >= get_bus_count()) return;
  _buses[bus].send = std::string(target);
  _post_layout();
}

const std::string& AudioMixer::get_bus_send(int bus) const {
  static const std::string none;
  return bus >= 0 && bus < get_bus_count() ? _buses[bus].send : none;
}

void AudioMixer::set_bus_volume_db(int bus, float db) {
  if (bus < 0 || bus >= get_bus_count() || !finite(db)) return;
  _buses[bus].volume_db = db;
  _post_layout();
}

float AudioMixer::get_bus_volume_db(int bus) const {
  return bus >= 0 && bus < get_bus_count() ? _buses[bus].volume_db : 0;
}

void AudioMixer::set_bus_mute(int bus, bool mute) {
  if (bus < 0 || bus >= get_bus_count()) return;
  _buses[bus].mute = mute;
  _post_layout();
}

bool AudioMixer::is_bus_mute(int bus) const { return bus >= 0 && bus < get_bus_count() && _buses[bus].mute; }

bool AudioMixer::add_bus_effect(int bus, std::shared_ptr<AudioEffect> effect) {
  // A set _mixer marks an effect that already sits on a bus. It has room for one bus and slot
  // only, so sharing it would send later changes to just one place.
  if (!effect || effect->_mixer || bus < 0 || bus >= get_bus_count()) return false;
  auto& fx = _buses[bus].effects;
  if (static_cast<int>(fx.size()) >= MAX_EFFECTS) return false;
  effect->_mixer = this;
  effect->_bus = bus;
  effect->_slot = static_cast<int>(fx.size());
  fx.push_back(effect);
  // The settings go ahead of the new count, so the mixing side does not run the slot before it
  // knows the effect's kind and values.
  _post_effect(*effect);
  Command c;
  c.op = Op::EffectCount;
  c.a = bus;
  c.b = static_cast<int>(fx.size());
  _post(c);
  return true;
}

int AudioMixer::get_bus_effect_count(int bus) const {
  return bus >= 0 && bus < get_bus_count() ? static_cast<int>(_buses[bus].effects.size()) : 0;
}

std::shared_ptr<AudioEffect> AudioMixer::get_bus_effect(int bus, int index) const {
  if (bus < 0 || bus >= get_bus_count()) return nullptr;
  auto& fx = _buses[bus].effects;
  return index >= 0 && index < static_cast<int>(fx.size()) ? fx[index] : nullptr;
}

void AudioMixer::_post_effect(const AudioEffect& e) {
  Command c;
  c.op = Op::EffectSet;
  c.a = e._bus;
  c.b = e._slot;
  c.effect = e._params;
  _post(c);
}

void AudioEffect::_set(int i, float v) {
  if (!std::isfinite(v)) {
    log_warning_once("audio.effect_value", "[Audio] refused a non-finite effect setting");
    return;
  }
  // Stored even when the effect is on no bus yet; add_bus_effect posts the whole set when it is
  // attached.
  _params.p[i] = v;
  if (_mixer) _mixer->_post_effect(*this);
}

std::string_view audio_effect_kind_name(AudioEffectKind k) {
  switch (k) {
    case AudioEffectKind::Limiter: return "limiter";
    case AudioEffectKind::Compressor: return "compressor";
    case AudioEffectKind::LowPass: return "low_pass";
    case AudioEffectKind::Amplify: return "amplify";
  }
  return "";
}

// Sends resolved to indices, and an order in which every bus is mixed
// before the bus it sends to (Master last).
void AudioMixer::_post_layout() {
  const int n = get_bus_count();
  std::vector<int> send(n, 0), depth(n, 0);
  for (int i = 1; i < n; ++i) {
    int t = get_bus_index(_buses[i].send);
    // A name that matches no bus falls back to Master. The stored name stays, so a bus added later
    // under it is picked up by the next call.
    send[i] = t < 0 ? 0 : t;
  }
  // Counts the hops from each bus to Master. A chain without a loop needs fewer than n hops, so
  // passing n proves a loop. With 1 sending to 2 and 2 to 1, bus 1 is redirected to Master (depth
  // 1) and bus 2 then reaches it through bus 1 (depth 2).
  for (int i = 1; i < n; ++i) {
    int d = 0, at = i;
    while (at != 0 && d <= n) {
      at = send[at];
      ++d;
    }
    if (d > n) {
      log_warning("[Audio] bus " + _buses[i].name + " sends in a loop; it goes to Master");
      send[i] = 0;
      d = 1;
    }
    depth[i] = d;
  }
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  // Deepest first puts each bus ahead of its target, which always has a smaller depth: with 1 to 2
  // to Master the depths 0, 2, 1 give the order 1, 2, 0. The stable sort keeps equal depths in
  // index order, so the result is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] > depth[b]; });
  for (int i = 0; i < n; ++i) {
    Command c;
    c.op = Op::BusSet;
    c.a = i;
    c.b = send[i];
    // Mute replaces the gain only in the command; volume_db is kept, so unmuting returns to the
    // old level.
    c.f[0] = _buses[i].mute ? 0.0f : db_to_linear(_buses[i].volume_db);
    _post(c);
  }
  for (int i = 0; i < n; ++i) {
    Command c;
    c.op = Op::BusOrder;
    c.a = i;
    c.b = order[i];
    c.c = n;
    _post(c);
  }
  // Voices named buses that may exist now.
  for (int v = 0; v < MAX_VOICES; ++v)
    if (_voices[v].used) voice_set_bus(v, std::string(_voices[v].bus));
}

// ---------------------------------------------------------------- voices

bool AudioMixer::_voice_ok(int v) const { return v >= 0 && v < MAX_VOICES && _voices[v].used; }

int AudioMixer::create_voice() {
  for (int v = 0; v < MAX_VOICES; ++v)
    if (!_voices[v].used) {
      _voices[v] = VoiceInfo();
      _voices[v].used = true;
      _voices[v].issued = (*_status)[v].applied.load();
      return v;
    }
  log_warning_once("audio.voices_full", "[Audio] all voices are taken");
  return -1;
}

void AudioMixer::free_voice(int v) {
  if (!_voice_ok(v)) return;
  // The stop has to be queued before the stream and decoder are retired, so that their stamp
  // covers it.
  voice_stop(v);
  _retire(std::move(_voices[v].stream), std::move(_voices[v].decoder));
  _voices[v].used = false;
}

// Prepares everything that can fail or take time here, then hands the mixing side one command with
// plain numbers and borrowed pointers. The previous stream and decoder are retired after that
// command is posted.
void AudioMixer::voice_play(int v, std::shared_ptr<const AudioStream> stream, double from) {
  if (!_voice_ok(v)) return;
  if (!stream) {
    voice_stop(v);
    return;
  }
  VoiceInfo& vi = _voices[v];
  if (!std::isfinite(from) || from < 0) from = 0;
  // Starting at the very end is allowed: a stream that does not loop then ends as soon as it is
  // mixed, and a looping one wraps.
  from = std::min(from, stream->length_seconds());
  std::shared_ptr<AudioStreamDecoder> decoder;
  if (stream->is_streamed()) {
    std::string error;
    decoder = AudioStreamDecoder::open(stream, &error);
    if (!decoder) {
      log_warning_once("audio.undecodable." + stream->get_path(),
                       "[Audio] sound not played: " + stream->get_path() + " (" + error + ")");
      voice_stop(v);
      return;
    }
    decoder->start(static_cast<int64_t>(from * stream->rate()));
  }
  vi.start_offset = from;
  // The same test as in _apply, so the answer given before the command is applied agrees with the
  // one after it.
  vi.expect_playing = stream->frames() > 0;
  Command c;
  c.op = Op::VoicePlay;
  c.a = v;
  c.b = get_bus_index(vi.bus);
  c.stream = stream.get();
  c.decoder = decoder.get();
  // Seconds become frames of the stream, not of the mixer: 1.5 s at 44100 Hz is frame 66150.
  c.d = from * stream->rate();
  float g = db_to_linear(vi.volume_db);
  c.f[0] = g * vi.pan_l;
  c.f[1] = g * vi.pan_r;
  c.f[2] = vi.pitch;
  c.voice_serial = ++vi.issued;
  // Taken out rather than overwritten, because the mixing side may still be reading the old
  // decoder until it applies this command.
  auto old_decoder = std::move(vi.decoder);
  vi.decoder = std::move(decoder);
  // Replaying the same stream keeps the reference already held, so only the old decoder needs
  // retiring.
  if (vi.stream != stream) {
    auto old = std::move(vi.stream);
    vi.stream = std::move(stream);
    _post(c);
    _retire(std::move(old), std::move(old_decoder));
  } else {
    _post(c);
    _retire(nullptr, std::move(old_decoder));
  }
}

void AudioMixer::voice_stop(int v) {
  if (!_voice_ok(v)) return;
  VoiceInfo& vi = _voices[v];
  vi.expect_playing = false;
  vi.start_offset = 0;
  Command c;
  c.op = Op::VoiceStop;
  c.a = v;
  c.voice_serial = ++vi.issued;
  _post(c);
}

// Also the common way to resend a voice's settings: the volume, pitch and pan setters store their
// value and call this. It leaves voice_serial alone, since nothing here starts or stops the voice.
void AudioMixer::voice_set_bus(int v, std::string_view bus) {
  if (!_voice_ok(v)) return;
  VoiceInfo& vi = _voices[v];
  vi.bus = std::string(bus);
  float g = db_to_linear(vi.volume_db);
  Command c;
  c.op = Op::VoiceParams;
  c.a = v;
  c.b = get_bus_index(vi.bus);
  c.f[0] = g * vi.pan_l;
  c.f[1] = g * vi.pan_r;
  c.f[2] = vi.pitch;
  _post(c);
}

void AudioMixer::voice_set_volume_db(int v, float db) {
  if (!_voice_ok(v) || !finite(db)) return;
  _voices[v].volume_db = db;
  voice_set_bus(v, std::string(_voices[v].bus));
}

void AudioMixer::voice_set_pitch(int v, float pitch) {
  if (!_voice_ok(v) || !finite(pitch)) return;
  // The lower bound keeps the step positive, so a voice always moves forward and _mix_voice need
  // only check for the end.
  _voices[v].pitch = std::clamp(pitch, 0.01f, 16.0f);
  voice_set_bus(v, std::string(_voices[v].bus));
}

void AudioMixer::voice_set_pan_gains(int v, float left, float right) {
  if (!_voice_ok(v) || !finite(left) || !finite(right)) return;
  VoiceInfo& vi = _voices[v];
  left = std::clamp(left, 0.0f, 1.0f);
  right = std::clamp(right, 0.0f, 1.0f);
  // Repeating the same gains every frame costs no queue space.
  if (vi.pan_l == left && vi.pan_r == right) return;
  vi.pan_l = left;
  vi.pan_r = right;
  voice_set_bus(v, std::string(vi.bus));
}

bool AudioMixer::voice_is_playing(int v) const {
  if (!_voice_ok(v)) return false;
  const VoiceStatus& st = (*_status)[v];
  // Unequal counts mean that a play or stop is still on its way, so the status describes an older
  // state and the requested one is returned instead.
  if (st.applied.load() != _voices[v].issued) return _voices[v].expect_playing;
  return st.playing.load();
}

double AudioMixer::voice_position(int v) const {
  if (!_voice_ok(v) || !_voices[v].stream) return 0;
  const VoiceStatus& st = (*_status)[v];
  if (st.applied.load() != _voices[v].issued) return _voices[v].start_offset;
  // The mixing side reports frames of the stream; dividing by the stream's own rate gives seconds
  // whatever the pitch.
  return st.position.load() / _voices[v].stream->rate();
}

std::shared_ptr<const AudioStream> AudioMixer::voice_stream(int v) const {
  return _voice_ok(v) ? _voices[v].stream : nullptr;
}

int AudioMixer::playing_voice_count() const {
  int n = 0;
  for (int v = 0; v < MAX_VOICES; ++v) n += voice_is_playing(v) ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- mixing side

void AudioMixer::_apply(const Command& c) {
  MixState& m = *_mix;
  switch (c.op) {
    case Op::BusSet: {
      auto& b = m.buses[c.a];
      b.send = c.b;
      b.target = c.f[0];
      break;
    }
    case Op::BusOrder:
      m.order[c.a] = c.b;
      m.bus_count = c.c;
      break;
    case Op::EffectSet: {
      auto& e = m.buses[c.a].fx[c.b];
      // Another kind gives s[] another meaning, so old state must not carry over. For the same
      // kind it is kept, and a changed setting glides on without a jump.
      if (e.params.kind != c.effect.kind) {
        e = MixState::Effect();
      }
      e.params = c.effect;
      break;
    }
    case Op::EffectCount: m.buses[c.a].effect_count = c.b; break;
    case Op::VoicePlay: {
      auto& v = m.voices[c.a];
      v.stream = c.stream;
      v.dec = c.decoder;
      v.lap = 0;
      v.pos = c.d;
      v.playing = c.stream && c.stream->frames() > 0;
      v.bus = c.b;
      // The current gains start at their targets, so a new sound has its full level at once rather
      // than gliding from what the slot played before.
      v.tl = v.gl = c.f[0];
      v.tr = v.gr = c.f[1];
      v.pitch = c.f[2];
      auto& st = (*_status)[c.a];
      st.position.store(v.pos);
      st.playing.store(v.playing);
      // Stored last, so a reader that sees this count also sees the position and playing flag that
      // belong to it.
      st.applied.store(c.voice_serial);
      break;
    }
    case Op::VoiceStop: {
      auto& v = m.voices[c.a];
      v.playing = false;
      auto& st = (*_status)[c.a];
      st.playing.store(false);
      st.applied.store(c.voice_serial);
      break;
    }
    case Op::VoiceParams: {
      auto& v = m.voices[c.a];
      v.bus = c.b;
      // Only the targets move here; _mix_voice brings gl and gr to them.
      v.tl = c.f[0];
      v.tr = c.f[1];
      v.pitch = c.f[2];
      break;
    }
  }
}

// One voice into its bus (or only forward, with no bus to hear it).
void AudioMixer::_mix_voice(int index, int n) {
  MixState& m = *_mix;
  auto& v = m.voices[index];
  const AudioStream& s = *v.stream;
  // An empty or reversed loop range counts as no loop, which keeps span above zero wherever wrap()
  // divides by it.
  const bool loop = s.get_loop_mode() == LoopMode::Forward && s.get_loop_end() > s.get_loop_begin();
  const int64_t end = loop ? s.get_loop_end() : s.frames();
  const int64_t begin = loop ? s.get_loop_begin() : 0;
  const double span = static_cast<double>(end - begin);
  // Stream frames per output frame: a 44100 Hz stream at pitch 1 in a 48000 Hz mixer moves
  // 0.91875.
  const double step = static_cast<double>(v.pitch) * s.rate() / _rate;
  // Back into the loop, counting the laps a streamed voice's decoder needs.
  auto wrap = [&] {
    // With a loop from 100 to 300 and pos 750, r is 50, three laps are added and pos becomes 150.
    // Position plus laps times 200 is still 750, the frame number the decoder counts by.
    const double r = std::fmod(v.pos - begin, span);
    v.lap += std::llround((v.pos - begin - r) / span);
    v.pos = begin + r;
  };
  if (loop && v.pos >= end) wrap();
  if (!loop && v.pos >= end) {  // started at (or rounded past) the end
    v.playing = false;
    return;
  }
  float* buf = v.bus >= 0 && v.bus < m.bus_count ? m.buses[v.bus].buf : nullptr;
  if (!buf) {
    // Unheard voices skip the sample work but cover the same distance, so they are in the right
    // place once their bus exists.
    v.pos += step * n;
    if (loop) {
      if (v.pos >= end) wrap();
    } else if (v.pos >= s.frames()) {
      v.playing = false;
    }
    return;
  }
  const float* d = s.data();
  const int16_t* d16 = s.pcm16();
  // Room for one frame of at most two channels, so 16-bit streams must be mono or stereo.
  float pair_a[2] = {0, 0}, pair_b[2] = {0, 0};
  AudioStreamDecoder* dec = v.dec;
  const int64_t lap_frames = end - begin;
  const int ch = s.channels();
  const float k = glide_factor(GAIN_GLIDE_MS, _rate);
  for (int i = 0; i < n; ++i) {
    int64_t i0 = static_cast<int64_t>(v.pos);
    float frac = static_cast<float>(v.pos - static_cast<double>(i0));
    int64_t i1 = i0 + 1;
    // The sample after the last one of a loop is its first one, so the
    // seam interpolates across the loop instead of into silence.
    if (i1 >= end) i1 = loop ? begin : i0;
    const float *a, *b;
    if (dec) {
      // The decoder delivers the loop unrolled: for a loop from 1000 to 5000, pos 1200 on lap 2 is
      // its frame 9200. That is why the next frame is u0 + 1 even at the seam, where i1 jumps back
      // to begin.
      const int64_t u0 = i0 + v.lap * lap_frames;
      a = dec->frame(u0);
      b = i1 == i0 ? a : dec->frame(u0 + 1);
    } else if (d16) {
      for (int c = 0; c < ch; ++c) {
        pair_a[c] = static_cast<float>(d16[i0 * ch + c]) * AudioStream::PCM16_SCALE;
        pair_b[c] = static_cast<float>(d16[i1 * ch + c]) * AudioStream::PCM16_SCALE;
      }
      a = pair_a;
      b = pair_b;
    } else {
      a = d + i0 * ch;
      b = d + i1 * ch;
    }
    float l0 = a[0], l1 = b[0];
    float l = l0 + (l1 - l0) * frac;
    float r = l;
    if (ch == 2) {
      float r0 = a[1], r1 = b[1];
      r = r0 + (r1 - r0) * frac;
    }
    v.gl += (v.tl - v.gl) * k;
    v.gr += (v.tr - v.gr) * k;
    buf[2 * i] += l * v.gl;
    buf[2 * i + 1] += r * v.gr;
    v.pos += step;
    if (v.pos >= end) {
      if (loop) {
        // One lap is the usual case. A step longer than the loop can still be past the end, and
        // wrap() then takes off the remaining laps.
        v.pos -= span;
        ++v.lap;
        if (v.pos >= end) wrap();
      } else {
        v.playing = false;
        return;
      }
    }
  }
  // A piece whose data stopped decoding falls silent; the game side says so.
  if (dec && dec->failed()) v.playing = false;
}

// Works in place on the bus buffer, slot by slot, so each effect hears the one before it. The
// bus's own gain comes later, in render().
void AudioMixer::_run_effects(int bus, int n) {
  MixState& m = *_mix;
  auto& b = m.buses[bus];
  float* x = b.buf;
  for (int e = 0; e < b.effect_count; ++e) {
    auto& fx = b.fx[e];
    const float* p = fx.params.p;
    switch (fx.params.kind) {
      case AudioEffectKind::Limiter: {
        const float ceiling = db_to_linear(p[0]);
        const float rel = static_cast<float>(std::exp(-1.0 / (p[1] * 0.001 * _rate)));
        if (!fx.primed) {
          fx.s[0] = 1;
          fx.primed = true;
        }
        float g = fx.s[0];
        for (int i = 0; i < n; ++i) {
          float peak = std::max(std::fabs(x[2 * i]), std::fabs(x[2 * i + 1]));
          float need = peak > ceiling ? ceiling / peak : 1.0f;
          // The gain's distance from 1 shrinks by rel per sample, but need caps it at once: with a
          // ceiling of 0.5 a peak of 1.0 pulls g to 0.5 on that very sample. Both channels share
          // g, which keeps the stereo image in place.
          g = std::min(1.0f - (1.0f - g) * rel, need);
          x[2 * i] *= g;
          x[2 * i + 1] *= g;
        }
        fx.s[0] = g;
        break;
      }
      case AudioEffectKind::Compressor: {
        // The part of each dB over the threshold that is removed: ratio 4 gives 0.75, so 12 dB
        // over is cut by 9 and leaves 3.
        const float thr = p[0], slope = 1.0f - 1.0f / p[1];
        // The attack setting is in microseconds, the release setting below in milliseconds.
        const float att = static_cast<float>(std::exp(-1.0 / (p[2] * 1e-6 * _rate)));
        const float rel = static_cast<float>(std::exp(-1.0 / (p[3] * 1e-3 * _rate)));
        float env = fx.s[0];
        for (int i = 0; i < n; ++i) {
          float level = std::max(std::fabs(x[2 * i]), std::fabs(x[2 * i + 1]));
          env = level + (env - level) * (level > env ? att : rel);
          // The floor keeps log10 away from zero when the envelope is silent.
          float over = 20.0f * std::log10(std::max(env, 1e-9f)) - thr;
          if (over > 0) {
            float g = std::pow(10.0f, -over * slope / 20.0f);
            x[2 * i] *= g;
            x[2 * i + 1] *= g;
          }
        }
        // Cuts off the endless decay before it reaches subnormal floats, which many processors
        // handle slowly.
        fx.s[0] = env < 1e-20f ? 0 : env;
        break;
      }
      case AudioEffectKind::LowPass: {
        // s[0..1] left state, s[2..3] right state, s[4] the cutoff now.
        const float nyquist_guard = 0.45f * _rate;
        const float target = std::min(p[0], nyquist_guard);
        if (!fx.primed) {
          fx.s[4] = target;
          fx.primed = true;
        }
        const float k = 1.0f / p[1];
        const float glide = glide_factor(60.0f, _rate) * 16;  // per 16-frame slice
        for (int i0 = 0; i0 < n; i0 += 16) {
          float& fc = fx.s[4];
          // Glides in the logarithm, so the cutoff moves by equal musical steps: halfway from 200
          // to 3200 Hz is 800. Both frequencies must be above zero.
          fc = std::exp(std::log(fc) + (std::log(target) - std::log(fc)) * std::min(1.0f, glide));
          const float g = static_cast<float>(std::tan(PI_D * fc / _rate));
          const float a1 = 1.0f / (1.0f + g * (g + k)), a2 = g * a1, a3 = g * a2;
          const int i1 = std::min(n, i0 + 16);
          // The channels share the coefficients but keep separate filter state.
          for (int c = 0; c < 2; ++c) {
            float ic1 = fx.s[2 * c], ic2 = fx.s[2 * c + 1];
            for (int i = i0; i < i1; ++i) {
              float v0 = x[2 * i + c];
              float v3 = v0 - ic2;
              float v1 = a1 * ic1 + a2 * v3;
              float v2 = ic2 + a2 * ic1 + a3 * v3;
              ic1 = 2 * v1 - ic1;
              ic2 = 2 * v2 - ic2;
              x[2 * i + c] = v2;
            }
            fx.s[2 * c] = std::fabs(ic1) < 1e-20f ? 0 : ic1;
            fx.s[2 * c + 1] = std::fabs(ic2) < 1e-20f ? 0 : ic2;
          }
        }
        break;
      }
      case AudioEffectKind::Amplify: {
        const float target = db_to_linear(p[0]);
        if (!fx.primed) {
          fx.s[0] = target;
          fx.primed = true;
        }
        const float k = glide_factor(GAIN_GLIDE_MS, _rate);
        float g = fx.s[0];
        for (int i = 0; i < n; ++i) {
          g += (target - g) * k;
          x[2 * i] *= g;
          x[2 * i + 1] *= g;
        }
        fx.s[0] = g;
        break;
      }
    }
  }
}

void AudioMixer::render(float* out, int frames) {
  MixState& m = *_mix;
  Command c;
  uint64_t last = 0;
  while (_ring->pop(c)) {
    _apply(c);
    last = c.serial;
  }
  // Without new commands the earlier serial stands; storing 0 would hold back collect().
  if (last) _applied_serial.store(last);
  const float k = glide_factor(GAIN_GLIDE_MS, _rate);
  while (frames > 0) {
    // A request for 600 frames is mixed as 256, 256 and 88.
    const int n = std::min(frames, BLOCK);
    for (int b = 0; b < m.bus_count; ++b) std::fill(m.buses[b].buf, m.buses[b].buf + 2 * n, 0.0f);
    for (int v = 0; v < MAX_VOICES; ++v)
      if (m.voices[v].playing) _mix_voice(v, n);
    // Follows the order from _post_layout, so a bus has received all its input before its effects
    // run.
    for (int o = 0; o < m.bus_count; ++o) {
      const int b = m.order[o];
      auto& bus = m.buses[b];
      _run_effects(b, n);
      float g = bus.gain;
      float* dst = b == 0 ? out : m.buses[bus.send].buf;
      for (int i = 0; i < n; ++i) {
        g += (bus.target - g) * k;
        // Master assigns, so the caller need not clear out; the other buses add, because several
        // may share a target.
        if (b == 0) {
          dst[2 * i] = bus.buf[2 * i] * g;
          dst[2 * i + 1] = bus.buf[2 * i + 1] * g;
        } else {
          dst[2 * i] += bus.buf[2 * i] * g;
          dst[2 * i + 1] += bus.buf[2 * i + 1] * g;
        }
      }
      // Snaps to the target when close, so the glide ends exactly on it.
      bus.gain = std::fabs(g - bus.target) < 1e-7f ? bus.target : g;
    }
    out += 2 * n;
    frames -= n;
  }
  for (int v = 0; v < MAX_VOICES; ++v) {
    auto& st = (*_status)[v];
    st.position.store(m.voices[v].pos, std::memory_order_relaxed);
    st.playing.store(m.voices[v].playing, std::memory_order_release);
  }
}

}  // namespace engine
