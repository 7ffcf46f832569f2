/*
 * Draws the server's notices: a card with an optional veil, and a maintenance strip, all built
 * once and then refilled. Network signals lead to push and clear, which hand over to the model;
 * the model decides what is shown and calls back at once through the hooks set in the constructor.
 * A card's life runs from _on_shown over _on_closing to the model's closed, which brings up the
 * next one. _process drives the deadline, the countdown and the strip's text, and switches itself
 * off once the model wants no frames.
 */
#include "client/windows/notices/global_notice.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/core/wait.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

namespace {
// Two clocks: ticks time how long a card stays, Unix seconds count down to a notice's end. The
// values must not be mixed.
uint64_t now_ms() { return engine::clock().ticks_msec(); }
double unix_now() { return engine::clock().unix_time(); }
size_t kind_index(std::string_view kind) {
  for (size_t i = 0; i < KINDS.size(); ++i)
    if (KINDS[i].id == kind) return i;
  // An unknown kind falls to the last entry, as in the model's kind_of, so title, colour and icon
  // agree.
  return KINDS.size() - 1;
}
}  // namespace

GlobalNotice::GlobalNotice() : CanvasLayer(NODE_NAME) {
  set_layer(LAYER);
  set_process_mode(ProcessMode::Always);
  set_process(false);
  _model.on_shown = [this](const NoticeRecord& r) { _on_shown(r); };
  _model.on_refilled = [this](const NoticeRecord& r) { _fill(r); };
  _model.on_closing = [this] { _on_closing(); };
  _model.on_strip_changed = [this] {
    _update_strip();
    if (_model.wants_frames()) set_process(true);
  };
  _model.on_chat = [](const std::string& text, Color colour) {
    if (auto* hub = services::get<HUDManager>()) hub->log_line.emit("system", text, colour);
  };
}

std::shared_ptr<Texture> GlobalNotice::_icon(std::string_view kind) {
  const std::string path = std::string(ICON_DIR) + std::string(GlobalNoticeModel::kind_of(kind).icon) + ".png";
  return KitTextures::exists(path) ? KitTextures::get(path) : nullptr;
}

void GlobalNotice::_enter_tree() {
  // Looks at the first and fourth slot only, to skip the loading when the layer enters the tree
  // again. _icons has four slots, so KINDS must not have more entries than that.
  if (!_icons[0] && !_icons[3])
    for (size_t i = 0; i < KINDS.size(); ++i) _icons[i] = _icon(KINDS[i].id);
  // A second connection would push every message twice. Without a network client _wired stays
  // false, so the next entry into the tree tries again.
  if (_wired) return;
  auto* net = services::get<NetworkClient>();
  if (!net) return;
  _wired = true;
  net->global_notice_received.connect(this, [this](const Dict& msg) { push(msg); });
  net->global_notice_cleared.connect(this, [this](const std::string& id) { clear(id); });
  net->server_notice.connect(this, [this](const std::string& text, const int& seconds, const std::string& reason) {
    on_server_notice(text, seconds, reason);
  });
}

void GlobalNotice::_ready() { _build(); }

