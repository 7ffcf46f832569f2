#pragma once
// The phone overlay's rules without widgets: the ping's colour and text,
// the bag counter, the menu grid's sections, the member hold menu's
// entries and height, the quest chip's quest, the quick buttons' counts
// and looks, and where an off-screen party member's chip rides the edge.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client {

struct QuestListEntry;

class HudMobileWireModel {
 public:
  static constexpr int BAG_SLOTS = 36;
  static constexpr double REFRESH_S = 0.25;
  static constexpr float TILE_PX = 32;
  static constexpr float IDLE_OPACITY = 0.55f;
  static constexpr const char* NODE_NAME = "HudMobileWire";
  static constexpr const char* MENU_IMAGE = "assets/ui/kit/menu_%s.png";
  static constexpr const char* POTION_HP_IMAGE = "assets/ui/kit_v1/potion_hp.png";
  static constexpr const char* POTION_MP_IMAGE = "assets/ui/kit_v1/potion_mp.png";
  static constexpr const char* LEADER_NOTICE = "Passar liderança: ainda não existe no servidor.";

  struct Ping {
    engine::Color colour;
    std::string label;
  };
  // Negative: not measured yet.
  static Ping ping(double rtt_ms);
  // The three bars on the 14-unit grid.
  static std::vector<engine::Rect2> ping_bars(float glyph_width);

  static std::string bag_text(int count) {
    return std::to_string(std::clamp(count, 0, BAG_SLOTS)) + "/" + std::to_string(BAG_SLOTS);
  }
  static engine::Color bag_colour(int count) { return count >= BAG_SLOTS ? UITokens::HUD_HP : UITokens::TEXT_200; }

  struct Entry {
    std::string id, text;
  };
  struct Section {
    std::string caption;
    std::vector<Entry> tiles;
  };
  static const std::vector<Section>& sections();
  static std::string tile_image(std::string_view id);
  static const std::vector<Entry>& member_entries();
  static std::string member_header(std::string_view char_name);
  // The menu's top: `y` held between 0 and the HUD height less 240 units.
  static float member_menu_y(float y, float hud_h, float scaled_240);
  // "/w guerreiro7 "
  static std::string whisper_text(std::string_view user) { return "/w " + std::string(user) + " "; }

  struct Chip {
    bool shown = false;
    std::string title, objective, progress;
  };
  // The first active quest, else the hub's current quest; shown only in a
  // party with a title.
  static Chip quest_chip(bool in_party, const std::vector<QuestListEntry>& active, const std::string& title,
                         const std::string& objective, const std::string& progress);

  struct Quick {
    std::string count;  // empty at 0 for the potions
    float opacity = 1;
    bool plus = false;
  };
  static Quick potion(int64_t count);
  static Quick quick_item(const std::string& slot_id, int64_t count);

  // One party member's chip, when off-screen.
  struct Ally {
    bool shown = false;
    engine::Vector2 centre;
    float angle = 0;
    std::string text;
  };
  // `screen` is the member's screen point, `tiles` its distance from the
  // reference point in world pixels.
  static Ally ally(const engine::Dict& member, engine::Vector2 screen, engine::Vector2 hud, float scale_18,
                   engine::Vector2 scaled_inset, float world_distance, const std::string& char_name);
  static bool member_listed(const engine::Dict& member, const std::string& own);
};

}  // namespace client
