/*
 * Builds the death screen once, hidden, and then drives it from three network messages. on_died
 * hands the message to the model, fills in the texts, tints the hero and starts _process, which
 * fades the grey in behind the modal or keeps the banner centred, and refreshes the buttons.
 * Pressing a respawn button only sends a request; the screen goes when on_respawned arrives, or
 * when on_error does and the model says to close. Both ways out go through close, which undoes
 * what on_died changed on the hero and on the screen.
 */
#include "client/windows/combat/death_window.h"

#include "client/faces/hero_face.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "engine/core/clock.h"
#include "engine/core/services.h"
#include "engine/render/material.h"
#include "engine/render/node_2d.h"
#include "engine/render/shader_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using namespace engine;

namespace {

// The grey-out: each pixel's luma tinted cold and darkened, mixed in by
// `amount`, over the frame drawn before the layer.
const char* GREY_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D screen;
uniform float has_screen;
uniform float amount;
uniform vec2 u_screen_size;
out vec4 frag_color;
void main() {
  vec2 uv = gl_FragCoord.xy / u_screen_size;
  vec3 c = has_screen > 0.5 ? texture(screen, uv).rgb : vec3(0.0);
  float y = dot(c, vec3(0.299, 0.587, 0.114));
  vec3 tinted = mix(c, vec3(0.85 * y, 0.9 * y, y), 0.85) * 0.55;
  frag_color = vec4(mix(c, tinted, clamp(amount, 0.0, 1.0)), 1.0);
}
)";

int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

// A font_size of 0 leaves the size to the BodyLabel variation.
std::unique_ptr<Label> wrapped(const std::string& text, float min_width, int font_size = 0) {
  auto l = HudWidgets::label(text, "BodyLabel", min_width, HAlignment::Center);
  l->set_autowrap_mode(text::Autowrap::Word);
  if (font_size > 0) l->add_theme_font_size_override("font_size", font_size);
  return l;
}

std::unique_ptr<Button> button(const std::string& variation, float height) {
  auto b = std::make_unique<Button>();
  b->set_theme_type_variation(variation);
  b->set_custom_minimum_size({0, height});
  b->set_focus_mode(FocusMode::None);
  return b;
}

}  // namespace

DeathWindow::DeathWindow() : CanvasLayer(NODE_NAME) {
  set_layer(DeathWindowModel::LAYER);
  build();
}

