/*
 * Fits the canvas to the window and the chosen interface size, and gives every button its hover
 * and press tint. A resize or a size change ends in fit(), which applies the rules' result to the
 * viewport and the GUI before announcing a new scale. Buttons are found by one walk of the tree at
 * start and by its node_added signal afterwards. The rotate notice and the typing and debug key
 * tests also live here.
 */
#include "client/hud/ui_scale_manager.h"

#include "client/net/server_endpoints.h"
#include "client/ui_kit/hud_theme.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/settings_store.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/os/platform.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"
#include "engine/ui/base_button.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {

using namespace engine;

namespace {

// Style variations registered on the HUD theme, each on its kind's base.
struct VariationBase {
  const char* variation;
  const char* base;
};
constexpr VariationBase VARIATIONS[] = {
    {"GoldButton", "Button"},       {"PrimaryButton", "Button"},   {"DangerButton", "Button"},
    {"OrnateButton", "Button"},     {"IconButton", "Button"},      {"ElevatedPanel", "PanelContainer"},
    {"ModalPanel", "PanelContainer"}, {"ParchmentPanel", "PanelContainer"}, {"SlotPanel", "PanelContainer"},
    {"SlotPanelHover", "PanelContainer"}, {"SlotPanelSelected", "PanelContainer"},
    {"SlotPanelDisabled", "PanelContainer"}, {"HPBar", "ProgressBar"}, {"MPBar", "ProgressBar"},
    {"XPBar", "ProgressBar"},
};
}  // namespace

UIScaleManager::UIScaleManager() : Node("UIScaleManager") { set_process_mode(ProcessMode::Always); }

UIScaleManager::~UIScaleManager() = default;

bool UIScaleManager::is_touch_compact() { return UIRouterLink::is_mobile(); }

// Without an app there is no viewport to ask, so the scale counts as 1.
double UIScaleManager::canvas_scale_x(const engine::Node&) const {
  App* app = App::current();
  return app ? double(app->viewport().get_final_scale()) : 1.0;
}

bool UIScaleManager::phone_platform() { return platform().is_phone(); }

void UIScaleManager::_ready() {
  // The theme's own looks already derive from their kinds; these make the
  // chain explicit for looks the art does not provide.
  if (ThemePtr theme = HudTheme::get())
    for (const auto& v : VARIATIONS)
      if (!theme->is_type_variation(v.variation)) theme->set_type_variation(v.variation, v.base);

  if (App* app = App::current()) {
    // Read before the settings load, because that calls back into fit(), which needs the window
    // size.
    app->window_size(_win_w, _win_h);
    app->window_resized.connect(this, [this](int w, int h) { set_window_size(w, h); });
  }
  // Settings before any window opens; this calls back set_ui_size.
  SettingsStore::load_and_apply();
  fit();

  SceneTree* tree = get_tree();
  if (!tree) return;
  // Buttons already in the tree, then every one that enters later.
  std::vector<Node*> stack{tree->get_root()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    _watch_node(n);
    for (Node* c : n->get_children()) stack.push_back(c);
  }
  tree->node_added.connect(this, [this](Node* n) { _watch_node(n); });
}

void UIScaleManager::set_ui_size(int v) {
  const int step = _state.set_ui_size(v);
  // Fitted before the signal, so listeners already find the new scale. They get the step the state
  // returned, not the raw v.
  fit();
  ui_size_changed.emit(step);
}

void UIScaleManager::set_window_size(int w, int h) {
  // Stored even when fit() returns early, so a later fit works with the current size.
  _win_w = w;
  _win_h = h;
  fit();
}

void UIScaleManager::fit() {
  // While the router owns the window nothing below runs: no scale change, no notice update, no
  // signal.
  if (UIRouterLink::owns_window()) return;
  ScaleInput in;
  in.window_w = _win_w;
  in.window_h = _win_h;
  in.ui_size = _state.ui_size();
  in.new_mobile_hud = UIRouterLink::new_mobile_hud();
  in.touch = is_touch_compact();
  const ScaleFit f = UIScaleRules::fit(in);
  _update_rotate_notice();
  // The viewport is touched only when the state accepts the factor; the GUI size below is
  // refreshed on every fit regardless.
  if (_state.take_factor(f)) {
    if (App* app = App::current()) app->viewport().set_content_scale_factor(float(f.factor));
  }
  // The GUI anchors to the visible area in canvas units; nothing else tells
  // it the window changed.
  if (SceneTree* tree = get_tree()) {
    // Used as it stands only without an app: 1280x720 at scale 2 gives 640x360. Otherwise the
    // viewport answers, which is why its factor has to be set first.
    Vector2 visible{float(_win_w) / float(f.scale), float(_win_h) / float(f.scale)};
    if (App* app = App::current()) visible = app->viewport().get_visible_size();
    Gui::of(*tree).set_viewport_size(visible);
  }
  // Last on purpose: whoever reacts to the signal can lay out against the viewport size set just
  // above.
  if (_state.take_mode(f, _win_w, _win_h)) scale_changed.emit(_state.scale(), _state.mode());
}

