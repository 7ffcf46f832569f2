#pragma once
// One flying visual (orb, bolt, arrow, thrown lance or knife, or a sheet)
// from a start to an end point, curving, wobbling and homing, with a
// ribbon and sparks behind it; it runs its impact layers where it lands
// and frees itself. Purely visual: the server decided the hit already.
#include <memory>
#include <string>
#include <vector>

#include "client/vfx/vfx_context.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class ParticleEmitter2D;
class Ribbon2D;
class Sprite2D;
}  // namespace engine

namespace client {

namespace vfx_projectile {

inline constexpr double MAX_PX = 64.0;
inline constexpr double SPRITE_VISIBLE = 0.8;
inline constexpr double FLIGHT_MS = 340.0;
inline constexpr double SPEED_MIN = 350.0;
inline constexpr double SPEED_MAX = 900.0;
inline constexpr double MIN_FLIGHT_S = 0.25;
inline constexpr double MAX_FLIGHT_S = 0.7;
inline constexpr double SHEET_FPS = 8.0;
inline constexpr int RIBBON_POINTS = 14;
inline constexpr float MUZZLE_FROM = 16, MUZZLE_TO = 26;
inline constexpr double MUZZLE_S = 0.12;
inline constexpr int MUZZLE_BURST = 6;
inline constexpr int ARRIVAL_BURST = 10;

// Seconds from start to end, fixed at setup.
double flight_time(double dist, const engine::Dict& L);
bool homes(const engine::Dict& L, const VfxContext& ctx);
bool has_ribbon(const engine::Dict& L);

struct Path {
  engine::Vector2 a, b, control, perp;
  float side = 0, arc = 0, wobble = 0, phase = 0;
  void aim(engine::Vector2 end);  // new end point, same bend and arc
  engine::Vector2 at(double u) const;
};
Path make_path(engine::Vector2 a, engine::Vector2 b, float side, float arc, float wobble, float phase);

// What a "sprite" or "arrow_tex" projectile flies.
struct Body {
  std::string sheet;   // projectile sheet tried first ("" for none)
  float size_px = 0;   // its wanted visible size
  std::string sprite;  // animated sheet ("sprite") when the sheet fails
  std::string strip;   // strip texture ("arrow_tex") when the sheet fails
  int frame = 0;       // strip frame
};
Body body_of(const engine::Dict& L, const VfxContext& ctx);
// Scale of a projectile sheet of frame width fw: the visible part comes out size_px wide.
double sheet_scale(double size_px, double fw, double vis, double max_px);

}  // namespace vfx_projectile

class VfxProjectile : public engine::Node2D {
 public:
  VfxProjectile() : engine::Node2D("VfxProjectile") {}
  std::string_view get_class() const override { return "VfxProjectile"; }

  void setup(const engine::Dict& L, const VfxContext& ctx, engine::Vector2 start, engine::Vector2 end, float side);

  double flight() const { return _flight; }
  const vfx_projectile::Path& path() const { return _path; }
  engine::Ribbon2D* ribbon() const { return _ribbon.get(); }
  engine::Sprite2D* sheet_sprite() const { return _sheet.get(); }
  engine::Sprite2D* anim_sprite() const { return _anim.get(); }
  engine::Sprite2D* halo() const { return _halo.get(); }
  int style() const { return _style; }
  bool homing() const { return bool(_homed); }

 protected:
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  bool fly_sheet(const std::string& name, float size_px);
  void muzzle();
  void arrive();

  engine::Dict _L;
  VfxContext _ctx;
  vfx_projectile::Path _path;
  double _flight = 0.34, _age = 0;
  engine::Vector2 _last;
  engine::Ref<engine::Node2D> _homed;
  std::string _shape;
  float _size = 6;
  engine::Color _c1, _c2;
  int _style = 0;
  float _spin = 0;
  int _ribbon_max = vfx_projectile::RIBBON_POINTS;
  std::vector<int> _frames;
  double _fps = 16;
  bool _done = false;
  engine::Ref<engine::Ribbon2D> _ribbon;
  engine::Ref<engine::Sprite2D> _sheet, _anim, _halo;
  engine::Ref<engine::ParticleEmitter2D> _sheet_trail, _trail;
};

}  // namespace client
