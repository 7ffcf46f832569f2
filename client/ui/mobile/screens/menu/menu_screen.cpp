/*
 * Lays out the game menu in its constructor: a header, then a caption and a row of tiles per
 * group, then a footer with two buttons. _tile() builds each tile, connects its press to the link
 * and records the button and label under the entry's id for later lookup. Presses hand the id to
 * the link and then close the menu. The widgets belong to the tree; the members are borrowed
 * pointers to them.
 */
#include "client/ui/mobile/screens/menu/menu_screen.h"

#include <cstdio>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/screens/menu/menu_rows.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

namespace {

// ICON_PATH serves as the printf format, with the icon name as its one argument. A path beyond 127
// characters is cut off.
std::string icon_path(const char* icon) {
  char buf[128];
  std::snprintf(buf, sizeof buf, MenuPresenter::ICON_PATH, icon);
  return buf;
}

}  // namespace

MenuScreen::MenuScreen(std::unique_ptr<MenuLink> link, const std::vector<MenuPresenter::Entry>& groups)
    : _link(std::move(link)) {
  set_name("MenuScreen");
  engine::VBoxContainer& c = col();
  c.add_child(make_header(MenuRows::TITLE, MenuRows::HINT));
  // Read once: the badge does not follow the mail while the menu is open.
  const int unread = _link ? _link->mail_unread() : 0;
  std::string group;
  engine::HBoxContainer* row = nullptr;
  for (const MenuPresenter::Entry& e : groups) {
    // A new section starts whenever the group differs from the previous entry's, so entries of one
    // group must be adjacent: groups A, A, B, A would give three sections, with A twice. The null
    // row makes the first entry open a section even if its group is empty.
    if (!row || group != e.group) {
      group = e.group;
      auto* section = c.add_child<engine::Label>("Section");
      section->set_theme_type_variation("MSection");
      section->set_text(MenuRows::caption(group));
      section->set_mouse_filter(MouseFilter::Ignore);
      _sections.push_back(section);
      row = c.add_child<engine::HBoxContainer>("Tiles");
      row->add_theme_constant_override("separation", T::SPACE_2);
      row->set_mouse_filter(MouseFilter::Ignore);
    }
    row->add_child(_tile(e, unread));
  }
  auto* footer = c.add_child<engine::HBoxContainer>("Footer");
  footer->add_theme_constant_override("separation", T::SPACE_2);
  footer->set_alignment(engine::BoxAlignment::End);
  footer->set_mouse_filter(MouseFilter::Ignore);
  _system = footer->add_child<MButton>(MenuRows::SYSTEM, MButton::Variant::SECONDARY);
  _system->set_name("System");
  // The system screen is asked for before close(), the same order the tiles use.
  _system->pressed.connect(this, [this] {
    if (_link) _link->open_system();
    close();
  });
  _close_footer = footer->add_child<MButton>(MenuRows::CLOSE, MButton::Variant::PRIMARY);
  _close_footer->set_name("CloseMenu");
  _close_footer->pressed.connect(this, [this] { close(); });
}

// Returns the tile unattached; the constructor puts it in the current row.
std::unique_ptr<engine::Button> MenuScreen::_tile(const MenuPresenter::Entry& e, int unread) {
  auto tile = std::make_unique<engine::Button>();
  tile->set_name(std::string("Tile_") + e.id);
  tile->set_custom_minimum_size({MenuRows::TILE_W, MenuRows::TILE_H});
  tile->set_tooltip_text(e.label);
  tile->set_focus_mode(engine::FocusMode::All);
  tile->set_clip_contents(true);
  auto* box = tile->add_child<engine::VBoxContainer>("Box");
  box->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  box->set_alignment(engine::BoxAlignment::Center);
  box->add_theme_constant_override("separation", T::SPACE_1);
  // The box covers the whole tile, so it and everything in it ignore the mouse; otherwise they
  // would take presses meant for the button.
  box->set_mouse_filter(MouseFilter::Ignore);
  auto* icon = box->add_child<engine::TextureRect>("Icon");
  icon->set_custom_minimum_size({float(T::ICON_MD), float(T::ICON_MD)});
  // Keeps the texture's own size out of the layout, so art of any size fits the ICON_MD square set
  // above.
  icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  icon->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  icon->set_texture_filter(engine::TextureFilter::Nearest);
  icon->set_mouse_filter(MouseFilter::Ignore);
  // Without the art the label alone names the tile.
  const std::string path = icon_path(e.icon);
  if (KitTextures::exists(path)) icon->set_texture(KitTextures::get(path));
  auto* label = box->add_child<engine::Label>("Label");
  label->set_theme_type_variation("MLabel");
  label->set_text(e.label);
  label->set_horizontal_alignment(engine::HAlignment::Center);
  // A label too long for the fixed-width tile ends in an ellipsis; the tooltip still holds the
  // full text.
  label->set_clip_text(true);
  label->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  label->set_mouse_filter(MouseFilter::Ignore);
  // The string_view makes this compare the characters; two plain C strings would compare by
  // address.
  if (std::string_view(e.id) == MenuRows::MAIL_ID) {
    if (const std::string text = MenuRows::badge(unread); !text.empty()) {
      // Added to the tile, not to the box, so the column does not lay it out and the position
      // below holds: x = 80 - 24 = 56, y = 4.
      auto* badge = tile->add_child<engine::PanelContainer>("Badge");
      badge->set_theme_type_variation("MBadge");
      badge->set_mouse_filter(MouseFilter::Ignore);
      badge->set_position({MenuRows::TILE_W - 24, 4});
      _badge = badge->add_child<engine::Label>("Text");
      _badge->set_theme_type_variation("MBadgeText");
      _badge->set_text(text);
      _badge->set_horizontal_alignment(engine::HAlignment::Center);
      _badge->set_mouse_filter(MouseFilter::Ignore);
    }
  }
  // Copied for the handler, which outlives `e`: the entries are only borrowed during construction,
  // and the default list may be a temporary.
  const std::string id = e.id;
  tile->pressed.connect(this, [this, id] {
    // The screen asked for is added before the menu starts to fade.
    if (_link) _link->open(id);
    close();
  });
  // Taken before the return hands over ownership; moving the unique_ptr leaves the button's
  // address unchanged.
  _tiles.emplace_back(id, tile.get());
  _tile_labels.emplace_back(id, label);
  return tile;
}

MenuScreen::~MenuScreen() = default;

// Linear search in the order of creation; if two entries shared an id, the first would be found.
engine::Button* MenuScreen::tile(const std::string& id) const {
  for (const auto& [tid, b] : _tiles)
    if (tid == id) return b;
  return nullptr;
}

engine::Label* MenuScreen::tile_label(const std::string& id) const {
  for (const auto& [tid, l] : _tile_labels)
    if (tid == id) return l;
  return nullptr;
}

}  // namespace client
