/*
 * Adds two image nodes to a given control: a dimmed full-area picture slotted in just above the
 * caller's background, and a small square logo appended as the last child. Neither takes mouse
 * input, so the controls between them stay clickable.
 */
#include "client/ui/creation/create_backdrop.h"

#include "client/ui_kit/kit_textures.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

void CreateBackdrop::apply(Control* root, const Node* bg) {
  if (!root) return;
  auto art = std::make_unique<TextureRect>("Art");
  art->set_texture(KitTextures::get(ART));
  art->set_expand_mode(ExpandMode::IgnoreSize);
  art->set_stretch_mode(StretchMode::KeepAspectCovered);
  art->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  art->set_mouse_filter(MouseFilter::Ignore);
  art->set_modulate(Color(1, 1, 1, ART_ALPHA));
  // A `bg` at index 2 puts the art at 3; a null `bg` or one under another parent gives 0, behind
  // all children.
  const int at = bg && bg->get_parent() == root ? bg->get_index() + 1 : 0;
  Node* placed = root->add_child(std::move(art));
  root->move_child(placed, at);

  auto logo = std::make_unique<TextureRect>("LogoMark");
  logo->set_texture(KitTextures::get(LOGO));
  logo->set_expand_mode(ExpandMode::IgnoreSize);
  logo->set_stretch_mode(StretchMode::KeepAspectCentered);
  logo->set_position({LOGO_X, LOGO_Y});
  logo->set_size({LOGO_PX, LOGO_PX});
  logo->set_custom_minimum_size({LOGO_PX, LOGO_PX});
  logo->set_texture_filter(TextureFilter::Nearest);
  logo->set_mouse_filter(MouseFilter::Ignore);
  root->add_child(std::move(logo));
}

}  // namespace client
