/*
 * Builds the filters dialog and keeps its controls in step with a BestiaryFilters form. Handlers
 * write to the form first and then copy the result back to the controls, so the form decides what
 * is shown. state, biomes and sorts must be set before _build runs, and they have to stay
 * unchanged afterwards because _show_form counts chips by them. Nothing leaves the dialog until
 * the apply button emits the form's state.
 */
#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters_modal.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/scene_tree.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using engine::Dict;
using F = BestiaryFilters;
using T = UITokens;

namespace {

// The caption serves both as the node's name and, in capitals, as the label. The shared minimum
// width of 96 lines up the controls of the rows.
engine::HBoxContainer* filter_row(engine::Control& parent, const char* caption) {
  auto* row = parent.add_child<engine::HBoxContainer>(caption);
  row->add_theme_constant_override("separation", T::SPACE_2);
  auto* label = row->add_child<engine::Label>("Caption");
  label->set_theme_type_variation("MSection");
  label->set_text(engine::utf8_upper(caption));
  label->set_custom_minimum_size({96, 0});
  label->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  return row;
}

// Which chips are pressed is settled later by _show_form.
MTabs* chips(engine::HBoxContainer& row, const std::vector<std::string>& labels) {
  auto* tabs = row.add_child<MTabs>(MTabs::Kind::CHIPS);
  tabs->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  std::vector<Dict> items;
  for (const std::string& l : labels) items.push_back(Dict{{"text", l}});
  tabs->set_items(items, -1);
  return tabs;
}

}  // namespace

BestiaryFiltersModal::BestiaryFiltersModal() { set_name("BestiarioFiltros"); }

void BestiaryFiltersModal::_build(engine::VBoxContainer& body) {
  // Outside a tree there is no viewport to measure, so 800 by 600 stands in.
  const engine::Vector2 vp =
      get_tree() ? engine::Gui::of(*get_tree()).viewport_rect().size : engine::Vector2(800, 600);
  // Leaves 32 free on narrow viewports: a width of 500 gives 468, while 632 and more give 600.
  panel()->set_custom_minimum_size({std::min(600.0f, vp.x - 32), 0});
  // Must precede the load() at the end, which looks up the biome in these offers.
  _form.set_offers(biomes, int(sorts.size()));

  auto* scroll = body.add_child<engine::ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  // Keeps 110 of the height for what lies outside the scroll, but no less than 120 for the rows: a
  // height of 360 gives 250.
  scroll->set_custom_minimum_size({0, std::max(120.0f, vp.y - 110)});
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* rows = scroll->add_child<engine::VBoxContainer>("Rows");
  rows->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  rows->add_theme_constant_override("separation", T::SPACE_3);

  auto* level = filter_row(*rows, F::CAPTIONS[0]);
  // Each call appends to the level row, so the calls and the joining label must stay in
  // left-to-right order.
  auto counter = [&](const char* name) {
    auto* c = level->add_child<MCounter>();
    c->set_name(name);
    c->set_min_value(F::LV_MIN);
    c->set_max_value(F::LV_MAX);
    c->set_step(F::LV_STEP);
    return c;
  };
  _lo = counter("Lo");
  auto* join = level->add_child<engine::Label>("To");
  join->set_theme_type_variation("MLabel");
  join->set_text(F::LEVEL_JOIN);
  join->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _hi = counter("Hi");
  // Connected once both counters exist, since each handler writes to the other. Should set_value
  // emit in turn, step_hi gets the value the form already holds and changes nothing.
  _lo->value_changed.connect(this, [this](int v) {
    _form.step_lo(v);
    _hi->set_value(_form.hi());
  });
  _hi->value_changed.connect(this, [this](int v) {
    _form.step_hi(v);
    _lo->set_value(_form.lo());
  });

  // Chips follow the order of ranks(), which makes a chip's index the form's rank index.
  std::vector<std::string> rank_labels;
  for (const std::string& r : F::ranks()) rank_labels.push_back(BestiaryModel::rank_name(r));
  _ranks = chips(*filter_row(*rows, F::CAPTIONS[1]), rank_labels);
  _ranks->toggled_chip.connect(this, [this](int i, bool on) { _form.set_rank(i, on); });

  std::vector<std::string> biome_labels{F::ALL};
  for (const auto& [id, name] : biomes) biome_labels.push_back(name);
  _biome = chips(*filter_row(*rows, F::CAPTIONS[2]), biome_labels);
  // Redrawn after each toggle because the form may disagree with the tap: releasing the pressed
  // chip falls back to chip 0.
  _biome->toggled_chip.connect(this, [this](int i, bool on) {
    _form.press_biome(i, on);
    _show_form();
  });
  _sort = chips(*filter_row(*rows, F::CAPTIONS[3]), sorts);
  _sort->toggled_chip.connect(this, [this](int i, bool on) {
    _form.press_sort(i, on);
    _show_form();
  });

  auto* bar = body.add_child<engine::HBoxContainer>("Bar");
  bar->add_theme_constant_override("separation", T::SPACE_2);
  auto* head = bar->add_child<engine::Label>("Heading");
  head->set_theme_type_variation("MHeading");
  head->set_text(F::TITLE);
  head->add_theme_color_override("font_color", T::GOLD_500);
  head->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  head->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _clear = bar->add_child<MButton>(F::CLEAR, MButton::Variant::SECONDARY, MButton::Height::MD);
  // Resets the form only; listeners hear of it when the player applies.
  _clear->pressed.connect(this, [this] {
    _form.load(F::defaults());
    _show_form();
  });
  _apply = bar->add_child<MButton>(F::APPLY, MButton::Variant::PRIMARY, MButton::Height::MD);
  _apply->pressed.connect(this, [this] {
    // Emitted ahead of close(), while the form is still there to read.
    applied.emit(_form.read());
    close();
  });

  // Comes last because _show_form dereferences all five controls.
  _form.load(state);
  _show_form();
}

void BestiaryFiltersModal::_show_form() {
  _lo->set_value(_form.lo());
  _hi->set_value(_form.hi());
  for (int i = 0; i < int(F::ranks().size()); ++i) _ranks->set_chip(i, _form.rank_on(i));
  for (int i = 0; i <= int(biomes.size()); ++i) _biome->set_chip(i, i == _form.biome_chip());
  for (int i = 0; i < int(sorts.size()); ++i) _sort->set_chip(i, i == _form.sort_chip());
}

}  // namespace client
