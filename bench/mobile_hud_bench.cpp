#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "client/hud/bars/xp_bar.h"
#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/desktop_hider.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/hud/topo/request_toast.h"
#include "client/ui/mobile/hud/topo/topo_widgets.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace {

// The per-frame hide step of the touch HUD with every one of the 25
// desktop widgets present (and shown again by their own logic each time),
// plus an experience bar: the work the layer adds to every frame.
void BM_MobileHudHideStep(benchmark::State& state) {
  engine::SceneTree tree;
  auto w = std::make_unique<engine::Node>("World");
  engine::Node* hud = w->add_child<engine::Control>("HUD");
  std::vector<engine::Control*> widgets;
  for (std::string_view name : client::DesktopHideLists::OLD_WIDGETS)
    widgets.push_back(hud->add_child<engine::Control>(std::string(name)));
  hud->add_child(std::make_unique<client::XpBar>());
  engine::Node* world = w.get();
  tree.change_scene_to_node(std::move(w));
  tree.step(0.016);
  client::DesktopHider hider(*world, nullptr);
  hider.scan();
  for (auto _ : state) {
    widgets[size_t(state.iterations() % widgets.size())]->set_visible(true);
    hider.hide_step();
    hider.guard_step();
  }
  tree.get_root()->free_children();
}
BENCHMARK(BM_MobileHudHideStep);

// A touch HUD of the given areas over an empty world at a phone's size,
// with the router it asks served.
class TouchHud {
 public:
  explicit TouchHud(client::MobileHud::Areas areas) {
    engine::Gui::of(tree).set_viewport_size({844, 390});
    auto w = std::make_unique<engine::Node>("World");
    engine::Node* world = w.get();
    tree.change_scene_to_node(std::move(w));
    tree.step(0.016);
    layer = world->add_child(std::make_unique<client::MobileHud>(std::move(areas), &scenes));
    tree.step(0.016);
  }
  ~TouchHud() {
    tree.get_root()->free_children();
    engine::clear_deferred();
  }
  template <class A>
  A* area(const char* name) const {
    return dynamic_cast<A*>(layer->find_child(name, false));
  }

  // Nothing an earlier bench deferred runs in this tree.
  struct Cleared {
    Cleared() { engine::clear_deferred(); }
  } cleared;
  engine::SceneTree tree;
  engine::SceneRegistry scenes;
  client::UIRouter router{phone_inputs(), &scenes};
  engine::services::Scoped<client::UIRouter> serve{&router};
  client::MobileHud* layer = nullptr;

 private:
  static client::UIRouter::Inputs phone_inputs() {
    client::UIRouter::Inputs in;
    in.args = {"--ui=mobile"};
    return in;
  }
};

// 1,000 routed touch events through the combat area: a stick finger
// dragged about while a second finger presses and lets go of the attack
// button, as a busy fight sends them.
void BM_MobileHudRoutedTouches(benchmark::State& state) {
  for (const char* a : client::StickModel::ACTIONS)
    if (!engine::input_map().has_action(a)) engine::input_map().add_action(a, 0.0f);
  client::MobileHud::Areas areas;
  areas.emplace(client::CombateWidgets::PATH, client::make_combate_widgets);
  TouchHud hud(std::move(areas));
  engine::SceneTree& tree = hud.tree;
  client::MobileHud* layer = hud.layer;
  auto* area = hud.area<client::CombateWidgets>("CombateWidgets");
  const engine::Control* safe = layer->safe();
  const engine::Vector2 rest = safe->get_position() + area->joy()->rest_center() * safe->get_scale().x;
  const engine::Vector2 atk =
      area->arc()->button(client::ArcModel::ATTACK).get_global_rect().center() * layer->layer_scale();
  for (auto _ : state) {
    auto down = engine::InputEvent::touch(0, true, rest.x, rest.y);
    engine::input_router().dispatch(tree, down);
    for (int i = 0; i < 996; ++i) {
      if (i % 100 == 50) {
        auto a = engine::InputEvent::touch(1, (i / 100) % 2 == 0, atk.x, atk.y);
        engine::input_router().dispatch(tree, a);
        continue;
      }
      const float dx = float((i % 40) - 20) * 3.0f;
      auto d = engine::InputEvent::touch_drag(0, rest.x + dx, rest.y - 40, 3, 0);
      engine::input_router().dispatch(tree, d);
    }
    auto up = engine::InputEvent::touch(0, false, rest.x, rest.y);
    engine::input_router().dispatch(tree, up);
    auto lift = engine::InputEvent::touch(1, false, atk.x, atk.y);
    engine::input_router().dispatch(tree, lift);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_MobileHudRoutedTouches);

// One 0.1 s step of the top area's poll (a tenth of them also do the slow
// part: ping, the left-hand setting and the minimap try) under a touch HUD
// with the combat and top areas.
void BM_TopAreaPoll(benchmark::State& state) {
  client::MobileHud::Areas areas;
  areas.emplace(client::CombateWidgets::PATH, client::make_combate_widgets);
  areas.emplace(client::TopoWidgets::PATH, client::make_topo_widgets);
  TouchHud hud(std::move(areas));
  auto* topo = hud.area<client::TopoWidgets>("TopoWidgets");
  if (!topo) {
    state.SkipWithError("no top area");
    return;
  }
  for (auto _ : state) topo->poll_step();
}
BENCHMARK(BM_TopAreaPoll);

// The request toast given a new list of six pending cards (its first card
// changed, so the signature too): the update the top area makes when a
// card comes or goes.
void BM_RequestToastSixCards(benchmark::State& state) {
  engine::clear_deferred();
  engine::SceneTree tree;
  auto* toast = tree.get_root()->add_child(std::make_unique<client::MRequestToast>());
  std::vector<client::SocialRequest> cards;
  const char* kinds[] = {"trade", "party", "guild", "friend", "party", "trade"};
  for (int i = 0; i < 6; ++i)
    cards.push_back({kinds[i], "Jogador " + std::to_string(i) + " quer algo", 30, 30.0 - i});
  for (auto _ : state) {
    std::swap(cards[0], cards[1]);
    toast->set_requests(cards);
  }
  tree.get_root()->free_children();
  engine::clear_deferred();
}
BENCHMARK(BM_RequestToastSixCards);

}  // namespace
