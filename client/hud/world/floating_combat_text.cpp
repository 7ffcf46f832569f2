/*
 * Makes a label under the given parent and lets a single tween move, scale and fade it until it
 * frees itself. The show_ helpers only choose wording, colour, size and kind; all of them end in
 * spawn_text. With the new mobile HUD no label is made and the request goes to the
 * MobileCombatText service.
 */
#include "client/hud/world/floating_combat_text.h"

#include <algorithm>
#include <cmath>

#include "client/hud/world/combat_text_kind.h"
#include "client/hud/hud_manager.h"
#include "client/hud/world/mobile_combat_text.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/touch_font.h"
#include "engine/core/services.h"
#include "engine/core/easing.h"
#include "engine/core/tween.h"
#include "engine/render/canvas_item.h"
#include "engine/ui/label.h"

namespace client {

using namespace engine;

namespace {
// Fast at first, then slowing. The clamp holds the end value once t passes 1, which keeps the
// label at full height after its rise is over.
float ease_out_quad(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return float(1 - (1 - t) * (1 - t));
}
}  // namespace

Label* FloatingCombatText::spawn_text(Node* parent, Vector2 pos, const std::string& text, Color color, int size,
                                      const std::string& mobile_kind) {
  if (!parent) return nullptr;
  // Callers get null on this path even when the mobile service has shown the text, so null does
  // not mean failure. With no service installed the request is dropped.
  if (UIRouterLink::new_mobile_hud()) {
    Vector2 global = pos;
    // The mobile service expects a global position, while pos is in the parent's coordinates. A
    // parent that is no CanvasItem has no transform to apply, so pos passes unchanged.
    if (auto* item = dynamic_cast<CanvasItem*>(parent)) global = item->get_global_transform().xform(pos);
    // A caller that names no kind, such as the sink's spawn(), has it inferred from the text.
    if (auto* mobile = engine::services::get<MobileCombatText>())
      mobile->spawn(parent, global, text, mobile_kind.empty() ? CombatTextKind::infer(text) : mobile_kind, {});
    return nullptr;
  }
  auto* label = parent->add_child<Label>("FloatingText", text);
  label->add_theme_color_override("font_color", color);
  label->add_theme_color_override("font_outline_color", Palette::BG_DEEPEST);
  label->add_theme_constant_override("outline_size", OUTLINE);
  label->add_theme_font_size_override("font_size", TouchFont::px(label, size));
  label->set_mouse_filter(MouseFilter::Ignore);
  label->set_z_index(Z);
  label->set_position(pos);
  // Scaling works around this point, so the pop does not grow from the label's top left corner.
  label->set_pivot_offset(PIVOT);

  // One track over the whole life: rise, pop, settle, pause, fade, gone.
  Ref<Label> ref(label);
  const Vector2 start = pos;
  Ref<Tween> tw = label->create_tween();
  // The value runs to LIFETIME in LIFETIME seconds, so t reads as seconds. At 0.5 the rise is 60 *
  // 0.75 = 45 units. The scale reaches 1.3 at 0.15, holds until 1.0 and is back to 1 at 1.15; the
  // fade starts at 1.45 and is half done at 1.7.
  tw->tween_value<double>(
      [ref, start](const double& t) {
        // The label can be freed before the tween ends, for instance along with its parent, so
        // each tick asks the Ref again.
        Label* l = ref.get();
        if (!l) return;
        l->set_position({start.x, start.y - RISE_DISTANCE * ease_out_quad(t / DURATION)});
        float s = 1.0f;
        if (t < GROW_END)
          s = 1.0f + (GROW_SCALE - 1.0f) * ease_out_quad(t / GROW_END);
        else if (t < DURATION)
          s = GROW_SCALE;
        else if (t < SHRINK_END)
          s = GROW_SCALE + (1.0f - GROW_SCALE) * float((t - DURATION) / (SHRINK_END - DURATION));
        l->set_scale({s, s});
        float a = 1.0f;
        if (t >= FADE_START) a = 1.0f - float(std::min(1.0, (t - FADE_START) / (LIFETIME - FADE_START)));
        // Only the alpha is replaced, which keeps a modulate colour set by someone else.
        Color m = l->get_modulate();
        m.a = a;
        l->set_modulate(m);
      },
      0.0, LIFETIME, LIFETIME);
  tw->tween_callback([ref] {
    if (ref) ref->queue_free();
  });
  return label;
}

Label* FloatingCombatText::show_damage(Node* parent, Vector2 pos, int amount) {
  return spawn_text(parent, pos, std::to_string(amount), Palette::DMG_PHYS, 20, "dmg");
}
Label* FloatingCombatText::show_crit(Node* parent, Vector2 pos, int amount) {
  return spawn_text(parent, pos, std::to_string(amount) + "!", Palette::DMG_CRIT, 30, "crit");
}
Label* FloatingCombatText::show_heal(Node* parent, Vector2 pos, int amount) {
  return spawn_text(parent, pos, "+" + std::to_string(amount), Palette::DMG_HEAL, 20, "heal");
}
Label* FloatingCombatText::show_mana(Node* parent, Vector2 pos, int amount) {
  return spawn_text(parent, pos, "+" + std::to_string(amount) + " MP", Palette::DMG_MANA, 20, "mana");
}
// The kind has to be named here: infer() would read the same word as "status", not "miss".
Label* FloatingCombatText::show_miss(Node* parent, Vector2 pos) {
  return spawn_text(parent, pos, "Errou!", Palette::DMG_MISS, 20, "miss");
}

FloatingCombatText& FloatingCombatText::sink() {
  static FloatingCombatText s;  // holds no state: every call goes to the statics
  return s;
}

}  // namespace client
