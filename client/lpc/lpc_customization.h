#pragma once
// A hero's appearance beyond race, class and sex, the option lists the
// creation screens offer, and its travelling form, the appearance JSON (a
// compact object of the nine fields, keys sorted). Values are not checked
// against the lists: an unknown id simply finds no sprite folder.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/random.h"

namespace client {

struct LPCCustomization {
  std::string hair_style = "long";        // "none": bald
  std::string hair_color = "blonde";      // "orange" or "": the sheets' own colours
  std::string beard_style = "none";
  std::string ears_style = "none";        // "none": the race's own ears
  std::string nose_style = "none";
  std::string eye_color = "none";         // "none": the race's own eyes
  std::string mouth_style = "neutral";    // "none": no mouth
  std::string mouth_color = "natural";
  std::string face_expression = "none";

  bool operator==(const LPCCustomization&) const = default;

  enum class Sex { Any, Male, Female };
  struct HairStyle {
    std::string_view id;
    Sex sex;
  };
  static const std::array<HairStyle, 84>& HAIR_STYLE_TABLE();

  // "none" first, then the styles allowed for `sex` ("" allows all) grouped
  // short, medium, long, each group in character-code order.
  static std::vector<std::string> HAIR_STYLES(std::string_view sex = "");
  static std::vector<std::string> HAIR_COLORS();
  static std::vector<std::string> NATURAL_HAIR_COLORS();
  static std::vector<std::string> BEARD_STYLES();
  static std::vector<std::string> EAR_STYLES();
  static std::vector<std::string> NOSE_STYLES();
  static std::vector<std::string> MOUTH_STYLES();
  static std::vector<std::string> MOUTH_COLORS();
  static std::vector<std::string> EYE_COLORS();
  static std::vector<std::string> EXPRESSIONS();

  static constexpr int SHORT = 0, MEDIUM = 1, LONG = 2;
  static int hair_length(std::string_view style);
  static std::string ear_label(std::string_view id);
  static std::string default_hair_style(std::string_view sex);

  static LPCCustomization create(std::string hair = "long", std::string hair_col = "blonde",
                                 std::string beard = "none", std::string ears = "none", std::string nose = "none",
                                 std::string eye_col = "none");

  std::string to_json() const;
  // An object, or a text holding one; an empty object, any other value and
  // bad text give none. Each member is taken as text; missing ones keep
  // their defaults.
  static std::optional<LPCCustomization> from_json(const engine::Dict& data);
  static std::optional<LPCCustomization> from_json(std::string_view text);
  static std::optional<LPCCustomization> from_json(const char* text) { return from_json(std::string_view(text)); }
  static std::optional<LPCCustomization> from_json(const std::string& text) {
    return from_json(std::string_view(text));
  }

  // A random look; `gen` null draws from a freshly seeded generator.
  static LPCCustomization random_for(std::string_view sex, std::string_view race_name, engine::Rng* gen = nullptr);
};

}  // namespace client
