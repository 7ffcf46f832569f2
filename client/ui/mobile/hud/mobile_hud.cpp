/*
 * Builds the touch HUD's layer, keeps it fitted to the window and holds the desktop HUD hidden
 * beneath it. Entering the tree runs _start once, which creates the root, safe area and helpers,
 * connects the presenters and signals, and installs the areas. From then on, size signals lead to
 * fit, presenter signals open screens through _opener, and _process follows the loading state and
 * repeats the hiding through _hider. Work put off to the end of the frame holds a Ref, since the
 * layer may be gone by then.
 */
#include "client/ui/mobile/hud/mobile_hud.h"

#include "client/debug/perf_probe.h"
#include "client/faces/desktop_hud_view.h"
#include "client/hud/ui_scale_manager.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/util/frame_budget.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/os/platform.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"

namespace client {

using engine::MouseFilter;

MobileHud::MobileHud(Areas areas, const engine::SceneRegistry* scenes)
    : engine::CanvasLayer("MobileHud"), _areas(std::move(areas)), _scenes(scenes) {
  set_layer(LAYER);
  set_process_priority(PRIORITY);
}

MobileHud::~MobileHud() = default;

bool MobileHud::_loading() {
  auto* budget = engine::services::get<FrameBudget>();
  // With no FrameBudget installed the game counts as not loading, so the HUD shows.
  return budget && budget->loading;
}

void MobileHud::_enter_tree() {
  engine::CanvasLayer::_enter_tree();
  // Entering the tree again must not build a second root or connect the signals twice.
  if (_started) return;
  _started = true;
  engine::services::install<TouchScreensFace>(this);
  _start();
}

void MobileHud::_start() {
  set_visible(!_loading());
  const engine::SceneRegistry* scenes = _scenes;
  // The registry given to the constructor wins, then the router's, then the global one.
  if (!scenes)
    if (auto* router = engine::services::get<UIRouter>()) scenes = &router->scenes();
  if (!scenes) scenes = &engine::SceneRegistry::global();

  auto root = std::make_unique<engine::Control>("Root");
  // The large containers ignore the mouse so that they do not swallow touches meant for what lies
  // beneath them.
  root->set_mouse_filter(MouseFilter::Ignore);
  root->set_theme(MobileTheme::get_theme());
  root->set_texture_filter(engine::TextureFilter::Nearest);
  _root = add_child(std::move(root));
  _safe = _root->add_child<engine::Control>("Safe");
  _safe->set_mouse_filter(MouseFilter::Ignore);
  _left_stack = _safe->add_child<engine::VBoxContainer>("LeftStack");
  _left_stack->set_mouse_filter(MouseFilter::Ignore);
  _left_stack->add_theme_constant_override("separation", UITokens::SPACE_1);
  _opener = std::make_unique<ScreenOpener>(*_root, *scenes);
  // The parent becomes the world to search, so this layer must have one when it starts. Passing
  // this keeps the HUD's own nodes from being hidden.
  _hider = std::make_unique<DesktopHider>(*get_parent(), this);

  _connect_presenters();

  engine::SceneTree* tree = get_tree();
  engine::Gui::of(*tree).viewport_size_changed.connect(this, [this] { fit(); });
  tree->node_added.connect(this, [this](engine::Node* n) { _node_added(n); });
  if (auto* scale = engine::services::get<UIScaleManager>())
    scale->ui_size_changed.connect(this, [this](int) { fit(); });

  // The scan keeps going while the game is paused.
  _scan_timer = add_child<engine::Timer>("DesktopScan", DesktopHideLists::OLD_SCAN_S, false, false);
  _scan_timer->set_process_mode(engine::ProcessMode::Always);
  _scan_timer->timeout.connect(this, [this] { _hider->scan(); });
  _scan_timer->start();
  // Put off until the current work is done. guard_all only collects windows, so guard_step has to
  // follow it to hide them.
  engine::call_deferred([self = engine::Ref<MobileHud>(this)] {
    if (!self || !self->_hider) return;
    self->_hider->scan();
    self->_hider->guard_all();
    self->_hider->guard_step();
  });

  // The first fit gives the safe area its real size before the areas place controls in it. The
  // second emits fitted again, so an area that connected during install gets a call too.
  fit();
  _install_areas();
  fit();
  // A development run's performance probe joins the world once this frame is done.
  engine::call_deferred([self = engine::Ref<MobileHud>(this)] {
    if (self) debug::PerfProbe::add_beside(*self);
  });
}

void MobileHud::_connect_presenters() {
  auto* router = engine::services::get<UIRouter>();
  // Without a router the HUD still comes up, but no presenter can open screens on it.
  if (!router) return;
  router->hud->start();
  router->actions->start();
  router->chat->listen();
  router->trade->start();
  router->dialog->start();
  router->actions->mobile_screen_requested.connect(
      this, [this](const std::string& id, const engine::Dict& args) { open_screen(id, args); });
  router->trade->started.connect(this, [this](const std::string&, const std::string&) { open_screen("trade"); });
  router->dialog->npc_dialog.connect(this, [this](const std::string& npc, const engine::Dict& lines) {
    // When the lines yield no arguments, no dialog screen is opened.
    if (auto args = ScreenOpener::dialog_args(npc, lines)) open_screen("dialog", *args);
  });
}

void MobileHud::_install_areas() {
  // Areas are created in the order of AREAS, whatever the order of the map. A path with no
  // factory, or whose factory returns null, is skipped.
  for (const char* path : AREAS) {
    auto it = _areas.find(path);
    if (it == _areas.end() || !it->second) continue;
    std::unique_ptr<HudArea> made = it->second();
    if (!made) continue;
    HudArea* area = add_child(std::move(made));
    // Called after add_child, so the area is already a child of the HUD when it installs its
    // controls.
    area->install(*this);
  }
}

void MobileHud::fit() {
  engine::SceneTree* tree = get_tree();
  if (!tree || !_root) return;
  HudFitInput in;
  in.visible = engine::Gui::of(*tree).viewport_rect().size;
  if (engine::App* app = engine::App::current())
    in.window = app->viewport().get_window_size();
  else
    in.window = {int(in.visible.x), int(in.visible.y)};
  // The insets become a rectangle in physical pixels: 90 left and right of a 2400 window give x 90
  // and width 2220. With no insets the width stays 0, which the fit rules read as none reported.
  in.phone = UIRouter::is_phone();
  const engine::SafeArea s = engine::platform().safe_area();
  if (s.left || s.top || s.right || s.bottom)
    in.safe_area = engine::Rect2i(s.left, s.top, in.window.x - s.left - s.right, in.window.y - s.top - s.bottom);
  if (auto* scale = engine::services::get<UIScaleManager>()) in.ui_size = scale->ui_size();
  const std::optional<HudFit> f = HudFitRules::fit(in);
  // A minimised window gives no fit: the previous layout stays and fitted is not emitted.
  if (!f) return;
  _fit = *f;
  set_scale({_fit.scale, _fit.scale});
  _root->set_position({0, 0});
  _root->set_size(_fit.root_size);
  _safe->set_position(_fit.safe_position);
  _safe->set_scale({_fit.ui_mult, _fit.ui_mult});
  _safe->set_size(_fit.safe_size);
  _left_stack->set_position({0, 0});
  _opener->set_margins({_fit.margins[0], _fit.margins[1], _fit.margins[2], _fit.margins[3]});
  fitted.emit();
}

bool MobileHud::screen_open() const {
  if (!_root) return false;
  // A screen that is closing or queued for deletion is still a child of the root but no longer
  // counts as open.
  for (engine::Node* n : _root->get_children())
    if (auto* s = dynamic_cast<MScreen*>(n); s && !s->is_closing() && !s->is_queued_for_deletion()) return true;
  return false;
}

MScreen* MobileHud::open_screen(const std::string& id, const engine::Dict& args) {
  return _opener ? _opener->open(id, args) : nullptr;
}

void MobileHud::place(engine::Control& control, engine::LayoutPreset preset, engine::Vector2 offset) {
  control.set_anchors_and_offsets_preset(preset, engine::LayoutPresetMode::Minsize);
  // The offset is added to the position the preset produced, so a control anchored at the right
  // needs a negative x to move inwards.
  control.set_position(control.get_position() + offset);
}

engine::Control* MobileHud::place(std::unique_ptr<engine::Control> control, engine::LayoutPreset preset,
                                  engine::Vector2 offset) {
  // On failure the control is destroyed along with its unique_ptr, so the caller must not keep a
  // raw pointer to it.
  if (!control || !_safe) return nullptr;
  engine::Control* c = _safe->add_child(std::move(control));
  place(*c, preset, offset);
  return c;
}

void MobileHud::_node_added(engine::Node* node) {
  if (!_hider) return;
  _hider->node_added(node);
  // Only controls below the HUD's own root are passed on for touch scrolling; those of the desktop
  // HUD are left as they are.
  if (auto* c = dynamic_cast<engine::Control*>(node); c && _root && _root->is_ancestor_of(c))
    ScreenOpener::pass_touch_scroll(*c, *_root);
}

void MobileHud::_process(double delta) {
  const bool show = !_loading();
  if (is_visible() != show) set_visible(show);
  const DesktopHudView* desktop = engine::services::has<DesktopHudView>() ? engine::services::get<DesktopHudView>() : nullptr;
  // The drop is in HUD units, so it is multiplied by the layer scale to match the notification
  // layer, and set each frame to follow a new fit.
  if (engine::CanvasLayer* notif = desktop ? desktop->notification_layer() : nullptr)
    notif->set_offset({0, NOTIF_DROP_BP * _fit.scale});
  if (!_hider) return;
  _hider->hide_step();
  _hider->guard_step();
  // Widgets and windows shown later in the frame (timers, tweens, deferred
  // calls) are caught at its end, before it is drawn.
  if (_guard_queued) return;
  // At most one pass at the end of the frame is pending at a time. The flag is cleared before
  // _hider is checked, so an early return cannot leave it set and stop later passes.
  _guard_queued = true;
  engine::call_deferred([self = engine::Ref<MobileHud>(this)] {
    if (!self) return;
    self->_guard_queued = false;
    if (!self->_hider) return;
    self->_hider->hide_step();
    self->_hider->guard_step();
  });
}

}  // namespace client
