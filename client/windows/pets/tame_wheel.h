#pragma once
// The taming wheel ("TameRoulette"): eight wedges spinning while a capture
// is pending, stopped green for success or red for failure, the outcome
// written below. Drawn in code; the ring and pointer pictures when present.
#include <memory>

#include "client/windows/pets/tame_wheel_model.h"
#include "engine/ui/control.h"

namespace engine {
class Texture;
}

namespace client {

class TameWheel : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "TameRoulette";
  static constexpr const char* RING = "assets/ui/pets/tame_wheel_ring.png";
  static constexpr const char* POINTER = "assets/ui/pets/tame_wheel_pointer.png";
  TameWheel();
  std::string_view get_class() const override { return "TameWheel"; }

  void start();
  void finish(const engine::Dict& result, engine::Rng& rng);
  void abort(const std::string& reason);
  const TameWheelModel& model() const { return _model; }

  void _enter_tree() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  void _place();
  void _sync();

  TameWheelModel _model;
  std::shared_ptr<engine::Texture> _ring, _pointer;
  bool _looked = false;
};

}  // namespace client
