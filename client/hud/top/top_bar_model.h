#pragma once
// The top bar's rules without widgets: its entries and their texts, the bag
// counter, the new-item dot, the mail badge and the desktop size fit.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace client {

struct TopBarEntry {
  const char* id;
  const char* label;
  const char* hotkey;  // empty for none
  const char* short_name;
};

class TopBarModel {
 public:
  static constexpr int BTN = 44;
  static constexpr int TOUCH_BTN = 48;
  static constexpr int GAP = 4;
  static constexpr int MARGIN = 12;
  static constexpr int BAG_SLOTS = 36;
  static constexpr int NAME_H = 18;
  static constexpr int MIN_SIDE = 30;
  static constexpr int WORDLESS_TOGGLE = 36;
  static constexpr double BADGE_PULSE_S = 0.5;
  static constexpr float BADGE_PULSE_SCALE = 1.18f;
  static constexpr int BADGE_CAP = 99;
  static constexpr const char* BAG_TOOLTIP = "Mochila (B ou C)";
  static constexpr const char* BAG_LETTER = "B";
  static constexpr const char* TOGGLE_WORD = "Menu";
  static constexpr const char* TIP_EXPANDED = "Recolher menu";
  static constexpr const char* TIP_COLLAPSED = "Expandir menu";
  static constexpr const char* ZOOM_TOOLTIP = "Aproximar o minimapa";

  static const std::vector<TopBarEntry>& ENTRIES();
  // "Personagem (V)", or the label alone.
  static std::string tooltip(const TopBarEntry& e);
  // The drawn letter: a one-character hotkey, else empty ("Esc" is not drawn).
  static std::string letter(const TopBarEntry& e);
  // The display-name table's entry for the id, else the short name.
  static std::string name_under(const TopBarEntry& e);
  // The text a button shows while its picture is missing ("bag" included):
  // the shortest start of its name, two letters at least, that no other
  // button of the bar shares ("Cor" and "Con", never "Co" twice).
  static std::string face_text(const std::string& id);
  // A button's picture: assets/ui/kit/menu_<icon>.png, the icon being the
  // id, the bag's "equipment".
  static std::string icon_path(const std::string& id);

  static engine::Color bag_color(int used);
  static std::string bag_text(int used);
  // Empty for 1; the total capped at 99 above.
  static std::string badge_text(int total);

  // One inventory count: true when the new-item dot should show now.
  bool count_seen(int count);
  int last_count() const { return _last; }

  struct Fit {
    int side = BTN;
    bool toggle_word = true;
  };
  // The single-row side: room between the profile and the right bound.
  static Fit desktop_side(float room, float toggle_w, float counter_w, int buttons);

 private:
  int _last = -1;
};

}  // namespace client
