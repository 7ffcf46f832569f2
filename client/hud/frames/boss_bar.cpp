/*
 * Draws the boss bar and keeps it in step with BossBarModel, which makes the decisions while this
 * code copies its answers into widgets. A selection enters through `bind` or `bind_target`, which
 * loads the model and fills every part; `refresh` then reads the same monster again by its id and
 * updates the numbers. Cast messages arrive from the network client, pass through the model and
 * start a timer that clears the spell's name. The model has to be bound before its ticks, fill or
 * view mean anything for a monster.
 */
#include "client/hud/frames/boss_bar.h"

#include "client/hud/frames/target_extras.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/render/draw_list.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"

namespace client {

using namespace engine;

namespace {

// The tick marks over the health bar, from the model's fractions.
class BossTicks : public Control {
 public:
  BossTicks() : Control("Ticks") { set_mouse_filter(MouseFilter::Ignore); }
  // A copy of the model's ticks. Whoever replaces it must also call `queue_redraw`, as `set_width`
  // and `bind_target` do.
  std::vector<BossBarModel::Tick> ticks;

 protected:
  void _draw(DrawList& list) override {
    const Vector2 s = get_size();
    for (const auto& t : ticks) {
      // Each mark is centred on its fraction of the width: at 516 pixels, a mark 2 wide at 0.5 has
      // x = 258 and covers 257 to 259.
      const float x = static_cast<float>(t.fraction) * s.x;
      list.draw_rect(Rect2(x - t.width / 2, 0, t.width, s.y), t.color);
    }
  }
};

Label* outlined(Control* parent, const char* name, const char* variation, int outline, Color color) {
  auto* l = parent->add_child<Label>(name);
  l->set_theme_type_variation(variation);
  l->add_theme_constant_override("outline_size", outline);
  l->add_theme_color_override("font_outline_color", Color(0, 0, 0));
  l->add_theme_color_override("font_color", color);
  l->set_mouse_filter(MouseFilter::Ignore);
  return l;
}

}  // namespace

BossBar::BossBar() : Control(NODE_NAME) {
  set_theme(HudTheme::get());
  set_mouse_filter(MouseFilter::Ignore);
  set_custom_minimum_size({DEFAULT_W, HEIGHT});
  _name = outlined(this, "Name", "HeaderLabel", 5, Palette::GOLD_BRIGHT);
  _name->set_horizontal_alignment(HAlignment::Center);
  _name->add_theme_font_size_override("font_size", 20);
  _name->set_clip_text(true);
  _name->set_text_overrun_behavior(TextOverrun::Ellipsis);
  _frame = add_child<PanelContainer>("Frame");
  _frame->set_mouse_filter(MouseFilter::Ignore);
  auto frame_box = std::make_shared<StyleBoxFlat>();
  frame_box->set_bg_color(Color(Palette::BG_DEEPEST.r, Palette::BG_DEEPEST.g, Palette::BG_DEEPEST.b, 0.75f));
  frame_box->set_border_width_all(2);
  frame_box->set_border_color(Palette::GOLD);
  frame_box->set_content_margin_all(2);
  _frame->add_theme_stylebox_override("panel", frame_box);
  _health = add_child<ProgressBar>("Health");
  _health->set_show_percentage(false);
  _health->set_mouse_filter(MouseFilter::Ignore);
  auto bg = std::make_shared<StyleBoxFlat>();
  bg->set_bg_color(Color(0.06f, 0.02f, 0.02f, 0.9f));
  _health->add_theme_stylebox_override("background", bg);
  _fill = std::make_shared<StyleBoxFlat>();
  _fill->set_bg_color(Color(0.78f, 0.16f, 0.13f));
  _health->add_theme_stylebox_override("fill", _fill);
  _shield = add_child<ProgressBar>("Shield");
  _shield->set_show_percentage(false);
  _shield->set_mouse_filter(MouseFilter::Ignore);
  auto shield_fill = std::make_shared<StyleBoxFlat>();
  shield_fill->set_bg_color(Color(0.55f, 0.62f, 0.95f, 0.55f));
  _shield->add_theme_stylebox_override("fill", shield_fill);
  // The shield has the same rectangle as the health bar, so its background is empty and its fill
  // half clear to let the health show through.
  _shield->add_theme_stylebox_override("background", std::make_shared<StyleBoxEmpty>());
  _shield->set_visible(false);
  _ticks = add_child(std::make_unique<BossTicks>());
  _hp_text = outlined(this, "HpText", "BodyLabel", 4, Palette::TEXT);
  _hp_text->add_theme_font_size_override("font_size", 14);
  _hp_text->set_horizontal_alignment(HAlignment::Center);
  _hp_text->set_vertical_alignment(VAlignment::Center);
  _phase = outlined(this, "Phase", "SmallLabel", 4, Palette::TEXT);
  _enrage = outlined(this, "Enrage", "SmallLabel", 4, Palette::NEGATIVE);
  _enrage->set_text("ENFURECIDO");
  _enrage->set_horizontal_alignment(HAlignment::Right);
  _enrage->set_visible(false);
  _cast = outlined(this, "Cast", "BodyLabel", 5, Palette::GOLD_BRIGHT);
  _cast->set_horizontal_alignment(HAlignment::Center);
  set_visible(false);
  // `_width` starts out as DEFAULT_W, and `set_width` returns early on an equal width. Zeroing it
  // first makes the call below run and give the children their first positions and sizes.
  _width = 0;
  set_width(DEFAULT_W);
}

// The children are placed by hand from the width, so a new row or a changed height must be worked
// into these numbers and HEIGHT. The lowest row, the cast line, ends at 72 + 22 = 94, which is
// HEIGHT.
void BossBar::set_width(float w) {
  if (w == _width) return;
  _width = w;
  set_custom_minimum_size({w, HEIGHT});
  set_size({w, HEIGHT});
  _name->set_position({0, 0});
  _name->set_size({w, 26});
  _frame->set_position({0, 26});
  _frame->set_size({w, 28});
  // The bars sit inside the frame's 2 pixel border: the frame spans 26 to 54 in height, the bars
  // 28 to 52. At width 520 they are 516 wide.
  const Rect2 bar(2, 28, w - 4, 24);
  for (Control* c : {static_cast<Control*>(_health), static_cast<Control*>(_shield), _ticks, static_cast<Control*>(_hp_text)}) {
    c->set_position(bar.position);
    c->set_size(bar.size);
  }
  _phase->set_position({4, 54});
  _phase->set_size({w / 2, 18});
  // Ends 4 pixels from the right edge, mirroring the phase label: at width 520 it runs from 396 to
  // 516.
  _enrage->set_position({w - 124, 54});
  _enrage->set_size({120, 18});
  _cast->set_position({0, 72});
  _cast->set_size({w, 22});
  static_cast<BossTicks*>(_ticks)->ticks = _model.ticks();
  _ticks->queue_redraw();
}

// The files are read once per scene tree and kept in its state. Outside a tree the result is empty
// data, where no monster has a kit and enrage is the default.
const BossData& BossBar::data() {
  SceneTree* tree = get_tree();
  static const BossData none = BossData::parse(nullptr, nullptr);
  if (!tree) return none;
  auto& slot = tree->state<BossDataStore>();
  if (!slot.data) slot.data = BossData::load();
  return *slot.data;
}

void BossBar::_enter_tree() {
  services::install<BossBar>(this);
  services::install<BossBarView>(this);
  // The services are installed at each entry, but the signals are connected only at the first, or
  // a bar put back in the tree would handle each message twice. NetworkClient and the Gui are
  // looked up just that once, so they must exist by then.
  if (_wired) return;
  _wired = true;
  if (auto* net = services::get<NetworkClient>())
    net->mob_cast_received.connect(this, [this](const std::string& t, const Dict& m) { on_cast(t, m); });
  if (Gui* g = Gui::find(get_tree())) g->viewport_size_changed.connect(this, [this] { place(); });
  place();
}

std::optional<BossTarget> BossBar::lookup() const {
  auto* source = services::get<BossTargetSource>();
  if (!source || !_model.bound()) return std::nullopt;
  return source->boss_target(_model.bound_id());
}

// An empty id, or no installed source, leaves the target empty, and `bind_target` then hides the
// bar.
void BossBar::bind(const std::string& monster_id) {
  std::optional<BossTarget> target;
  if (auto* source = services::get<BossTargetSource>())
    if (!monster_id.empty()) target = source->boss_target(monster_id);
  bind_target(target);
}

void BossBar::bind_target(const std::optional<BossTarget>& target) {
  // On false the model has dropped its id, phases and cast, so only the cast label and the
  // visibility are left to match. On true the target is surely set, which makes the dereferences
  // below valid.
  if (!_model.bind(target ? &*target : nullptr, data())) {
    _cast->set_text("");
    set_visible(false);
    return;
  }
  set_visible(true);
  _name->set_text(_model.name_line(*target));
  _fill->set_bg_color(_model.fill(*target));
  static_cast<BossTicks*>(_ticks)->ticks = _model.ticks();
  _ticks->queue_redraw();
  // The fill's colour was changed in the shared style box, not through the bar, so the bar is told
  // to redraw.
  _health->queue_redraw();
  const auto v = _model.refresh(&*target);
  _health->set_max(double(v.max));
  _health->set_value(double(v.hp));
  _shield->set_max(double(v.max));
  _shield->set_value(double(v.shield));
  _shield->set_visible(v.shield_visible);
  _hp_text->set_text(v.hp_text);
  _phase->set_text(v.phase_text);
  _enrage->set_visible(v.enraged);
}

// Reads the bound monster afresh. Once it is dead or gone the model stays hidden, even if the id
// turns up again, until the next bind.
void BossBar::refresh() {
  if (!_model.bound()) {
    set_visible(false);
    return;
  }
  const auto target = lookup();
  const auto v = _model.refresh(target ? &*target : nullptr);
  if (!v.visible) {
    set_visible(false);
    return;
  }
  _health->set_max(double(v.max));
  _health->set_value(double(v.hp));
  _shield->set_max(double(v.max));
  _shield->set_value(double(v.shield));
  _shield->set_visible(v.shield_visible);
  _hp_text->set_text(v.hp_text);
  _phase->set_text(v.phase_text);
  _enrage->set_visible(v.enraged);
}

void BossBar::on_cast(const std::string& type, const Dict& msg) {
  if (!is_visible()) return;
  const auto delay = _model.on_cast(type, msg);
  _cast->set_text(_model.cast_line());
  // No delay means an end, a cancel, another monster's message or another type; the label already
  // shows the model's line, and no timer is needed.
  if (!delay) return;
  // The name is copied for the timer, so that when it fires during a later spell with another
  // name, the model leaves that spell's line alone.
  const std::string name = _model.cast_line();
  Ref<BossBar> self(this);
  WaitAny(this).timeout(*delay).then([self, name](const WaitResult&) {
    // The bar may be destroyed before the time is up, hence the Ref and this test.
    if (BossBar* b = self.get()) {
      b->_model.cast_timer_done(name);
      b->_cast->set_text(b->_model.cast_line());
    }
  });
}

void BossBar::place() {
  SceneTree* tree = get_tree();
  if (!tree) return;
  // When a TopBandLayout is installed it decides the position. Otherwise the bar is centred at
  // height 88: a 1280 wide viewport and a 520 wide bar give x = 380.
  if (auto* clean = services::get<TopBandLayout>()) {
    clean->place_top();
    return;
  }
  Gui* g = Gui::find(tree);
  const float vw = g ? g->viewport_rect().size.x : 1280;
  set_global_position({(vw - _width) / 2, 88});
}

}  // namespace client
