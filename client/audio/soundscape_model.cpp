/*
 * Turns game state into sounds and levels for six voices. Setters store their input, then
 * recompute the parts that depend on it, and the voices change only as plain data: _start and
 * _fade_out set up a fade, and advance() must be called with the elapsed time to move it. Beds and
 * music each use two slots in turn, so the old sound fades out while the new one fades in. The
 * revision tells the players when to copy.
 */
#include "client/audio/soundscape_model.h"

#include "client/audio/audio_tables.h"

namespace client::audio {
namespace {
constexpr float NIGHT_DB = -13.0f;
constexpr float WEATHER_DB = -12.0f;
constexpr float STORM_DB = -9.0f;
constexpr float FIGHT_MUSIC_DB = -7.5f;
constexpr double INSIDE_WEATHER_FADE = 1.0;
constexpr float BOSS_DUCK_DB = -10.0f;
constexpr double BOSS_DUCK_HOLD = 0.3;
}  // namespace

void SoundscapeModel::set_biome(int biome) {
  _biome = clamp_biome(biome);
  _area_refresh();
}

void SoundscapeModel::set_context(std::string_view context) {
  if (context == _context) return;
  // The door test needs both rows, so it runs before _context is overwritten; a move between two
  // contexts with the same inside flag is silent.
  if (context_row(context).inside != context_row(_context).inside && _h.door) _h.door();
  _context = std::string(context);
  _area_refresh();
}

void SoundscapeModel::set_night(bool night) {
  _night = night;
  _area_refresh();
}

void SoundscapeModel::set_weather(std::string_view key) {
  if (key == _weather) return;
  _weather = std::string(key);
  LayerVoice& w = _voices[WEATHER];
  if (_weather.empty())
    _fade_out(w, AMBIENT_FADE);
  else
    _layer_fade(w, "ambient/" + _weather, _weather == "storm" ? STORM_DB : WEATHER_DB, AMBIENT_FADE);
  ++_revision;
}

void SoundscapeModel::set_boss(bool boss) {
  if (boss == _boss) return;
  _boss = boss;
  _music_refresh();
  if (boss && _h.duck) _h.duck(BOSS_DUCK_DB, BOSS_DUCK_HOLD);
}

void SoundscapeModel::combat_ping() {
  const bool was_running = _combat_left > 0;
  _combat_left = COMBAT_HOLD;
  // A ping during the hold only resets the timer, as the music key is already "combat" or "boss".
  if (!was_running) _music_refresh();
}

void SoundscapeModel::advance(double dt) {
  if (_combat_left > 0) {
    _combat_left -= dt;
    if (_combat_left <= 0) {
      _combat_left = 0;
      _music_refresh();
    }
  }
  for (auto& v : _voices) {
    if (v.fade_left <= 0) continue;
    v.fade_left -= dt;
    if (v.fade_left <= 0) {
      v.fade_left = 0;
      v.db = v.to_db;
      if (v.stop_after) {
        v.playing = false;
        v.stop_after = false;
      }
    } else {
      // Linear in dB: music rising from -60 to -9 over 3 s stands at -34.5 after 1.5 s.
      const double u = 1.0 - v.fade_left / v.fade_time;
      v.db = static_cast<float>(v.from_db + (v.to_db - v.from_db) * u);
    }
    ++_revision;
  }
}

void SoundscapeModel::_area_refresh() {
  const ContextRow& row = context_row(_context);
  _crossfade_bed(std::string(row.bed.empty() ? biome_ambient(_biome) : row.bed));
  if (_h.cutoff) _h.cutoff(row.cutoff_hz);
  if (_night && row.night_allowed && _biome != 2)
    _layer_fade(_voices[NIGHT], "ambient/night", NIGHT_DB, AMBIENT_FADE);
  else
    _fade_out(_voices[NIGHT], AMBIENT_FADE);
  if (row.inside)
    _fade_out(_voices[WEATHER], INSIDE_WEATHER_FADE);
  else if (!_weather.empty())
    _layer_fade(_voices[WEATHER], "ambient/" + _weather, WEATHER_DB, AMBIENT_FADE);
  _area_music = std::string(row.music.empty() ? biome_music(_biome) : row.music);
  // _music_refresh puts the folder back, so its keys compare bare with "night", "combat" and
  // "boss".
  if (_area_music.rfind("music/", 0) == 0) _area_music.erase(0, 6);
  ++_revision;
  _music_refresh();
}

void SoundscapeModel::_music_refresh() {
  std::string key = _area_music;
  // Later lines win: boss over combat, combat over night, night over the area.
  if (context_row(_context).night_allowed && _night) key = "night";
  if (_combat_left > 0) key = "combat";
  if (_boss) key = "boss";
  // An empty key leaves the current music playing; an unchanged one must not restart it.
  if (key.empty() || key == _music_key) return;
  _music_key = key;
  _fade_out(_voices[static_cast<size_t>(_active_music)], MUSIC_FADE);
  _active_music = _active_music == MUSIC_A ? MUSIC_B : MUSIC_A;
  const std::string sound = "music/" + key;
  // The slots have already switched, so a missing file means the old music fades to silence.
  if (_exists(sound)) {
    const float db = (key == "combat" || key == "boss") ? FIGHT_MUSIC_DB : MUSIC_DB;
    _start(_voices[static_cast<size_t>(_active_music)], sound, db, MUSIC_FADE, 0);
  }
  ++_revision;
}

void SoundscapeModel::_crossfade_bed(const std::string& bed) {
  if (bed == _bed) return;
  _bed = bed;
  _fade_out(_voices[static_cast<size_t>(_active_ambient)], AMBIENT_FADE);
  // The other slot may still be fading out its earlier bed; _start then takes it over.
  _active_ambient = _active_ambient == AMBIENT_A ? AMBIENT_B : AMBIENT_A;
  if (_exists(bed)) _start(_voices[static_cast<size_t>(_active_ambient)], bed, AMBIENT_DB, AMBIENT_FADE, 4.0);
}

void SoundscapeModel::_layer_fade(LayerVoice& v, std::string_view sound, float db, double time) {
  if (!_exists(sound)) return;
  // Still fading out, the same sound comes back: that fade ends here, so its
  // stop cannot silence the new start.
  if (v.playing && v.sound == sound && !v.stop_after) return;
  _start(v, sound, db, time, 3.0);
}

void SoundscapeModel::_fade_out(LayerVoice& v, double time) {
  if (!v.playing) return;
  // Repeated refreshes would otherwise restart the fade and put off its stop.
  if (v.stop_after) return;  // already on its way out
  v.from_db = v.db;
  v.to_db = SILENT_DB;
  v.fade_time = v.fade_left = time;
  v.stop_after = true;
}

void SoundscapeModel::_start(LayerVoice& v, std::string_view sound, float db, double time, double max_offset) {
  v.sound = std::string(sound);
  v.playing = true;
  v.offset = max_offset > 0 && _h.random01 ? _h.random01() * max_offset : 0;
  ++v.starts;
  v.db = v.from_db = SILENT_DB;
  v.to_db = db;
  v.fade_time = v.fade_left = time;
  v.stop_after = false;  // a start cancels a fade-out still running
}

}  // namespace client::audio
