/*
 * Turns a list of effects into chips and keeps their tooltips current. A new list or a new width
 * leads to _rebuild, which asks the model how many chips fit, replaces the children and resizes
 * the row. Each chip carries its index into _effects as metadata, and the half-second refresh uses
 * it to find the record again. Times are measured from _arrived_ms on a clock that _process
 * advances, so the records themselves are never changed or removed when they run out.
 */
#include "client/hud/bars/effect_row.h"

#include "client/faces/skill_icon_source.h"

#include "engine/core/deferred.h"
#include "engine/core/services.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

namespace {
// Metadata key for a chip's index in _effects. The overflow chip has none, which is how chips()
// tells the two apart.
constexpr const char* CHIP_INDEX = "effect_index";

// Adds a label that fills the parent, so the two alignments decide which corner or edge the text
// sits at. The black outline keeps it readable over an icon.
Label* centred_label(Control* parent, const std::string& name, const std::string& text, int size, Color color,
                     HAlignment h, VAlignment v) {
  auto* l = parent->add_child<Label>(name, text);
  l->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  l->set_horizontal_alignment(h);
  l->set_vertical_alignment(v);
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_color", color);
  l->add_theme_color_override("font_outline_color", Color(0, 0, 0, 1));
  l->add_theme_constant_override("outline_size", 3);
  l->set_mouse_filter(MouseFilter::Ignore);
  return l;
}
}  // namespace

EffectRow::EffectRow(std::string name) : HBoxContainer(std::move(name)) {
  set_mouse_filter(MouseFilter::Ignore);
  add_theme_constant_override("separation", EffectRowModel::SPACING);
  hide();
}

namespace {
// State of the tree: an icon source set for one run ends with it. By
// default the skill's art through the icon service; a chip keeps its letter
// rather than the painted placeholder, which says less at chip size.
struct EffectSkillIcons {
  // A null result makes the chip fall back to its letter.
  std::function<std::shared_ptr<Texture>(const std::string&)> fn = [](const std::string& id) {
    auto* source = engine::services::get<SkillIconSource>();
    auto tex = source ? source->skill_texture(id, "") : nullptr;
    // tex is null whenever source is, so testing tex first also guards the call on source.
    return tex && !source->is_placeholder(*tex) ? tex : nullptr;
  };
};
}  // namespace

// Returns a reference, so assigning to it replaces the icon source for all rows sharing this
// state.
std::function<std::shared_ptr<Texture>(const std::string&)>& EffectRow::skill_icon() {
  return engine::services::state<EffectSkillIcons>().fn;
}

void EffectRow::_ready() { set_process(true); }

void EffectRow::set_effects(const Dict& effects) { set_effects(EffectRowModel::parse(effects)); }

// Both overloads end here. The arrival time is set before the rebuild, so the elapsed time is zero
// and new chips keep plain names until the next refresh.
void EffectRow::set_effects(std::vector<EffectRecord> effects) {
  _effects = std::move(effects);
  _arrived_ms = _now_ms;
  _rebuild();
}

void EffectRow::set_max_width(int width, int chip) {
  // An unchanged size returns early, so repeated calls from a layout pass do not recreate the
  // chips. A width of zero or less means no limit.
  if (width == _max_width && chip == _chip) return;
  _max_width = width;
  _chip = chip;
  _rebuild();
}

// Chips were added in list order, so the result follows _effects. Hidden ones are included, while
// those waiting to be freed are not.
std::vector<PanelContainer*> EffectRow::chips() const {
  std::vector<PanelContainer*> out;
  for (Node* n : get_children())
    if (auto* p = dynamic_cast<PanelContainer*>(n); p && p->has_meta(CHIP_INDEX) && !p->is_queued_for_deletion())
      out.push_back(p);
  return out;
}

PanelContainer* EffectRow::overflow_chip() const {
  for (Node* n : get_children())
    if (n->get_name() == "Overflow" && !n->is_queued_for_deletion()) return dynamic_cast<PanelContainer*>(n);
  return nullptr;
}

// Replaces all the chips from _effects, including effects already run out, which the closing
// refresh then hides again. The new size is set at once and again in a deferred call.
void EffectRow::_rebuild() {
  const int n = int(_effects.size());
  const EffectRowLayout layout = EffectRowModel::layout(n, _chip, _max_width);
  _build(layout.shown);
  set_visible(layout.visible);
  set_size(get_combined_minimum_size());
  // The row may be freed before the deferred call runs, so the lambda holds a reference it can
  // test.
  Ref<EffectRow> self(this);
  call_deferred([self] {
    if (self) self->set_size(self->get_combined_minimum_size());
  });
  // A new list shows plain names until the first refresh counts down; a
  // rebuild later on (a new width) keeps the countdown where it was.
  if (_now_ms > _arrived_ms) _refresh_countdown();
}

// Builds chips for the first shown effects and, if some are left over, one more chip that stands
// for the rest.
void EffectRow::_build(int shown) {
  for (Node* c : get_children()) {
    remove_child(c);  // gone now, so the row's size is right at once
  }
  for (int i = 0; i < shown; ++i) {
    auto chip = _make_chip(_effects[size_t(i)]);
    chip->set_meta(CHIP_INDEX, Dict(i));
    add_child(std::move(chip));
  }
  if (int(_effects.size()) > shown) add_child(_make_overflow(shown));
}

