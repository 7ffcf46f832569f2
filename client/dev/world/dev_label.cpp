/*
 * Adds a styled caption under a node in one call and hands it back for further changes.
 */
#include "client/dev/world/dev_label.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"

namespace client::dev {

engine::Label* add_dev_label(engine::Node* parent, const std::string& text, engine::Vector2 at, int font_size,
                             int outline, float width, engine::HAlignment align) {
  // The label belongs to `parent`, which must not be null; the returned pointer does not own it.
  auto* l = parent->add_child<engine::Label>("Label");
  l->set_text(text);
  l->add_theme_font_size_override("font_size", font_size);
  l->add_theme_color_override("font_color", engine::Color(1, 1, 1));
  l->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  l->add_theme_constant_override("outline_size", outline);
  l->set_horizontal_alignment(align);
  // With the default width of 0 no minimum is set.
  if (width > 0) l->set_custom_minimum_size({width, 0});
  l->set_position(at);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

}  // namespace client::dev
