/*
 * Fills a window layer with the catalogue's windows and turns menu ids and key presses into
 * toggles of those windows or of the world's own. The layer is built before this node is in the
 * tree and waits in _pending_layer until a deferred step of the first tree entry hands it to the
 * parent. Steps that need the world do nothing unless that parent is a WorldHudView. The hotbar
 * lists are kept when they arrive, so refill can run again whenever a skill list comes in. Leaving
 * the world ends in a scene change, at once for a log-out and after a wait for the login answer
 * for a hero switch.
 */
#include "client/hud/desktop/hud_extras.h"

#include "client/hud/bars/basic_attack_ui.h"
#include "client/hud/top/game_menu_window.h"
#include "client/faces/minimap_host.h"
#include "client/hud/bars/hotbar_refill.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/desktop/hud_neighbours.h"
#include "client/hud/top/menu_bar.h"
#include "client/faces/pet_controller.h"
#include "client/hud/plain_window.h"
#include "client/hud/ui_layers.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/util/node_cache.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "client/faces/pet_face.h"
#include "engine/core/services.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "engine/ui/gui.h"

namespace client {

// A unique_ptr holds the layer while it is filled. Moving that pointer into _pending_layer at the
// end leaves the objects where they are, so the references stored here and the raw pointers given
// to setup and set_layer still point at them.
HudExtras::HudExtras() : engine::Node(NODE_NAME) {
  auto layer = std::make_unique<engine::CanvasLayer>(WINDOW_LAYER);
  layer->set_layer(UiLayers::WINDOWS);
  _layer = engine::Ref<engine::CanvasLayer>(layer.get());
  auto menu = std::make_unique<GameMenuWindow>();
  menu->action_requested.connect(this, [this](const std::string& id) { _on_menu_action(id); });
  _menu = engine::Ref<GameMenuWindow>(layer->add_child(std::move(menu)));
  // Only rows placed in the window layer are made here; _on_menu_action looks for the other rows'
  // windows in the world. The id is stored beside each window because window() searches by it.
  for (const WindowRow& row : WindowCatalogue::rows())
    if (row.place == WindowPlace::WindowLayer)
      _windows.emplace_back(row.id, engine::Ref<DraggableWindow>(layer->add_child(make_hud_window(row.id))));
  auto bar = std::make_unique<MenuBar>();
  bar->action_requested.connect(this, [this](const std::string& id) { _on_menu_action(id); });
  _top_bar = engine::Ref<MenuBar>(layer->add_child(std::move(bar)));
  // The basic-attack chooser: its window and unlock toast live on the layer.
  // The touch HUD's attack hold opens its style window.
  auto* attack = add_child<BasicAttackUi>();
  attack->setup(layer.get());
  engine::services::install<BasicAttackUi>(attack);
  // After the others; its windows are made in the window layer.
  if (WindowPart pets = WindowCatalogue::current().make_part(window_id::PETS); pets.node) {
    // The typed pointer is taken while pets.node still owns the node, and the layer is set before
    // the node joins it. _pets then tells whether the node behind _pet_displays still lives.
    if (PetDisplays* p = pets.face<PetDisplays>()) {
      p->set_layer(layer.get());
      _pets = engine::Ref<engine::Node>(layer->add_child(std::move(pets.node)));
      _pet_displays = p;
      // The combat marks the capture target through it.
      if (PetFace* face = pets.face<PetFace>()) engine::services::install<PetFace>(face);
    } else {
      engine::log_warning("[HUD] the \"pets\" row does not make a pet controller");
    }
  }
  // Held until the world scene takes the layer.
  _pending_layer = std::move(layer);
}

// Null for an id whose row was not made in the constructor, so callers check the answer or pass it
// to _toggle, which takes null.
DraggableWindow* HudExtras::window(std::string_view id) const {
  for (const auto& [row, ref] : _windows)
    if (row == id) return ref.get();
  return nullptr;
}
DraggableWindow* HudExtras::settings() const { return window(window_id::OPTIONS); }
DraggableWindow* HudExtras::stats_window() const { return window(window_id::CHARACTER); }
DraggableWindow* HudExtras::crafting() const { return window(window_id::CRAFTING); }
DraggableWindow* HudExtras::world_map() const { return window(window_id::MAP); }

GameMenuWindow* HudExtras::menu() const { return _menu.get(); }
MenuBar* HudExtras::top_bar() const { return _top_bar.get(); }
// The raw pointer cannot tell that its object is gone, so the reference is asked first.
PetDisplays* HudExtras::pets() const { return _pets ? _pet_displays : nullptr; }

WorldHudView* HudExtras::_world() const { return dynamic_cast<WorldHudView*>(get_parent()); }

// The service and the key input are set on each entry, while the deferred steps and signal
// connections below are set up only on the first one.
void HudExtras::_enter_tree() {
  set_name(NODE_NAME);
  // The world's one set of extras: the skill tree hands it the hotbar typed.
  engine::services::install<HudExtras>(this);
  set_process_unhandled_key_input(true);
  if (_started) return;
  _started = true;
  // A deferred step may run after this node is freed, so each one holds a reference and asks it
  // again instead of capturing this.
  engine::Ref<HudExtras> self(this);
  // The world scene is still building: the layers join it, and the move
  // of its windows runs, once it is done.
  engine::call_deferred([self] {
    HudExtras* x = self.get();
    if (!x || !x->get_parent()) return;
    if (x->_pending_layer) x->get_parent()->add_child(std::move(x->_pending_layer));
    if (!x->get_parent()->get_node_or_null(TELEGRAPH)) x->get_parent()->add_child<engine::Node2D>(TELEGRAPH);
  });
  engine::call_deferred([self] {
    HudExtras* x = self.get();
    if (!x) return;
    x->_place_pets();
    // The centred windows and the low capture prompt depend on the viewport's size, so each resize
    // places them again.
    if (engine::Gui* g = engine::Gui::find(x->get_tree())) g->viewport_size_changed.connect(x, [x] { x->_place_pets(); });
  });
  engine::call_deferred([self] {
    if (HudExtras* x = self.get()) x->_move_world_windows();
  });
  engine::call_deferred([self] {
    if (HudExtras* x = self.get()) x->_add_minimap_dots();
  });
  if (auto* source = engine::services::get<MenuIdSource>())
    source->menu_ids().connect(this, [this](const std::string& id) { _on_menu_action(id); });
  // The received dictionary is not read: refill asks the world for its skill ids. Deferring it
  // lets the signal's other listeners finish first, in whatever order they were connected.
  if (auto* auth = engine::services::get<AuthManager>())
    auth->skill_list_received.connect(this, [self](const engine::Dict&) {
      engine::call_deferred([self] {
        if (HudExtras* x = self.get()) x->refill();
      });
    });
  // Asked for after the listener above is connected, so the answer finds it in place.
  engine::call_deferred([] {
    if (auto* net = engine::services::get<NetworkClient>()) net->send_skill_tree_request();
  });
}

void HudExtras::_move_world_windows() {
  WorldHudView* world = _world();
  engine::CanvasLayer* layer = _layer.get();
  if (!world || !layer) return;
  for (const WindowRow& row : WindowCatalogue::rows()) {
    if (!row.to_window_layer) continue;
    auto* c = dynamic_cast<engine::Control*>(world->window(row.id));
    // A window already on the layer is left alone, so a second run changes nothing. One without a
    // parent cannot be taken from anywhere.
    if (!c || c->get_parent() == layer || !c->get_parent()) continue;
    // Read before the change of parent and set again after it, so the window keeps its
    // coordinates.
    const engine::Vector2 at = c->get_position();
    layer->add_child(c->get_parent()->remove_child(c));
    c->set_position(at);
  }
}

// Places all four pet controls or none: if one is missing, nothing moves. The frame's height
// starts from a fixed value, is replaced by the tracker's lower edge plus 8, and can then only be
// pushed further down by the party column.
void HudExtras::_place_pets() {
  PetDisplays* p = pets();
  engine::SceneTree* tree = get_tree();
  if (!p || !tree) return;
  engine::Control* frame = p->pet_frame();
  DraggableWindow* stable = p->stable_window();
  DraggableWindow* window = p->pet_window();
  engine::Control* capture = p->capture_prompt();
  if (!frame || !stable || !window || !capture) return;
  const engine::Vector2 vp = engine::Gui::of(*tree).viewport_rect().size;
  float y = UIScaleManager::is_touch_compact() ? PET_FRAME_Y_TOUCH : PET_FRAME_Y;
  WorldHudView* world = _world();
  // A visible tracker sets the height even above the default: one ending at 150 gives 158, not
  // 200. With a party column ending at 300 the result is then 308.
  HUD* hud = world ? world->hud_layer() : nullptr;
  if (QuestTracker* q = hud ? hud->quest_tracker() : nullptr; q && q->is_visible_in_tree())
    y = q->get_global_rect().end().y + 8;
  // The party's column stands in the same corner: below it, or a party of
  // two hides the pet under its second frame. It grows and shrinks with the
  // party, so each change places the frame again.
  if (auto* party = dynamic_cast<engine::Control*>(NodeCache::find(*tree, PARTY_FRAMES))) {
    // This method is also the handler of these two signals. Without the flag each call would
    // connect another pair.
    if (!_watching_party) {
      _watching_party = true;
      party->resized.connect(this, [this] { _place_pets(); });
      party->visibility_changed.connect(this, [this] { _place_pets(); });
    }
    const engine::Rect2 r = party->get_global_rect();
    if (party->is_visible_in_tree() && r.size.y > 0) y = std::max(y, r.end().y + 8);
  }
  frame->set_position({PET_FRAME_X, y});
  // On a viewport 1280 wide, a window 400 wide gets x = (1280 - 400) / 2 = 440.
  for (DraggableWindow* w : {stable, window}) w->set_position({(vp.x - w->get_size().x) / 2, 60});
  capture->set_position({(vp.x - PetDisplays::CAPTURE_WIDTH) / 2, vp.y - 160});
}

// Adds the dots only when the world, its monsters, the player, the minimap area and a factory are
// all there. The factory comes from the tree's state, so this code needs no concrete minimap
// class.
void HudExtras::_add_minimap_dots() {
  WorldHudView* world = _world();
  HUD* hud = world ? world->hud_layer() : nullptr;
  engine::Node* monsters = world ? world->monster_manager_node() : nullptr;
  engine::Node* player = world ? world->player_node() : nullptr;
  engine::Control* bg = hud ? hud->minimap_bg() : nullptr;
  if (!monsters || !player || !bg || !get_tree()) return;
  const MinimapFactory& factory = get_tree()->state<MinimapFactory>();
  if (!factory.make) return;
  std::unique_ptr<engine::Control> made = factory.make();
  if (!made) return;
  // The inputs are set before add_child, so the control has them when it enters the tree. A
  // control without this interface is added as it is.
  if (auto* inputs = dynamic_cast<MinimapInputs*>(made.get()))
    inputs->set_inputs(engine::Ref<engine::Node>(monsters), engine::Ref<engine::Node>(player));
  bg->add_child(std::move(made));
}

// Null or a node of another class fails the cast and is ignored, which lets callers pass lookups
// unchecked.
void HudExtras::_toggle(engine::Node* window) {
  if (auto* w = dynamic_cast<DraggableWindow*>(window)) w->toggle();
}

void HudExtras::_toggle_world(std::string_view id) {
  if (WorldHudView* world = _world()) _toggle(world->window(id));
}

void HudExtras::_toggle_quests() {
  WorldHudView* world = _world();
  HUD* hud = world ? world->hud_layer() : nullptr;
  if (QuestTracker* q = hud ? hud->quest_tracker() : nullptr) q->toggle();
}

// Routed catalogue rows come first. The game menu, the quest tracker and the pets have their own
// way to toggle; other rows are toggled in the layer or in the world by their place. Ids that no
// routed row claims fall through to the fixed commands below.
void HudExtras::_on_menu_action(const std::string& id) {
  if (const WindowRow* row = WindowCatalogue::find(id); row && row->routed) {
    if (id == window_id::GAME_MENU) return _toggle(_menu.get());
    if (id == window_id::QUESTS) return _toggle_quests();
    if (id == window_id::PETS) {
      if (PetDisplays* p = pets()) p->toggle_smart();
      return;
    }
    if (row->place == WindowPlace::WindowLayer) return _toggle(window(id));
    return _toggle_world(id);
  }
  if (id == "switch_char") {
    leave_world(true);
    return;
  }
  if (id == "logout") {
    leave_world(false);
    return;
  }
  if (id == "quit") {
    if (engine::App* app = engine::App::current()) app->request_quit(0);
    return;
  }
  if (id == "pets") {
    if (PetDisplays* p = pets()) p->toggle_smart();
    return;
  }
  // Any other id does nothing.
}

// Returns true only for a log-out. A started hero switch returns false and reports later through
// `done`. Without a session token a switch ends at the login screen too, with false both returned
// and passed to `done`.
bool HudExtras::leave_world(bool keep_account, std::function<void(bool)> done) {
  auto* auth = engine::services::get<AuthManager>();
  auto* net = engine::services::get<NetworkClient>();
  engine::SceneTree* tree = get_tree();
  if (!auth || !net || !tree) return false;
  if (!keep_account || net->session_token.empty()) {
    auth->logout();
    tree->change_scene(LOGIN_SCENE);
    if (done) done(!keep_account);
    return !keep_account;
  }
  // A switch asked for while another is waiting is dropped, and its `done` is not called.
  if (_leave.is_pending()) return false;
  net->connect_to_server(net->host(), net->port());
  // The tree, not this node, owns the wait: changing the scene frees us.
  engine::SceneTree* t = tree;
  _leave = engine::WaitAny(*tree)
               .on(auth->login_success)
               .on(auth->login_failed)
               .timeout(LEAVE_WAIT_S)
               .then([t, done](const engine::WaitResult& r) {
                 auto* a = engine::services::get<AuthManager>();
                 // The index follows the order of the on() calls: 0 is login_success, 1 is
                 // login_failed. A timeout counts as failure.
                 const bool ok = !r.timed_out && r.index == 0;
                 if (ok)
                   t->change_scene(CHAR_SELECT_SCENE);
                 else if (a)
                   a->back_to_worlds(*t);
                 if (done) done(ok);
               });
  return false;
}

void HudExtras::on_hotbar_changed(const std::vector<std::string>& ids,
                                  const std::vector<std::vector<std::string>>& all_bars) {
  _bar_ids = ids;
  // Without a list of bars, the shown bar stands as the only one: ids {a, b} become {{a, b}}.
  _all_bars = all_bars.empty() ? std::vector<std::vector<std::string>>{ids} : all_bars;
  refill();
}

// Does nothing until a hotbar has been announced. HotbarRefill then matches the kept ids with the
// world's skills; the world is told each skill's slot, and the HUD gets the abilities by slot.
void HudExtras::refill() {
  if (_bar_ids.empty() && _all_bars.empty()) return;
  WorldHudView* world = _world();
  if (!world) return;
  HUD* hud = world->hud_layer();
  if (!hud) return;
  const std::vector<std::string> ids = world->server_skill_ids();
  std::vector<int> slots;
  const auto filled = HotbarRefill::refill(_bar_ids, _all_bars, AbilityBarModel::ROWS, ids, slots);
  // slots is indexed by skill and filled by slot. With skill 2 in slot 5, this loop passes (2, 5)
  // and the one below reads filled[5] = 2.
  for (size_t i = 0; i < slots.size(); ++i) world->set_server_skill_slot(i, slots[i]);
  // Every slot starts empty. A negative entry in filled leaves it so, and setup_abilities then
  // clears that slot on the bar.
  std::vector<std::optional<AbilityData>> abilities(HotbarRefill::SLOTS);
  for (size_t s = 0; s < filled.size(); ++s)
    if (filled[s] >= 0) abilities[s] = world->server_skill_entry(size_t(filled[s]));
  hud->setup_abilities(abilities);
}

// Handles fresh presses only, not releases or repeats. Each early return leaves the event
// unaccepted for other handlers.
void HudExtras::_unhandled_key_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Key || !e.pressed || e.echo) return;
  switch (e.keycode) {
    case KEY_ESC:
    case KEY_F10:
      if (engine::Node* m = _menu.get(); m && m->has_meta(TOUCH_GUARD_MARK)) return;
      _toggle(_menu.get());
      break;
    default: {
      // A row's one-letter hotkey that the world's key table leaves to us.
      const bool letter = e.keycode >= 'a' && e.keycode <= 'z';
      const WindowRow* row = letter ? WindowCatalogue::by_hud_key(static_cast<char>(e.keycode)) : nullptr;
      if (!row) return;
      // Shift changes only the pets key, which then toggles the stable window. Other rows ignore
      // it.
      if (row->id == std::string_view(window_id::PETS) && e.mods.shift) {
        if (PetDisplays* p = pets()) _toggle(p->stable_window());
      } else {
        _on_menu_action(row->id);
      }
    }
  }
  e.accept();
}

}  // namespace client
