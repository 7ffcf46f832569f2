#pragma once
// Small builders the social screens' views share: labels in a theme look,
// emptying a rebuilt box, and a vertical scroller around a column.
#include <string>

#include "engine/ui/box_container.h"
#include "engine/ui/label.h"

namespace engine {
class Node;
class ScrollContainer;
}  // namespace engine

namespace client::social_views {

engine::Label* label(engine::Node& parent, const char* name, std::string text, const char* look);
// Hidden at once, freed at the end of the frame: safe from the handler of
// a control inside.
void clear(engine::Node& box);
// A scroller filling its parent's room, no horizontal scrolling, with a
// column inside; returns the column.
engine::VBoxContainer* scroll_column(engine::Node& parent, const char* name, engine::ScrollContainer** scroller = nullptr);

}  // namespace client::social_views
