/*
 * Builds preset controls and raises the minimum sizes of buttons already in a tree. The factories
 * hand ownership to the caller, who must add the result to a tree; the last few forward to
 * HudWidgets, and window_max() to WindowFit. apply_gold_min() and apply_touch() work on the
 * buttons found under the root at the time of the call, so ones added later need another call.
 * Both only raise sizes, so repeating them or swapping their order gives the same result.
 */
#include "client/ui_kit/ui_kit.h"

#include <algorithm>

#include "client/ui_kit/window_fit.h"
#include "client/ui_kit/kit_textures.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/util/touch_layout_target.h"
#include "engine/core/services.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/check_button.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/link_button.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

StyleBoxPtr UiKit::window_box(float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  if (auto tex = KitTextures::get(WINDOW_TEXTURE)) {
    auto s = std::make_shared<StyleBoxTexture>();
    s->texture = std::move(tex);
    s->set_texture_margin_all(14);
    s->set_content_margin_all(12);
    s->modulate = Color(1, 1, 1, a);
    return s;
  }
  auto s = std::make_shared<StyleBoxFlat>();
  // The panel colour may be translucent itself, so its alpha is multiplied: 0.8 at a = 0.5 gives
  // 0.4. The border takes `a` directly.
  s->bg_color = Palette::BG_PANEL.with_alpha(Palette::BG_PANEL.a * a);
  s->border_color = Palette::GOLD_DARK.with_alpha(a);
  s->set_border_width_all(2);
  s->set_corner_radius_all(6);
  s->set_content_margin_all(12);
  return s;
}

Vector2 UiKit::window_max(Vector2 viewport) { return WindowFit::window_max(viewport); }

bool UiKit::touch_active(SceneTree&) {
  // The new mobile HUD counts as touch whether or not a touch layer is registered.
  if (UIRouterLink::new_mobile_hud()) return true;
  // The touch layer serves itself as its layout target while in the tree.
  auto* tc = dynamic_cast<CanvasItem*>(engine::services::get<TouchLayoutTarget>());
  // The service is known only by its interface, so the cast reaches its visibility. With no
  // service, or one that is not a CanvasItem, the cast gives null and the answer is false.
  return tc && tc->is_visible();
}

// The whole text must match: a lower-case "x" or a "+" with spaces around it doesn't count. The
// two dashes are different characters.
bool UiKit::is_square_text(std::string_view t) { return t == "X" || t == "—" || t == "-" || t == "+"; }

void UiKit::apply_gold_min(Node* root) {
  if (!root) return;
  for (BaseButton* b : root->find_children_of<BaseButton>()) {
    if (dynamic_cast<LinkButton*>(b)) continue;
    auto* btn = dynamic_cast<Button*>(b);
    if (!btn) continue;  // image-only buttons keep their art's size
    Vector2 m = btn->get_custom_minimum_size();
    if (m.y < MOUSE_MIN) m.y = MOUSE_MIN;
    // Only square texts get a minimum width: "X" with a minimum of (0, 30) becomes (44, 44), while
    // "OK" becomes (0, 44).
    if (is_square_text(btn->get_text()) && m.x < MOUSE_MIN) m.x = MOUSE_MIN;
    btn->set_custom_minimum_size(m);
  }
}

void UiKit::apply_touch(Node* root) {
  if (!root || !UIRouterLink::is_mobile()) return;
  for (BaseButton* b : root->find_children_of<BaseButton>()) {
    // Check boxes and switches keep their size. Link and image-only buttons, which
    // apply_gold_min() passes over, are included here.
    if (dynamic_cast<CheckBox*>(b) || dynamic_cast<CheckButton*>(b)) continue;
    Vector2 m = b->get_custom_minimum_size();
    // Height only; the width is left as it was, even for square buttons.
    if (m.y < TOUCH_MIN) b->set_custom_minimum_size({m.x, TOUCH_MIN});
  }
}

std::unique_ptr<Button> UiKit::button(const std::string& text, const std::string& kind, float min_height) {
  auto b = std::make_unique<Button>("", text);
  b->set_theme_type_variation(kind);
  b->set_custom_minimum_size({0, min_height});
  b->set_focus_mode(FocusMode::None);
  // The click sound is tied to the button here, so callers connect just their own action. The
  // lambda captures nothing and so depends on no object's lifetime.
  b->pressed.connect([] { UiSounds::play("click"); });
  return b;
}

std::unique_ptr<Button> UiKit::tab(const std::string& text, ButtonGroupPtr group) {
  auto b = std::make_unique<Button>("", text);
  b->set_toggle_mode(true);
  // Without a group the tab is an independent toggle; tabs that should exclude one another must be
  // given the same group.
  if (group) b->set_button_group(std::move(group));
  b->set_focus_mode(FocusMode::None);
  b->set_custom_minimum_size({0, 40});
  return b;
}

std::unique_ptr<LineEdit> UiKit::line_edit(const std::string& placeholder, bool secret) {
  auto e = std::make_unique<LineEdit>();
  e->set_placeholder(placeholder);
  e->set_secret(secret);
  e->set_custom_minimum_size({0, 44});
  return e;
}

std::unique_ptr<PanelContainer> UiKit::slot_panel(Vector2 size, bool selected) {
  auto p = std::make_unique<PanelContainer>();
  // The look is chosen once, from `selected`; to change it later, set the other variation on the
  // panel.
  p->set_theme_type_variation(selected ? "SlotPanelSelected" : "SlotPanel");
  p->set_custom_minimum_size(size);
  return p;
}

std::unique_ptr<TextureRect> UiKit::icon(std::shared_ptr<Texture> texture, float size) {
  auto r = std::make_unique<TextureRect>();
  r->set_texture(std::move(texture));
  // The texture's own size is ignored, so the minimum size below decides the box and large art
  // can't stretch the layout.
  r->set_expand_mode(ExpandMode::IgnoreSize);
  r->set_stretch_mode(StretchMode::KeepAspectCentered);
  r->set_texture_filter(TextureFilter::Nearest);
  r->set_custom_minimum_size({size, size});
  return r;
}

std::unique_ptr<Label> UiKit::label(const std::string& text, const std::string& variation, float min_width,
                                   HAlignment align) {
  return HudWidgets::label(text, variation, min_width, align);
}

std::unique_ptr<ProgressBar> UiKit::bar(const std::string& kind, float height) { return HudWidgets::bar(kind, height); }

std::unique_ptr<HSeparator> UiKit::separator() { return HudWidgets::hsep(); }

WindowBody UiKit::window_body(Control* window, const std::string& title, bool modal) {
  return HudWidgets::window_body(window, title, modal);
}

}  // namespace client
