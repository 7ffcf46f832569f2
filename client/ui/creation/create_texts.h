#pragma once
// The Portuguese texts of hero creation: a short description of each race
// and class, and the captions of the appearance option ids. Constant tables,
// static lookups.
#include <span>
#include <string>
#include <string_view>

namespace client {

class CreateTexts {
 public:
  CreateTexts() = delete;

  struct Row {
    std::string_view id;
    std::string_view text;
  };

  // Keyed by the race's name (or the class's) in lower case, blanks kept.
  static std::string race_desc(std::string_view race_name, std::string_view fallback);
  static std::string class_desc(std::string_view class_name, std::string_view fallback);

  // The caption of an option id under a context: "hair", "beard", "nose",
  // "eye", "mouthc" or "" (none). The context's own table first, then the
  // colours and the general words, then the id spelt out word by word.
  static std::string option(std::string_view id, std::string_view context = "");

  // The tables, for the screens and tests that list them.
  static std::span<const Row> RACE_DESC();
  static std::span<const Row> CLASS_DESC();
  static std::span<const Row> HAIR();
  static std::span<const Row> BEARD();
  static std::span<const Row> NOSES();
  static std::span<const Row> EYE_COLORS();
  static std::span<const Row> MOUTH_COLORS();
  static std::span<const Row> COLORS();
  static std::span<const Row> MISC();
  static std::span<const Row> WORDS();
};

}  // namespace client
