/*
 * Shows one hero figure in a box and turns it. show_hero builds a new figure and places it; later
 * size changes come through the box to _place, and presses and drags through the box to _pointer,
 * which ends in turn. The facing belongs to the stage and not to the figure, so it carries over
 * from one hero to the next. clear hides the figure without freeing it, which is why the other
 * methods ask shown() and not just the pointer.
 */
#include "client/ui/mobile/entry/herois/hero_stage.h"

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "engine/core/input_event.h"
#include "engine/text/text_layout.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;

// The character's box: takes the presses that start a drag, places the
// character on every size change.
class MHeroStage::Box : public engine::Control {
 public:
  explicit Box(MHeroStage& stage) : engine::Control("Box"), _stage(stage) {}
  std::string_view get_class() const override { return "MHeroStageBox"; }
  void _gui_input(engine::InputEvent& e) override { _stage._pointer(e); }

 protected:
  void _resized() override { _stage._place(); }

 private:
  MHeroStage& _stage;
};

MHeroStage::MHeroStage() {
  set_name("HeroStage");
  set_theme_type_variation("MCard");
  set_clip_contents(true);
  auto box = std::make_unique<Box>(*this);
  _box = add_child(std::move(box));
  _box->set_texture_filter(engine::TextureFilter::Nearest);
  _box->set_mouse_filter(engine::MouseFilter::Stop);
  _box->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _box->set_v_size_flags(engine::SIZE_EXPAND_FILL);

  _empty = _box->add_child<engine::Label>("Empty");
  _empty->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _empty->set_horizontal_alignment(engine::HAlignment::Center);
  _empty->set_vertical_alignment(engine::VAlignment::Center);
  _empty->set_autowrap_mode(engine::text::Autowrap::Word);
  _empty->add_theme_color_override("font_color", T::TEXT_300);
  _empty->set_mouse_filter(engine::MouseFilter::Ignore);
  // Hidden until clear() gets a text; the arrows start hidden as well and wait for a first hero.
  _empty->hide();

  auto arrow = [this](const char* name, const char* glyph, int step, engine::LayoutPreset corner) {
    auto* b = _box->add_child<MButton>(glyph, MButton::Variant::ICON, MButton::Height::MD);
    b->set_name(name);
    b->set_tooltip_text(TURN_TIP);
    b->set_custom_minimum_size({float(T::BTN_MD), float(T::BTN_MD)});
    b->set_anchors_and_offsets_preset(corner, engine::LayoutPresetMode::Minsize, T::SPACE_1);
    // The step is captured by value, since the lambda outlives this call: -1 for the left arrow, 1
    // for the right.
    b->pressed.connect(this, [this, step] { turn(step); });
    b->hide();
    return b;
  };
  _left = arrow("TurnLeft", "<", -1, engine::LayoutPreset::BottomLeft);
  _right = arrow("TurnRight", ">", 1, engine::LayoutPreset::BottomRight);
}

bool MHeroStage::shown() const { return _lpc && _lpc->is_visible(); }

void MHeroStage::show_hero(const LPCRace* race, const LPCClass* klass, const std::string& sex,
                           const std::optional<LPCCustomization>& look, const engine::Dict& equipment,
                           const engine::Dict& enchant) {
  if (!race || !klass) {
    clear("");
    return;
  }
  // Every call replaces the figure, even for the same hero. The old one is freed later by the
  // queue, while _lpc moves on to the new one below.
  if (_lpc) _lpc->queue_free();
  auto figure = std::make_unique<LPCCharacter>();
  // Anything but an object, such as null, is replaced by an empty object before it reaches the
  // builder.
  LPCBuilder::build(*figure, *race, *klass, sex, look, equipment.is_object() ? equipment : engine::Dict::object(),
                    enchant.is_object() ? enchant : engine::Dict::object());
  ++_builds;
  _lpc = _box->add_child(std::move(figure));
  // Under the arrows, over the empty text.
  _box->move_child(_lpc, 1);
  _lpc->play("idle", std::string(facing()));
  _lpc->show();
  _empty->hide();
  _left->set_visible(arrows);
  _right->set_visible(arrows);
  // The box may already have its final size, in which case no resize would come to place the new
  // figure.
  _place();
}

void MHeroStage::clear(const std::string& text) {
  if (_lpc) _lpc->hide();
  _left->hide();
  _right->hide();
  // With the figure hidden, _pointer returns before it handles a release, so a drag in progress
  // has to be ended here.
  _drag.release();
  _empty->set_text(text);
  _empty->set_visible(!text.empty());
}

void MHeroStage::turn(int step) {
  // The facing changes even with no figure shown; the next hero then starts with it.
  _dir = StageGeometry::turn(_dir, step);
  if (shown()) _lpc->play("idle", std::string(facing()));
}

void MHeroStage::_place() {
  const auto k = StageGeometry::scale_for(_box->get_size());
  // Without a usable scale the last scale and position stay. The box can also be resized before
  // there is a figure.
  if (!k || !_lpc) return;
  _k = *k;
  _lpc->set_scale({float(_k), float(_k)});
  _lpc->set_position(StageGeometry::place(_box->get_size(), _k));
}

void MHeroStage::_pointer(engine::InputEvent& e) {
  using engine::InputType;
  // Without arrows the stage does not turn by dragging either.
  if (!arrows || !shown()) return;
  // SDL sends a finger twice, as itself and as a mouse: the finger counts.
  const bool mouse = (e.type == InputType::MouseButton || e.type == InputType::MouseMotion) && !e.from_touch;
  // Only finger 0 counts, so a second finger cannot disturb the drag.
  const bool finger = (e.type == InputType::Touch || e.type == InputType::TouchDrag) && e.finger == 0;
  if (!mouse && !finger) return;
  if (e.type == InputType::MouseButton || e.type == InputType::Touch) {
    // Other mouse buttons leave before accept_event, so the stage does not claim them.
    if (e.type == InputType::MouseButton && e.button != engine::MOUSE_LEFT) return;
    accept_event();
    if (e.pressed)
      _drag.press(e.local_x);
    else
      _drag.release();
    return;
  }
  // _drag.move answers 0 while no turn is due; any other value is the step to take.
  if (const int step = _drag.move(e.local_x)) turn(step);
}

}  // namespace client