void GlobalNotice::_build() {
  // Reached from _ready and from each push, whichever comes first, because a message needs the
  // widgets to exist; later calls do nothing.
  if (_built) return;
  _built = true;
  auto veil = std::make_unique<ColorRect>("Veil");
  veil->set_color(Color(0, 0, 0, 0.55f));
  veil->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  veil->set_mouse_filter(MouseFilter::Stop);
  veil->set_visible(false);
  _veil = add_child(std::move(veil));

  auto card = std::make_unique<PanelContainer>("Card");
  card->set_theme(HudTheme::get());
  card->set_theme_type_variation("ModalPanel");
  card->set_visible(false);
  auto* margin = card->add_child<MarginContainer>("Margin");
  margin->set_margin_all(HudWidgets::PAD);
  auto* box = margin->add_child<VBoxContainer>("Box");
  auto* head = box->add_child<HBoxContainer>("Head");
  _card_icon = head->add_child<TextureRect>("Icon");
  _card_icon->set_custom_minimum_size({48, 48});
  _card_icon->set_expand_mode(ExpandMode::IgnoreSize);
  _card_icon->set_stretch_mode(StretchMode::KeepAspectCentered);
  _title = head->add_child(HudWidgets::label("", "TitleLabel"));
  _title->set_name("Title");
  _title->set_h_size_flags(SIZE_EXPAND_FILL);
  _title->set_vertical_alignment(VAlignment::Center);
  _countdown = head->add_child(HudWidgets::label("", "TitleLabel", 0, HAlignment::Right));
  _countdown->set_name("Countdown");
  _countdown->set_vertical_alignment(VAlignment::Center);
  _body = box->add_child(HudWidgets::label("", "BodyLabel"));
  _body->set_name("Body");
  _body->set_autowrap_mode(text::Autowrap::WordSmart);
  _body->add_theme_color_override("font_color", Palette::TEXT);
  auto* foot = box->add_child<HBoxContainer>("Foot");
  auto* spacer = foot->add_child<Control>("Spacer");
  spacer->set_h_size_flags(SIZE_EXPAND_FILL);
  _button = foot->add_child<Button>("Dismiss", "Fechar");
  _button->set_custom_minimum_size({120, 44});
  // Goes through the model so that the card fades out and the next in the queue follows; hiding it
  // here would leave the notice current.
  _button->pressed.connect(this, [this] { _model.dismiss(); });
  _card = add_child(std::move(card));

  auto strip = std::make_unique<PanelContainer>("MaintenanceStrip");
  strip->set_theme(HudTheme::get());
  strip->set_theme_type_variation("ModalPanel");
  strip->set_mouse_filter(MouseFilter::Ignore);
  strip->set_visible(false);
  auto* row = strip->add_child<HBoxContainer>("Row");
  row->set_mouse_filter(MouseFilter::Ignore);
  _strip_icon = row->add_child<TextureRect>("Icon");
  _strip_icon->set_custom_minimum_size({24, 24});
  _strip_icon->set_expand_mode(ExpandMode::IgnoreSize);
  _strip_icon->set_stretch_mode(StretchMode::KeepAspectCentered);
  _strip_icon->set_mouse_filter(MouseFilter::Ignore);
  _strip_text = row->add_child(HudWidgets::label("", "SmallLabel"));
  _strip_text->set_name("Text");
  _strip_text->add_theme_color_override("font_color", KINDS[0].color);
  _strip = add_child(std::move(strip));
  if (SceneTree* tree = get_tree())
    Gui::of(*tree).viewport_size_changed.connect(this, [this] {
      _place_card();
      _place_strip();
    });
}

void GlobalNotice::push(const Dict& msg) {
  _build();
  _model.push(msg, now_ms());
}

void GlobalNotice::clear(const std::string& id) { _model.clear(id); }

void GlobalNotice::on_server_notice(const std::string& text, int seconds, const std::string& reason) {
  push(GlobalNoticeModel::shutdown_notice(text, seconds, reason, unix_now()));
}

Dict GlobalNotice::current() const { return _model.current() ? _model.current()->to_dict() : Dict::object(); }

