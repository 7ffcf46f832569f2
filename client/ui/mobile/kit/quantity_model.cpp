/*
 * Keeps the chosen amount between 1 and the largest one allowed, whichever way it changes. Owned
 * count and limit feed max_amount, and the buttons, slider and typed text are all clamped against
 * top(). display() then derives every text and enabled flag afresh from the fields, so a caller
 * reads it again after each change.
 */
#include "client/ui/mobile/kit/quantity_model.h"

#include "client/ui/mobile/kit/coin_rules.h"
#include "engine/core/format.h"

namespace client {

void QuantityModel::set_item(int64_t owned_count) {
  owned = owned_count;
  // max_amount must be settled before _clamp(), which reads it through top(). A negative count
  // allows 0.
  max_amount = std::max<int64_t>(owned, 0);
  if (limit >= 0) max_amount = std::min(max_amount, limit);
  _clamp();
}

void QuantityModel::set_limit(int64_t maximum, std::string reason) {
  limit = std::max<int64_t>(maximum, 0);
  // With nothing owned, the limit alone sets the maximum; owning 3 under a limit of 10 gives 3.
  max_amount = owned > 0 ? std::min(limit, owned) : limit;
  limit_reason = std::move(reason);
  _clamp();
}

void QuantityModel::set_amount(int64_t value) { amount = std::clamp<int64_t>(value, 1, top()); }

QuantityModel::Typed QuantityModel::typed(std::string_view text) {
  Typed out;
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  // Text such as "abc" sets rewrite to an empty string, which is distinct from no rewrite, and
  // leaves the amount alone.
  if (digits.size() != text.size()) out.rewrite = digits;
  if (digits.empty()) return out;
  // Judged by length first, so any number of digits is safe to read.
  const std::string top_text = std::to_string(top());
  // At equal length, text order of digits is numeric order. With a top of 50, "120" is longer and
  // "73" sorts after it, so both become "50"; what reaches stoll therefore fits in 64 bits.
  if (digits.size() > top_text.size() || (digits.size() == top_text.size() && digits > top_text)) {
    digits = top_text;
    out.rewrite = digits;
  }
  amount = std::clamp<int64_t>(std::stoll(digits), 1, top());
  return out;
}

std::string QuantityModel::fmt(int64_t n) { return CoinRules::group_thousands(n); }

int64_t QuantityModel::total() const {
  int64_t t = 0;
  // On overflow the operands' signs pick the end to saturate at.
  if (__builtin_mul_overflow(unit_price, amount, &t)) return (unit_price < 0) != (amount < 0) ? INT64_MIN : INT64_MAX;
  return t;
}

QuantityModel::Display QuantityModel::display() const {
  Display d;
  d.owned_text = fmt(owned);
  d.priced = unit_price >= 0;
  if (d.priced) {
    d.price_text = engine::format("· %s cobre cada", {fmt(unit_price)});
    d.total_text = engine::format("%s cobre", {fmt(total())});
  }
  // With max_amount 0 the amount still reads 1, because top() never drops below 1, so usable() is
  // what switches the controls and the confirm button off.
  const bool on = usable();
  d.slider_max = top();
  d.slider_editable = on && max_amount > 1;
  d.minus_on = on && amount > 1;
  d.plus_on = on && amount < max_amount;
  d.half_on = on && max_amount > 1;
  d.max_on = on && amount < max_amount;
  d.field_editable = on;
  d.reason_shown = !limit_reason.empty();
  d.confirm_on = on;
  d.confirm_text = on ? engine::format("%s %s", {verb, fmt(amount)}) : verb;
  d.field_text = std::to_string(amount);
  return d;
}

}  // namespace client
