#pragma once
// One buff's square: its colour, a stack count and a shrinking timer ring;
// it frees itself when its time runs out.
#include <memory>

#include "client/hud/buff_data.h"
#include "client/hud/bars/buff_model.h"
#include "engine/ui/panel_container.h"

namespace engine {
class ColorRect;
class Label;
class Material;
}  // namespace engine

namespace client {

class BuffIcon : public engine::PanelContainer {
 public:
  static constexpr const char* SCENE = "scenes/hud/buff_icon";
  static constexpr const char* RING_SHADER = "shaders/hud/cooldown_ring";
  static constexpr float SIDE = 32;
  // The frame's inner margin: the slot style's own (the kit texture's border,
  // 8 px) would leave the square and the ring half the icon.
  static constexpr float FRAME_INSET = 3;

  // The icon as its scene builds it: IconRect, StackLabel, TimerRing.
  static std::unique_ptr<BuffIcon> make();
  BuffIcon();
  std::string_view get_class() const override { return "BuffIcon"; }

  void set_buff(const BuffData& data);
  const BuffData& buff() const { return _data; }
  const BuffCountdown& countdown() const { return _timer; }
  const engine::Material& ring() const { return *_ring; }

  void _process(double delta) override;

 private:
  BuffData _data;
  BuffCountdown _timer;
  engine::ColorRect* _square = nullptr;
  engine::Label* _stacks = nullptr;
  std::shared_ptr<engine::Material> _ring;
};

}  // namespace client
