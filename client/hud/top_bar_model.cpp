/*
 * Holds the bar's decisions as functions of plain numbers and strings, so widgets only apply the
 * results. The entry list is built once from the window catalogue, and the item count is the one
 * value remembered between calls.
 */
#include "client/hud/top_bar_model.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/palette.h"
#include "client/util/i18n_pt.h"
#include "client/windows/catalogue/window_catalogue.h"

namespace client {

const std::vector<TopBarEntry>& TopBarModel::ENTRIES() {
  // The catalogue's rows with a button, in the bar's order.
  static const std::vector<TopBarEntry> e = [] {
    std::vector<TopBarEntry> out;
    for (const WindowRow* r : WindowCatalogue::bar_rows())
      out.push_back({r->id, r->bar_label, r->hotkey, r->bar_short});
    return out;
  }();
  return e;
}

std::string TopBarModel::tooltip(const TopBarEntry& e) {
  if (!*e.hotkey) return e.label;
  return std::string(e.label) + " (" + e.hotkey + ")";
}

std::string TopBarModel::letter(const TopBarEntry& e) {
  return std::string(e.hotkey).size() == 1 ? e.hotkey : "";
}

// The table's text wins; the short name from the catalogue row is the fallback.
std::string TopBarModel::name_under(const TopBarEntry& e) {
  if (auto n = I18nPt::ui(e.id)) return std::string(*n);
  return e.short_name;
}

engine::Color TopBarModel::bag_color(int used) {
  if (used >= BAG_SLOTS) return Palette::NEGATIVE;
  if (used * 5 >= BAG_SLOTS * 4) return Palette::GOLD_BRIGHT;
  return Palette::TEXT;
}

std::string TopBarModel::bag_text(int used) {
  // Clamped for display only: 40 items read "36/36" and -1 reads "0/36".
  return std::to_string(std::clamp(used, 0, BAG_SLOTS)) + "/" + std::to_string(BAG_SLOTS);
}

std::string TopBarModel::badge_text(int total) {
  if (total <= 1) return {};
  return std::to_string(std::min(total, BADGE_CAP));
}

// Call once per new count, since every call replaces the baseline.
bool TopBarModel::count_seen(int count) {
  const bool grew = _last >= 0 && count > _last;
  _last = count;
  return grew;
}

TopBarModel::Fit TopBarModel::desktop_side(float room, float toggle_w, float counter_w, int n) {
  auto side = [&](float tw) {
    const float s = std::floor((room - tw - counter_w - 18 - float(n - 1) * GAP) / float(n + 1));
    return int(std::clamp(s, float(MIN_SIDE), float(BTN)));
  };
  Fit f;
  f.side = side(toggle_w);
  // Dropping the word frees width for the buttons, so the side is worked out again: with room 500,
  // counter 50 and 9 buttons, an 80 wide toggle gives 32 and the 36 wide one gives 36.
  if (f.side < WORDLESS_TOGGLE) {
    f.toggle_word = false;
    f.side = side(float(WORDLESS_TOGGLE));
  }
  return f;
}

}  // namespace client
