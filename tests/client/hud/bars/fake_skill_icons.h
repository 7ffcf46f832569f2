#pragma once
// The skill icon service as the HUD's widgets see it: one made image per id,
// the kinds by the suffix and cooldown rule, frames recorded.
#include <map>
#include <string>

#include "client/faces/skill_icon_source.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"

namespace client::test {

class FakeSkillIcons : public SkillIconSource {
 public:
  std::shared_ptr<engine::Texture> skill_texture(std::string_view id, std::string_view) override {
    if (id.empty()) return nullptr;
    auto& slot = made[std::string(id)];
    if (!slot) slot = engine::Texture::create_from_image(engine::Image::made(8, 8, 0x808080ffu));
    return slot;
  }
  bool is_placeholder(const engine::Texture&) const override { return true; }
  std::string kind_of(std::string_view id, std::string_view, double cooldown_ms) const override {
    return id.ends_with("_ultimate") || cooldown_ms >= 60000 ? "ultimate" : "active";
  }
  void draw_frame(engine::DrawList&, engine::Rect2, const FrameState& state) const override { ++frames[state.kind]; }
  std::map<std::string, std::shared_ptr<engine::Texture>> made;
  mutable std::map<std::string, int> frames;
};

}  // namespace client::test