void DeathWindow::build() {
  auto& shaders = ShaderRegistry::shared();
  // The registry is shared, so a second window finds the shader there and does not add it again.
  if (!shaders.has(GREY_SHADER)) shaders.add(GREY_SHADER, GREY_FRAGMENT);
  _banner_top = UIScaleManager::is_touch_compact() ? 66 : 8;
  _root = add_child<Control>("Root");
  _root->set_theme(HudTheme::get());
  _root->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  _root->set_mouse_filter(MouseFilter::Stop);
  _grey = _root->add_child<ColorRect>("GreyOut", Color::white());
  _grey->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  // The full-screen children ignore the pointer so that the root alone decides whether it gets
  // through; show_mode switches only the root's filter.
  _grey->set_mouse_filter(MouseFilter::Ignore);
  _grey_material = Material::make(GREY_SHADER);
  // The shader samples the frame below this layer. With amount at 1 a white pixel comes out near
  // (0.48, 0.50, 0.55); with amount at 0 it keeps its colour.
  _grey_material->set_reads_screen(true);
  _grey_material->set_fallback(MaterialFallback::Nothing);
  _grey->set_material(_grey_material);

  auto* centre = _root->add_child<CenterContainer>("Centre");
  centre->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  centre->set_mouse_filter(MouseFilter::Ignore);
  _modal = centre->add_child<PanelContainer>("Modal");
  _modal->set_theme_type_variation("ModalPanel");
  _modal->set_custom_minimum_size({380, 0});
  auto* col = _modal->add_child<VBoxContainer>("Rows");
  col->add_theme_constant_override("separation", 10);
  auto* title = col->add_child(HudWidgets::label(DeathWindowModel::TITLE, "TitleLabel", 0, HAlignment::Center));
  title->set_name("Title");
  title->add_theme_color_override("font_color", Palette::HP_GREEN);
  // The cause, the penalty and the message start out empty because the model supplies them, the
  // first two at each death and the last on an error.
  _cause = col->add_child(wrapped("", 320));
  _cause->set_name("Cause");
  _penalty = col->add_child(wrapped("", 320));
  _penalty->set_name("Penalty");
  _penalty->add_theme_color_override("font_color", Palette::TEXT_DIM);
  _respawn = col->add_child(button("GoldButton", 48));
  _respawn->set_name("Respawn");
  // Buttons draw one line: the village goes on a second through a label.
  _respawn_text = _respawn->add_child<Label>("Text");
  _respawn_text->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  _respawn_text->set_horizontal_alignment(HAlignment::Center);
  _respawn_text->set_vertical_alignment(VAlignment::Center);
  _respawn_text->set_mouse_filter(MouseFilter::Ignore);
  _wait = col->add_child(button("PrimaryButton", 44));
  _wait->set_name("Wait");
  _wait->set_text(DeathWindowModel::WAIT_TEXT);
  auto* hint = col->add_child(wrapped(DeathWindowModel::HINT, 320, 13));
  hint->set_name("Hint");
  hint->add_theme_color_override("font_color", Palette::TEXT_DIM);
  _message = col->add_child(wrapped("", 320, 14));
  _message->set_name("Message");
  _message->add_theme_color_override("font_color", Palette::HP_YELLOW);

  auto* top = _root->add_child<HBoxContainer>("BannerRow");
  _banner = _root->add_child<PanelContainer>("Banner");
  _banner->set_theme_type_variation("ElevatedPanel");
  auto* bcol = _banner->add_child<VBoxContainer>("Rows");
  bcol->add_theme_constant_override("separation", 6);
  _banner_text = bcol->add_child(wrapped(DeathWindowModel::BANNER, 280, 14));
  _banner_text->set_name("Text");
  _banner_button = bcol->add_child(button("GoldButton", 40));
  _banner_button->set_name("Respawn");
  _banner->set_visible(false);

  // The modal's button and the banner's button make the same request, so either mode can lead to a
  // respawn.
  _respawn->pressed.connect(this, [this] { request_respawn(); });
  _banner_button->pressed.connect(this, [this] { request_respawn(); });
  _wait->pressed.connect(this, [this] { wait_for_ally(); });
  _root->set_visible(false);
  // _grey_amount starts at -1, so this first call gets past the equality test, writes the uniform
  // and hides the rectangle.
  set_grey(0);
  set_process(false);
}

// _wired is set only when there is a NetworkClient, so an entry without one leaves the connecting
// to a later entry. Once connected, entering again adds no second set of handlers.
void DeathWindow::_enter_tree() {
  if (_wired) return;
  auto* net = services::get<NetworkClient>();
  if (!net) return;
  _wired = true;
  net->player_died_received.connect(this, [this](const Dict& m) { on_died(m); });
  net->player_respawned_received.connect(this, [this](const Dict& m) { on_respawned(m); });
  net->respawn_error_received.connect(this, [this](const Dict& m) { on_error(m); });
}

Node2D* DeathWindow::hero() const {
  return local_hero();
}

// Skips the work when the amount has not changed, as _process calls this on each frame of the
// modal. At 0 the rectangle is hidden altogether, so the screen shader is not drawn for nothing.
void DeathWindow::set_grey(float amount) {
  if (amount == _grey_amount) return;
  _grey_amount = amount;
  _grey_material->set_uniform("amount", amount);
  _grey->set_visible(amount > 0);
  _grey->queue_redraw();
}

void DeathWindow::on_died(const Dict& msg) {
  // The model takes the message first, because the texts, show_mode and update_buttons below all
  // read from it.
  _model.on_died(msg, now_ms());
  _cause->set_text(_model.cause());
  _penalty->set_text(_model.penalty());
  _message->set_text("");
  _root->set_visible(true);
  _root->set_modulate(Color::white());
  // The tint stays on the hero until close sets it back to white; with no hero in the world this
  // step is skipped.
  if (Node2D* body = hero()) body->set_modulate(DeathWindowModel::GHOST);
  // Forgets the button state of the last death, so update_buttons compares with a blank one.
  _shown = {};
  show_mode();
  set_grey(0);
  update_buttons();
  set_process(true);
}

