#pragma once
// Warns of monster skills before they land: each cast the server announces
// draws its danger area on the ground (circle, cone, line or ring), fills as
// the cast progresses, flashes when it lands and fades when cancelled, with
// its safe zones; strong casters show the skill's name above them.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/render/node_2d.h"

namespace client {

// Where a caster stands and the top of its look, for the name plate; the
// monster manager serves it.
class CasterLookup {
 public:
  virtual ~CasterLookup() = default;
  struct Caster {
    engine::Vector2 position;
    float visual_top = 0;
  };
  virtual std::optional<Caster> caster(const std::string& mob_id) const = 0;
};

namespace telegraph {

inline constexpr float TILE = 16;
inline constexpr double FLASH_MS = 220, FADE_MS = 150;
inline constexpr std::string_view NAME_RANKS[] = {"elite", "alpha", "miniboss", "boss"};
inline constexpr const char* SHADER = "shaders/vfx/vfx_telegraph";
inline constexpr const char* NAME_FONT = "assets/fonts/Jersey10-Regular.ttf";
inline constexpr int NAME_SIZE = 18;

struct Cast {
  engine::Dict record;
  double start = 0, end = 0, cancel = 0;  // engine ms; 0: not yet
  bool locked = false;
  engine::Vector2 origin;
  double dir_deg = 0;
  std::vector<engine::Vector2> marks;
};

engine::Color element_color(std::string_view element);

// The look of a cast `now`: progress, fill and line colours and width.
struct Look {
  double t = 0;
  float alpha = 0;
  engine::Color base, fill, line;
  float width = 1.5f;
};
Look look_of(const Cast& c, double now);

// The cast's outlines and fills, as plain geometry (world pixels).
struct Circle {
  engine::Vector2 centre;
  float radius;
};
std::vector<Circle> circles(const Cast& c);  // circle_self and circle_target
// The cone's fan (origin then 17 arc points); empty when too small.
std::vector<engine::Vector2> cone(const Cast& c, float scale = 1.0f, int steps = 16);
// The line's rectangle, cut to `scale` of its length; empty when too small.
std::vector<engine::Vector2> line(const Cast& c, float scale = 1.0f);
bool shows_name(const Cast& c);
std::string name_of(const Cast& c);
double cancel_fade(const Cast& c, double now);

}  // namespace telegraph

class TelegraphLayer : public engine::Node2D {
 public:
  TelegraphLayer();
  std::string_view get_class() const override { return "TelegraphLayer"; }

  void handle(const std::string& type, const engine::Dict& record);
  const std::map<std::string, telegraph::Cast>& casts() const { return _casts; }

  void _enter_tree() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;
  // The skill name plates, drawn by the SkillNames child above the world.
  void draw_names(engine::DrawList& list) const;

 private:
  std::map<std::string, telegraph::Cast> _casts;
  engine::Node2D* _names = nullptr;
  bool _connected = false;
};

}  // namespace client
