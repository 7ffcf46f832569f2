#pragma once
// The sample values of the touch HUD and world-text previews, without
// widgets: demo skills, quick items, the interactable, the status frames,
// the target, requests and ally of the top area, and the world strip's
// plates, labels and combat numbers.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

inline constexpr const char* HUD_COMBAT_PREVIEW_SCENE = "ui/mobile/hud/Combate/combate_preview";
inline constexpr const char* HUD_STATUS_PREVIEW_SCENE = "ui/mobile/hud/Status/status_preview";
inline constexpr const char* HUD_TOP_PREVIEW_SCENE = "ui/mobile/hud/Topo/topo_preview";
inline constexpr const char* WORLD_STRIP_PREVIEW_SCENE = "ui/mobile/world/combate_preview";

struct HudSamples {
  // ---- combat controls
  struct DemoSkill {
    std::string id, name, icon;  // icon "": the button shows the name's first letters
    int mana_cost = 0, slot = 0;
  };
  static std::vector<DemoSkill> demo_skills();
  static constexpr int MANA = 20;
  static constexpr int COOLDOWN_SLOT = 1;
  static constexpr int64_t COOLDOWN_LEFT_MS = 4000, COOLDOWN_TOTAL_MS = 9000;
  struct QuickItem {
    int count;
    std::string tid;
  };
  static std::vector<QuickItem> quick_items();
  static constexpr const char* INTERACT_VERB = "Falar";
  static constexpr const char* INTERACT_NAME = "Ferreiro Osvaldo";

  // ---- status column
  struct OwnFrame {
    std::string name;
    int level;
    std::string class_id;
    int64_t hp, max_hp, mp, max_mp;
  };
  static std::vector<OwnFrame> own_frames();
  static std::vector<engine::Dict> party();
  struct Pet {
    std::string name;
    int64_t hp, max_hp;
    bool fainted;
  };
  static std::vector<Pet> pets();
  struct Quest {
    std::string title, progress;
  };
  static std::vector<Quest> quests();

  // ---- top area
  static engine::Dict target();
  struct Request {
    std::string kind, text;
    double ttl, left;
  };
  static std::vector<Request> requests();
  static constexpr int PING_MS = 85, BAG_USED = 12, BAG_SLOTS = 36, MAILS = 3;
  static constexpr int64_t XP = 547, XP_MAX = 2206;
  static constexpr int RECONNECT_ATTEMPT = 2;
  static constexpr engine::Vector2 SECOND_TARGET_AT{180, 100};
  struct ChatLine {
    std::string channel, who, text;
  };
  static std::vector<ChatLine> chat_lines();
  static constexpr const char* ALLY_USER = "mira";
  static constexpr const char* ALLY_NAME = "Mira";
  static constexpr float ALLY_TILES = 21;
  static constexpr float ALLY_BEYOND_PX = 200, ALLY_HEIGHT_FRAC = 0.4f;
  // Where the ally stands for a layer of this size.
  static engine::Vector2 ally_pos(engine::Vector2 layer) {
    return {layer.x + ALLY_BEYOND_PX, layer.y * ALLY_HEIGHT_FRAC};
  }

  // ---- world strip
  struct Plate {
    std::string role, text;
    bool bar;
    engine::Vector2 pos;
  };
  static std::vector<Plate> plates();
  static constexpr float PLATE_HP = 0.7f, PLATE_TOP = -30;
  static constexpr engine::Color PLATE_BAR{0.3f, 0.75f, 0.3f, 1};
  struct NameLabel {
    std::string role, text;
    engine::Vector2 pos;
  };
  static std::vector<NameLabel> labels();
  struct Number {
    std::string text, kind, key;  // key "": grouped by screen cell
    engine::Vector2 pos;
    double at_s;
  };
  static std::vector<Number> numbers();
  static constexpr const char* STACK_KEY = "alvo_a";
};

}  // namespace client
