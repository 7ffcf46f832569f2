#pragma once
// The read-only store behind every skill effect: the effect data file and
// the sprite-sheet table (each completed by an extra file of the same
// shape), and the answers drawn from them about a skill's metadata record.
// Files are read once per run through the VFS and kept with the tree's
// state, so a fresh tree in a test starts clean.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class VfxDb {
 public:
  static constexpr const char* DATA_PATH = "data/vfx/skill_vfx.json";
  static constexpr const char* DATA_EXTRA_PATH = "data/vfx/skill_vfx_nivelamento.json";
  static constexpr const char* SPRITES_PATH = "data/vfx/sprites.json";
  static constexpr const char* SPRITES_EXTRA_PATH = "data/vfx/sprites_nivelamento.json";
  static constexpr const char* FALLBACK_PATH = "docs/skills_ids.json";
  static constexpr const char* FALLBACK_LEVELLING_PATH = "data/skills_nivelamento.json";
  static constexpr const char* DEFAULT_FALLBACK = "generic";
  static constexpr double DEFAULT_RADIUS = 100.0;
  static constexpr double DEFAULT_CONFIRM_MARGIN = 18.0;

  struct Resolved {
    std::string name;
    const engine::Dict* tmpl = nullptr;  // read-only: copy before changing
    std::string element;
    engine::Dict vars;
  };
  struct ElementColors {
    engine::Color c1, c2, c3;
    std::string p;
  };
  struct ErrorText {
    std::string text;
    engine::Color color;
  };

  static const engine::Dict& data();
  static const engine::Dict& sprites();
  static Resolved resolve(const engine::Dict& meta);
  static std::string status_for(const engine::Dict& meta);
  // "single", "ground", "self", or the record's own targetMode.
  static std::string targeting_mode(const engine::Dict& meta);
  static double area_radius(const engine::Dict& meta);
  static ElementColors element_colors(const std::string& element);
  // As the engine's context `c` record: c1, c2, c3 as colour texts, p.
  static engine::Dict element_colors_record(const std::string& element);
  static ErrorText error_text(const std::string& reason);
  static engine::Dict fallback_meta(const std::string& skill_id);
  // The ids of the skill file in its order (the levelling file's do not
  // join), and the whole table by id ("_" alone when both files are
  // missing); read once with it.
  static const std::vector<std::string>& fallback_ids();
  static const engine::Dict& fallback_records();
  // Forgets the effect data and the compiled patterns only.
  static void reload();
  // Skill id -> template name chosen for its fallback metadata.
  static engine::Dict coverage(const std::vector<std::string>& ids);
};

}  // namespace client
