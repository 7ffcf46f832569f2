/*
 * Builds the quest box and keeps it in step with the hub. Hub signals, the close button and toggle
 * each feed the model first, and the widgets are then filled from the display it returns. List
 * updates, dismissals and toggles also save the dismissal's signature when it has changed, so that
 * it outlasts a restart. The constructor makes the body, while _ready adds the header, connects
 * the hub and loads the stored signature. The same labels serve the full and the compact form,
 * moving between rows rather than being made twice.
 */
#include "client/hud/notices/quest_tracker.h"

#include "client/hud/hud_manager.h"
#include "client/hud/notices/quest_icon.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/flat_box.h"
#include "client/util/settings_store.h"
#include "engine/core/services.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {
namespace {

constexpr float FULL_MIN_W = 280.0f;
constexpr float PROGRESS_MIN_W = 64.0f;

// Labels ignore the mouse, so they don't take clicks meant for what lies around or beneath them.
engine::Label* label(engine::Node* parent, const char* name, int size, engine::Color color) {
  auto* l = parent->add_child<engine::Label>(name, "");
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_color", color);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

}  // namespace

// The box starts hidden and stays so until _ready has asked the model, so no empty frame shows
// first.
QuestTracker::QuestTracker() : engine::PanelContainer("QuestTracker") {
  set_visible(false);
  auto box = flat_box(engine::Color(0.03f, 0.03f, 0.04f, 0.58f), engine::Color(1, 1, 1, 0.12f), 4);
  box->set_border_width_all(1);
  box->set_content_margin(engine::SIDE_LEFT, 10);
  box->set_content_margin(engine::SIDE_RIGHT, 10);
  box->set_content_margin(engine::SIDE_TOP, 8);
  box->set_content_margin(engine::SIDE_BOTTOM, 8);
  add_theme_stylebox_override("panel", box);
  set_custom_minimum_size({FULL_MIN_W, 0});
  // The column the HUD's placement and restyling look for.
  _vbox = add_child<engine::VBoxContainer>("VBox");
  _vbox->add_theme_constant_override("separation", 4);
  _title = label(_vbox, "TitleLabel", 15, Palette::GOLD_BRIGHT);
  _objective = label(_vbox, "ObjectiveLabel", 13, Palette::TEXT);
  _objective->set_autowrap_mode(engine::text::Autowrap::Word);
  _progress_row = _vbox->add_child<engine::HBoxContainer>("ProgressRow");
  _progress_row->add_theme_constant_override("separation", 8);
  _progress = label(_progress_row, "ProgressLabel", 13, Palette::TEXT_DIM);
  // A minimum width keeps the bar's left edge steady while short progress texts change length.
  _progress->set_custom_minimum_size({PROGRESS_MIN_W, 0});
  _bar = _progress_row->add_child<engine::ProgressBar>("ProgressBar");
  _bar->set_show_percentage(false);
  _bar->set_custom_minimum_size({0, 10});
  _bar->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _bar->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _bar->add_theme_stylebox_override("fill", flat_box(Palette::GOLD, Palette::GOLD, 2));
  _bar->add_theme_stylebox_override("background", flat_box(engine::Color(0, 0, 0, 0.5f), engine::Color(0, 0, 0, 0), 2));
  _bar->set_visible(false);
}

// Needs the title and column from the constructor. Until this has run _header_row is null, which
// is what set_compact tests.
void QuestTracker::_ready() {
  // The header row goes on top and takes the title.
  _header_row = _vbox->add_child<engine::HBoxContainer>("Header");
  _header_row->add_theme_constant_override("separation", 6);
  _vbox->move_child(_header_row, 0);
  _icon = _header_row->add_child<engine::TextureRect>("QuestIcon");
  _icon->set_custom_minimum_size({16, 16});
  _icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  _icon->set_texture_filter(engine::TextureFilter::Nearest);
  _icon->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _icon->set_texture(quest_header_icon(ICON));
  // The title moves out of the column into the header, between the icon and the counter. It takes
  // the spare width and ends in an ellipsis, so a long title can't push the close button out.
  _title->reparent(_header_row);
  _title->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _title->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _title->set_clip_text(true);
  _title->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0, 1));
  _title->add_theme_constant_override("outline_size", 2);
  _counter = label(_header_row, "QuestCounter", 17, Palette::TEXT_DIM);
  _counter->set_visible(false);
  _close = _header_row->add_child<engine::Button>("CloseButton", "x");
  _close->set_flat(true);
  _close->add_theme_font_size_override("font_size", 22);
  _close->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _close->set_custom_minimum_size({22, 22});
  _close->set_focus_mode(engine::FocusMode::None);
  _close->set_tooltip_text("Ocultar / Dispensar rastreador");
  _close->pressed.connect(this, [this] { _dismiss(); });

  auto* hub = engine::services::get<HUDManager>();
  if (hub) {
    hub->quest_updated.connect(this, &QuestTracker::_on_quest);
    hub->quest_list_updated.connect(this, &QuestTracker::_on_list);
  }
  // The signals report only later changes, so the hub's present values are read once here,
  // together with the stored signature.
  _model.start(SettingsStore::get_string(SETTINGS_SECTION, SETTINGS_KEY), _hub());
  // The result is dropped on purpose of order: start may lift an old dismissal, and that change is
  // not written to the settings here.
  _model.take_sig_changed();
  _apply();
}

