#pragma once
// The rules of the loot feed: one row per kind of gain with its running
// total, at most five rows (the oldest created goes first), each row
// fading out from 4.4 s and gone 5 s after its last gain. No widgets here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class LootFeedModel {
 public:
  static constexpr int MAX_ROWS = 5;
  static constexpr double LIFE_S = 5.0;
  static constexpr double FADE_S = 0.6;
  static constexpr engine::Color XP_COLOR{0.45f, 0.9f, 0.45f};
  static constexpr std::string_view XP_KEY = "xp";
  static constexpr std::string_view XP_PATTERN = "+%d XP";

  struct Row {
    std::string key;
    std::string pattern;  // one "%d"; "%%" is a percent sign
    int64_t total = 0;
    double birth_s = 0;
    engine::Color color;
    engine::Dict icon_item;  // empty: no icon
    std::string label() const { return format_count(pattern, total); }
  };

  // What a gain did: the row created (and the one it pushed out) or stacked.
  struct Change {
    bool created = false;
    std::optional<std::string> removed;
    const Row* row = nullptr;
  };

  Change add_line(std::string_view key, std::string_view pattern, int64_t quantity, engine::Color color,
                  const engine::Dict& icon_item, double now_s);
  // An item gain: keyed by name, "|" and the rarity word as received; the
  // colour from the rarity word in any case; a quantity below 1 counts as 1.
  Change add_loot(std::string_view name, int64_t quantity, std::string_view rarity, double now_s);
  Change add_xp(int64_t amount, double now_s);
  // The item dictionary of a "loot_item" message, remembered by its name.
  void remember_item(const engine::Dict& item);

  struct Aged {
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, float>> opacity;  // rows still shown
  };
  Aged age(double now_s);

  const std::vector<Row>& rows() const { return _rows; }  // in order of creation
  const Row* find(std::string_view key) const;

  // `pattern` with its "%d" as `n` and "%%" as "%"; nothing else is read.
  static std::string format_count(std::string_view pattern, int64_t n);
  // Makes a text safe to put into a pattern ("%" → "%%").
  static std::string literal(std::string_view text);

 private:
  std::vector<Row> _rows;
  std::vector<std::pair<std::string, engine::Dict>> _icons;  // by name, newest wins
};

}  // namespace client
