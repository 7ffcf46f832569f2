#pragma once
// The soundscape's rules, widget- and mixer-free: which bed, night layer,
// weather layer and music play for the biome, the context, night, weather,
// combat and a boss, and the fades between them. The manager copies the
// six layer voices onto its players after every change.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace client::audio {

// One of the soundscape's players as the rules see it.
struct LayerVoice {
  std::string sound;  // the name it plays (without folder or extension)
  bool playing = false;
  float db = -60;
  double offset = 0;    // seconds into the sound at its last start
  uint32_t starts = 0;  // bumped at each start: the player restarts
  // The running fade.
  float from_db = -60, to_db = -60;
  double fade_time = 0, fade_left = 0;
  bool stop_after = false;
};

class SoundscapeModel {
 public:
  struct Hooks {
    std::function<bool(std::string_view sound)> exists;  // a file for the name
    std::function<double()> random01;                   // uniform in [0, 1)
    std::function<void()> door;                         // the "door" event
    std::function<void(float db, double hold)> duck;
    std::function<void(float hz)> cutoff;  // the Ambient low-pass
  };
  explicit SoundscapeModel(Hooks hooks) : _h(std::move(hooks)) {}

  void set_biome(int biome);
  void set_context(std::string_view context);
  void set_night(bool night);
  void set_weather(std::string_view key);
  void set_boss(bool boss);
  void combat_ping();
  // Fades and the combat hold.
  void advance(double dt);

  int biome() const { return _biome; }
  const std::string& context() const { return _context; }
  bool night() const { return _night; }
  const std::string& weather() const { return _weather; }
  bool boss() const { return _boss; }
  double combat_left() const { return _combat_left; }
  const std::string& bed() const { return _bed; }
  const std::string& music_key() const { return _music_key; }
  const std::string& area_music() const { return _area_music; }

  enum Slot { AMBIENT_A, AMBIENT_B, MUSIC_A, MUSIC_B, WEATHER, NIGHT, SLOTS };
  const LayerVoice& voice(int slot) const { return _voices[static_cast<size_t>(slot)]; }
  int active_ambient() const { return _active_ambient; }
  int active_music() const { return _active_music; }
  // Bumped at every change the players must copy.
  uint64_t revision() const { return _revision; }

 private:
  void _area_refresh();
  void _music_refresh();
  void _crossfade_bed(const std::string& bed);
  void _layer_fade(LayerVoice& v, std::string_view sound, float db, double time);
  void _fade_out(LayerVoice& v, double time);
  void _start(LayerVoice& v, std::string_view sound, float db, double time, double max_offset);
  bool _exists(std::string_view s) const { return _h.exists && _h.exists(s); }

  Hooks _h;
  std::string _context;
  int _biome = 0;
  bool _night = false;
  std::string _weather;
  bool _boss = false;
  double _combat_left = 0;
  std::string _area_music, _bed, _music_key;
  std::array<LayerVoice, SLOTS> _voices;
  int _active_ambient = AMBIENT_A, _active_music = MUSIC_A;
  uint64_t _revision = 0;
};

}  // namespace client::audio
