/*
 * Builds and moves the two labels that float over a quest NPC, both placed from the top of its
 * name label. The caller keeps one NpcMarks per NPC and passes it to update_quest_mark and
 * update_talk_prompt, which make a label on first need and store it there for later calls. An
 * empty code frees the mark, while an empty text only hides the prompt for reuse. The bob depends
 * on the run time passed in, so no phase is stored.
 */
#include "client/quest/quest_marks.h"

#include <cmath>
#include <optional>

#include "client/quest/quest_book.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/world/places/npc_actor.h"
#include "engine/render/canvas_item.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"

namespace client {
namespace {

constexpr int MARK_Z = 61;  // over the NPC's name label

// Both labels share this setup. The z index is absolute, so the NPC's own z does not shift them,
// and the mouse filter lets clicks through to what lies below.
engine::Label* make_label(engine::Node2D& npc, const char* name, engine::Vector2 size, int font, int outline) {
  auto* l = npc.add_child<engine::Label>(name);
  l->set_theme(HudTheme::get());
  l->add_theme_font_size_override("font_size", font);
  l->add_theme_color_override("font_outline_color", engine::Color::black());
  l->add_theme_constant_override("outline_size", outline);
  l->set_horizontal_alignment(engine::HAlignment::Center);
  l->set_vertical_alignment(engine::VAlignment::Center);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  l->set_z_as_relative(false);
  l->set_z_index(MARK_Z);
  l->set_size(size);
  return l;
}

// Multiplies the colour channels but keeps the alpha of `c`, so the boost's alpha does not reach
// the prompt.
engine::Color times(engine::Color c, engine::Color k) { return engine::Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a); }

}  // namespace

// Falls back to NO_LABEL_TOP both for a node that is no NpcActor and for an actor without a label.
float npc_label_top(engine::Node2D& npc) {
  if (auto* actor = dynamic_cast<NpcActor*>(&npc))
    if (engine::Label* l = actor->label()) return l->get_position().y;
  return quest_marks::NO_LABEL_TOP;
}

engine::Label* update_quest_mark(engine::Node2D& npc, NpcMarks& held, const std::string& code, double t,
                                 engine::Color boost) {
  engine::Label* mark = held.mark.get();
  if (code.empty()) {
    if (mark) mark->queue_free();
    held.mark.reset();
    return nullptr;
  }
  const bool fresh = !mark;
  if (fresh) {
    mark = make_label(npc, "QuestMark", {40, 36}, 32, 5);
    held.mark = mark;
  }
  mark->set_text(mark_glyph(code));
  mark->add_theme_color_override("font_color", mark_dim(code) ? Palette::TEXT_DIM : Palette::GOLD_BRIGHT);
  mark->set_modulate(boost);
  // The bob steps with the world's other ambient motion: between its steps
  // the mark keeps its offset, so a frame drawn for something else does not
  // redraw it.
  const float top = npc_label_top(npc) - quest_marks::MARK_ABOVE_LABEL;
  // A mark within 2.5 px of its resting height is only bobbing and may wait for the next step. A
  // new one, or one whose NPC label moved, is placed at once: with the label top going from -70 to
  // -80 the rest height goes from -126 to -136, far outside the band.
  const bool bobbing = !fresh && std::abs(mark->get_position().y - top) <= quest_marks::BOB_PX + 0.5f;
  if (bobbing && !engine::AnimationStep::due()) return mark;
  const float bob = quest_marks::BOB_PX * static_cast<float>(std::sin(t * quest_marks::BOB_RAD_PER_S));
  std::optional<engine::AnimationStep> step;
  // The step object lives until the function returns, so it spans the move below.
  if (bobbing) step.emplace();
  mark->set_position({-20.0f, top + bob});
  return mark;
}

void update_talk_prompt(engine::Node2D& npc, NpcMarks& held, const std::string& text, engine::Color boost) {
  engine::Label* prompt = held.prompt.get();
  if (text.empty()) {
    if (prompt) prompt->set_visible(false);
    return;
  }
  if (!prompt) {
    prompt = make_label(npc, "TalkPrompt", {160, 18}, 14, 5);
    prompt->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    held.prompt = prompt;
  }
  prompt->set_text(text);
  prompt->set_modulate(times(engine::Color(1, 1, 1), boost));
  // Half of the 160 x 18 size is taken off to centre the label: without a name label its top is
  // -80 - 20 - 9 = -109 and its middle -100.
  prompt->set_position({-80.0f, npc_label_top(npc) - quest_marks::PROMPT_ABOVE_LABEL - 9.0f});
  prompt->set_visible(true);
}

}  // namespace client
