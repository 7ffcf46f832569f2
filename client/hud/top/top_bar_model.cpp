/*
 * Turns catalogue rows, bag and mail counts and free width into what the top bar shows. The texts
 * come from tables built on first use and then kept, while colours and sizes are computed on each
 * call. Only the last item count lives in an instance, so that one alone depends on the order of
 * calls.
 */
#include "client/hud/top/top_bar_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// A hotkey must be an empty string when there is none, never null, since its first character is
// read unchecked.
std::string TopBarModel::tooltip(const TopBarEntry& e) {
  if (!*e.hotkey) return e.label;
  return std::string(e.label) + " (" + e.hotkey + ")";
}

std::string TopBarModel::letter(const TopBarEntry& e) {
  return std::string(e.hotkey).size() == 1 ? e.hotkey : "";
}

std::string TopBarModel::name_under(const TopBarEntry& e) {
  if (auto n = I18nPt::ui(e.id)) return std::string(*n);
  return e.short_name;
}

namespace {
// The first `n` characters of a UTF-8 text, never splitting one.
std::string first_chars(const std::string& s, size_t n) {
  size_t i = 0;
  for (size_t seen = 0; i < s.size(); ++seen) {
    if (seen == n) break;
    // Steps over the lead byte, then over continuation bytes (binary 10xxxxxx), so "ção" cut at 2
    // gives "çã", four bytes.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}
}  // namespace

std::string TopBarModel::icon_path(const std::string& id) {
  return "assets/ui/kit/menu_" + (id == "bag" ? std::string("equipment") : id) + ".png";
}

std::string TopBarModel::face_text(const std::string& id) {
  using Table = std::vector<std::pair<std::string, std::string>>;  // id, face
  static const Table table = [] {
    Table names;
    for (const auto& e : ENTRIES()) names.emplace_back(e.id, name_under(e));
    names.emplace_back("bag", "Mochila");
    Table out;
    for (const auto& entry : names) {
      // Named, not bound: a lambda may not capture a structured binding.
      const std::string& own_id = entry.first;
      const std::string& name = entry.second;
      size_t n = 2;
      // Reads n by reference, so each growth of n is tested against the other names afresh. Growth
      // ends at the whole name, even if another button has the same one.
      auto shared = [&] {
        for (const auto& other : names)
          if (other.first != own_id && first_chars(other.second, n) == first_chars(name, n)) return true;
        return false;
      };
      while (first_chars(name, n).size() < name.size() && shared()) ++n;
      out.emplace_back(own_id, first_chars(name, n));
    }
    return out;
  }();
  for (const auto& [own_id, face] : table)
    if (own_id == id) return face;
  return {};
}

engine::Color TopBarModel::bag_color(int used) {
  // The full test comes first because a full bag also passes the next one. Integer maths puts the
  // gold start at 29 of 36: 29 * 5 = 145 reaches 144, 28 * 5 = 140 does not.
  if (used >= BAG_SLOTS) return Palette::NEGATIVE;
  if (used * 5 >= BAG_SLOTS * 4) return Palette::GOLD_BRIGHT;
  return Palette::TEXT;
}

std::string TopBarModel::bag_text(int used) {
  return std::to_string(std::clamp(used, 0, BAG_SLOTS)) + "/" + std::to_string(BAG_SLOTS);
}

std::string TopBarModel::badge_text(int total) {
  if (total <= 1) return {};
  return std::to_string(std::min(total, BADGE_CAP));
}

bool TopBarModel::count_seen(int count) {
  // The first count only sets the baseline, as -1 means nothing was counted yet. Drops are stored
  // too, so 5, 3, 4 reports growth at 4.
  const bool grew = _last >= 0 && count > _last;
  _last = count;
  return grew;
}

TopBarModel::Fit TopBarModel::desktop_side(float room, float toggle_w, float counter_w, int n) {
  auto side = [&](float tw) {
    // Room 600, toggle 80, counter 50 and 9 buttons leave 420 for ten squares: side 42.
    const float s = std::floor((room - tw - counter_w - 18 - float(n - 1) * GAP) / float(n + 1));
    return int(std::clamp(s, float(MIN_SIDE), float(BTN)));
  };
  Fit f;
  f.side = side(toggle_w);
  if (f.side < WORDLESS_TOGGLE) {
    f.toggle_word = false;
    f.side = side(float(WORDLESS_TOGGLE));
  }
  return f;
}

}  // namespace client
