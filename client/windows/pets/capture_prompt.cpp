/*
 * Lays out a hidden panel with a title, a chance bar, a capture button and an info line.
 * show_target turns a record into a CapturePromptView, copies it into those widgets and reveals
 * the panel. A press is passed on as capture_requested, so sending the request is left to whoever
 * connects to that signal.
 */
#include "client/windows/pets/capture_prompt.h"

#include "client/faces/pet_controller.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/pets/capture_prompt_model.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"

namespace client {

using namespace engine;

CapturePrompt::CapturePrompt() : PanelContainer(NODE_NAME) {
  set_theme(HudTheme::get());
  set_theme_type_variation("ElevatedPanel");
  set_custom_minimum_size({PetDisplays::CAPTURE_WIDTH, 0});
  set_visible(false);
  auto* col = add_child<VBoxContainer>("VBox");
  _title = Ref<Label>(col->add_child(HudWidgets::label("", "HeaderLabel")));
  _title->set_name("Title");
  _title->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  auto* row = col->add_child<HBoxContainer>("Row");
  ProgressBar* bar = row->add_child(HudWidgets::bar("GoldBar", 14));
  bar->set_name("Chance");
  // Matches chance_pct, which runs from 0 to 100 and not from 0 to 1.
  bar->set_max(100);
  _chance = Ref<ProgressBar>(bar);
  Button* b = row->add_child(UiKit::button("Capturar", "GoldButton"));
  b->set_name("CaptureButton");
  b->pressed.connect(this, [this] { capture_requested.emit(); });
  _button = Ref<Button>(b);
  _info = Ref<Label>(col->add_child(HudWidgets::label("", "SmallLabel")));
  _info->set_name("Info");
  _info->add_theme_color_override("font_color", Palette::TEXT_DIM);
}

void CapturePrompt::show_target(const Dict& record) {
  const CapturePromptView v = CapturePromptView::of(record);
  set_visible(true);
  _title->set_text(v.title);
  _chance->set_value(v.chance_pct);
  // A disabled button goes with an info line that gives the reason instead of the chance.
  _button->set_disabled(!v.can_capture);
  _info->set_text(v.info);
}

}  // namespace client