// Returns a chip not yet in the tree; _build gives it its index and adds it. Debuffs differ from
// buffs in shape and mark as well as in colour, so they can be told apart without relying on
// colour.
std::unique_ptr<PanelContainer> EffectRow::_make_chip(const EffectRecord& e) const {
  auto chip = std::make_unique<PanelContainer>("Effect");
  chip->set_custom_minimum_size({float(_chip), float(_chip)});
  chip->set_mouse_filter(MouseFilter::Pass);  // for its tooltip
  auto box = std::make_shared<StyleBoxFlat>();
  box->set_bg_color(Color(0, 0, 0, 0.6f));
  box->set_content_margin_all(1);
  const Color border = e.debuff ? DEBUFF_BORDER : BUFF_BORDER;
  box->set_border_color(border);
  if (e.debuff) {
    box->set_border_width_all(2);
    box->set_corner_radius_all(6);
    box->corner_detail = 1;  // cut corners
  } else {
    box->set_border_width_all(1);
    box->set_corner_radius_all(3);
  }
  chip->add_theme_stylebox_override("panel", box);

  std::shared_ptr<Texture> icon;
  // The source can be replaced, so it is tested for being empty: calling an empty std::function
  // throws.
  if (const std::string id = e.skill_id(); !id.empty() && skill_icon()) icon = skill_icon()(id);
  if (icon) {
    auto* pic = chip->add_child<TextureRect>("Icon");
    pic->set_texture(icon);
    pic->set_expand_mode(ExpandMode::IgnoreSize);
    pic->set_stretch_mode(StretchMode::KeepAspectCentered);
    pic->set_mouse_filter(MouseFilter::Ignore);
  } else {
    auto* letter = chip->add_child<Label>("Letter", e.letter());
    letter->set_horizontal_alignment(HAlignment::Center);
    letter->set_vertical_alignment(VAlignment::Center);
    letter->add_theme_color_override("font_color", border);
    // Half the chip's side, but at least 10: a 32 px chip gets size 16, a 16 px one gets 10 rather
    // than 8.
    letter->add_theme_font_size_override("font_size", std::max(10, _chip / 2));
    letter->set_mouse_filter(MouseFilter::Ignore);
  }
  if (e.debuff) centred_label(chip.get(), "DebuffMark", "▼", 10, border, HAlignment::Right, VAlignment::Top);
  if (e.stacks > 1)
    centred_label(chip.get(), "Stacks", std::to_string(e.stacks), 12, Color::white(), HAlignment::Right,
                  VAlignment::Bottom);
  chip->set_tooltip_text(e.name);
  return chip;
}

// first is the index of the first effect without a chip, which is also the number of chips shown.
// With 9 effects and first at 6 the text counts 3, and the tooltip names those from index 6 on.
std::unique_ptr<PanelContainer> EffectRow::_make_overflow(int first) const {
  auto chip = std::make_unique<PanelContainer>("Overflow");
  chip->set_custom_minimum_size({float(_chip), float(_chip)});
  chip->set_mouse_filter(MouseFilter::Pass);
  auto box = std::make_shared<StyleBoxFlat>();
  box->set_bg_color(Color(0, 0, 0, 0.6f));
  box->set_border_color(OVERFLOW_BORDER);
  box->set_border_width_all(1);
  box->set_corner_radius_all(3);
  box->set_content_margin_all(1);
  chip->add_theme_stylebox_override("panel", box);
  auto* text = chip->add_child<Label>("Count", EffectRowModel::overflow_text(int(_effects.size()) - first));
  text->set_horizontal_alignment(HAlignment::Center);
  text->set_vertical_alignment(VAlignment::Center);
  text->add_theme_font_size_override("font_size", 14);
  text->set_mouse_filter(MouseFilter::Ignore);
  chip->set_tooltip_text(EffectRowModel::overflow_tooltip(_effects, first));
  return chip;
}

void EffectRow::_process(double delta) {
  _now_ms += int64_t(delta * 1000.0 + 0.5);
  _since_refresh += delta;
  // The tiny tolerance lets a sum of frame times that falls just short through rounding still
  // count as a full interval, instead of waiting one more frame.
  if (_since_refresh + 1e-9 < EffectRowModel::REFRESH_S) return;
  _since_refresh = 0;
  _refresh_countdown();
}

// All the effects came in one list, so a single elapsed time serves every chip.
void EffectRow::_refresh_countdown() {
  const int64_t elapsed = _now_ms - _arrived_ms;
  for (PanelContainer* chip : chips()) {
    const int i = chip->get_meta(CHIP_INDEX).get<int>();
    // An index outside the current list is skipped rather than used to read past the end.
    if (i < 0 || size_t(i) >= _effects.size()) continue;
    const EffectRecord& e = _effects[size_t(i)];
    // No remaining time means no time limit, so the tooltip stays the plain name.
    if (e.remaining_ms <= 0) continue;
    if (auto tip = EffectRowModel::countdown_tooltip(e, elapsed)) {
      chip->set_tooltip_text(*tip);
    } else {
      chip->hide();  // its place stays until the next rebuild
    }
  }
}

}  // namespace client
