/*
 * Turns the network client's cast signals into a bar, an icon and a toast. Each handler gathers
 * what the model needs from the services, passes the event to CastAlertsModel with the current
 * time and calls apply, which copies the model's answer for that moment into the widgets. While
 * the bar or the toast shows, apply keeps _process on, and _process calls apply again until both
 * are gone. Placement is separate: lay_out runs after entering the tree, on a viewport resize and
 * as cast messages come in.
 */
#include "client/windows/combat/cast_alerts.h"

#include "client/faces/hud_place_views.h"
#include "client/faces/skill_icon_source.h"
#include "client/faces/skill_points_mark.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/faces/monsters_face.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"

namespace client {

using namespace engine;

namespace {

int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

// The skill's framed icon, drawn by the skill icon service.
class CastIcon : public Control {
 public:
  CastIcon() : Control("CastIcon") { set_mouse_filter(MouseFilter::Ignore); }
  std::string skill;
  std::string element = "none";

 protected:
  void _draw(DrawList& list) override {
    auto* icons = services::get<SkillIconSource>();
    const Rect2 r({0, 0}, get_size());
    // With no icon service a dark square holds the icon's place.
    if (!icons) {
      list.draw_rect(r, Color(0, 0, 0, 0.65f));
      return;
    }
    // The frame is drawn after the texture so that it lies on top; with no texture the frame is
    // drawn alone.
    if (auto tex = icons->skill_texture(skill, "")) list.draw_texture_rect(tex, r);
    SkillIconSource::FrameState s;
    s.element = element;
    icons->draw_frame(list, r, s);
  }
};

}  // namespace

CastAlerts::CastAlerts() : Control(NODE_NAME) {
  set_theme(HudTheme::get());
  set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  set_mouse_filter(MouseFilter::Ignore);
  _bar = add_child<ProgressBar>("CastBar");
  _bar->set_show_percentage(false);
  _bar->set_mouse_filter(MouseFilter::Ignore);
  // The model gives progress from 0 to 1, so apply can pass it on unscaled.
  _bar->set_max(1);
  auto bg = std::make_shared<StyleBoxFlat>();
  bg->set_bg_color(Color(0, 0, 0, 0.65f));
  bg->set_border_width_all(1);
  bg->set_border_color(Color(1, 1, 1, 0.18f));
  _bar->add_theme_stylebox_override("background", bg);
  // Kept in a member because apply recolours this one style box from cast to cast.
  _fill = std::make_shared<StyleBoxFlat>();
  _bar->add_theme_stylebox_override("fill", _fill);
  _label = _bar->add_child<Label>("Label");
  _label->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  _label->set_horizontal_alignment(HAlignment::Center);
  _label->set_vertical_alignment(VAlignment::Center);
  _label->add_theme_font_size_override("font_size", 14);
  _label->add_theme_constant_override("outline_size", 3);
  _label->add_theme_color_override("font_outline_color", Color(0, 0, 0));
  _label->set_mouse_filter(MouseFilter::Ignore);
  _bar->set_visible(false);
  _icon = add_child(std::make_unique<CastIcon>());
  _icon->set_visible(false);
  _toast = add_child<Label>("Toast");
  _toast->set_horizontal_alignment(HAlignment::Center);
  _toast->add_theme_constant_override("outline_size", 6);
  _toast->add_theme_color_override("font_outline_color", Color(0, 0, 0));
  _toast->set_mouse_filter(MouseFilter::Ignore);
  // The toast is hidden by its alpha alone; apply changes the alpha and never the visibility.
  _toast->set_modulate(Color(1, 1, 1, 0));
  set_process(false);
}

// _wired keeps a second entry into the tree from connecting the signals again, which would run
// each handler twice per event.
void CastAlerts::_enter_tree() {
  if (_wired) return;
  _wired = true;
  if (auto* net = services::get<NetworkClient>()) {
    net->mob_cast_received.connect(this, [this](const std::string& t, const Dict& m) { on_mob_cast(t, m); });
    net->player_cast_started.connect(
        this, [this](const std::string& id, const int& ms, const bool&) { on_player_cast_started(id, ms); });
    net->player_cast_ended.connect(this, [this](const std::string& id, const bool& ok, const std::string& reason,
                                                const int&) { on_player_cast_ended(id, ok, reason); });
  }
  if (Gui* g = Gui::find(get_tree())) g->viewport_size_changed.connect(this, [this] { lay_out(); });
  // The first layout is deferred, and the handle is checked when it runs because the node may be
  // gone by then.
  Ref<CastAlerts> self(this);
  call_deferred([self] {
    if (CastAlerts* c = self.get()) c->lay_out();
  });
}

// True for a monster the face knows that is either the hero's target or has its aggro on the
// hero's name. Without the test for an empty name, a monster with an empty aggro_target would
// count as a threat while the session has no name yet.
bool CastAlerts::concerns_player(const std::string& mob_id) const {
  auto* monsters = services::has<MonstersFace>() ? services::get<MonstersFace>() : nullptr;
  const std::optional<MonstersFace::Mark> m = monsters ? monsters->mark(mob_id) : std::nullopt;
  if (!m) return false;
  if (monsters->target_id() == mob_id) return true;
  std::string hero;
  if (auto* s = services::get<GameSession>()) hero = s->player_name;
  return !hero.empty() && m->aggro_target == hero;
}

void CastAlerts::on_mob_cast(const std::string& type, const Dict& msg) {
  CastAlertsModel::MobContext ctx;
  ctx.new_mobile_hud = UIRouterLink::new_mobile_hud();
  ctx.compact = UIScaleManager::is_touch_compact();
  // Worked out for starts only: the model matches an end or a cancel by the bar's owner and does
  // not read the context for it.
  if (type == "mob_cast_start") ctx.concerns_player = concerns_player(get_id_str(msg, "mobId"));
  if (ctx.compact) {
    if (auto* rift = services::get<RiftView>())
      if (Control* plate = rift->_plate()) ctx.rift_plate_visible = plate->is_visible_in_tree();
  }
  // Placed anew on each message, because the skill points badge may have come, gone or moved since
  // the last one.
  lay_out();
  if (type == "mob_cast_start") static_cast<CastIcon*>(_icon)->element = get_str(msg, "element", "none");
  _model.on_mob_cast(type, msg, ctx, now_ms());
  apply();
}

// The name and the element come from the cached skills; with no AuthManager the list is empty and
// the skill id serves as the name. The icon's fields change only after the model accepts the cast,
// so a cast_ms of 0 or less leaves the icon of a running cast alone.
void CastAlerts::on_player_cast_started(const std::string& skill_id, int cast_ms) {
  Dict skills = Dict::array();
  if (auto* auth = services::get<AuthManager>()) skills = auth->get_cached_skills();
  const auto [name, record] = CastAlertsModel::skill_for(skill_id, skills);
  lay_out();
  if (!_model.on_player_cast_started(name, cast_ms, now_ms())) return;
  auto* icon = static_cast<CastIcon*>(_icon);
  icon->skill = skill_id;
  icon->element = get_str(record, "element", "none");
  // skill and element are plain fields, so the redraw has to be asked for.
  icon->queue_redraw();
  apply();
}

void CastAlerts::on_player_cast_ended(const std::string&, bool ok, const std::string& reason) {
  _model.on_player_cast_ended(ok, reason, now_ms());
  apply();
}

void CastAlerts::lay_out() {
  Gui* g = Gui::find(get_tree());
  // With no Gui the control's own size stands in for the window.
  const Vector2 window = g ? g->viewport_rect().size : get_size();
  std::optional<Rect2> badge;
  if (const auto* mark = get_tree() ? services::get<SkillPointsMark>() : nullptr) badge = mark->shown_rect();
  const auto l = CastAlertsModel::layout(UIScaleManager::is_touch_compact(), window, badge);
  _bar->set_position(l.bar.position);
  _bar->set_size(l.bar.size);
  const float side = l.bar.size.y + 12;
  _icon->set_size({side, side});
  // The icon is a square 12 px taller than the bar, 4 px to its left and centred on its height.
  // With a bar 20 px high at (510, 592), side is 32 and the icon lands at (474, 586), inside the
  // area the model tests against the badge.
  _icon->set_position({l.bar.position.x - 4 - side, l.bar.position.y + (l.bar.size.y - side) / 2});
  _toast->add_theme_font_size_override("font_size", l.toast_font);
  _toast->set_position({0, l.toast_top});
  _toast->set_size({window.x, 30});
}

// The clock is read once, so the bar and the toast are taken at the same moment. While the bar is
// hidden its text, colour and value are left as they were.
void CastAlerts::apply() {
  const int64_t now = now_ms();
  const auto b = _model.bar(now);
  const bool shown = b.phase != CastAlertsModel::Phase::HIDDEN;
  _bar->set_visible(shown);
  _icon->set_visible(shown && b.icon);
  if (shown) {
    _fill->set_bg_color(b.color);
    // The colour is set on the style box and not on the bar, so the bar is asked to redraw.
    _bar->queue_redraw();
    if (_label->get_text() != b.text) _label->set_text(b.text);
    _bar->set_value(b.progress);
    _bar->set_modulate(Color(1, 1, 1, static_cast<float>(b.alpha)));
    _icon->set_modulate(Color(1, 1, 1, static_cast<float>(b.alpha)));
  }
  const auto t = _model.toast(now);
  if (_toast->get_text() != t.text) _toast->set_text(t.text);
  _toast->add_theme_color_override("font_color", t.color);
  _toast->set_modulate(Color(1, 1, 1, static_cast<float>(t.alpha)));
  // Runs only while something moves.
  set_process(shown || t.alpha > 0);
}

void CastAlerts::_process(double) { apply(); }

}  // namespace client