void GlobalNotice::_fill(const NoticeRecord& r) {
  if (!_card) return;
  const NoticeKind& kind = GlobalNoticeModel::kind_of(r.kind);
  const Color prio = GlobalNoticeModel::priority_color(r.priority);
  _card_icon->set_texture(_icons[kind_index(r.kind)]);
  _title->set_text(std::string(kind.title));
  _title->add_theme_color_override("font_color", r.priority == 3 ? Palette::NEGATIVE : kind.color);
  _body->set_text(r.text);
  _countdown->add_theme_color_override("font_color", prio);
  _countdown->set_visible(r.end != 0);
  _countdown->set_text(_model.countdown_text(unix_now()));
  _button->set_text(r.sticky ? "OK" : "Fechar");
  _button->set_custom_minimum_size({120, UIScaleManager::is_touch_compact() ? 48.0f : 44.0f});
  // The border says the priority; a panel without one is tinted instead.
  StyleBoxPtr base = _card->get_theme_stylebox("panel", "ModalPanel");
  if (auto* flat = dynamic_cast<StyleBoxFlat*>(base.get())) {
    // The style box may be shared through the theme, so the border is changed on a copy.
    // Priorities 1 to 3 give widths of 2 to 4.
    StyleBoxPtr copy = flat->duplicate();
    auto* f = static_cast<StyleBoxFlat*>(copy.get());
    f->set_border_width_all(static_cast<float>(r.priority + 1));
    f->set_border_color(prio);
    _card->add_theme_stylebox_override("panel", copy);
  } else {
    // Priority 1 leaves the panel white; at 3 the factor is 0.7, so a colour channel of 0.2 ends
    // at 1 - 0.8 * 0.7 = 0.44.
    const float t = 0.35f * static_cast<float>(r.priority - 1);
    _card->set_self_modulate(Color(1 + (prio.r - 1) * t, 1 + (prio.g - 1) * t, 1 + (prio.b - 1) * t, 1));
  }
  _place_card();
}

void GlobalNotice::_place_card() {
  SceneTree* tree = get_tree();
  if (!_card || !tree) return;
  const Vector2 view = Gui::of(*tree).viewport_rect().size;
  // Leaves 16 px on each side within the limits: a view 390 wide gives 358, one of 1920 gives 520.
  const float w = std::clamp(view.x - 32.0f, 280.0f, 520.0f);
  _card->set_custom_minimum_size({w, 0});
  _card->set_size({w, 0});
  // The width has to be set first, as the body wraps to it and the height follows from the wrapped
  // lines.
  const Vector2 size = _card->get_combined_minimum_size();
  _card->set_size(size);
  _card->set_pivot_offset(size * 0.5f);
  // _shake_x is part of the placing, so a resize during the shake doesn't undo it.
  _card->set_position({(view.x - size.x) * 0.5f + _shake_x, (view.y - size.y) * 0.5f});
}

void GlobalNotice::_on_shown(const NoticeRecord& r) {
  _fill(r);
  notice_shown.emit(r.to_dict());
  if (std::string sound = GlobalNoticeModel::sound_for(r.priority); !sound.empty()) UiSounds::play(sound);
  // A notice of higher priority can take the place of one still fading in, whose tweens would go
  // on moving the same card.
  if (_anim) _anim->kill();
  if (_shake) _shake->kill();
  _shake_x = 0;
  _card->set_visible(true);
  _veil->set_visible(r.sticky);
  _card->set_modulate(Color(1, 1, 1, 0));
  _card->set_scale({0.9f, 0.9f});
  // r points into the model's current notice, which may be gone a frame later, so the number and
  // the shake flag are copied.
  const int64_t seq = r.seq;
  wait_frames(this, 1, [this, seq, shake = r.priority == 3] {
    // Within that frame the notice can be replaced or dismissed; starting the entrance anyway
    // would fight the tween of the closing.
    if (!_model.current() || _model.current()->seq != seq || _model.closing()) return;
    _place_card();
    PanelContainer* card = _card;
    _anim = create_tween();
    _anim->set_parallel(true);
    _anim->tween_value<float>([card](const float& s) { card->set_scale({s, s}); }, 0.9f, 1.0f, 0.28)
        .set_trans(Trans::BACK)
        .set_ease(Ease::OUT);
    _anim->tween_value<float>([card](const float& a) { card->set_modulate(Color(1, 1, 1, a)); }, 0.0f, 1.0f, 0.2)
        .set_trans(Trans::BACK)
        .set_ease(Ease::OUT);
    if (!shake) return;
    _shake = create_tween();
    float from = 0;
    // Six legs of 0.05 s one after the other, 0.3 s in all: from 0 to 8, -8, 5, -5, 2 and back to
    // 0, so the card ends centred.
    for (float to : {8.0f, -8.0f, 5.0f, -5.0f, 2.0f, 0.0f}) {
      _shake->tween_value<float>(
          [this](const float& x) {
            _shake_x = x;
            _place_card();
          },
          from, to, 0.05);
      from = to;
    }
  });
  set_process(true);
}

