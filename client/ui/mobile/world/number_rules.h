#pragma once
// The rules of the touch HUD's floating combat numbers, without a node:
// each kind's size and colours, the live cap, the stacking per target,
// and the motion over a number's life (rise, opacity, pop, shake, glow,
// sparks), all in world-text units `u`.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::number_rules {

inline constexpr int MAX_PER_TARGET = 4;
inline constexpr float OLDER_ALPHA = 0.55f;
inline constexpr float RISE_BP = 16;
inline constexpr float FAN_BP = 8;
inline constexpr double FADE_MID_S = 0.2;
inline constexpr double FADE_55_S = 0.4;
inline constexpr int MAX_LIVE = 28;
inline constexpr int POOL_MAX = 4;
inline constexpr float POP_FROM = 1.35f;
inline constexpr double POP_S = 0.12;
inline constexpr double GLOW_S = 0.3;
inline constexpr float THICK_BP = 1.5f;
inline constexpr float TARGET_CELL = 40;
inline constexpr double LIFE_S = UITokens::DUR_FLOAT;
inline constexpr double SHAKE_S = 0.05;
inline constexpr double FLASH_S = 0.04;
inline constexpr float GLOW_REST = 0.4f;
inline constexpr double SPARK_S = 0.3;
inline constexpr int Z = 120;  // over the actors
inline constexpr int CANVAS_K = 2;  // a critical's canvas is drawn at twice the size

inline constexpr engine::Color DMG_TOP = engine::Color::hex(0xFFFFFFFF);
inline constexpr engine::Color DMG_BASE = engine::Color::hex(0xCFCFCFFF);
inline constexpr engine::Color CRIT_TOP = engine::Color::hex(0xFFF4B0FF);
inline constexpr engine::Color TAKEN_TOP = engine::Color::hex(0xFF8A7AFF);
inline constexpr engine::Color HEAL_TOP = engine::Color::hex(0xA6F08EFF);
inline constexpr engine::Color MANA_TOP = engine::Color::hex(0xBFE0FFFF);
inline constexpr engine::Color MANA_SHADE = engine::Color::hex(0x1E3E66FF);
inline constexpr engine::Color STATUS_TOP = engine::Color::hex(0xF4F1E8FF);
inline constexpr engine::Color STATUS_SHADE = engine::Color::hex(0x4A524CFF);
inline constexpr engine::Color SPARK = engine::Color::hex(0xFFF6C8FF);
inline constexpr engine::Color GLOW = engine::Color::hex(0xFFE896FF);

struct Spec {
  int size = 16;  // world-text units
  engine::Color top, base, shade;
  bool critical = false;
};
// Unknown kinds read as "dmg".
Spec spec_for(std::string_view kind);
bool is_critical(std::string_view kind);
// The glow's colour of a critical kind.
engine::Color glow_color(std::string_view kind);

// Whether a new number shows with `live` numbers alive: criticals always.
bool admits(int live, bool critical);

// The target's key as the hub sends it, else the 40-pixel world cell of
// the position; the two never collide.
std::string group_key(const std::string& target_key, engine::Vector2 world_pos);

// max(6, round(size × u)).
int font_px(int size, float u);

// The glyph passes at unit u' (u × the pass's scale).
struct Passes {
  int depth = 1;    // the shaded underside's steps
  int outline = 1;  // outline width
  int shadow = 0;   // shadow drop
};
Passes passes(float u_pass);

// Over the life, with age t in seconds.
float rise(double t, float u);
float opacity(double t, bool dimmed);
float pop_scale(double t, bool critical);
bool shakes(double t, bool critical, bool reduced);
float shake_step(float u);  // the shake's unit: max(1, u)
float flash(double t);
float glow_intensity(double t);
bool sparks_on(double t, bool reduced);
bool alive(double t);

// A critical's three sparks around a text `w` wide and `h` (its font size)
// high at scale 1, rounded to whole pixels.
struct Spark {
  engine::Vector2 at;
  int arm = 2;
  int thick = 1;
};
std::vector<Spark> sparks(float w, float h, float u);

// A critical's canvas at twice the size: the room around the text and the
// whole canvas for a text `text_w2` wide with a font `font_h2` high.
struct Canvas {
  int pad = 0;
  engine::Vector2i size;
};
Canvas canvas(float text_w2, float font_h2, float u);

// The numbers stacked per key, oldest first, by id. Adding marks every
// earlier member dimmed and pushes the oldest out beyond four.
class Groups {
 public:
  struct Added {
    std::vector<uint64_t> dimmed;
    std::vector<uint64_t> evicted;
  };
  Added add(const std::string& key, uint64_t id);
  // Leaves its group; an emptied group is forgotten.
  void remove(const std::string& key, uint64_t id);
  const std::vector<uint64_t>* members(const std::string& key) const;
  size_t group_count() const { return _groups.size(); }

 private:
  std::map<std::string, std::vector<uint64_t>> _groups;
};

}  // namespace client::number_rules