// Shows either the modal or the banner by the model's state, so the state has to be changed before
// this is called.
void DeathWindow::show_mode() {
  const bool waiting = _model.state() == DeathWindowModel::State::WAITING;
  _modal->set_visible(!waiting);
  _banner->set_visible(waiting);
  if (waiting) centre_banner();
  // Waiting lets the pointer through to the world and the HUD.
  _root->set_mouse_filter(waiting ? MouseFilter::Ignore : MouseFilter::Stop);
}

void DeathWindow::centre_banner() {
  // Centred at the top, 66 px down on the compact touch layout; the panel
  // takes its size from its text, so it is placed again when that settles.
  Gui* g = Gui::find(get_tree());
  // With no Gui a width of 1280 is assumed. At that width a banner 300 px wide is placed at x 490.
  const float vw = g ? g->viewport_rect().size.x : 1280;
  const Vector2 at((vw - _banner->get_size().x) / 2, _banner_top);
  if (_banner->get_position() != at) _banner->set_position(at);
}

// In the waiting state _process no longer drives the grey, so it is cleared here; otherwise the
// world would stay as grey as it was when the button was pressed.
void DeathWindow::wait_for_ally() {
  _model.wait();
  show_mode();
  set_grey(0);
}

void DeathWindow::update_buttons() {
  const auto b = _model.buttons(now_ms());
  // Texts change once a second at most; set them only then.
  if (b == _shown) return;
  _shown = b;
  _respawn_text->set_text(b.respawn);
  // The text is a child label and not the button's own, so its disabled look is put on by hand, as
  // an alpha of 0.55.
  _respawn_text->set_modulate(Color(1, 1, 1, b.enabled ? 1.0f : 0.55f));
  _respawn->set_disabled(!b.enabled);
  _banner_button->set_text(b.banner);
  _banner_button->set_disabled(!b.enabled);
}

void DeathWindow::request_respawn() {
  _respawn->set_disabled(true);
  _respawn_text->set_modulate(Color(1, 1, 1, 0.55f));
  _banner_button->set_disabled(true);
  _shown.enabled = false;
  _shown.respawn.clear();
  // The window stays open after sending, and the model is not told; only the answer from the
  // network changes the state.
  if (auto* net = services::get<NetworkClient>()) net->_send(DeathWindowModel::respawn_request());
}

// An error that comes when no death is open is dropped. Otherwise the model either asks for the
// window to be closed or supplies a message, which is shown in the modal under the hint.
void DeathWindow::on_error(const Dict& msg) {
  if (!_model.open()) return;
  if (_model.on_error(msg, now_ms())) {
    close();
    return;
  }
  _message->set_text(_model.message());
  update_buttons();
}

void DeathWindow::on_respawned(const Dict& msg) {
  // The hero may be missing: the cast of a null pointer gives null, inside is then false and the
  // position passed on is zero.
  Node2D* node = hero();
  auto* player = dynamic_cast<Player*>(node);
  const bool inside = player && player->_inside_interior();
  // The answer is worked out before close resets the model, and kept in r, so the move and the
  // notice can follow once the screen is gone.
  const auto r = _model.on_respawn(msg, inside, node ? node->get_global_position() : Vector2());
  close();
  // The hero is moved only when the model gives a place; otherwise it stays where it is.
  if (r.move_to && node) node->set_global_position(*r.move_to);
  if (r.notice)
    if (auto* hub = services::get<HUDManager>()) hub->notify(r.notice->text, r.notice->color, r.notice->important);
}

// The model is closed first because show_mode reads its state. The banner and the root are then
// hidden whatever that state was, and the hero gets its plain colour back.
void DeathWindow::close() {
  _model.close();
  set_process(false);
  show_mode();
  _banner->set_visible(false);
  set_grey(0);
  _root->set_visible(false);
  if (Node2D* body = hero()) body->set_modulate(Color::white());
}

void DeathWindow::_process(double) {
  if (!_model.open()) return;
  // The grey follows the model's clock only in the modal. While waiting, the banner is placed
  // again each frame, because its size changes with its texts.
  if (_model.state() == DeathWindowModel::State::MODAL) set_grey(static_cast<float>(_model.grey(now_ms())));
  else centre_banner();
  update_buttons();
}

}  // namespace client
