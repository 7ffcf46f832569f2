/*
 * Shows LoadingModel as a canvas layer, with a full cover for loads and a lighter veil for short
 * waits. The static calls find or create the overlay and forward to it, while network signals feed
 * the model or start loads. _process() advances the model and _refresh() copies its state into the
 * widgets; the model's signals start the fades. Starting a load or veil turns visibility and
 * processing on, and the callbacks at the end of the fades turn them off once neither cover nor
 * veil needs them. _built is false before the widgets exist and again during destruction, which
 * makes the handlers that test it do nothing.
 */
#include "client/hud/loading/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "client/session/auth_manager.h"
#include "client/net/network_client.h"
#include "client/hud/loading/tree_loading_env.h"
#include "client/ui_kit/hud_theme.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/app/app.h"
#include "engine/os/platform.h"
#include "engine/render/viewport.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"

namespace client {

namespace {

// Length of half a pulse; dim to bright and back takes 2.8 s.
constexpr float PULSE_S = 1.4f;
constexpr float PULSE_DIM = 0.8f;

void set_alpha(engine::CanvasItem* item, float a) {
  // Reads the colour back first, so the tint stays and just the alpha changes.
  engine::Color c = item->get_modulate();
  c.a = a;
  item->set_modulate(c);
}

// Gives an empty string for a missing file, unreadable JSON or no name; _build() then hides the
// label.
std::string game_name() {
  auto text = engine::vfs::read(LoadingScreen::GAME_INFO_PATH);
  if (!text) return {};
  auto doc = engine::parse_object(*text);
  return doc ? engine::get_str(*doc, "name", "") : std::string();
}

// The parent takes ownership; the returned plain pointer is what the members keep.
template <class T>
T* add(engine::Node* parent, std::unique_ptr<T> child) {
  return parent->add_child(std::move(child));
}

}  // namespace

LoadingScreen::LoadingScreen(std::unique_ptr<LoadingEnv> env) : engine::CanvasLayer(NODE_NAME), _env(std::move(env)) {
  set_layer(LAYER);
  // Lets a load go on while the tree is paused.
  set_process_mode(engine::ProcessMode::Always);
  set_process_input(true);
  set_visible(false);
}

LoadingScreen::~LoadingScreen() {
  // The overlay going away must not leave the world blocked.
  _built = false;
  // cancel() emits cancelled, which reaches _on_finished(); with _built already false that returns
  // before it touches a widget.
  if (_model) _model->cancel();
}

// The overlay serves itself while in the tree; the tree's registry answers.
LoadingScreen* LoadingScreen::find(engine::SceneTree&) { return engine::services::get<LoadingScreen>(); }

LoadingScreen& LoadingScreen::ensure(engine::SceneTree& tree) {
  if (auto* found = find(tree)) return *found;
  // Entering the tree installs the new overlay as the service, so the next find() returns this
  // one.
  return *tree.get_root()->add_child(std::make_unique<LoadingScreen>());
}

void LoadingScreen::begin(engine::SceneTree& tree, std::string_view mode) { ensure(tree).begin_load(mode); }

void LoadingScreen::veil(engine::SceneTree& tree, bool on) {
  // Switching off does not create an overlay just to hide its veil.
  if (!on) {
    if (auto* found = find(tree)) found->set_veil(false);
    return;
  }
  ensure(tree).set_veil(true);
}

// False when there is no main tree, no overlay or no model yet.
bool LoadingScreen::blocking() {
  engine::SceneTree* tree = engine::SceneTree::main();
  LoadingScreen* ls = tree ? find(*tree) : nullptr;
  return ls && ls->_model && ls->_model->active();
}

void LoadingScreen::cancel(engine::SceneTree& tree) {
  if (auto* found = find(tree)) found->cancel_load();
}

void LoadingOverlayLink::loading_begin(const std::string& mode) {
  if (auto* tree = get_tree()) LoadingScreen::begin(*tree, mode);
}

void LoadingOverlayLink::loading_cancel() {
  if (auto* tree = get_tree()) LoadingScreen::cancel(*tree);
}

uint64_t LoadingScreen::_now() const { return engine::clock().ticks_msec(); }

void LoadingScreen::_enter_tree() {
  // Runs on each entry so that the service points here again; the rest of the setup happens once.
  engine::services::install<LoadingScreen>(this);
  if (_built) return;
  // An environment given to the constructor is kept; the tree-backed one is the default.
  if (!_env) _env = std::make_unique<TreeLoadingEnv>(*get_tree());
  _model = std::make_unique<LoadingModel>(*_env);
  // Completion and cancelling look the same on screen: both fade the cover out.
  _model->completed.connect(this, [this] { _on_finished(); });
  _model->cancelled.connect(this, [this] { _on_finished(); });
  _model->tip_changed.connect(this, [this] { _on_tip_changed(); });
  _build();
  _built = true;
  // Looked up just here, so the network client must be installed before the overlay enters the
  // tree.
  if (auto* net = engine::services::get<NetworkClient>()) _connect_network(*net);
  engine::Gui::of(*get_tree()).viewport_size_changed.connect(this, [this] { _apply_layout(); });
  // Idle until begin_load() or set_veil() turns processing on.
  set_process(false);
}

void LoadingScreen::_connect_network(NetworkClient& net) {
  net.character_selected.connect(this, [this](const bool& ok, const engine::Dict&) {
    _model->on_character_selected(ok, _now());
  });
  net.pos_corrected.connect(this, [this](const double&, const double&) { _model->on_pos_corrected(); });
  // The model refuses this when the world scene is not current, and joins it to a load that is
  // already running.
  net.world_rejoined.connect(this, [this](const engine::Dict&) { begin_load("rejoin"); });
  net.player_respawned_received.connect(this, [this, n = &net](const engine::Dict& data) {
    // An empty answer, or one handled after the connection dropped, starts no load.
    if (data.empty() || !n->is_connected_to_server()) return;
    begin_load("respawn");
  });
}

// The order of the add() calls is the drawing order: background, art, shade, then the crest column
// and the panel, with the veil above the whole cover.
void LoadingScreen::_build() {
  auto cover = std::make_unique<engine::Control>("Cover");
  cover->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The cover stops the mouse so that clicks do not reach what lies below; its decorative layers
  // ignore it.
  cover->set_mouse_filter(engine::MouseFilter::Stop);
  cover->set_theme(HudTheme::get());
  _cover = add(this, std::move(cover));
  _cover->hide();

  auto bg = std::make_unique<engine::ColorRect>("Background");
  bg->set_color(Palette::BG_DEEPEST);
  bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  bg->set_mouse_filter(engine::MouseFilter::Ignore);
  add(_cover, std::move(bg));

  auto art = std::make_unique<engine::TextureRect>("Art");
  art->set_stretch_mode(engine::StretchMode::KeepAspectCovered);
  art->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  art->set_mouse_filter(engine::MouseFilter::Ignore);
  art->set_modulate(engine::Color(1, 1, 1, 0.62f));
  _art = add(_cover, std::move(art));

  // The shade: transparent above a quarter of the height, the deepest
  // background at 94 % at the bottom.
  auto shade = std::make_unique<engine::Control>("Shade");
  shade->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  shade->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* sh = add(_cover, std::move(shade));
  sh->draw.connect(sh, [sh] {
    const engine::Vector2 size = sh->get_size();
    engine::Color deep = Palette::BG_DEEPEST;
    // Same colour with a different alpha, so the gradient fades without shifting in hue.
    engine::Color clear = deep;
    deep.a = 0.94f;
    clear.a = 0.0f;
    sh->draw_list().draw_polygon({{0, size.y * 0.25f}, {size.x, size.y * 0.25f}, {size.x, size.y}, {0, size.y}},
                                 {clear, clear, deep, deep});
  });
  // The polygon is built from the size, so a resize needs a new drawing.
  sh->resized.connect(sh, [sh] { sh->queue_redraw(); });

  auto column = std::make_unique<engine::VBoxContainer>("Column");
  column->set_anchors_and_offsets_preset(engine::LayoutPreset::CenterTop);
  column->set_h_grow_direction(engine::GrowDirection::Both);
  column->set_alignment(engine::BoxAlignment::Center);
  column->set_mouse_filter(engine::MouseFilter::Ignore);
  _column = add(_cover, std::move(column));
  auto crest = std::make_unique<engine::TextureRect>("Crest");
  crest->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  crest->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _crest = add(_column, std::move(crest));
  auto name = std::make_unique<engine::Label>("GameName");
  name->set_text(game_name());
  name->set_visible(!name->get_text().empty());
  name->set_theme_type_variation("DisplayLabel");
  name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  name->set_horizontal_alignment(engine::HAlignment::Center);
  _game_name = add(_column, std::move(name));
  auto title = std::make_unique<engine::Label>("Title");
  title->set_theme_type_variation("TitleLabel");
  title->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  title->set_horizontal_alignment(engine::HAlignment::Center);
  _title = add(_column, std::move(title));

  auto panel = std::make_unique<engine::PanelContainer>("Panel");
  panel->set_theme_type_variation("ElevatedPanel");
  panel->set_anchor(engine::SIDE_LEFT, 0);
  panel->set_anchor(engine::SIDE_RIGHT, 1);
  panel->set_anchor(engine::SIDE_TOP, 1);
  panel->set_anchor(engine::SIDE_BOTTOM, 1);
  // The panel hangs on the bottom edge and grows upwards, so a longer tip or the button row pushes
  // its top up and the bottom margin stays.
  panel->set_v_grow_direction(engine::GrowDirection::Begin);
  _panel = add(_cover, std::move(panel));
  auto box = add(_panel, std::make_unique<engine::VBoxContainer>("VBox"));
  auto row = add(box, std::make_unique<engine::HBoxContainer>("StageRow"));
  auto stage = std::make_unique<engine::Label>("Stage");
  stage->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // A long stage text is cut with an ellipsis instead of pushing the percentage out of the row.
  stage->set_clip_text(true);
  stage->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  stage->set_theme_type_variation("BodyLabel");
  _stage = add(row, std::move(stage));
  auto percent = std::make_unique<engine::Label>("Percent");
  percent->set_theme_type_variation("BodyLabel");
  percent->set_horizontal_alignment(engine::HAlignment::Right);
  _percent = add(row, std::move(percent));
  auto bar = std::make_unique<engine::ProgressBar>("Bar");
  bar->set_theme_type_variation("XPBar");
  bar->set_min(0);
  bar->set_max(1);
  // Range 0 to 1 without steps, as shown() is a fraction and the smoothed value should not be
  // rounded.
  bar->set_step(0);
  bar->set_show_percentage(false);
  bar->set_custom_minimum_size({0, 14});
  _bar = add(box, std::move(bar));
  auto tip = std::make_unique<engine::Label>("Tip");
  tip->set_theme_type_variation("SmallLabel");
  tip->set_autowrap_mode(engine::text::Autowrap::Word);
  // The same 0.75 is the full alpha in _on_tip_changed(); change both together, or the tip jumps
  // in brightness when a fade starts.
  tip->set_modulate(engine::Color(1, 1, 1, 0.75f));
  _tip = add(box, std::move(tip));
  auto buttons = std::make_unique<engine::HBoxContainer>("Buttons");
  buttons->set_alignment(engine::BoxAlignment::End);
  _buttons = add(box, std::move(buttons));
  _retry = add(_buttons, UiKit::button("Tentar de novo", "PrimaryButton"));
  _retry->set_name("RetryButton");
  _continue = add(_buttons, UiKit::button("Continuar", "GoldButton"));
  _continue->set_name("ContinueButton");
  // Refreshes at once, so the buttons and an error state cleared by the retry do not linger until
  // the next frame.
  _retry->pressed.connect(this, [this] {
    _model->press_retry(_now());
    _refresh();
  });
  _continue->pressed.connect(this, [this] {
    _model->press_continue(_now());
    _refresh();
  });
  _buttons->hide();

  auto veil = std::make_unique<engine::Control>("Veil");
  veil->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // Unlike the cover, the veil lets the mouse through.
  veil->set_mouse_filter(engine::MouseFilter::Ignore);
  veil->set_theme(HudTheme::get());
  _veil = add(this, std::move(veil));
  _veil->hide();
  auto dim = std::make_unique<engine::ColorRect>("Dim");
  engine::Color dim_color = Palette::BG_DEEPEST;
  dim_color.a = 0.9f;
  dim->set_color(dim_color);
  dim->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  dim->set_mouse_filter(engine::MouseFilter::Ignore);
  add(_veil, std::move(dim));
  auto vbox = std::make_unique<engine::VBoxContainer>("VBox");
  vbox->set_anchors_and_offsets_preset(engine::LayoutPreset::Center);
  vbox->set_h_grow_direction(engine::GrowDirection::Both);
  vbox->set_v_grow_direction(engine::GrowDirection::Both);
  vbox->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* vb = add(_veil, std::move(vbox));
  auto header = std::make_unique<engine::Label>("Header");
  header->set_text("Carregando...");
  header->set_theme_type_variation("HeaderLabel");
  header->set_horizontal_alignment(engine::HAlignment::Center);
  header->set_mouse_filter(engine::MouseFilter::Ignore);
  add(vb, std::move(header));
  auto vbar = std::make_unique<engine::ProgressBar>("Bar");
  vbar->set_min(0);
  vbar->set_max(1);
  vbar->set_step(0);
  vbar->set_show_percentage(false);
  vbar->set_custom_minimum_size({220, 8});
  vbar->set_mouse_filter(engine::MouseFilter::Ignore);
  _veil_bar = add(vb, std::move(vbar));
}

// Runs when a load begins and on each viewport size change; the latter can come while the cover is
// hidden.
void LoadingScreen::_apply_layout() {
  if (!_built) return;
  engine::Vector2 visible = _env->visible_size();
  // Safe-area insets come in screen pixels; without a window they are 0.
  float left = 0, right = 0, bottom = 0;
  if (engine::App* app = engine::App::current()) {
    const float window_w = static_cast<float>(app->viewport().get_window_size().x);
    // Avoids a division by zero, for example with a minimised window. The insets then stay 0.
    if (window_w > 0 && visible.x > 0) {
      // Pixels to interface units: a window 2560 pixels wide showing 1280 units gives 0.5, so an
      // inset of 80 pixels becomes 40 units.
      const float to_units = visible.x / window_w;
      const engine::SafeArea safe = engine::platform().safe_area();
      const std::string os = engine::platform().os_name();
      // Side insets apply on phones only, the bottom one on each platform.
      if (os == "android" || os == "ios") {
        left = static_cast<float>(safe.left) * to_units;
        right = static_cast<float>(safe.right) * to_units;
      }
      bottom = static_cast<float>(safe.bottom) * to_units;
    }
  }
  _layout = LoadingModel::layout_for(visible, bottom, left, right);
  _panel->set_offset(engine::SIDE_LEFT, _layout.margin_left);
  _panel->set_offset(engine::SIDE_RIGHT, -_layout.margin_right);
  _panel->set_offset(engine::SIDE_BOTTOM, -_layout.bottom_margin);
  // Equal to the bottom offset on purpose: the anchored height is zero, and the content's minimum
  // size sets the real one, growing upwards.
  _panel->set_offset(engine::SIDE_TOP, -_layout.bottom_margin);
  _crest->set_custom_minimum_size({_layout.crest, _layout.crest});
  _title->set_visible(_layout.title_shown);
  _tip->set_max_lines_visible(_layout.tip_lines);
  for (engine::Button* b : {_retry, _continue}) b->set_custom_minimum_size(_layout.button);
}

void LoadingScreen::begin_load(std::string_view mode) {
  // Must come before begin(), which emits tip_changed from within; _refresh() clears it again.
  _tip_direct = true;  // the first tip of a load shows at once
  if (!_built || !_model->begin(mode, _now())) {
    // The load was joined or refused. A respawn joining a teleport changes the title, so the texts
    // are still copied.
    if (_built) _refresh();
    return;
  }
  set_visible(true);
  _veil_alpha = 0;
  // The model has already dropped the veil, so its fade is stopped and its alpha set to 0 for the
  // next one to start from.
  if (_veil_tween) _veil_tween->kill();
  _veil->hide();
  set_process(true);
  // The textures were released with the last cover, so they are fetched before it shows.
  _hold_art(true);
  _apply_layout();
  _cover->show();
  // Rejoin, teleport, respawn and the first load cover the screen at once, hiding the world from
  // the first frame. A later Enter fades in from the current alpha.
  if (_model->mode() != LoadingMode::Enter || !_shown_before) _cover_alpha = 1.0f;
  _shown_before = true;
  set_alpha(_cover, _cover_alpha);
  // Also kills a fade-out still running, whose callback would hide the cover.
  _fade_cover(1.0f, false);
  // Made on the first load and then reused, so repeated loads do not stack pulses.
  if (!_pulse) {
    _pulse = _crest->create_tween();
    _pulse->set_loops(0);
    auto tint = [c = engine::Ref<engine::Control>(_crest)](const double& v) {
      // The pulse outlives the cover it breathes on; hidden, it marks nothing.
      if (c && c->is_visible_in_tree()) c->set_self_modulate(engine::Color(float(v), float(v), float(v), 1));
    };
    // The two halves meet at the same values, 0.8 to 1 and back to 0.8, so the loop has no jump.
    _pulse->tween_value<double>(tint, PULSE_DIM, 1.0, PULSE_S).set_trans(engine::Trans::SINE);
    _pulse->tween_value<double>(tint, 1.0, PULSE_DIM, PULSE_S).set_trans(engine::Trans::SINE);
  }
  _refresh();
}

void LoadingScreen::cancel_load() {
  // The fade-out follows from the cancelled signal; without an active load nothing happens.
  if (_built) _model->cancel();
}

void LoadingScreen::set_veil(bool on) {
  // The model answers false when the state is unchanged or a load is active, so a running fade is
  // not restarted.
  if (!_built || !_model->set_veil(on)) return;
  if (on) {
    set_visible(true);
    _veil->show();
    set_process(true);
    _fade_veil(1.0f);
  } else {
    // The layer stays visible for now; the callback in _fade_veil() hides it when the fade ends.
    _fade_veil(0.0f);
  }
}

void LoadingScreen::_hold_art(bool on) {
  // The art is the driver's only while the cover shows: hidden for most of a
  // run, the cover lets it go (4.5 MiB at 1280x720), and the next load reads
  // it again from its file, the same pixels.
  for (auto [rect, path] : {std::pair{_art, BACKGROUND_ART}, std::pair{_crest, CREST_ART}}) {
    if (on) {
      // A texture still held, as when a load starts during the fade-out, is not fetched again.
      if (!rect->get_texture()) rect->set_texture(engine::texture_cache().get(path));
    } else if (rect->get_texture()) {
      rect->set_texture(nullptr);
      rect->update_draw_list();  // hidden, it would keep its last list, and the art with it
      // Comes last: the rectangle and its draw list must let go first, or the texture would still
      // count as held.
      engine::texture_cache().forget_unheld(path);
    }
  }
}

void LoadingScreen::_fade_cover(float to, bool hide_after) {
  // Starts from the current alpha, so reversing a half-finished fade shows no jump.
  if (_cover_tween) _cover_tween->kill();
  auto tw = create_tween();
  _cover_tween = tw;
  // The fade must also run while the tree is paused.
  tw->set_pause_mode(engine::Tween::PauseMode::Process);
  tw->tween_value<float>(
        [this](const float& a) {
          _cover_alpha = a;
          set_alpha(_cover, a);
        },
        _cover_alpha, to, LoadingModel::FADE_S)
      .set_trans(engine::Trans::QUAD)
      .set_ease(engine::Ease::OUT);
  if (hide_after) {
    tw->tween_callback([this] {
      // A load that began in the meantime needs the cover, so nothing is hidden.
      if (_model->active()) return;
      _cover->hide();
      _hold_art(false);
      // With the veil on, the layer must stay visible and keep processing for the veil's bar.
      if (!_model->veil_on()) {
        set_visible(false);
        set_process(false);
      }
    });
  }
}

void LoadingScreen::_fade_veil(float to) {
  if (_veil_tween) _veil_tween->kill();
  auto tw = create_tween();
  _veil_tween = tw;
  tw->set_pause_mode(engine::Tween::PauseMode::Process);
  tw->tween_value<float>(
      [this](const float& a) {
        _veil_alpha = a;
        set_alpha(_veil, a);
      },
      _veil_alpha, to, LoadingModel::VEIL_FADE_S);
  if (to <= 0.0f) {
    tw->tween_callback([this] {
      if (_model->veil_on()) return;
      _veil->hide();
      // When the cover is still fading out, its own callback does the switching off, so whichever
      // fade ends last hides the layer.
      if (!_model->active() && !_cover->is_visible()) {
        set_visible(false);
        set_process(false);
      }
    });
  }
}

void LoadingScreen::_on_finished() {
  if (!_built) return;
  // Copies the final state now, because _process() skips its refresh once the model is inactive.
  _refresh();
  _fade_cover(0.0f, true);
}

void LoadingScreen::_on_tip_changed() {
  if (!_built) return;
  // The first tip of a load and the data error are set without a fade.
  if (_tip_direct || _model->data_error()) {
    _tip->set_text(_model->tip_text());
    return;
  }
  if (_tip_tween) _tip_tween->kill();
  auto tw = _tip->create_tween();
  _tip_tween = tw;
  const float full = 0.75f;
  // The reference is tested on each step, as the label may be gone by then.
  auto fade = [t = engine::Ref<engine::Label>(_tip)](const float& a) {
    if (t) set_alpha(t.get(), a);
  };
  tw->tween_value<float>(fade, full, 0.0f, LoadingModel::TIP_FADE_S);
  // Swaps the text while it is invisible. It is read at that moment, so a data error raised during
  // the fade shows its own text.
  tw->tween_callback([this] { _tip->set_text(_model->tip_text()); });
  tw->tween_value<float>(fade, 0.0f, full, LoadingModel::TIP_FADE_S);
}

void LoadingScreen::_refresh() {
  _tip_direct = false;
  if (!_built) return;
  _title->set_text(_model->title());
  _stage->set_text(_model->stage_text());
  _percent->set_text(_model->percent_text());
  _bar->set_value(_model->shown());
  _buttons->set_visible(_model->buttons_visible());
  _continue->set_visible(_model->continue_visible());
  // The error text comes without a tip_changed signal, so it is copied here; normal tips are left
  // to _on_tip_changed() and its fade.
  if (_model->data_error()) _tip->set_text(_model->tip_text());
}

void LoadingScreen::_process(double delta) {
  if (!_built) return;
  if (_model->active()) {
    _model->process(delta, _now());
    // process() may have ended the load, and _on_finished() has then refreshed already.
    if (_model->active()) _refresh();
  } else if (_model->veil_on()) {
    _veil_bar->set_value(_model->veil_progress());
  }
}

void LoadingScreen::_input(engine::InputEvent& event) {
  if (!_model || !_model->active()) return;
  // Keys and typed text are consumed so that game shortcuts do not fire behind the cover. Mouse
  // events pass on, since the retry and continue buttons need them.
  if (event.type == engine::InputType::Key || event.type == engine::InputType::Text) event.accept();
}

}  // namespace client
