#pragma once
// Hit reactions: a struck body flashes white and is knocked back, a short
// impact template plays, the camera shakes and the game pauses a moment
// when the local player is involved, arrows stay stuck for a while, and a
// sound event is announced. Rules in impact_fx_model.h; the data file is
// read once per run and the cap is shared by every target.
#include <optional>
#include <string>

#include "client/combat/impact/impact_fx_model.h"
#include "engine/core/dict_value.h"

namespace engine {
class Node;
class Node2D;
class Sprite2D;
}  // namespace engine

namespace client {

class FeedbackSink;

class ImpactFx {
 public:
  static constexpr const char* MOD_MARK = "_imp_mod";
  static constexpr const char* POS_MARK = "_imp_pos";
  static constexpr const char* STUCK_IMP = "_stuck_imp_ms";
  static constexpr const char* STUCK_VFX = "_stuck_vfx_ms";
  static constexpr int ARROW_Z = 5;

  static const impact::Data& data();
  // The strength factor, the setting read again on every call.
  static double level();
  static std::string kind_of(const std::string& dmg_type, engine::Node* attacker, bool own_attacker);
  static engine::Node2D* body_of(engine::Node* actor);
  // One reaction. `hub` may be null (no templates, camera or events).
  static void hit(FeedbackSink* hub, engine::Node2D* target, engine::Node2D* attacker, const engine::Dict& rec);

  // The parts, for the hub's own uses and for tests.
  static void flash(engine::Node2D* body, double hold, double lv);
  static void knock(engine::Node2D* body, engine::Vector2 dir, double px, double seconds);
  static engine::Sprite2D* stick_arrow(engine::Node2D* target, engine::Node2D* attacker, engine::Vector2 dir,
                                       double life_s);
  // The shared strength of the data's settings, until the data is read again
  // (the frame-rate bench's loads).
  static void set_intensity(double intensity);
  // Forgets the data and the cap (tests).
  static void reset();
};

}  // namespace client
