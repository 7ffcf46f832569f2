#pragma once
// The rules of MItemCard without its widgets: the card record read from a
// screen's dictionary (a key of the wrong type takes its default), the
// header's tier line, the requirement line, the attribute rows with their
// difference to the equipped item, and the card's number format.
#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/rarity_tier.h"
#include "engine/core/types.h"

namespace client {

struct ItemCardRecord {
  static constexpr const char* DEFAULT_PRICE_LABEL = "Preço de venda";

  struct Attr {
    std::string label;
    double value = 0;  // NaN or infinite reads 0
    std::string text, suffix;
  };

  std::string name;
  std::string icon;  // an image path; "" for none
  int64_t quantity = 0;
  RarityTier rarity = RarityTier::COMMON;
  std::string type, subtype;
  std::string requirement;
  bool requirement_met = true;
  std::vector<Attr> attrs;
  std::string description;
  int64_t price = -1;
  std::string price_label = DEFAULT_PRICE_LABEL;
  bool empty = true;  // the dictionary held no key at all

  // "rarity" is a tier number or a rarity word; rows that are not records
  // are skipped.
  static ItemCardRecord from(const engine::Dict& d);
};

class ItemCardRows {
 public:
  static constexpr const char* SEPARATOR = " · ";

  // Whole numbers grouped by "."; others to one decimal with a comma.
  static std::string number(double v);
  static std::string tier_line(const ItemCardRecord& r);
  // "✓ ..." met, "✕ ..." not.
  static std::string requirement_line(const ItemCardRecord& r);

  enum class Diff { NONE, UP, DOWN, SAME };
  struct Row {
    std::string label, shown;
    Diff diff = Diff::NONE;  // NONE: no difference cell
    std::string diff_text;
  };
  // One row per attribute of `item`; with a non-empty `equipped` each has
  // its difference against the last equipped row of the same label.
  static std::vector<Row> rows(const ItemCardRecord& item, const ItemCardRecord& equipped);
};

}  // namespace client
