/*
 * Picks the desktop or touch interface when the router is built, creates the presenters, and later
 * serves scene swaps, window scaling and margins from that choice. The constructor settles the
 * mode first, then the HUD variant, which depends on it, and only then hands itself to the
 * presenters. Entering the tree queues the start of four of them for later. entry_scene() decides
 * which scene a path leads to, and redirect_entry() acts on it. bp_k_for() is the shared scale
 * rule, used here to fit the window.
 */
#include "client/ui/router/ui_router.h"

#include <algorithm>
#include <cstdio>

#include "client/tokens/ui_tokens.h"
#include "client/util/settings_store.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/os/command_line.h"
#include "engine/os/platform.h"
#include "engine/render/viewport.h"

namespace client {

UIRouter::Inputs UIRouter::Inputs::from_program() {
  Inputs in;
  const engine::CommandLine& cl = engine::command_line();
  in.args = cl.arguments();
  // User arguments go behind the program's, so in detect(), where the first match wins, a program
  // argument beats a user one.
  for (const auto& a : cl.user_args()) in.args.push_back(a);
  in.ui_mode = SettingsStore::get_string("ui", "ui_mode");
  in.mobile_hud = SettingsStore::get_string("ui", "mobile_hud");
  return in;
}

UIRouter::UIRouter(const Inputs& in, const engine::SceneRegistry* scenes)
    : engine::Node("UIRouter"), _scenes(scenes) {
  mode = detect(in.args, in.ui_mode);
  new_mobile_hud = detect_new_hud(mode, in.args, in.mobile_hud);
  // The router keeps processing while the tree is paused.
  set_process_mode(engine::ProcessMode::Always);
  hud = std::make_unique<HudPresenter>(*this);
  actions = std::make_unique<ActionsPresenter>(*this);
  chat = std::make_unique<ChatPresenter>(*this);
  inventory = std::make_unique<InventoryPresenter>(*this);
  bank = std::make_unique<BankPresenter>(*this);
  trade = std::make_unique<TradePresenter>(*this);
  character = std::make_unique<CharacterPresenter>(*this);
  skills = std::make_unique<SkillsPresenter>(*this);
  inspect = std::make_unique<InspectPresenter>(*this);
  menu = std::make_unique<MenuPresenter>(*this);
  quests = std::make_unique<QuestsPresenter>(*this);
  world_map = std::make_unique<MapPresenter>(*this);
  dialog = std::make_unique<DialogPresenter>(*this);
  settings = std::make_unique<SettingsPresenter>(*this);
  guild = std::make_unique<GuildPresenter>(*this);
  friends = std::make_unique<FriendsPresenter>(*this);
  ranking = std::make_unique<RankingPresenter>(*this);
  bestiary = std::make_unique<BestiaryPresenter>(*this);
  mail = std::make_unique<MailPresenter>(*this);
  shop = std::make_unique<ShopPresenter>(*this);
  auction = std::make_unique<AuctionPresenter>(*this);
  pets = std::make_unique<PetsPresenter>(*this);
  crafting = std::make_unique<CraftingPresenter>(*this);
  entry = std::make_unique<EntryPresenter>(*this);
}

UIRouter::~UIRouter() = default;

bool UIRouter::is_phone() {
  const engine::Platform& p = engine::platform();
  return p.has_feature("mobile") || p.has_feature("web_android") || p.has_feature("web_ios");
}

// Arguments come before the phone check, so "--ui=desktop" gives the desktop interface even on a
// phone, whereas the saved setting cannot. With both "--ui=desktop" and "--touch=1" present, the
// earlier one decides. Other spellings, such as "--touch=0", match nothing and are passed over.
UIRouter::Mode UIRouter::detect(const std::vector<std::string>& args, std::string_view ui_mode) {
  for (const auto& a : args) {
    if (a == "--ui=mobile" || a == "--touch=1") return Mode::MOBILE;
    if (a == "--ui=desktop") return Mode::DESKTOP;
  }
  if (is_phone()) return Mode::MOBILE;
  if (ui_mode == "mobile") return Mode::MOBILE;
  if (ui_mode == "desktop") return Mode::DESKTOP;
  // Reached when the setting is neither "mobile" nor "desktop", for instance "auto".
  const engine::Platform& p = engine::platform();
  if (p.has_touch_screen() && !p.has_feature("pc")) return Mode::MOBILE;
  return Mode::DESKTOP;
}

bool UIRouter::detect_new_hud(Mode m, const std::vector<std::string>& args, std::string_view mobile_hud) {
  if (m != Mode::MOBILE) return false;
  // The argument can only switch the new HUD on; without it the setting must be exactly "new".
  return std::find(args.begin(), args.end(), "--hud=new") != args.end() || mobile_hud == "new";
}

const engine::SceneRegistry& UIRouter::scenes() const {
  // An injected registry wins over the tree's own, and the global one serves while the router is
  // outside a tree.
  if (_scenes) return *_scenes;
  if (engine::SceneTree* t = get_tree()) return t->scene_registry();
  return engine::SceneRegistry::global();
}

// Gives the path back unchanged whenever there is no swap to make, including a twin that is named
// but not registered. redirect_entry() relies on this and reads an equal path as "stay here".
std::string UIRouter::entry_scene(const std::string& desktop_path) const {
  if (!new_mobile_hud) return desktop_path;
  const std::string twin = EntryPresenter::twin_of(desktop_path);
  if (twin.empty() || !scenes().has(twin)) return desktop_path;
  return twin;
}

namespace {
// Visits every descendant, because a child with a process mode of its own would not follow its
// disabled parent.
void stop_processing(engine::Node* n) {
  n->set_process_mode(engine::ProcessMode::Disabled);
  n->set_process(false);
  for (engine::Node* c : n->get_children()) stop_processing(c);
}
}  // namespace

bool UIRouter::redirect_entry(engine::Node* screen) {
  if (!screen) return false;
  engine::SceneTree* t = screen->get_tree();
  // Only the current scene may be swapped; a screen nested inside another scene would otherwise
  // replace the whole scene.
  if (!t || t->current_scene() != screen) return false;
  const std::string path = t->current_scene_path();
  const std::string twin = entry_scene(path);
  if (twin == path) return false;
  stop_processing(screen);
  // The screen may be gone by the time the deferred call runs. The reference is tested there, and
  // the change is dropped if it no longer holds.
  engine::Ref<engine::Node> still(screen);
  engine::call_deferred([t, twin, still] {
    if (still) t->change_scene(twin);
  });
  return true;
}

// The smaller of the two ratios decides, so both axes have room. The slack lets a nearly fitting
// window round up: 1200x720 gives min(1.875, 2) + 0.15 = 2.025, so 2, at the cost of a base 600
// wide instead of 640. Tiny or zero sizes give 1, which keeps the division in _fit_window() valid.
int UIRouter::bp_k_for(engine::Vector2i window) {
  const double r = std::min(double(window.x) / BASE_W, double(window.y) / BASE_H);
  return std::max(1, static_cast<int>(r + BP_K_SLACK));
}

void UIRouter::_fit_window() {
  engine::App* app = engine::App::current();
  if (!app) return;
  engine::Viewport& vp = app->viewport();
  const engine::Vector2i size = vp.get_window_size();
  const int k = bp_k_for(size);
  vp.set_content_scale_factor(1.0f);
  // Whole-number division drops the remainder: 1920x1080 with k = 3 gives 640x360, and so does
  // 1921x1080.
  vp.set_base_size({size.x / k, size.y / k});
}

void UIRouter::apply_mobile_window() {
  // Set before the app check, so ui_owns_window() reports true even when there is no app to fit.
  owns_window = true;
  engine::App* app = engine::App::current();
  if (!app) return;
  // Repeated calls fit the window again but connect the handler just once.
  if (!_fit_connected) {
    _fit_connected = true;
    app->viewport().size_changed.connect(this, [this] { _fit_window(); });
  }
  _fit_window();
}

std::array<float, 4> UIRouter::safe_margins() const {
  const float m = float(UITokens::HUD_MARGIN);
  engine::App* app = engine::App::current();
  if (!app) return {m, m, m, m};
  const engine::Viewport& vp = app->viewport();
  const engine::Vector2i screen = vp.get_window_size();
  const engine::Rect2i safe = vp.get_safe_area();
  const float visible_w = vp.get_visible_size().x;
  if (screen.x <= 0 || safe.size.x <= 0 || visible_w <= 0) return {m, m, m, m};
  // Converts window pixels to visible units, for both axes. In a 1920-wide window showing 640
  // units, s is 1/3; a safe area from x = 90 with width 1740 leaves 90 pixels on each side, so
  // left and right are both m + 30.
  const float s = visible_w / float(screen.x);
  return {m + safe.position.x * s, m + safe.position.y * s, m + (screen.x - (safe.position.x + safe.size.x)) * s,
          m + (screen.y - (safe.position.y + safe.size.y)) * s};
}

void UIRouter::_enter_tree() {
  // Leaving the tree and entering it again must not start the presenters a second time.
  if (_started) return;
  _started = true;
  engine::log_line(std::string("[UIRouter] ui=") + mode_name(mode));
  // After the first scene's own start-up, at the end of the first frame.
  const std::weak_ptr<engine::ObjectLife> alive = life();
  // Each queued call captures the raw router pointer, so it first checks the life token; if the
  // router was destroyed in the meantime, the call does nothing instead of touching freed memory.
  auto later = [alive](auto fn) {
    engine::call_deferred([alive, fn] {
      if (auto l = alive.lock(); l && l->alive()) fn();
    });
  };
  later([this] { pets->start(); });
  later([this] { mail->start(); });
  later([this] { entry->start(); });
  later([this] { quests->start(); });
}

// Null both when no router is registered as a service and when the router holds no actions
// presenter, so callers need a single check.
ActionsPresenter* router_actions() {
  auto* router = engine::services::get<UIRouter>();
  return router && router->actions ? router->actions.get() : nullptr;
}

}  // namespace client
