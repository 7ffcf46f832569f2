/*
 * Shows quests as a column of tappable chips and sizes each one to its text. `set_quests`, or a
 * changed `set_compact`, discards the chips, builds new ones and fits them. Entering the tree and
 * theme changes queue a single deferred `_fit`, since text widths depend on the theme's font.
 * `_chips` and `_texts` are filled in step and share one index, which `_fit` relies on.
 */
#include "client/ui/mobile/hud/status/quest_chips.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/status_rules.h"
#include "client/ui/mobile/hud/status/tap_frame.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/deferred.h"
#include "engine/text/font.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;

namespace {

// Width in whole pixels, rounded up. The font's measure is scaled from its own size to the
// label's: 50 at size 10 becomes 75 at size 15. A label without a positive theme size uses the
// font's own, and a missing font gives 0.
float text_width(const engine::Label& l) {
  auto font = l.get_theme_font("font");
  if (!font) return 0;
  const int size = l.get_theme_font_size("font_size");
  return std::ceil(font->string_width_utf8(l.get_text()) * float(size > 0 ? size : font->size()) /
                   float(std::max(1, font->size())));
}

}  // namespace

MQuestChips::MQuestChips() {
  set_name("MQuestChips");
  add_theme_constant_override("separation", T::SPACE_1);
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_h_grow_direction(engine::GrowDirection::Begin);
  set_visible(false);
}

std::string MQuestChips::progress_text(const QuestListEntry& q) { return StatusRules::progress_text(q); }

void MQuestChips::set_quests(std::vector<QuestListEntry> quests) {
  _quests = std::move(quests);
  _rebuild();
}

void MQuestChips::set_compact(bool on) {
  if (on == _compact) return;
  _compact = on;
  _rebuild();
}

int MQuestChips::chip_count() const { return int(_chips.size()); }

engine::Control* MQuestChips::chip(int i) const { return i >= 0 && i < chip_count() ? _chips[size_t(i)] : nullptr; }

void MQuestChips::_rebuild() {
  // Hidden now (the column measures only its new chips), freed at the frame's
  // end: a chip's own tap may be what led here.
  for (MTapFrame* c : _chips) {
    c->set_visible(false);
    c->queue_free();
  }
  _chips.clear();
  // These labels belong to the chips just queued for deletion, so their pointers must go at the
  // same time.
  _texts.clear();
  set_visible(!_quests.empty());
  const size_t shown = StatusRules::chips_shown(_quests.size(), _compact);
  // `shown` must not exceed the number of quests, or this unsigned difference wraps and the loop
  // reads past the end. With 5 quests and 2 shown, `extra` is 3.
  const size_t extra = _quests.size() - shown;
  for (size_t i = 0; i < shown; ++i) {
    const QuestListEntry& q = _quests[i];
    auto* chip = add_child<MTapFrame>();
    _chips.push_back(chip);
    chip->set_name("Chip" + std::to_string(i));
    chip->set_custom_minimum_size({0, float(UITokens::HUD_FRAME_H)});
    chip->set_h_size_flags(engine::SIZE_SHRINK_END);
    // The signal carries no quest, so listeners can't tell which chip was tapped.
    chip->tapped.connect(this, [this] { open_requested.emit(); });
    auto* col = chip->add_child<engine::VBoxContainer>();
    col->add_theme_constant_override("separation", 0);
    col->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* row = col->add_child<engine::HBoxContainer>();
    row->add_theme_constant_override("separation", T::SPACE_1);
    row->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* marker = row->add_child<engine::TextureRect>();
    marker->set_texture(KitTextures::get(MARKER));
    marker->set_stretch_mode(engine::StretchMode::KeepCentered);
    marker->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    marker->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* title = row->add_child<engine::Label>();
    title->set_name("Title");
    title->set_theme_type_variation("MMicro");
    title->set_text(q.title);
    title->set_clip_text(true);
    title->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
    title->set_mouse_filter(engine::MouseFilter::Ignore);
    // Pushed for each chip, with or without an objective, so that `_texts[i]` keeps matching
    // `_chips[i]`; null marks a chip without one.
    _texts.push_back({title, nullptr});
    auto* progress = row->add_child<engine::Label>();
    progress->set_name("Progress");
    progress->set_theme_type_variation("MMicro");
    progress->add_theme_color_override("font_color", T::GOLD_500);
    progress->set_text(StatusRules::chip_progress(q, _compact, extra));
    progress->set_mouse_filter(engine::MouseFilter::Ignore);
    if (!q.objective.empty() && !_compact) {
      auto* objective = col->add_child<engine::Label>();
      objective->set_name("Objective");
      objective->set_theme_type_variation("MMicro");
      objective->add_theme_color_override("font_color", T::TEXT_200);
      objective->set_text(q.objective);
      objective->set_clip_text(true);
      objective->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
      objective->set_mouse_filter(engine::MouseFilter::Ignore);
      _texts.back().objective = objective;
    }
  }
  _fit();
}

void MQuestChips::_fit() {
  // Chips built outside the tree stay unfitted until `_enter_tree` queues the pass.
  if (!is_inside_tree()) return;
  for (int i = 0; i < chip_count(); ++i) {
    engine::Control* chip = this->chip(i);
    engine::Label* title = _texts[size_t(i)].title;
    engine::Label* objective = _texts[size_t(i)].objective;
    // Measured from the text itself, because a clipped label's minimum size doesn't tell its full
    // width.
    const float need = text_width(*title);
    // The rest is the marker, progress, gaps and margins: neither text counts.
    title->set_custom_minimum_size({0, 0});
    if (objective) objective->set_custom_minimum_size({0, 0});
    // Must be read after both minimums are zeroed; otherwise widths from an earlier fit would
    // count as part of the rest.
    const float rest = chip->get_combined_minimum_size().x;
    title->set_custom_minimum_size({StatusRules::title_width(need, rest), 0});
    if (objective) objective->set_custom_minimum_size({StatusRules::objective_width(text_width(*objective)), 0});
  }
  // Grown again from the anchor, leftwards and downwards, to the new size.
  set_offset(engine::SIDE_LEFT, get_offset(engine::SIDE_RIGHT));
  // With bottom set to top the column has no height left, and its minimum size opens it again.
  // Without this, a column that once held three chips would keep that height with one.
  set_offset(engine::SIDE_BOTTOM, get_offset(engine::SIDE_TOP));
}

void MQuestChips::_fit_later() {
  if (_fit_queued) return;
  _fit_queued = true;
  engine::call_deferred([self = engine::Ref<MQuestChips>(this)] {
    if (!self) return;
    // Cleared before the fit, so a request raised while fitting is queued instead of lost.
    self->_fit_queued = false;
    self->_fit();
  });
}

void MQuestChips::_enter_tree() {
  engine::VBoxContainer::_enter_tree();
  _fit_later();
}

// A new theme can change the font or its size, which makes the minimum widths set earlier out of
// date.
void MQuestChips::_theme_changed() { _fit_later(); }

}  // namespace client