CanvasLayer* UIScaleManager::rotate_notice() const { return _notice.get(); }

void UIScaleManager::_update_rotate_notice() {
  const bool upright = UIScaleRules::is_upright(phone_platform(), _win_w, _win_h);
  // Built the first time a phone is held upright, then kept and only shown or hidden. Outside the
  // tree nothing is built, and a later fit tries again.
  if (upright && !_notice && is_inside_tree()) {
    auto* layer = add_child<CanvasLayer>("RotateNotice");
    layer->set_layer(ROTATE_LAYER);
    auto* backdrop = layer->add_child<ColorRect>("Backdrop", Color(0.02f, 0.02f, 0.04f, 0.94f));
    // A layer is no control: without the theme its lines took the engine's bare font.
    backdrop->set_theme(HudTheme::get());
    backdrop->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    // Stops the pointer at the full-screen backdrop, so controls under the notice get no presses.
    backdrop->set_mouse_filter(MouseFilter::Stop);
    auto* centre = backdrop->add_child<CenterContainer>("Center");
    centre->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    auto* column = centre->add_child<VBoxContainer>("Lines");
    for (const char* line : {ROTATE_LINE_1, ROTATE_LINE_2}) {
      auto* l = column->add_child<Label>("Line", line);
      l->set_horizontal_alignment(HAlignment::Center);
      l->add_theme_color_override("font_color", Palette::GOLD);
      l->add_theme_font_size_override("font_size", 28);
    }
    _notice = layer;
  }
  if (CanvasLayer* n = _notice.get()) n->set_visible(upright);
}

bool UIScaleManager::typing() const {
  SceneTree* tree = get_tree();
  if (!tree) return false;
  if (Gui* gui = Gui::find(tree); gui && gui->is_typing()) return true;
  const Platform& p = platform();
  // Both conditions are needed: a keyboard reported as shown with height 0 does not count as
  // typing.
  if (p.virtual_keyboard_shown() && p.virtual_keyboard_height() > 0) return true;
  // The chat's input field is a single-line text field: a focused one is
  // already a text field with the keyboard focus above.
  return false;
}

bool UIScaleManager::debug_keys() const {
  return UIScaleRules::debug_keys(platform().is_dev_run(), server_endpoints::dev_enabled(), is_touch_compact());
}

void UIScaleManager::_watch_node(Node* n) {
  if (auto* b = dynamic_cast<BaseButton*>(n)) _attach(b);
}

void UIScaleManager::_attach(BaseButton* b) {
  // A button that leaves the tree and enters again is announced again; the mark keeps its four
  // handlers from being connected twice.
  if (b->has_meta(TINT_MARK)) return;
  b->set_meta(TINT_MARK, Dict(true));
  Ref<BaseButton> ref(b);
  b->mouse_entered.connect(b, [this, ref] {
    if (ref) _tint(ref.get(), HOVER_V, HOVER_T);
  });
  b->mouse_exited.connect(b, [this, ref] {
    if (ref) _tint(ref.get(), LEAVE_V, LEAVE_T);
  });
  b->button_down.connect(b, [this, ref] {
    if (ref) _tint(ref.get(), PRESS_V, PRESS_T);
  });
  b->button_up.connect(b, [this, ref] {
    // Releasing over the button returns to the hover tint; releasing after sliding off goes
    // straight to the resting one.
    if (ref) _tint(ref.get(), ref->is_hovered() ? HOVER_V : LEAVE_V, RELEASE_T);
  });
}

void UIScaleManager::_tint(BaseButton* b, float v, float t) {
  if (!b->is_inside_tree()) return;
  // Values above 1 brighten, which a disabled button must not do. Tints of 1 or less still run, so
  // a button disabled while lit can return to rest.
  if (v > 1.0f && b->is_disabled()) return;
  auto it = _tints.find(b->instance_id());
  if (it != _tints.end()) {
    // The earlier tween would go on writing the same colour, so it is stopped before the new one
    // starts.
    if (Tween* old = it->second.get()) old->kill();
  }
  // Only the colour channels are tinted. The button's own alpha is carried through, so a
  // half-transparent button stays so.
  const float alpha = b->get_self_modulate().a;
  Ref<BaseButton> ref(b);
  Ref<Tween> tw = b->create_tween();
  tw->tween_value<Color>(
        [ref](const Color& c) {
          if (ref) ref->set_self_modulate(c);
        },
        b->get_self_modulate(), Color(v, v, v, alpha), t)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
  // Keyed by instance id, so an entry holds no pointer to a button that may be gone.
  _tints[b->instance_id()] = tw;
  // Forget finished tweens of buttons that are gone.
  if (_tints.size() > 256)
    for (auto i = _tints.begin(); i != _tints.end();) i = i->second ? std::next(i) : _tints.erase(i);
}

}  // namespace client
