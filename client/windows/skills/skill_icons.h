#pragma once
// The one source of skill icon images. An icon is looked up by the skill id,
// then by the record's icon key, as "assets/ui/skills/<key>.png" in the
// game's data (its folder and mounted packs); a framed 72 × 72 icon is
// cleaned; every answer, a miss too, is kept for the run. A skill without a
// file gets a painted placeholder of its own, so it never lacks an icon.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/faces/skill_icon_source.h"
#include "engine/io/image.h"

namespace engine {
class Texture;
}

namespace client {

class SkillIcons : public SkillIconSource {
 public:
  static constexpr const char* DIR = "assets/ui/skills/";
  static constexpr const char* FALLBACK_PREFIX = "fb2:";
  static constexpr int SIDE = 72;    // placeholders, and icons that may carry a frame
  static constexpr int CLEAN = 64;   // a framed icon without its frame
  using TexturePtr = std::shared_ptr<engine::Texture>;

  // The id's image, else the key's, else the id's placeholder; null for an
  // empty id without a key's image.
  static TexturePtr get_texture(std::string_view id, std::string_view icon_key = "");
  static TexturePtr fallback(std::string_view id);
  static bool is_fallback(const engine::Texture& tex);
  // A framed 72 × 72 icon (white line at (3, 36), tan edge at (2, 36)) with
  // its corner mark covered by the mirrored lower left and the frame cut
  // off; any other image as it came.
  static engine::Image clean(const engine::Image& img);
  static engine::Image placeholder(std::string_view id);
  // A key that may become a file name: letters, digits, "_", "-", "."; no
  // "..". Any other key is a miss.
  static bool plain_key(std::string_view key);
  // Stable over runs and machines (FNV-1a).
  static uint32_t hash(std::string_view id);
  static float base_hue(std::string_view class_id, uint32_t h);
  // Files read so far in this run (each key at most once).
  static int loads();

  // As the HUD's widgets reach it.
  TexturePtr skill_texture(std::string_view id, std::string_view icon_key) override {
    return get_texture(id, icon_key);
  }
  bool is_placeholder(const engine::Texture& tex) const override { return is_fallback(tex); }
  std::string kind_of(std::string_view id, std::string_view type, double cooldown_ms) const override;
  void draw_frame(engine::DrawList& list, engine::Rect2 rect, const FrameState& state) const override;
};

}  // namespace client
