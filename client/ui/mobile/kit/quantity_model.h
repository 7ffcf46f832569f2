#pragma once
// The rules of MQuantity without its widgets: the owned count, the limit
// and the largest amount, the amount's clamp, what typing in the field
// keeps, and everything the picker's display shows and enables.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace client {

class QuantityModel {
 public:
  static constexpr const char* DEFAULT_VERB = "Confirmar";

  std::string verb = DEFAULT_VERB;
  int64_t amount = 1;
  int64_t owned = 0;
  int64_t max_amount = 1;
  std::string limit_reason;
  int64_t limit = -1;       // none
  int64_t unit_price = -1;  // none: no price text and no total

  void set_item(int64_t owned_count);
  void set_unit_price(int64_t copper) { unit_price = copper; }
  void set_limit(int64_t maximum, std::string reason = {});
  // The buttons' and slider's way in: the value clamped to 1..top.
  void set_amount(int64_t value);
  void minus() { set_amount(amount > INT64_MIN ? amount - 1 : amount); }
  void plus() { set_amount(amount < INT64_MAX ? amount + 1 : amount); }
  void half() { set_amount(std::max<int64_t>(1, max_amount / 2)); }
  void to_max() { set_amount(max_amount); }

  int64_t top() const { return max_amount > 1 ? max_amount : 1; }
  bool usable() const { return max_amount >= 1; }

  // Typing: what the field must be rewritten to (if anything). The amount
  // follows any digits; an empty field leaves it.
  struct Typed {
    std::optional<std::string> rewrite;
  };
  Typed typed(std::string_view text);

  static std::string fmt(int64_t n);

  struct Display {
    std::string owned_text;
    bool priced = false;
    std::string price_text, total_text;
    int64_t slider_max = 1;
    bool slider_editable = false;
    bool minus_on = false, plus_on = false, half_on = false, max_on = false;
    bool field_editable = false;
    bool reason_shown = false;
    bool confirm_on = false;
    std::string confirm_text;
    std::string field_text;  // the amount in plain digits
  };
  Display display() const;
  // Unit price times amount, saturating.
  int64_t total() const;

 private:
  void _clamp() { amount = std::clamp<int64_t>(amount, 1, top()); }
};

}  // namespace client
