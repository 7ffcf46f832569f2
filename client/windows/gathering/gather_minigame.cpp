/*
 * Runs the on-screen side of the gathering minigame: it feeds time, keys, button presses and
 * network messages into _model and draws the state the model then holds. Each frame _process()
 * advances the model against the world seen through LayerMinigameWorld, updates the touch button
 * and asks for a redraw while something shows. _draw() then paints either the bar of a run or the
 * prompt for a node on offer. Keys come by two paths: Escape during a run is caught early in
 * _input(), the others in _unhandled_key_input().
 */
#include "client/windows/gathering/gather_minigame.h"

#include <algorithm>
#include <cmath>

#include "client/faces/gather_nodes_face.h"
#include "client/faces/hero_face.h"
#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/hud/ui_layers.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/util/i18n_pt.h"
#include "client/windows/gathering/gathering_neighbours.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/os/haptics.h"
#include "engine/render/draw_list.h"
#include "engine/render/node_2d.h"
#include "engine/text/font.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/theme.h"

namespace client {

using namespace engine;
namespace mg = minigame;

// The layer is looked up on each call and no pointer is kept, so one that appears or goes away is
// noticed at once. Without a tree there is no layer, and the queries below then return nothing.
GatherNodesFace* LayerMinigameWorld::layer() const {
  return _tree && services::has<GatherNodesFace>() ? services::get<GatherNodesFace>() : nullptr;
}
bool LayerMinigameWorld::has_layer() const { return layer() != nullptr; }
std::optional<Vector2> LayerMinigameWorld::player_pos() const {
  return _tree ? local_hero_position() : std::nullopt;
}
std::optional<mg::Offer> LayerMinigameWorld::nearest(float max) const {
  GatherNodesFace* l = layer();
  // A missing layer and no spot within max look the same to the caller: no offer.
  const std::optional<GatherNodesFace::Spot> n = l ? l->nearest_spot(max) : std::nullopt;
  if (!n) return std::nullopt;
  return mg::Offer{n->id, n->kind, n->name, n->tier};
}
std::optional<Vector2> LayerMinigameWorld::node_pos(const std::string& id) const {
  GatherNodesFace* l = layer();
  return l ? l->spot_position(id) : std::nullopt;
}
bool LayerMinigameWorld::inside_rift() const {
  auto* rift = services::get<RiftPresence>();
  // Without a RiftPresence service the player counts as outside.
  return rift && rift->inside();
}

GatherMinigame::GatherMinigame() : Control(NODE_NAME), _model(_net, engine::clock()) {}

// A run under way is reported with its own kind and tier. A node on offer is looked at only while
// nothing runs, and with neither the default Play is returned.
GatherPlayFace::Play GatherMinigame::gather_play() const {
  if (_running() && _s()) return {true, _s()->kind, _s()->tier};
  if (!_running() && _hint_node()) return {true, _hint_node()->kind, _hint_node()->tier};
  return {};
}

void GatherMinigame::_ready() {
  set_anchors_preset(LayoutPreset::FullRect);
  set_mouse_filter(MouseFilter::Ignore);
  set_theme(HudTheme::get());
  // Keys before the world's own F (NPCs, doors): after the interface.
  set_process_unhandled_key_input(true);
  set_process_input(true);
  _world = std::make_unique<LayerMinigameWorld>(get_tree());
  auto b = UiKit::button("", "GoldButton", BUTTON_PX);
  b->set_name("GatherButton");
  // Without focus, a tap on the button leaves keyboard focus where it was.
  b->set_focus_mode(FocusMode::None);
  b->set_custom_minimum_size({BUTTON_PX, BUTTON_PX});
  b->set_size({BUTTON_PX, BUTTON_PX});
  b->set_expand_icon(true);
  b->hide();
  _button = add_child(std::move(b));
  _button->pressed.connect(this, [this] { _model.action(); });
  // Connected once, to the client installed at this moment; one installed later is not picked up
  // here.
  if (auto* net = services::get<NetworkClient>())
    net->craft_message_received.connect(this, [this](const std::string& t, const Dict& d) { on_message(t, d); });
}

bool GatherMinigame::_touch_on() const { return _touch; }

std::shared_ptr<text::Font> GatherMinigame::_font() const {
  ThemePtr theme = HudTheme::get();
  return theme ? theme->default_font() : nullptr;
}

Vector2 GatherMinigame::_screen() const {
  // Outside a tree there is no viewport to ask, so the control's own size stands in.
  return get_tree() ? Gui::of(*get_tree()).viewport_rect().size : get_size();
}

void GatherMinigame::on_message(const std::string& type, const Dict& data) {
  // The model decides whether a message matters. Without feedback there is nothing to play, show
  // or redraw; with it, sound, vibration and notice are each optional.
  const auto fb = _model.on_message(type, data);
  if (!fb) return;
  if (!fb->sound.empty()) UiSounds::play(fb->sound);
  if (fb->vibrate_ms > 0) Haptics::vibrate(fb->vibrate_ms);
  if (!fb->notice.empty())
    if (auto* hud = services::get<HUDManager>()) hud->notify(fb->notice, Palette::NEGATIVE);
  queue_redraw();
}

void GatherMinigame::_process(double delta) {
  // The touch controls come and go with the interface mode: looked up twice
  // a second, not every frame.
  _touch_age -= delta;
  if (_touch_age <= 0 && get_tree()) {
    _touch_age = 0.5;
    _touch = bottom_bar::touch_controls_visible(*get_tree());
  }
  const bool touch = _touch;
  // The model is told the touch mode before frame(), so this frame's step already works with it.
  _model.set_touch(touch);
  _model.frame(delta, _world.get());
  const bool show = _model.touch_button_visible(touch, get_tree() && UiLayers::window_open(*get_tree()));
  // No real screen has this size, so _layout_button() cannot return early and places the button
  // anew whenever it reappears.
  if (show && !_button->is_visible()) _laid_for = {-1, -1};
  _button->set_visible(show);
  if (show) {
    _layout_button();
    // The icon is fetched only when its key changes, not every frame. for_item() takes an item
    // record, so a bare one holding just the templateId is made for it.
    if (const std::string key = _model.touch_icon(); key != _icon_key) {
      _icon_key = key;
      Dict pseudo = Dict::object();
      pseudo["templateId"] = key;
      _button->set_button_icon(item_icons::for_item(pseudo));
    }
    _button->set_disabled(!_model.touch_button_enabled());
  }
  // Redrawn while something shows or moves, and once more to clear it.
  const bool anything = _model.animating() || _model.text_shown();
  if (anything || _drawn) queue_redraw();
  _drawn = anything;
}

void GatherMinigame::_layout_button() {
  const Vector2 screen = _screen();
  if (screen == _laid_for) return;
  _laid_for = screen;
  // The button keeps 190 px free to its right. The inner max stops the upper bound from dropping
  // below 8 on a narrow screen, since std::clamp needs its bounds in order.
  const float x = std::clamp(screen.x - 190 - BUTTON_PX, 8.0f, std::max(8.0f, screen.x - BUTTON_PX - 8));
  // Centred vertically, but never higher than 130 px from the top.
  const float y = std::max(130.0f, (screen.y - BUTTON_PX) * 0.5f);
  _button->set_position({x, y});
}

namespace {
// The dialogue box comes first: its keys are never the minigame's.
bool talk_dialog_open() {
  auto* dialog = services::get<TalkDialogPresence>();
  // A missing service counts as no open dialogue.
  return dialog && dialog->dialog_open();
}
}  // namespace

void GatherMinigame::_input(InputEvent& e) {
  // A run holds Escape ahead of the interface (the game menu would take it).
  if (e.type != InputType::Key || !e.pressed || e.echo || e.handled || !_model.running()) return;
  if (talk_dialog_open()) return;
  if (!input_map().event_is_action(e, "ui_cancel")) return;
  // While the player types, Escape belongs to the text line and the run goes on.
  if (get_tree() && bottom_bar::typing_in_a_line(*get_tree())) return;
  // The event is accepted only when the model used the key; otherwise it stays open for the
  // interface.
  if (_model.key('\x1b', false)) {
    e.accept();
    queue_redraw();
  }
}

void GatherMinigame::_unhandled_key_input(InputEvent& e) {
  // Repeats from a held key are dropped, so holding F counts as one press.
  if (e.type != InputType::Key || !e.pressed || e.echo || talk_dialog_open()) return;
  const bool typing = get_tree() && bottom_bar::typing_in_a_line(*get_tree());
  char k = 0;
  // The cancel action is tested first, so a key bound to it cancels even if that key is F or E.
  // Any other key leaves k at 0 and passes through.
  if (input_map().event_is_action(e, "ui_cancel")) k = '\x1b';
  else if (e.is_key_press('f')) k = 'f';
  else if (e.is_key_press('e')) k = 'e';
  // Typing does not return early here; the model is told of it and decides whether the key still
  // counts.
  if (k && _model.key(k, typing)) {
    e.accept();
    queue_redraw();
  }
}

// Tries the run's node, then the hero, then the screen centre. The first two are world positions
// and go through the layer's to_screen() when there is a layer; the centre is already in screen
// pixels.
Vector2 GatherMinigame::_anchor() const {
  GatherNodesFace* layer = _world ? _world->layer() : nullptr;
  std::optional<Vector2> at;
  if (_model.run()) at = _world->node_pos(_model.run()->node_id);
  if (!at) at = _world ? _world->player_pos() : std::nullopt;
  if (!at) return _screen() * 0.5f;
  return layer ? layer->to_screen(*at) : *at;
}

void GatherMinigame::_draw(DrawList& list) {
  const float k = _touch_on() ? mg::TOUCH_K : 1.0f;
  // The choice rests on run() and not on running(), so the bar stays for as long as the model
  // holds a run.
  if (_model.run())
    _draw_bar(list, k);
  else
    _draw_prompt(list, k);
}

void GatherMinigame::_draw_prompt(DrawList& list, float) {
  const auto& hint = _model.hint();
  if (!hint) return;
  const std::string text = _model.prompt(UIRouterLink::new_mobile_hud(), I18nPt::resource(hint->name));
  if (text.empty()) return;
  const auto font = _font();
  if (!font) return;
  const bool touch = _touch_on();
  const int size = touch ? 17 : 16;
  auto f = font->variant(size, 0);
  const float w = f->string_width_utf8(text);
  const Vector2 screen = _screen();
  // On the desktop the text is centred 150 px above the bottom edge: 200 px of text on a 1280 px
  // screen starts at 540. In touch mode it is centred over the button instead, 12 px above it.
  Vector2 base{(screen.x - w) * 0.5f, screen.y - 150};
  if (touch && _button) {
    const Vector2 b = _button->get_position();
    base = {b.x + (BUTTON_PX - w) * 0.5f, b.y - 12};
    // Long text centred on the button could run off the screen, so it is pushed back to leave 12
    // px. If the text is wider than the screen, the left margin wins.
    base.x = std::clamp(base.x, 12.0f, std::max(12.0f, screen.x - w - 12));
  }
  // base is the text's baseline, so the backing starts above it: at size 16 it reaches from 20 px
  // above to 6 px below.
  list.draw_rect({base.x - 8, base.y - float(size) - 4, w + 16, float(size) + 10},
                 Palette::BG_DEEPEST.with_alpha(0.8f));
  list.draw_text(f, base, text, size, _model.cooling() ? Palette::TEXT_DIM : Palette::GOLD_BRIGHT);
}

// Marker and zone positions are fractions of the bar's width, measured from x, while k scales the
// pixel sizes. Later shapes cover earlier ones, so the order of the drawing calls matters.
void GatherMinigame::_draw_bar(DrawList& list, float k) {
  const mg::Run& run = *_model.run();
  const Vector2 screen = _screen();
  const Vector2 anchor = _anchor();
  const float bw = mg::BAR_W * k, bh = mg::BAR_H * k;
  float x = anchor.x - bw * 0.5f;
  float y = anchor.y - 42 * k;
  // The bar is moved back inside the screen before anything is drawn. All later shapes are placed
  // from x and y, so they move with it.
  x = std::clamp(x, 8.0f, std::max(8.0f, screen.x - bw - 8));
  y = std::max(y, 8.0f);
  const Rect2 bar{x, y, bw, bh};
  list.draw_rect(bar.grow(3 * k), Palette::BG_DEEPEST);
  list.draw_rect(bar, Palette::BG_BASE);
  // The zone: the old one fading out, then the new one growing from its centre.
  const auto zone_rect = [&](double c, double w) {
    // A centre of 0.5 and a width of 0.2 on a 300 px bar cover 120 to 180 px.
    return Rect2{x + float((c - w * 0.5) * bw), y, float(w * bw), bh};
  };
  const int64_t age = _model.zone_age();
  if (auto prev = _model.previous_zone(); prev && age < mg::ZONE_FADE_MS)
    list.draw_rect(zone_rect(prev->center, prev->width), Palette::SUCCESS_GREEN.with_alpha(float(mg::old_zone_alpha(age))));
  // Growth applies only when a zone is being replaced; without a previous zone this one has its
  // full width from the start.
  const double w = _model.previous_zone() ? mg::zone_width(run.zone.width, age) : run.zone.width;
  if (w > 0) {
    const Rect2 z = zone_rect(run.zone.center, w);
    list.draw_rect(z, Palette::SUCCESS_GREEN);
    // Diagonal hatching: each stroke rises to the right from the bottom edge at hx to the top at
    // hx + bh, cut off at the zone's sides. Starting bh to the left fills the zone's left corner.
    // With k = 1, bh 20 and a zone starting at 100, the stroke from 80 is skipped as empty and the
    // one from 86 shows from 100 to 106.
    for (float hx = z.position.x - bh; hx < z.position.x + z.size.x; hx += 6 * k) {
      const float x0 = std::max(hx, z.position.x), x1 = std::min(hx + bh, z.position.x + z.size.x);
      if (x1 > x0) list.draw_line({x0, y + bh - (x0 - hx)}, {x1, y + bh - (x1 - hx)}, Palette::SUCCESS_GREEN.darkened(0.3f));
    }
    // The bright centre strip takes 15 percent of the zone but at least 2 px, so it stays visible
    // in a narrow or still growing zone.
    const float strip = std::max(2.0f, z.size.x * 0.15f);
    list.draw_rect({z.position.x + (z.size.x - strip) * 0.5f, y, strip, bh}, Color(1.0f, 0.96f, 0.6f));
  }
  // The marker, its ghosts while it runs, its press squeeze and the wait dots.
  const bool live = _model.running() && !_model.waiting();
  const auto marker = [&](double pos, float alpha, float squeeze) {
    const float mw = 6 * k * squeeze;
    const float mx = x + float(pos) * bw;
    list.draw_rect({mx - mw * 0.5f, y - 5 * k, mw, bh + 10 * k}, Color(1, 1, 1, alpha));
  };
  if (live) {
    const double now_pos = _model.marker_pos();
    const float ghosts[3] = {0.35f, 0.2f, 0.1f};
    // The ghosts show where the marker was 40, 80 and 120 ago, fainter with age. They come before
    // the marker itself, so it lies on top.
    for (int i = 0; i < 3; ++i) marker(_model.marker_pos_ago(40.0 * (i + 1)), ghosts[i], 1);
    marker(now_pos, 1, 1);
  } else {
    const int64_t t = _model.strike_age();
    // The half sine narrows the marker and returns it without a jump: the factor is 1 at age 0,
    // 0.8 at 40 and 1 again at 80. A negative age leaves the full width.
    const float squeeze = t >= 0 && t < 80 ? float(1 - 0.2 * std::sin(M_PI * double(t) / 80)) : 1.0f;
    marker(_model.marker_pos(), 1, squeeze);
  }
  const float mx = x + float(_model.marker_pos()) * bw;
  list.draw_triangles({{{mx - 4 * k, y - 12 * k}, {0, 0}, Palette::GOLD_BRIGHT},
                       {{mx + 4 * k, y - 12 * k}, {0, 0}, Palette::GOLD_BRIGHT},
                       {{mx, y - 6 * k}, {0, 0}, Palette::GOLD_BRIGHT}},
                      {0, 1, 2});
  const auto font = _font();
  // The dots hold back until 150 after the strike, so a wait that ends sooner shows none.
  if (_model.waiting() && _model.strike_age() >= 150 && font)
    list.draw_text(font->variant(int(14 * k), 0), {mx - 8 * k, y - 14 * k}, "...", int(14 * k), Palette::TEXT);
  list.draw_rect(bar.grow(3 * k), Palette::GOLD, false, 1.5f * k);
  // The pips.
  const float py = y + bh + 12 * k;
  const auto pip = [&](float cx, bool filled, Color on, int64_t pop) {
    float r = 6 * k;
    // The pip swells and settles back over 120: at 60 its radius is 1.4 times the normal one, so 6
    // px becomes 8.4. A negative age leaves it alone.
    if (pop >= 0 && pop < 120) r *= float(1 + 0.4 * std::sin(M_PI * double(pop) / 120));
    list.draw_circle({cx, py}, r + 1.5f * k, Palette::BG_DEEPEST);
    list.draw_circle({cx, py}, r, filled ? on : Palette::BG_SLOT);
  };
  // Hits fill from the left edge inward, with centres at 7, 21, 35 and so on times k; misses
  // mirror this from the right edge.
  for (int i = 0; i < run.max_hits; ++i)
    pip(x + (7 + 14 * float(i)) * k, i < run.hits, Palette::SUCCESS_GREEN, _model.pop_age('h', i));
  for (int i = 0; i < run.max_misses; ++i)
    pip(x + bw - (7 + 14 * float(i)) * k, i < run.misses, Palette::NEGATIVE, _model.pop_age('m', i));
  if (font) {
    const std::string count = std::to_string(run.hits) + "/" + std::to_string(run.max_hits);
    // The count starts just past the last hit pip: with three hits possible, at 44 times k, where
    // the last pip's centre is at 35.
    list.draw_text(font->variant(int(12 * k), 0), {x + (14 * float(run.max_hits) + 2) * k, py + 4 * k}, count, int(12 * k),
                   Palette::TEXT_DIM);
  }
  // The flash.
  if (_model.flash() > 0) {
    const std::string& kind = _model.flash_kind();
    // Any kind other than perfect or hit flashes in the negative colour.
    const Color c = kind == "perfect" ? Palette::GOLD : kind == "hit" ? Palette::SUCCESS_GREEN : Palette::NEGATIVE;
    // The factor 1.6 keeps the frame fully opaque until the flash value falls below 0.625, after
    // which it fades.
    list.draw_rect(bar.grow(5 * k), c.with_alpha(float(std::min(1.6 * _model.flash(), 1.0))), false, 2 * k);
  }
  // The result text, rising and fading.
  if (_model.text_shown() && font) {
    const int64_t t = _model.text_age();
    const bool perfect = _model.text_perfect();
    float size = float(perfect ? 20 : 16) * k;
    // A perfect result pulses once: size 20 reaches 25 at age 75 and is back at 20 by 150.
    if (perfect && t < 150) size *= float(1 + 0.25 * std::sin(M_PI * double(t) / 150));
    // The text climbs 24 px times k over 900 and then stops; at 450 it has risen half of that.
    const float rise = 24 * k * float(std::min<int64_t>(t, 900)) / 900.0f;
    // Opaque until 600, then fading evenly: 0.5 at 750 and 0 from 900 on, just as the climb ends.
    const float alpha = t < 600 ? 1.0f : std::max(0.0f, 1.0f - float(t - 600) / 300.0f);
    auto f = font->variant(int(size), 0);
    const std::string& text = _model.text();
    const float tw = f->string_width_utf8(text);
    const Color c = (_model.text_miss() ? Palette::NEGATIVE : Palette::GOLD_BRIGHT).with_alpha(alpha);
    list.draw_text(f, {x + (bw - tw) * 0.5f, y - 24 * k - rise}, text, int(size), c, 3, Color(0, 0, 0, alpha));
  }
}

}  // namespace client
