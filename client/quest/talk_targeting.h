#pragma once
// Whom the player may talk to: the nearest NPC in reach, a marked one first,
// and which NPC a click lands on. Pure functions over plain positions.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

class QuestBook;

inline constexpr float TALK_PX = 120.0f;
inline constexpr float TALK_CLICK_RAISE = 26.0f;  // a click aims at the body, not the feet
inline constexpr float TALK_CLICK_PX = 30.0f;
inline constexpr float TALK_TOUCH_PX = 48.0f;

struct TalkNpc {
  std::string id;
  engine::Vector2 pos;
  bool shop = false;  // shop and service NPCs talk through their own windows
};

struct TalkChoice {
  std::string candidate;       // nearest talkable NPC in reach
  std::string nearest_marked;  // nearest in reach with a counting mark
  std::string chosen() const { return nearest_marked.empty() ? candidate : nearest_marked; }
};

TalkChoice choose_talk(const std::vector<TalkNpc>& npcs, engine::Vector2 player, const QuestBook& book);

struct TalkClick {
  enum class Kind { None, Talk, TooFar } kind = Kind::None;
  std::string npc_id;
};
TalkClick click_talk(const std::vector<TalkNpc>& npcs, engine::Vector2 player, engine::Vector2 click, bool touch,
                     const QuestBook& book);

// Lifts marks and prompts under the night tint: per channel
// min(1 / max(c, 0.25), 3); white without a tint.
engine::Color night_boost(std::optional<engine::Color> tint);

// "[F] Falar", or "Toque para falar" on touch play.
std::string talk_prompt_text(bool touch);

}  // namespace client
