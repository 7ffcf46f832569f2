/*
 * Adds ready-styled label and card nodes under a parent the caller supplies, and turns a craft
 * mode into its verb.
 */
#include "client/ui/mobile/screens/craft/oficios/craft_screen_widgets.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"
#include "engine/core/utf8.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;

namespace craft_widgets {

engine::Label* section(engine::Control& parent, const std::string& text) {
  return add_label(parent, "Section", engine::utf8_upper(text), "MSection");
}

// The nodes nest as card, scroller, column, and they hang in the parent's tree, so the caller gets
// borrowed pointers. Horizontal scrolling is off, which leaves the column to grow downwards. Null
// is accepted for card or scroller.
engine::VBoxContainer* card_column(engine::Control& parent, const char* name, engine::PanelContainer** card,
                                   engine::ScrollContainer** scroller) {
  auto* c = parent.add_child<engine::PanelContainer>(name);
  c->set_theme_type_variation("MCard");
  auto* scroll = c->add_child<engine::ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  auto* col = scroll->add_child<engine::VBoxContainer>("Column");
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  col->add_theme_constant_override("separation", T::SPACE_2);
  if (card) *card = c;
  if (scroller) *scroller = scroll;
  return col;
}

// The enum's value is the array index, so CraftMode and MODE_NAMES must keep the same order.
const char* verb_of(CraftMode m) { return CraftScreen::MODE_NAMES[static_cast<int>(m)]; }

}  // namespace craft_widgets

}  // namespace client
