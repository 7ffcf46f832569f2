/*
 * Turns game events into sounds on the mixer's buses. event() and the named methods choose a file
 * name, a level and a cooldown key, then go through play(), which may refuse the sound or start it
 * on one of two fixed voice pools. Aura loops and the soundscape bypass that gate: loops hang on
 * their host nodes, and the soundscape's players copy SoundscapeModel after each advance. These
 * paths share the variant and stream caches. The buses are made before the players that name them,
 * and the volume settings are applied on entering the tree.
 */
#include "client/audio/audio_manager.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "client/audio/wav_format.h"
#include "client/util/settings_store.h"
#include "engine/audio/audio_effect.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/wait.h"
#include "engine/os/environment.h"
#include "engine/io/dict.h"

namespace client {

using namespace audio;
using engine::Dict;
using engine::Vector2;

namespace {

constexpr float LOOP_DB = -16.0f;
constexpr int AURA_CROWD = 6;        // voices of both pools above which others' auras stay quiet
// One window for all families of others' skills together, so a crowd casting different families
// still gets at most one family sound per 200 ms.
constexpr int64_t FOREIGN_FAMILY_MS = 200;
constexpr int64_t LEVEL_UP_CLEAR_MS = 1200;
constexpr int64_t DEPLETED_MS = 400;

// Accepts both shapes of a position: an array [120, 80] and an object with x 120 and y 80 give the
// same point. Anything else, such as a one-element array or an object without x, gives no
// position, and the sound then plays flat.
AudioManager::Pos pos_of(const Dict& d) {
  const Dict* p = engine::find(d, "pos");
  if (!p) return std::nullopt;
  if (p->is_array() && p->size() >= 2 && (*p)[0].is_number() && (*p)[1].is_number())
    return Vector2{(*p)[0].get<float>(), (*p)[1].get<float>()};
  if (p->is_object() && engine::has(*p, "x"))
    return Vector2{static_cast<float>(engine::get_float(*p, "x")), static_cast<float>(engine::get_float(*p, "y"))};
  return std::nullopt;
}

std::string cat(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

struct BusSpec {
  const char* name;
  const char* send;
};
// Order matters: a bus comes after the one it sends to, so the target is there when _ensure_buses
// sets the send. UI goes through SFX, so the SFX volume and compressor act on interface sounds
// too.
constexpr BusSpec BUSES[] = {{"Master", ""}, {"Music", "Master"}, {"SFX", "Master"}, {"Ambient", "Master"}, {"UI", "SFX"}};

}  // namespace

// A pool voice is built with one of the two players and a null for the other, so the first
// non-null pointer decides.
bool AudioManager::Voice::playing() const { return flat ? flat->is_playing() : (pos && pos->is_playing()); }

AudioManager::AudioManager(std::unique_ptr<SoundFiles> files)
    : engine::Node(NAME),
      _files(files ? std::move(files) : make_data_sound_files()),
      _scape(SoundscapeModel::Hooks{
          [this](std::string_view s) { return !_pick(s).empty(); },
          [this] { return _rng.randf(); },
          [this] { event("door"); },
          [this](float db, double hold) { duck(db, hold); },
          [](float hz) {
            // The low-pass is looked up on each call, in the slot where _ensure_buses puts it. If
            // a layout has another kind of effect there, the cast gives null and the cutoff is
            // left alone.
            engine::AudioMixer& m = engine::audio_mixer();
            auto fx = m.get_bus_effect(m.get_bus_index("Ambient"), 0);
            if (auto* lp = dynamic_cast<engine::AudioEffectLowPass*>(fx.get())) lp->set_cutoff_hz(hz);
          },
      }) {
  _rng.randomize();
  // Printing needs the exact value 1. Listeners of the traced signal are served whether it is on
  // or off.
  trace_print = engine::env_str("AUDIO_TRACE").value_or("") == "1";
  // Gives false outside the tree, and play() then skips its distance check instead of refusing the
  // sound.
  _listener = [this](Vector2& out) { return get_tree() && engine::audio_listener(*get_tree(), out); };
  _ensure_buses();
  for (int i = 0; i < POOL_FLAT; ++i) {
    auto* p = add_child(std::make_unique<engine::AudioPlayer>(fmt::format("Flat{}", i)));
    p->set_bus("SFX");
    _flat.push_back(Voice{p, nullptr, {}, -1});
  }
  for (int i = 0; i < POOL_2D; ++i) {
    auto* p = add_child(std::make_unique<engine::AudioPlayer2D>(fmt::format("Pos{}", i)));
    p->set_bus("SFX");
    p->set_max_distance(FAR_PX);
    p->set_attenuation(ATTENUATION);
    p->set_panning_strength(PAN_STRENGTH);
    _pos.push_back(Voice{nullptr, p, {}, -1});
  }
  // Indexed by the model's slot number, so a slot added to SoundscapeModel needs a name here as
  // well.
  static constexpr const char* SCAPE_NAMES[] = {"AmbientA", "AmbientB", "MusicA", "MusicB", "Weather", "Night"};
  for (int i = 0; i < SoundscapeModel::SLOTS; ++i) {
    auto* p = add_child(std::make_unique<engine::AudioPlayer>(SCAPE_NAMES[i]));
    p->set_bus(i == SoundscapeModel::MUSIC_A || i == SoundscapeModel::MUSIC_B ? "Music" : "Ambient");
    // The players start silent; _sync_scape sets the real level when the model starts a layer.
    p->set_volume_db(SILENT_DB);
    _scape_players[static_cast<size_t>(i)] = p;
  }
}

AudioManager::~AudioManager() = default;

int64_t AudioManager::_now() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

// Adds just what a loaded layout lacks. An existing bus keeps its send, and a bus that already has
// an effect keeps its chain unchanged, so a second run adds nothing to buses set up by the first.
void AudioManager::_ensure_buses() {
  engine::AudioMixer& m = engine::audio_mixer();
  for (const BusSpec& b : BUSES) {
    int idx = m.get_bus_index(b.name);
    if (idx < 0) {
      idx = m.add_bus(b.name);
      if (idx < 0) continue;
      if (*b.send) m.set_bus_send(idx, b.send);
    }
    if (m.get_bus_effect_count(idx) > 0) continue;
    const std::string_view n = b.name;
    if (n == "Master") m.add_bus_effect(idx, std::make_shared<engine::AudioEffectLimiter>(-0.3f));
    if (n == "Music") m.add_bus_effect(idx, std::make_shared<engine::AudioEffectAmplify>(0.0f));
    if (n == "SFX") m.add_bus_effect(idx, std::make_shared<engine::AudioEffectCompressor>(-10.0f, 3.0f, 2000.0f, 120.0f));
    if (n == "Ambient") m.add_bus_effect(idx, std::make_shared<engine::AudioEffectLowPass>(16000.0f));
  }
  // A shipped layout's first Music effect is the ducking one; another kind
  // leaves ducking off.
  _duck = std::dynamic_pointer_cast<engine::AudioEffectAmplify>(m.get_bus_effect(m.get_bus_index("Music"), 0));
}

void AudioManager::_enter_tree() {
  set_process_mode(engine::ProcessMode::Always);
  apply_settings();
}

void AudioManager::apply_settings() {
  using Type = engine::ConfigValue::Type;
  for (const auto& [key, bus] : SettingsStore::BUSES) {
    const SettingDefault* def = SettingsStore::find_default("audio", key);
    const auto v = SettingsStore::get_value("audio", key);
    // A stored value counts when it is an int or a float. A missing or wrongly typed one falls
    // back to the key's default, and to 0.5 when the key has none.
    const bool number = v && (v->type() == Type::Int || v->type() == Type::Float);
    set_bus_volume_db(bus, volume_to_db(number ? v->as_float() : (def ? def->f : 0.5)));
  }
}

bool AudioManager::has_bus(std::string_view name) const { return engine::audio_mixer().get_bus_index(name) >= 0; }

void AudioManager::set_bus_volume_db(std::string_view name, double db) {
  engine::AudioMixer& m = engine::audio_mixer();
  const int idx = m.get_bus_index(name);
  if (idx >= 0) m.set_bus_volume_db(idx, static_cast<float>(db));
}

// Regaining focus lifts the mute when losing it set the flag, even if the setting was turned off
// in between. Without the flag a return of focus leaves the bus as it is.
void AudioManager::on_focus_changed(bool focused) {
  engine::AudioMixer& m = engine::audio_mixer();
  if (!focused) {
    if (SettingsStore::get_bool("audio", "mute_unfocused")) {
      m.set_bus_mute(0, true);
      _muted_by_focus = true;
    }
  } else if (_muted_by_focus) {
    m.set_bus_mute(0, false);
    _muted_by_focus = false;
  }
}

// ---- files

// A file of the name: its Ogg Vorbis form when there is one, else its WAV.
std::string AudioManager::_file_of(std::string_view stem) const {
  const std::string ogg = cat(stem, ".ogg");
  if (_files->exists(cat(AUDIO_DIR, ogg))) return ogg;
  const std::string wav = cat(stem, ".wav");
  if (_files->exists(cat(AUDIO_DIR, wav))) return wav;
  return {};
}

// Resolves a base name to a file, drawing at random among numbered variants. The count stops at
// the first gap: with wood_1, wood_2 and wood_4 present it is 2, and wood_4 is not drawn. The
// cached count is above 0 for variants, 0 for a plain file and -1 for a missing sound, so the
// warning comes once per name and files added later go unnoticed.
std::string AudioManager::_pick(std::string_view base) {
  auto it = _variants.find(std::string(base));
  if (it == _variants.end()) {
    int n = 0;
    while (!_file_of(fmt::format("{}_{}", base, n + 1)).empty()) ++n;
    if (n == 0 && _file_of(base).empty()) {
      n = -1;
      engine::log_warning(fmt::format("[Audio] som ausente: {}", base));
    }
    it = _variants.emplace(std::string(base), n).first;
  }
  if (it->second < 0) return {};
  if (it->second == 0) return _file_of(base);
  // The draw starts at 0 and the file numbers at 1, hence the added one: three variants give 1, 2
  // or 3.
  const int k = static_cast<int>(_rng.randi_bounded(static_cast<uint32_t>(it->second))) + 1;
  return _file_of(fmt::format("{}_{}", base, k));
}

// Loads a file once and keeps it by relative path, with looped streams in a cache of their own. A
// failed load is cached as null, so a broken file is neither read nor reported again on later
// plays.
std::shared_ptr<const engine::AudioStream> AudioManager::_stream(std::string_view rel, bool loop) {
  auto& cache = loop ? _loops_cache : _streams;
  auto it = cache.find(rel);
  if (it != cache.end()) return it->second;
  std::shared_ptr<const engine::AudioStream> s;
  if (loop) {
    // The plain stream has to load first, since that load records the end frame in _loop_end that
    // looped() takes.
    if (auto once = _stream(rel, false)) s = once->looped(0, _loop_end[std::string(rel)]);
  } else {
    const std::string path = cat(AUDIO_DIR, rel);
    const bool ogg = rel.size() > 4 && rel.substr(rel.size() - 4) == ".ogg";
    if (ogg && _files->exists(path)) {
      // Music and ambience, streamed from the file by ranges as they play
      // (never held whole): a Vorbis file loops over all of it.
      std::string error;
      // The opener holds its own share of the file source, so it still works if the stream
      // outlives this manager.
      std::shared_ptr<const audio::SoundFiles> files = _files;
      s = engine::AudioStream::open_ogg([files, path] { return files->open(path); }, path, &error);
      if (s) _loop_end[std::string(rel)] = s->frames();
      if (!s) engine::log_warning(fmt::format("[Audio] som ilegível: {} ({})", path, error));
    } else if (auto bytes = ogg ? std::nullopt : _files->read(path)) {
      // why may end up pointing into error, so both must live until the warning below is written.
      const char* why = "";
      std::string error;
      if (const auto format = read_wav_format(*bytes, &why)) {
        s = engine::AudioStream::decode_wav(*bytes, path, &error);
        if (s) _loop_end[std::string(rel)] = loop_end_frame(format->data_bytes, format->bits, format->channels);
        else why = error.c_str();
      }
      if (!s) engine::log_warning(fmt::format("[Audio] som ilegível: {} ({})", path, why));
    }
  }
  cache.emplace(std::string(rel), s);
  return s;
}

// ---- the gate

void AudioManager::_report(std::string_view base, std::string_view bus, float vol, const Pos& pos,
                           std::string_view result, std::string_view stream, float pitch, std::string_view stolen) {
  if (trace_print) _print_trace(base, bus, vol, pos.has_value(), result, stream, pitch);
  // The Dict is built for listeners alone; with none connected the report ends here.
  if (traced.listener_count() == 0) return;
  Dict info = Dict::object();
  info["base"] = base;
  info["bus"] = bus;
  info["vol"] = vol;
  info["pos"] = pos ? Dict::array({pos->x, pos->y}) : Dict();
  info["result"] = result;
  // Callers pass a stream path just for sounds that started, so a report without these fields is a
  // refusal, with its reason in result.
  if (!stream.empty()) {
    info["stream"] = stream;
    info["pitch"] = pitch;
  }
  if (!stolen.empty()) info["stolen"] = stolen;
  traced.emit(info);
}

// One line a sound: the result, then the file it resolved to, or its name when no file was chosen.
void AudioManager::_print_trace(std::string_view base, std::string_view bus, float vol, bool positional,
                                std::string_view result, std::string_view stream, float pitch) {
  engine::log_line(fmt::format("[AUDIO] {} {} bus={} vol={:.1f} pitch={:.2f} {}", result,
                               stream.empty() ? base : stream, bus, vol, pitch, positional ? "pos" : "flat"));
}

// The gate for one-shot sounds: cooldown, distance, file, then voices. Each refusal reports its
// reason and returns false without touching the cooldown clock, so a refused sound does not delay
// the next try. Callers use the result to tie follow-ups, such as ducking, to a sound that really
// started.
bool AudioManager::play(std::string_view base, Pos pos, float vol_db, float pitch_var, std::string_view bus,
                        std::string_view key) {
  const int64_t now = _now();
  // The key separates cooldowns: two callers of one file can have different keys, while the length
  // of the gap still comes from the base name. If that gap were 50 ms and the last start at 1000,
  // a call at 1049 is refused and one at 1050 passes.
  const std::string k(key.empty() ? base : key);
  auto last = _last_start.find(k);
  if (last != _last_start.end() && now - last->second < gap_ms(base)) {
    _report(base, bus, vol_db, pos, "cooldown");
    return false;
  }
  if (pos) {
    Vector2 listener;
    if (_listener && _listener(listener) && pos->distance_to(listener) > FAR_PX) {
      _report(base, bus, vol_db, pos, "far");
      return false;
    }
  }
  const std::string file = _pick(base);
  auto stream = file.empty() ? nullptr : _stream(file);
  if (!stream) {
    _report(base, bus, vol_db, pos, "missing");
    return false;
  }
  std::vector<Voice>& pool = pos ? _pos : _flat;
  // One pass finds the first idle voice, the busy voice that started earliest, and how many busy
  // voices carry this name. The flat and positional pools are counted apart.
  int same = 0, idle = -1, oldest = -1;
  for (int i = 0; i < static_cast<int>(pool.size()); ++i) {
    const Voice& v = pool[static_cast<size_t>(i)];
    if (!v.playing()) {
      if (idle < 0) idle = i;
      continue;
    }
    if (v.name == base) ++same;
    if (oldest < 0 || v.start_ms < pool[static_cast<size_t>(oldest)].start_ms) oldest = i;
  }
  // Checked even when a voice is idle, so one repeated sound cannot hold more than MAX_SAME voices
  // of a pool.
  if (same >= MAX_SAME) {
    _report(base, bus, vol_db, pos, "voices");
    return false;
  }
  std::string stolen;
  int pick = idle;
  // With no idle voice, all are playing and oldest is set. That voice is cut off, and its name is
  // kept for the report before it is overwritten.
  if (pick < 0) {
    pick = oldest;
    stolen = pool[static_cast<size_t>(pick)].name;
  }
  Voice& v = pool[static_cast<size_t>(pick)];
  _last_start[k] = now;
  v.start_ms = now;
  v.name = std::string(base);
  // A pitch_var of 0.1 gives a pitch between 0.9 and 1.1; zero or less keeps it at exactly 1.
  const float pitch =
      1.0f + (pitch_var > 0 ? static_cast<float>(_rng.randf_range(-pitch_var, pitch_var)) : 0.0f);
  // Generic because both player types take the same calls. The stop comes first since a stolen
  // voice is still playing its old stream.
  auto start = [&](auto* p) {
    p->stop();
    p->set_stream(stream);
    p->set_volume_db(vol_db);
    p->set_pitch_scale(pitch);
    p->set_bus(std::string(bus));
  };
  // The positional pool is chosen when pos is set, so it holds a value here. The place is set
  // before play(), or the voice would begin where it last sounded.
  if (v.pos) {
    start(v.pos);
    v.pos->set_global_position(*pos);
    v.pos->play();
  } else {
    start(v.flat);
    v.flat->play();
  }
  _report(base, bus, vol_db, pos, "ok", stream->get_path(), pitch, stolen);
  return true;
}

// Counts the two pools; aura loops and soundscape players are not part of them.
int AudioManager::playing_voices() const {
  int n = 0;
  for (const auto& v : _flat) n += v.playing();
  for (const auto& v : _pos) n += v.playing();
  return n;
}

// ---- the game's sounds

void AudioManager::ui(std::string_view name, float vol_db) {
  play(cat("sfx/ui/", name), std::nullopt, UI_DB + vol_db, 0.03f, "UI");
}

void AudioManager::swing(std::string_view w, Pos pos, float vol_db) {
  // An empty name means the manager's current weapon, here and in hit().
  const std::string_view kind = weapon_swing(w.empty() ? std::string_view(weapon) : w);
  if (kind == "arcane")
    play("sfx/spell/arcane", pos, vol_db - 4, 0.12f);
  else
    play(cat("sfx/combat/", kind), pos, vol_db, 0.1f);
}

void AudioManager::hit(std::string_view w, Pos pos, bool is_crit, bool blocked, bool own, float vol_db) {
  // Comes before the blocked branch returns, so the player's own blocked hits count as combat too.
  if (own) combat_ping();
  if (blocked) {
    play("sfx/combat/block", pos, vol_db);
    return;
  }
  // The weapon, flesh and crit layers pass the gate separately, so one can be refused while the
  // others sound.
  play(cat("sfx/combat/", weapon_hit(w.empty() ? std::string_view(weapon) : w)), pos, vol_db - 2);
  play("sfx/combat/hit_flesh", pos, vol_db - 5, 0.12f);
  if (is_crit) play("sfx/combat/crit", pos, vol_db + 1, 0.04f);
}

void AudioManager::miss(Pos pos, bool own) {
  if (own) combat_ping();
  // Uses the swing sound under a key of its own, so a swing that has just played does not silence
  // the miss.
  play("sfx/combat/swing", pos, -10, 0.2f, "SFX", "miss");
}

void AudioManager::spell(std::string_view element, Pos pos, std::string_view kind, bool own, float extra_db) {
  if (own) combat_ping();
  // Others' spells are 4 dB lower, and extra_db adds to that: a foreign element layer from
  // _skill_event comes to -8 before the offsets below.
  const float v = (own ? 0.0f : -4.0f) + extra_db;
  const std::string_view el = element_spell(element);
  if (kind == "heal" || kind == "buff" || kind == "debuff") {
    play(cat("sfx/spell/", kind), pos, v - 2);
  } else if (kind == "impact") {
    // The impact uses the same file as the cast, so it needs its own key; otherwise the cast's
    // cooldown could swallow it.
    play(cat("sfx/spell/", el), pos, v - 3, 0.12f, "SFX", cat("impact:", el));
    play("sfx/combat/hit_flesh", pos, v - 6, 0.12f);
    if (el == "fire") play("sfx/spell/explosion", pos, v - 6);
  } else {
    play(cat("sfx/spell/", el), pos, v);
    if (own) duck(-5, 0.4);
  }
}

// Picks the ground in order: the caller's surface, the interior or cave context, the terrain, then
// the biome. The key goes into the cooldown key, so walkers with different keys do not silence
// each other's steps.
void AudioManager::step(Pos pos, int biome, int terrain, std::string_view surface, bool running,
                        std::string_view key, float vol_db) {
  std::string s(surface);
  if (s.empty()) {
    const std::string& ctx = _scape.context();
    if (ctx == "interior") s = "wood";
    else if (ctx == "cave") s = "stone";
  }
  if (s.empty()) {
    auto* w = world();
    // A biome or terrain of 0 or more from the caller is kept, and a negative one asks the world.
    // Without a world or a position, the terrain falls back to 0 and the biome to the
    // soundscape's.
    if (pos && w) {
      if (biome < 0) biome = w->biome_at(*pos);
      if (terrain < 0) terrain = w->terrain_at(*pos);
    }
    s = std::string(terrain_step(terrain < 0 ? 0 : terrain));
    if (s.empty()) s = std::string(biome_step(biome < 0 ? _scape.biome() : biome));
  }
  play(cat("sfx/step/", s), pos, running ? vol_db + 3 : vol_db, 0.1f, "SFX", cat("step:", key));
}

void AudioManager::gather(std::string_view craft, std::string_view kind, Pos pos) {
  const std::string_view c = gather_craft(craft);
  if (c.empty()) return;
  if (kind == "perfect") {
    play(cat("sfx/world/gather_hit_", c), pos, gather_db(c), 0.05f);
    play("sfx/world/gather_perfect", pos, -6, 0.03f);
  } else if (kind == "depleted") {
    // The time is noted if the sound started, because after_depleted lowers what follows to make
    // room for it.
    if (play(cat("sfx/world/gather_depleted_", c), pos, gather_depleted_db(c), 0.04f))
      _depleted_at[std::string(c)] = _now();
  } else {
    play(cat("sfx/world/gather_hit_", c), pos, gather_db(c), 0.05f);
  }
}

// Gives the offset for a sound that follows a depletion of the same craft: -3 dB at 399 ms, 0 from
// 400 ms on.
float AudioManager::after_depleted(std::string_view craft) const {
  std::string_view c = gather_craft(craft);
  if (c.empty()) c = craft;
  auto it = _depleted_at.find(std::string(c));
  return it != _depleted_at.end() && _now() - it->second < DEPLETED_MS ? -3.0f : 0.0f;
}

void AudioManager::craft_level_up(std::string_view craft) {
  // Waits out the hero's level-up sound. With that at 5000 ms, a call at 5300 is put off to about
  // 6500 and then plays; another level-up in between puts it off again. The lambda copies the name
  // because the caller's view may be gone by then.
  if (_now() - _level_up_at < LEVEL_UP_CLEAR_MS) {
    engine::wait_seconds(this, 1.2, [this, c = std::string(craft)] { craft_level_up(c); });
    return;
  }
  // If the main sound is refused, the music is not lowered and the craft's own layer is skipped.
  if (!play("sfx/ui/craft_levelup", std::nullopt, -10, 0, "UI")) return;
  duck(-4, 1.0);
  const std::string_view suffix = craft_lv(craft);
  if (!suffix.empty())
    play(cat("sfx/ui/craft_levelup_", suffix), std::nullopt, -12, 0, "UI", cat("craft_levelup.", suffix));
}

void AudioManager::aura(std::string_view style, std::string_view phase, Pos pos, bool own) {
  // The player's own aura ignores the crowd limit. Others' auras need fewer than AURA_CROWD busy
  // voices, and their equip sound is not played at all.
  const bool room = own || playing_voices() < AURA_CROWD;
  if (phase == "in") {
    if (room) play(cat("sfx/aura/in_", style), pos, -9, 0.03f, "SFX", cat("aura.in.", style));
  } else if (phase == "out") {
    if (room) play(cat("sfx/aura/out_", style), pos, -11, 0.03f, "SFX", cat("aura.out.", style));
  } else if (phase == "equip") {
    if (own) play(cat("sfx/aura/equip_", style), std::nullopt, style == "gold" ? -16 : -15, 0.02f);
  }
}

bool AudioManager::aura_loop_start(std::string_view style, engine::Node* host) {
  if (!host) return false;
  // Entries of vanished hosts go first: they would use up the loop limit, and a new node at a
  // reused address would be refused as already looping.
  for (auto it = _loops.begin(); it != _loops.end();)  // hosts gone since
    it = it->second.host && it->second.host->is_inside_tree() ? std::next(it) : _loops.erase(it);
  if (_loops.count(host) || static_cast<int>(_loops.size()) >= AURA_LOOP_MAX || !is_aura_style(style)) return false;
  const std::string base = cat("sfx/aura/loop_", style);
  const std::string file = _pick(base);
  auto stream = file.empty() ? nullptr : _stream(file, true);
  if (!stream) return false;
  // As a child of the host, the player moves with it and goes when it goes.
  auto* p = host->add_child(std::make_unique<engine::AudioPlayer2D>("AuraLoop"));
  p->set_stream(stream);
  p->set_bus("SFX");
  p->set_volume_db(LOOP_DB);
  p->set_max_distance(FAR_PX);
  p->play();
  _loops[host] = Loop{engine::Ref<engine::Node>(host), engine::Ref<engine::AudioPlayer2D>(p)};
  const bool was = trace_print;
  trace_print = false;  // a loop is reported, not printed
  _report(base, "SFX", LOOP_DB, std::nullopt, "ok", stream->get_path(), 1);
  trace_print = was;
  return true;
}

void AudioManager::aura_loop_stop(engine::Node* host) {
  auto it = _loops.find(host);
  if (it == _loops.end()) return;
  // The check covers a player that has already gone with its host.
  if (it->second.player) it->second.player->queue_free();
  _loops.erase(it);
}

void AudioManager::hurt(Pos pos) {
  combat_ping();
  play("sfx/combat/hurt", pos, -2);
}

void AudioManager::death(Pos pos, bool monster) {
  if (monster)
    play("sfx/combat/monster_die", pos, -2);
  else
    play("sfx/combat/death", pos, 0);
}

void AudioManager::level_up() {
  // Stamped before the sound is tried, so craft_level_up waits even if the gate refuses it.
  _level_up_at = _now();
  ui("levelup", 4);
  duck(-9, 1.8);
}

void AudioManager::potion() { ui("potion"); }

// Lowers the music in 0.08 s, holds, and brings it back to 0 dB in 0.8 s. A new call replaces the
// running one from the present level, so the latest wins even if it is weaker: a -5 duck during
// level_up's -9 raises the music to -5 and holds it there for its own time.
void AudioManager::duck(float db, double hold) {
  if (!_duck) return;
  if (_duck_tween) _duck_tween->kill();
  if (!is_inside_tree()) return;
  // The setter keeps its own share of the effect, so the tween does not depend on this object's
  // member.
  auto set = [fx = _duck](const float& v) { fx->set_volume_db(v); };
  _duck_tween = create_tween();
  // Without this a pause in mid-duck would leave the music lowered until the game resumes.
  _duck_tween->set_pause_mode(engine::Tween::PauseMode::Process);
  _duck_tween->tween_value<float>(set, _duck->get_volume_db(), db, 0.08);
  _duck_tween->tween_interval(hold);
  _duck_tween->tween_value<float>(set, db, 0.0f, 0.8);
}

float AudioManager::duck_db() const { return _duck ? _duck->get_volume_db() : 0.0f; }

// Sends a named event to its method, filling absent fields with defaults. own defaults to true, so
// events about other players must say so, and an unknown name does nothing.
void AudioManager::event(std::string_view name, const Dict& d) {
  const Pos pos = pos_of(d);
  auto s = [&](std::string_view k, std::string_view def = "") { return engine::get_str(d, k, def); };
  auto b = [&](std::string_view k, bool def) { return engine::get_bool(d, k, def); };
  if (name == "swing") swing(s("weapon"), pos);
  else if (name == "hit") hit(s("weapon"), pos, b("crit", false), b("blocked", false), b("own", true), 0);
  else if (name == "miss") miss(pos, b("own", true));
  else if (name == "skill" || name == "spell") _skill_event(d, pos);
  else if (name == "gather") gather(s("craft"), s("kind", "hit"), pos);
  else if (name == "craft_level_up") craft_level_up(s("craft"));
  else if (name == "aura") aura(s("style"), s("phase", "in"), pos, b("own", true));
  else if (name == "hurt") hurt(pos);
  else if (name == "death") death(pos, b("monster", false));
  else if (name == "level_up") level_up();
  else if (name == "potion") potion();
  else if (name == "coin") ui("coin");
  else if (name == "quest") ui("quest", 2);
  else if (name == "chest") play("sfx/world/chest", pos, 0);
  else if (name == "door") play("sfx/world/door", pos, -3);
  else if (name == "mine") play("sfx/world/mine", pos, -2);
  else if (name == "chop") play("sfx/world/chop", pos, -2);
  else if (name == "fish") play("sfx/world/splash", pos, -3);
  else if (name == "anvil") play("sfx/world/anvil", pos, -6, 0.06f);
  else if (name == "bell") play("sfx/world/bell", pos, -9, 0.03f);
  else if (name == "growl") {
    if (play("sfx/combat/monster_growl", pos, -2, 0.1f)) duck(-6, 0.5);
  } else if (name == "thunder") play("sfx/world/thunder", pos, -6, 0.05f);
  else if (name == "step")
    step(pos, engine::get_int(d, "biome", -1), engine::get_int(d, "terrain", -1), s("surface"), b("running", false),
         s("key", "me"));
  else if (name == "boss") set_boss(b("on", true));
  else if (name == "combat") combat_ping();
  else if (name == "ui") ui(s("name", "click"));
}

void AudioManager::_skill_event(const Dict& d, const Pos& pos) {
  const std::string family = engine::get_str(d, "family");
  const std::string element = engine::get_str(d, "element");
  const std::string kind = engine::get_str(d, "kind", "cast");
  const bool own = engine::get_bool(d, "own", true);
  const auto fam_db = skill_family_db(family);
  // No level means the family is not a known one, and the event is played as a plain spell. Arcane
  // stands in when the element field is absent; a field present but empty is passed on as it is.
  if (!fam_db) {
    spell(element.empty() && !engine::has(d, "element") ? "arcane" : element, pos, kind, own);
    return;
  }
  if (!own) {
    const int64_t now = _now();
    // Returning here drops the element layer along with the family sound. The window is opened
    // before play() runs, so a sound refused there still uses it up.
    if (now - _foreign_family_at < FOREIGN_FAMILY_MS) return;
    _foreign_family_at = now;
  }
  const bool started = play(cat("sfx/skill/", family), pos, *fam_db - (own ? 0 : 5), 0.04f, "SFX",
                            cat("skill.fam.", family));
  if (started && family == "resurrection") duck(-6, 1.5);
  // Does not depend on started: the element layer sounds, 4 dB lower, even when the family sound
  // was refused.
  if (!element.empty()) spell(element, pos, kind, own, -4);
}

// ---- the soundscape and the world

void AudioManager::bind_world(std::shared_ptr<SoundWorld> w) {
  // Binding the same world again changes nothing, so set_biome is not connected twice.
  if (!w || w == _world) return;
  _world_conn.disconnect();
  _world = std::move(w);
  if (auto* sig = _world->biome_changed()) _world_conn = sig->connect(this, &AudioManager::set_biome);
  // The signal tells of later changes, so the present biome is read once here; a negative one is
  // ignored.
  const int b = _world->current_biome();
  if (b >= 0) set_biome(b);
}

// A held world that is no longer alive reads as null, which lets find_world look for the next one.
SoundWorld* AudioManager::world() const { return _world && _world->alive() ? _world.get() : nullptr; }

void AudioManager::find_world() {
  if (world() || !_finder || !get_tree() || !get_tree()->current_scene()) return;
  bind_world(_finder(*get_tree()->current_scene()));
}

// Looks for a world about once a second instead of on each frame. The model advances before the
// sync, so the players get this frame's levels.
void AudioManager::_process(double delta) {
  _find_left -= delta;
  if (_find_left <= 0) {
    _find_left = 1.0;
    find_world();
  }
  _scape.advance(delta);
  _sync_scape();
}

void AudioManager::_sync_scape() {
  if (_scape.revision() == _scape_revision) return;
  _scape_revision = _scape.revision();
  for (int i = 0; i < SoundscapeModel::SLOTS; ++i) {
    const LayerVoice& v = _scape.voice(i);
    engine::AudioPlayer* p = _scape_players[static_cast<size_t>(i)];
    // The start count decides, not the name, so the model can restart a layer with the same sound.
    if (v.starts != _scape_starts[static_cast<size_t>(i)]) {
      _scape_starts[static_cast<size_t>(i)] = v.starts;
      const std::string file = _pick(v.sound);
      auto stream = file.empty() ? nullptr : _stream(file, true);
      p->stop();
      p->set_stream(stream);
      p->set_volume_db(v.db);
      // Wraps the offset into the stream: 130 s into a 60 s piece starts at 10 s. A length of zero
      // is replaced by 1, since fmod by zero gives NaN.
      if (stream) p->play(std::fmod(v.offset, stream->length_seconds() > 0 ? stream->length_seconds() : 1.0));
      if (trace_print && !v.sound.empty())
        _print_trace(v.sound, p->get_bus(), v.db, false, stream ? "ok" : "missing", stream ? stream->get_path() : "", 1);
    }
    if (!v.playing) {
      if (p->is_playing()) p->stop();
    } else if (p->get_volume_db() != v.db) {
      p->set_volume_db(v.db);
    }
  }
}

}  // namespace client