void GlobalNotice::_on_closing() {
  if (_anim) _anim->kill();
  if (_shake) _shake->kill();
  _shake_x = 0;
  PanelContainer* card = _card;
  // Starts from the present values, so a card dismissed halfway through its entrance shrinks from
  // there without a jump.
  const float s0 = card->get_scale().x;
  const float a0 = card->get_modulate().a;
  _anim = create_tween();
  _anim->set_parallel(true);
  _anim->tween_value<float>([card](const float& s) { card->set_scale({s, s}); }, s0, 0.92f, 0.18)
      .set_ease(Ease::IN);
  _anim->tween_value<float>([card](const float& a) { card->set_modulate(Color(1, 1, 1, a)); }, a0, 0.0f, 0.18)
      .set_ease(Ease::IN);
  // Runs after both tweens above. The model stays in its closing state until closed is called, so
  // a tween killed before this point would block the queue.
  _anim->chain()->tween_callback([this] {
    // Hidden before closed, because closed may show the next notice in the same call and make the
    // card and veil visible again.
    _card->set_visible(false);
    _veil->set_visible(false);
    _model.closed(now_ms());
  });
}

void GlobalNotice::_process(double) {
  _model.update(now_ms());
  if (_model.current() && _countdown->is_visible()) _countdown->set_text(_model.countdown_text(unix_now()));
  if (_model.strip()) _update_strip();
  if (!_model.wants_frames()) set_process(false);
}

void GlobalNotice::_update_strip() {
  if (!_strip) return;
  // When the strip has run out, the model calls back into this method from here; that inner call
  // finds no strip, hides the panel and returns, and the outer one does the same.
  std::optional<std::string> text = _model.update_strip(unix_now());
  if (!text) {
    _strip->set_visible(false);
    return;
  }
  if (!_strip->is_visible()) {
    _strip_icon->set_texture(_icons[0]);
    _strip->set_visible(true);
  }
  if (_strip_text->get_text() != *text) {
    _strip_text->set_text(*text);
    _place_strip();
  }
}

void GlobalNotice::_place_strip() {
  SceneTree* tree = get_tree();
  if (!_strip || !tree) return;
  const Vector2 view = Gui::of(*tree).viewport_rect().size;
  const Vector2 size = _strip->get_combined_minimum_size();
  _strip->set_size(size);
  Vector2 pos{(view.x - size.x) * 0.5f, view.y < 500 ? 4.0f : 8.0f};
  MenuBar* bar = services::get<MenuBar>();
  // A bar outside the tree has no usable place on screen, so it counts as none.
  if (bar && !bar->is_inside_tree()) bar = nullptr;
  if (UIScaleManager::is_touch_compact()) {
    if (Button* toggle = bar ? bar->_toggle() : nullptr; toggle && toggle->is_visible_in_tree()) {
      const Rect2 r = toggle->get_global_rect();
      const float x = r.position.x - 8.0f - size.x;
      // Beside the toggle if there is room: with the toggle at x 700, a strip 300 wide lands at
      // 392. One 500 wide would land at 192, below STRIP_MIN_X, so it goes to x 236 under the
      // toggle.
      pos = x >= STRIP_MIN_X ? Vector2{x, pos.y} : Vector2{STRIP_MIN_X, r.position.y + r.size.y + 4.0f};
    }
  } else if (bar && bar->is_visible_in_tree()) {
    // The desktop's top bar stands at the top centre too: the strip goes
    // under it rather than over its buttons.
    const Rect2 r = bar->get_global_rect();
    if (Rect2(pos, size).intersects(r)) pos.y = r.position.y + r.size.y + 4.0f;
  }
  _strip->set_position(pos);
}

}  // namespace client
