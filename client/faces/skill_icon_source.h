#pragma once
// What the HUD's skill widgets (ability bar, effect row, cast bar, attack
// styles) ask of the skill icon service: a skill's image, its kind and its
// framed look. The skill windows' family provides it; without it the
// widgets draw a plain rim and no image.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class DrawList;
class Texture;
}  // namespace engine

namespace client {

class SkillIconSource {
 public:
  virtual ~SkillIconSource() = default;
  // The skill's image, its painted placeholder when there is no file;
  // null only for an empty id.
  virtual std::shared_ptr<engine::Texture> skill_texture(std::string_view id, std::string_view icon_key) = 0;
  virtual bool is_placeholder(const engine::Texture& tex) const = 0;
  // "active", "passive" or "ultimate".
  virtual std::string kind_of(std::string_view id, std::string_view type, double cooldown_ms) const = 0;
  // The skill frame's border and overlays over an icon drawn in `rect`.
  struct FrameState {
    std::string element = "none", kind = "active";
    bool no_mana = false, selected = false;
  };
  virtual void draw_frame(engine::DrawList& list, engine::Rect2 rect, const FrameState& state) const = 0;
};

}  // namespace client

#include "engine/core/services.h"

namespace client::skill_icons {

// The skill's image from the service; null without one.
inline std::shared_ptr<engine::Texture> texture(std::string_view id, std::string_view icon_key = "") {
  auto* source = engine::services::get<SkillIconSource>();
  return source ? source->skill_texture(id, icon_key) : nullptr;
}

}  // namespace client::skill_icons
