/*
 * Creates themed labels that ignore the pointer and returns them as plain pointers owned by the
 * parent's tree, so the result of one call can go straight into the colour override, which hands
 * back the same label.
 */
#include "client/ui/mobile/kit/m_label.h"

#include "engine/ui/label.h"

namespace client::m_label {

engine::Label* add_label(engine::Control& parent, const std::string& name, const std::string& text,
                         const char* variation, bool wrap) {
  auto* l = parent.add_child<engine::Label>(name);
  l->set_theme_type_variation(variation);
  l->set_text(text);
  if (wrap) l->set_autowrap_mode(engine::text::Autowrap::Word);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

engine::Label* coloured(engine::Label* l, engine::Color c) {
  l->add_theme_color_override("font_color", c);
  return l;
}

}  // namespace client::m_label
