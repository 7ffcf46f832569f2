#pragma once
// The sound names, levels and lookups the audio manager plays by. Pure data
// and lookups: no mixer, no files.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace client::audio {

inline constexpr int MAX_SAME = 3;
inline constexpr int MIN_GAP_MS = 45;
inline constexpr int POOL_FLAT = 16;
inline constexpr int POOL_2D = 16;
inline constexpr float FAR_PX = 1100.0f;
inline constexpr float ATTENUATION = 1.6f;
inline constexpr float PAN_STRENGTH = 0.6f;
inline constexpr float UI_DB = -4.0f;
inline constexpr float DUCK_DB = -7.0f;
inline constexpr int AURA_LOOP_MAX = 2;
inline constexpr float MUSIC_DB = -9.0f;
inline constexpr float AMBIENT_DB = -8.0f;
inline constexpr double AMBIENT_FADE = 2.5;
inline constexpr double MUSIC_FADE = 3.0;
inline constexpr double COMBAT_HOLD = 6.0;
inline constexpr float SILENT_DB = -60.0f;
inline constexpr const char* AUDIO_DIR = "assets/audio/";

// Minimum milliseconds between two starts of one sound name.
int gap_ms(std::string_view name);
// Number of names with a gap of their own.
int gap_count();
// A skill family's level in dB; none for a word that is no family.
std::optional<float> skill_family_db(std::string_view family);
int skill_family_count();
// Element -> spell sound word (arcane for any other).
std::string_view element_spell(std::string_view element);
// The same with another word for an element not in the table.
std::string_view element_spell(std::string_view element, std::string_view otherwise);
// Weapon -> swing sound word ("arcane" for the staff).
std::string_view weapon_swing(std::string_view weapon);
std::string_view weapon_hit(std::string_view weapon);
// Craft word -> gathering kind (ore, tree, fish, herb); "" for any other.
std::string_view gather_craft(std::string_view craft);
float gather_db(std::string_view kind);
float gather_depleted_db(std::string_view kind);
// Craft word -> level-up jingle suffix; "" for any other.
std::string_view craft_lv(std::string_view craft);
bool is_aura_style(std::string_view style);
// Terrain class (clamped to 0-6) -> surface, "" for none.
std::string_view terrain_step(int terrain_class);
// Biome index (clamped to 0-6) -> surface.
std::string_view biome_step(int biome);

// The soundscape's tables by biome index (clamped to 0-6).
inline constexpr int BIOME_COUNT = 7;
std::string_view biome_ambient(int biome);
std::string_view biome_music(int biome);
int clamp_biome(int biome);

// The four sound contexts: "", "village", "cave", "interior".
struct ContextRow {
  std::string_view name;
  std::string_view bed;    // "" = the biome's bed
  std::string_view music;  // "" = the biome's music
  float cutoff_hz;
  bool night_allowed;
  bool inside;
};
// Unknown names are taken as the open world.
const ContextRow& context_row(std::string_view context);

// The weapon kind of a hero class (sword for any other).
std::string_view class_weapon(std::string_view lowered_class);
// The weather sound of a weather biome name ("" for none).
std::string_view weather_by_biome(std::string_view biome);
// The gathering kind of a result -> the sound event ("" for none).
std::string_view gather_event(std::string_view kind);

// Every sound name the manager and its soundscape may play (for the
// placeholder generator and the effect warm-up).
std::span<const std::string_view> all_sound_names();

// The last frame of a sound's looping form, from the size of its sample
// data: bytes / (2 for 16-bit, else 1) / (2 for stereo).
long long loop_end_frame(long long data_bytes, int bits_per_sample, int channels);

// A volume setting (0..1) as a bus gain.
float volume_to_db(double v);

}  // namespace client::audio
