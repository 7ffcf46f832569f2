#pragma once
// The floating "!" or "?" over a quest NPC ("QuestMark") and the talk prompt
// ("TalkPrompt"), children of the NPC's node: made once, then only moved and
// recoloured by the quest client's scan.
#include <string>

#include "engine/core/color.h"
#include "engine/core/object.h"

namespace engine {
class Label;
class Node2D;
}  // namespace engine

namespace client {

namespace quest_marks {
inline constexpr float MARK_ABOVE_LABEL = 56.0f;
inline constexpr float PROMPT_ABOVE_LABEL = 20.0f;
inline constexpr float NO_LABEL_TOP = -80.0f;  // an NPC without a name label
inline constexpr float BOB_PX = 2.0f;
inline constexpr float BOB_RAD_PER_S = 4.0f;
}  // namespace quest_marks

// The top of the NPC's name label in the node's space.
float npc_label_top(engine::Node2D& npc);
// The two labels the scan made on one NPC, kept by the quest client.
struct NpcMarks {
  engine::Ref<engine::Label> mark, prompt;
};

// Sets, makes or (for an empty code) removes the mark; `t` is run time in s.
engine::Label* update_quest_mark(engine::Node2D& npc, NpcMarks& held, const std::string& code, double t,
                                 engine::Color boost);
// Shows the prompt with `text`, or hides it when `text` is empty.
void update_talk_prompt(engine::Node2D& npc, NpcMarks& held, const std::string& text, engine::Color boost);

}  // namespace client
