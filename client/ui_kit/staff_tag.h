#pragma once
// The four staff levels (none and three ranks): tag texts, colours, icons
// and the shared material of their animated names. Chat lines and the
// plates over players read the table; one StaffTags service keeps the
// materials for the run and follows the quality setting.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "client/util/staff_tags_target.h"
#include "engine/core/color.h"
#include "engine/core/node.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace client {

struct StaffLevel {
  std::string_view text;
  engine::Color base, glow, halo;
  float speed, intensity;
  std::string_view icon;  // "" for none
};

class StaffTags : public engine::Node, public StaffTagsTarget {
 public:
  StaffTags() : Node("StaffTags") {}
  std::string_view get_class() const override { return "StaffTags"; }
  static constexpr const char* SHADER = "shaders/staff_name";
  static constexpr const char* ICON_PATH = "assets/ui/staff/staff_%s.png";
  static constexpr std::array<StaffLevel, 4> LEVELS{{
      {"", engine::Color(1, 1, 1), engine::Color(1, 1, 1), engine::Color(0, 0, 0), 0.0f, 0.0f, ""},
      {"[CM]", engine::Color::hex(0x38e0c0ff), engine::Color::hex(0xd8fff4ff), engine::Color::hex(0x04382fff), 0.8f, 0.35f, "cm"},
      {"[GM]", engine::Color::hex(0xffc43aff), engine::Color::hex(0xfff2b0ff), engine::Color::hex(0x6a2e00ff), 0.7f, 0.6f, "gm"},
      {"[ADM]", engine::Color::hex(0xff3a5cff), engine::Color::hex(0xff9ae0ff), engine::Color::hex(0x5a0020ff), 0.9f, 0.7f, "adm"},
  }};

  static int clamp_tag(int level);
  static std::string_view text(int level) { return LEVELS[size_t(clamp_tag(level))].text; }
  static engine::Color color(int level) { return LEVELS[size_t(clamp_tag(level))].base; }
  // RRGGBB in lower case, no alpha.
  static std::string hex(int level);
  static std::shared_ptr<engine::Texture> icon(int level);

  // The level's shared material, made on first use; none for level 0.
  std::shared_ptr<engine::Material> material(int level);
  void set_animated(bool on) override;
  bool animated() const { return _animated; }

 private:
  std::array<std::shared_ptr<engine::Material>, 4> _materials;
  bool _animated = true;
};

}  // namespace client
