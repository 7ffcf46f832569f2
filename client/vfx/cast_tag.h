#pragma once
// A skill's name, with the skill's icon before it when the caster gives
// one, and for a wind-up a thin bar, floating over a casting actor. The tag follows the actor, stays on screen and frees itself when
// its time is up or the actor is gone.
#include <memory>
#include <string>

#include "client/vfx/cast_tag_model.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Texture;
}
namespace engine::text {
class Font;
}

namespace client {

class CastTag : public engine::Node2D {
 public:
  CastTag();
  std::string_view get_class() const override { return "CastTag"; }

  // `start_ms` above 0 backdates the start (a cast seen late).
  void setup(engine::Node2D* actor, const std::string& text, engine::Color color = cast_tag::DEFAULT_COLOR,
             int64_t bar_ms = 0, int64_t start_ms = -1);
  // Drawn before the name, faded and tinted with it; null: the name alone.
  void set_icon(std::shared_ptr<engine::Texture> icon);
  const std::shared_ptr<engine::Texture>& icon() const { return _icon; }
  void finish();
  void cancel();
  void lock();

  // Top of the actor's visible picture, relative to its origin.
  static float _measure_head_top(const engine::Node* node);
  // The tag's world point for an actor (before rounding), clamped on screen.
  static engine::Vector2 place_for(const engine::Node2D* actor, float head_top);

  engine::Node2D* actor() const { return _follow.get(); }
  const cast_tag::CastTagLife& life() const { return _life; }
  const std::string& label() const { return _label; }
  float head_top() const { return _head_top; }

 protected:
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  void place();
  engine::Ref<engine::Node2D> _follow;
  std::string _label;
  engine::Color _color = cast_tag::DEFAULT_COLOR;
  cast_tag::CastTagLife _life;
  float _head_top = cast_tag::DEFAULT_HEAD_TOP;
  float _text_w = 0;
  std::shared_ptr<engine::text::Font> _font;
  std::shared_ptr<engine::Texture> _icon;
};

}  // namespace client
