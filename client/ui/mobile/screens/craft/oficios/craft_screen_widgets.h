#pragma once
// The widgets the crafting screen's units share: its recipes' pages and its
// gear activities build their labels, sections and cards the same way.
#include <string>

#include "client/ui/mobile/kit/m_label.h"
#include "client/ui/mobile/screens/craft/oficios/craft_activity_model.h"

namespace engine {
class Control;
class Label;
class PanelContainer;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client::craft_widgets {

inline constexpr const char* BACK_ICON = "assets/ui/mobile/icons/back.png";

using m_label::add_label;
using m_label::coloured;
// A section heading, upper-cased.
engine::Label* section(engine::Control& parent, const std::string& text);
// A card holding a scrolled column; the card and the scroll handed back
// where asked.
engine::VBoxContainer* card_column(engine::Control& parent, const char* name, engine::PanelContainer** card,
                                   engine::ScrollContainer** scroller = nullptr);
// The mode's verb, as its tab and its button say it.
const char* verb_of(CraftMode m);

}  // namespace client::craft_widgets