// Takes a fresh copy of the hub's values on each call. Without a hub the fields stay empty, which
// the model treats as no active quest.
QuestTrackerModel::Hub QuestTracker::_hub() const {
  QuestTrackerModel::Hub h;
  if (auto* hub = engine::services::get<HUDManager>()) {
    h.title = hub->current_quest_title;
    h.objective = hub->current_quest_objective;
    h.progress = hub->current_quest_progress;
    h.list = hub->active_quests;
  }
  return h;
}

void QuestTracker::_on_quest(const std::string& title, const std::string& objective, const std::string& progress) {
  _model.on_quest(title, objective, progress);
  _apply();
}

// The hub's title goes along because an empty list alone doesn't hide the box while the hub still
// names a current quest.
void QuestTracker::_on_list(const std::vector<QuestListEntry>& list) {
  _model.on_list(list, _hub().title);
  _save_sig();
  _apply();
}

// Signs the hub's list as it stands at the click, so the next list update is compared with what
// the player dismissed.
void QuestTracker::_dismiss() {
  _model.dismiss(_hub().list);
  _save_sig();
  _apply();
}

// The model returns a notice only when there is no quest to show; showing or hiding the box gives
// an empty string.
void QuestTracker::toggle() {
  const std::string notice = _model.toggle(_hub());
  _save_sig();
  _apply();
  if (!notice.empty())
    if (auto* hub = engine::services::get<HUDManager>()) hub->notify(notice, Palette::TEXT_DIM);
}

// Writes to the settings only when the signature changed, so ordinary progress updates cause no
// save.
void QuestTracker::_save_sig() {
  if (!_model.take_sig_changed()) return;
  SettingsStore::set_value(SETTINGS_SECTION, SETTINGS_KEY, _model.signature());
  SettingsStore::save();
}

// Switches between the full box and a single row of objective, progress and close button. It does
// nothing before _ready. The model is told first because its bar() answers by the compact flag,
// which _apply_parts reads at the end.
void QuestTracker::set_compact(bool on, float width) {
  if (!_header_row) return;
  _model.set_compact(on);
  if (on) {
    set_custom_minimum_size({width, 0});
    // The objective and close button must leave their full-form places: the header is about to be
    // hidden and would take the button with it. The objective goes to index 0, and the button
    // lands at the end of the row.
    _objective->reparent(_progress_row);
    _progress_row->move_child(_objective, 0);
    _close->reparent(_progress_row);
    _header_row->set_visible(false);
    // A single row can't wrap, so the objective is clipped and takes the spare width; the button
    // grows from 22 to 44 to be easier to touch.
    _objective->set_autowrap_mode(engine::text::Autowrap::Off);
    _objective->set_clip_text(true);
    _objective->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _progress->set_custom_minimum_size({0, 0});
    _close->set_custom_minimum_size({44, 44});
  } else {
    set_custom_minimum_size({FULL_MIN_W, 0});
    _objective->reparent(_vbox);
    // Index 1 puts the objective back between the header at 0 and the progress row. Without it the
    // reparented label would stay below the progress.
    _vbox->move_child(_objective, 1);
    _close->reparent(_header_row);
    _header_row->set_visible(true);
    _objective->set_autowrap_mode(engine::text::Autowrap::Word);
    _objective->set_clip_text(false);
    _objective->set_h_size_flags(engine::SIZE_FILL);
    _progress->set_custom_minimum_size({PROGRESS_MIN_W, 0});
    _close->set_custom_minimum_size({22, 22});
  }
  // The placement decides whether it shows; only its parts follow here.
  _apply_parts();
  set_size({0, 0});  // shrink to the content
}

// Sets visibility as well as contents; set_compact calls _apply_parts instead, so changing form
// never shows or hides the box.
void QuestTracker::_apply() {
  set_visible(_model.display().visible);
  _apply_parts();
}

void QuestTracker::_apply_parts() {
  const TrackerDisplay& d = _model.display();
  _title->set_text(d.title);
  _objective->set_text(d.objective);
  _progress->set_text(d.progress);
  if (_counter) {
    _counter->set_text(d.counter);
    _counter->set_visible(!d.counter.empty());
  }
  // No value means either compact form or a progress text without a usable maximum; the text label
  // still shows in both cases.
  auto bar = _model.bar();
  _bar->set_visible(bar.has_value());
  if (bar) {
    // The range goes in before the value, so a value such as 8 of 10 is not set against the
    // previous quest's maximum.
    _bar->set_min(0);
    _bar->set_max(bar->max);
    _bar->set_value(bar->value);
  }
}

engine::Control* QuestTracker::_header() const { return _header_row; }
engine::Control* QuestTracker::title_label() const { return _title; }
engine::Control* QuestTracker::objective_label() const { return _objective; }
engine::Control* QuestTracker::progress_label() const { return _progress; }
engine::Control* QuestTracker::counter_label() const { return _counter; }

}  // namespace client
