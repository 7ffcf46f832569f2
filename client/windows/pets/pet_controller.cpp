/*
 * Connects the pet windows, the capture widgets and the tame wheel to the network through
 * PetControllerModel. Server messages, bag changes and several window actions go into the model,
 * which answers with a PetEffects value; _apply carries that out on the widgets, the banner, the
 * network and the HUD. Simple commands, such as stance or summon, skip the model and go straight
 * to _send. Entering the tree builds the widgets and connects the signals once, before the model's
 * first effects are applied.
 */
#include "client/windows/pets/pet_controller.h"

#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/hud_theme.h"
#include "client/windows/pets/capture_prompt.h"
#include "client/windows/pets/capture_strike.h"
#include "client/windows/pets/pet_frame.h"
#include "client/windows/pets/pet_stable_window.h"
#include "client/windows/pets/pet_window.h"
#include "client/windows/pets/tame_wheel.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"

namespace client {

using engine::Dict;

PetController::PetController() : engine::Node(NODE_NAME) {}

engine::Control* PetController::pet_frame() const { return _frame.get(); }
DraggableWindow* PetController::stable_window() const { return _stable.get(); }
DraggableWindow* PetController::pet_window() const { return _window.get(); }
engine::Control* PetController::capture_prompt() const { return _prompt.get(); }

void PetController::_enter_tree() {
  engine::Node::_enter_tree();
  // A node can enter the tree again after being moved; a second pass would duplicate the windows
  // and the connections.
  if (_built) return;
  _built = true;
  _build();
  add_to_group(PetFace::GROUP);
  if (auto* net = engine::services::get<NetworkClient>())
    net->pet_message_received.connect(this, [this](const std::string& type, const Dict& msg) { on_message(type, msg); });
  if (auto* auth = engine::services::get<AuthManager>())
    auth->inventory_updated.connect(this, [this](const Dict& items) { set_bag(items); });
  // Comes last because these effects may touch widgets built above and send requests whose replies
  // arrive through the connection just made.
  _apply(_model.start());
}

void PetController::_build() {
  // The widgets go under the given layer when there is one, otherwise under this node.
  engine::Node* into = layer.get() ? static_cast<engine::Node*>(layer.get()) : this;
  _window = engine::Ref<PetWindow>(into->add_child<PetWindow>());
  _stable = engine::Ref<PetStableWindow>(into->add_child<PetStableWindow>());
  _frame = engine::Ref<PetFrame>(into->add_child<PetFrame>());
  // Stays hidden until _show_active finds an active pet.
  _frame->set_visible(false);
  _prompt = engine::Ref<CapturePrompt>(into->add_child<CapturePrompt>());
  _strike = engine::Ref<CaptureStrike>(into->add_child<CaptureStrike>());
  _wheel = engine::Ref<TameWheel>(into->add_child<TameWheel>());

  PetWindow* w = _window.get();
  // Rename, feeding and the stable slot go through the model, which chooses the requests and other
  // effects; stance, skill and mode need nothing beyond the value the signal carries.
  w->rename_requested.connect(this, [this](const std::string& name) { _apply(_model.rename(name)); });
  w->feed_requested.connect(this, [this] { request_feed(); });
  w->stance_requested.connect(this, [this](const std::string& s) { _send({"pet_stance", Dict{{"stance", s}}}); });
  w->skill_requested.connect(this, [this](const std::string& id) { _send({"pet_use_skill", Dict{{"skillId", id}}}); });
  w->mode_requested.connect(this, [this](const std::string& m) { _send({"pet_skill_mode", Dict{{"mode", m}}}); });
  w->open_stable_requested.connect(this, [this] { toggle_stable(); });
  _frame->stance_requested.connect(this, [this](const std::string& s) { _send({"pet_stance", Dict{{"stance", s}}}); });
  _frame->clicked.connect(this, [this] {
    if (auto* pw = _window.get()) pw->toggle();
  });
  PetStableWindow* s = _stable.get();
  s->summon_requested.connect(this, [this](const std::string& id) { _send({"pet_summon", Dict{{"petId", id}}}); });
  // The id is dropped because the dismiss request has no pet field.
  s->dismiss_requested.connect(this, [this](const std::string&) { _send({"pet_dismiss"}); });
  s->use_slot_requested.connect(this, [this] { _apply(_model.use_stable_slot()); });
  _prompt->capture_requested.connect(this, [this] { request_capture(""); });
}

void PetController::toggle_smart() {
  // The model picks the window. The casts give both branches of the conditional one common pointer
  // type.
  DraggableWindow* w = _model.toggle_choice() == PetControllerModel::Opens::Stable
                           ? static_cast<DraggableWindow*>(_stable.get())
                           : static_cast<DraggableWindow*>(_window.get());
  if (w) w->toggle();
}

void PetController::toggle_stable() {
  if (auto* s = _stable.get()) s->toggle();
}

void PetController::set_capture_target(const Dict& record) {
  _model.set_capture_target(record);
  // A new target closes the prompt, so details of the previous one don't stay on screen.
  if (auto* p = _prompt.get()) p->hide_target();
}

void PetController::request_capture(const std::string& template_id) { _apply(_model.request_capture(template_id)); }

void PetController::request_feed() { _apply(_model.request_feed()); }

void PetController::on_message(const std::string& type, const Dict& msg) { _apply(_model.on_message(type, msg)); }

// Maps a request's type to the matching client call and its fields to the arguments. A new request
// type needs a branch here, as an unmatched one is silently dropped. So is each request made while
// there is no network client.
void PetController::_send(const PetRequest& r) {
  auto* net = engine::services::get<NetworkClient>();
  if (!net) return;
  const Dict& f = r.fields;
  auto s = [&f](const char* k) { return engine::get_str(f, k); };
  if (r.type == "pet_list_request") net->send_pet_list_request();
  else if (r.type == "pet_summon") net->send_pet_summon(s("petId"));
  else if (r.type == "pet_dismiss") net->send_pet_dismiss();
  else if (r.type == "pet_feed") net->send_pet_feed(s("petId"), s("itemId"));
  else if (r.type == "pet_rename") net->send_pet_rename(s("petId"), s("name"), s("itemId"));
  else if (r.type == "pet_stance") net->send_pet_stance(s("stance"));
  else if (r.type == "pet_skill_mode") net->send_pet_skill_mode(s("mode"));
  else if (r.type == "pet_use_skill") net->send_pet_use_skill(s("skillId"));
  else if (r.type == "pet_use_stable_slot") net->send_pet_use_stable_slot(s("itemId"));
  else if (r.type == "pet_capture_attempt") net->send_pet_capture_attempt(s("monsterId"), s("itemId"), s("name"));
}

// Carries out one model answer in a fixed order: wheel, stable list, active pet, banner, requests,
// then HUD notices. The widgets are therefore updated before anything is sent. Parts left unset in
// the effects are skipped.
void PetController::_apply(const PetEffects& e) {
  if (TameWheel* wheel = _wheel.get()) {
    switch (e.wheel) {
      case WheelStep::Start: wheel->start(); break;
      // The wheel gets the shared random generator along with the message that ends its spin.
      case WheelStep::Finish: wheel->finish(e.wheel_message, engine::global_rng()); break;
      case WheelStep::Stop: wheel->abort(e.wheel_reason); break;
      case WheelStep::None: break;
    }
  }
  // The list is read from the model now, so it shows the state after the change that produced
  // these effects.
  if (e.refresh_stable)
    if (auto* s = _stable.get()) s->set_pets(_model.pets(), _model.active_id(), _model.max_pets());
  if (e.show_active) _show_active();
  if (!e.banner.empty()) _show_banner(e.banner);
  for (const PetRequest& r : e.requests) _send(r);
  // Notices are dropped when there is no HUD manager.
  if (auto* hud = engine::services::get<HUDManager>())
    for (const PetPost& p : e.posts) hud->notify(p.text, p.color);
}

PetFace::ActivePet PetController::pet() const {
  const PetRecord p = _model.active_pet();
  return {p.id, p.name, p.hp, p.max_hp, p.fainted};
}

void PetController::_show_active() {
  const PetRecord active = _model.active_pet();
  // Listeners hear of the change before the window and the frame are updated, and also when there
  // is no active pet.
  pet_changed.emit(pet());
  if (!active.empty()) {
    if (auto* w = _window.get()) w->set_pet(active);
    if (auto* f = _frame.get()) {
      f->set_pet(active);
      f->set_visible(true);
    }
  } else {
    // Without an active pet the frame disappears, while the window is given an empty record to
    // clear the old pet and keeps its own visibility.
    if (auto* f = _frame.get()) f->set_visible(false);
    if (auto* w = _window.get()) w->set_pet(PetRecord{});
  }
}

void PetController::_show_banner(const std::string& text) {
  // The layer and label are made for the first banner and reused afterwards, so later calls
  // replace the text and restart the fade.
  if (!_banner) {
    auto bl = std::make_unique<engine::CanvasLayer>("PetBannerLayer");
    bl->set_layer(BANNER_LAYER);
    _banner_layer = engine::Ref<engine::CanvasLayer>(add_child(std::move(bl)));
    auto* l = _banner_layer->add_child<engine::Label>("PetBanner");
    l->set_theme(HudTheme::get());
    l->set_theme_type_variation("BodyLabel");
    l->add_theme_color_override("font_color", Palette::HP_YELLOW);
    l->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
    l->add_theme_constant_override("outline_size", 6);
    auto pill = flat_box(engine::Color(0.05f, 0.03f, 0.02f, 0.88f), Palette::GOLD, 6, 1);
    pill->set_content_margin(engine::SIDE_LEFT, 12);
    pill->set_content_margin(engine::SIDE_RIGHT, 12);
    pill->set_content_margin(engine::SIDE_TOP, 6);
    pill->set_content_margin(engine::SIDE_BOTTOM, 6);
    l->add_theme_stylebox_override("normal", pill);
    // The banner lies over the game, and ignoring the mouse lets clicks reach what is beneath it.
    l->set_mouse_filter(engine::MouseFilter::Ignore);
    _banner = engine::Ref<engine::Label>(l);
  }
  engine::Label* l = _banner.get();
  l->set_text(text);
  // The size must follow the new text before the position is worked out from it.
  l->set_size(l->get_combined_minimum_size());
  if (engine::SceneTree* tree = get_tree()) {
    const engine::Vector2 vp = engine::Gui::of(*tree).viewport_rect().size;
    // Compact touch screens place it near the bottom: on a 720-high viewport a 30-high label gets
    // y = 540, leaving 150 below. Elsewhere it sits 24 from the top.
    const float y = UIScaleManager::is_touch_compact() ? vp.y - 150 - l->get_size().y : 24;
    // A 200-wide label on a 1280-wide viewport starts at x = 540; rounding keeps the text on whole
    // pixels.
    l->set_position({std::round((vp.x - l->get_size().x) / 2), y});
  }
  // A fade still running from the previous banner would go on writing the same alpha as the new
  // one.
  if (auto* f = _banner_fade.get()) f->kill();
  engine::Color m = l->get_modulate();
  // Starts transparent, so the new text doesn't flash at the alpha the last fade left behind.
  m.a = 0;
  l->set_modulate(m);
  // The tween holds this Ref and tests it at each step, so a label that has gone is skipped.
  engine::Ref<engine::Label> ref = _banner;
  _banner_fade = create_tween();
  // The value runs from 0 to TOTAL_S over a duration of TOTAL_S, so opacity() receives a point in
  // the banner's life in seconds and returns the alpha for it. The colour is read again each step,
  // leaving its other channels as they are.
  _banner_fade->tween_value<double>(
      [ref](const double& t) {
        if (engine::Label* b = ref.get()) {
          engine::Color c = b->get_modulate();
          c.a = float(PetBannerFade::opacity(t));
          b->set_modulate(c);
        }
      },
      0.0, PetBannerFade::TOTAL_S, PetBannerFade::TOTAL_S);
}

}  // namespace client
