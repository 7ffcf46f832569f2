/*
 * Picks the NPC to talk to from positions and the quest book, keeping no state between calls.
 * choose_talk serves the prompt and the nearest choice, click_talk resolves a pointer position,
 * and both skip shops and NPCs the book does not call talkable.
 */
#include "client/quest/talk_targeting.h"

#include <algorithm>

#include "client/quest/quest_book.h"

namespace client {
namespace {

bool may_talk(const TalkNpc& n, const QuestBook& book) { return !n.shop && book.talkable(n.id); }

}  // namespace

TalkChoice choose_talk(const std::vector<TalkNpc>& npcs, engine::Vector2 player, const QuestBook& book) {
  TalkChoice c;
  float best = TALK_PX, best_marked = TALK_PX;
  for (const TalkNpc& n : npcs) {
    if (!may_talk(n, book)) continue;
    float d = n.pos.distance_to(player);
    if (d < best) {
      best = d;
      c.candidate = n.id;
    }
    // Tracked apart from the plain nearest: with an unmarked NPC at 40 px and a marked one at 90,
    // both fields fill and chosen() returns the marked one.
    if (d < best_marked && mark_counts(book.mark_code(n.id))) {
      best_marked = d;
      c.nearest_marked = n.id;
    }
  }
  return c;
}

TalkClick click_talk(const std::vector<TalkNpc>& npcs, engine::Vector2 player, engine::Vector2 click, bool touch,
                     const QuestBook& book) {
  const float reach = touch ? TALK_TOUCH_PX : TALK_CLICK_PX;
  // The first match in list order wins, not the one closest to the click.
  for (const TalkNpc& n : npcs) {
    if (!may_talk(n, book)) continue;
    if ((n.pos - engine::Vector2(0, TALK_CLICK_RAISE)).distance_to(click) > reach) continue;
    TalkClick r;
    r.npc_id = n.id;
    r.kind = n.pos.distance_to(player) <= TALK_PX ? TalkClick::Kind::Talk : TalkClick::Kind::TooFar;
    return r;
  }
  return {};
}

engine::Color night_boost(std::optional<engine::Color> tint) {
  if (!tint) return engine::Color(1, 1, 1);
  // The floor also prevents a division by zero: 0.5 gives 2, while 0.1 is raised to 0.25, gives 4
  // and is capped at 3.
  auto ch = [](float c) { return std::min(1.0f / std::max(c, 0.25f), 3.0f); };
  return engine::Color(ch(tint->r), ch(tint->g), ch(tint->b));
}

std::string talk_prompt_text(bool touch) { return touch ? "Toque para falar" : "[F] Falar"; }

}  // namespace client
