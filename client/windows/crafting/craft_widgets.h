#pragma once
// The crafting window's small builders in its look (labels, buttons, icons,
// cards, columns, scrollers), shared by the files that build its pages.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/color.h"

namespace engine {
class Button;
class Control;
class HBoxContainer;
class Label;
class Node;
class ProgressBar;
class ScrollContainer;
class Texture;
class TextureRect;
class VBoxContainer;
}  // namespace engine

namespace client {

struct CraftXpBar;

namespace craft_widgets {

engine::Label* text(engine::Control* parent, const std::string& t, engine::Color c,
                    const char* variation = "BodyLabel", bool wrap = false, const std::string& name = {});
engine::Label* cut_text(engine::Control* parent, const std::string& t, engine::Color c,
                        const char* variation = "BodyLabel");
engine::Button* button(engine::Control* parent, const std::string& t, const char* kind, float h,
                       const std::string& name = {});
engine::TextureRect* icon(engine::Control* parent, const std::shared_ptr<engine::Texture>& tex, float size);
std::shared_ptr<engine::Texture> item_icon(const std::string& template_id);
std::shared_ptr<engine::Texture> craft_icon(const std::string& path);
engine::ProgressBar* xp_bar(engine::Control* parent, const CraftXpBar& b, float h, const std::string& tooltip = {});
void clear(engine::Control* c);
// A press on a card (mouse or finger) runs `fn`.
void on_press(engine::Node* owner, engine::Control* card, std::function<void()> fn);
engine::HBoxContainer* card(engine::Control* parent, bool selected, float min_h, const std::string& name = {});
engine::VBoxContainer* column(engine::Control* parent, const std::string& name, float min_w = 0);
engine::ScrollContainer* scroller(engine::Control* parent, const std::string& name, float min_w, bool expand);

}  // namespace craft_widgets
}  // namespace client
