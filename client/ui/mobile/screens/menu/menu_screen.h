#pragma once
// The game menu: a card of tiles, one per menu entry in its groups, through
// which the player reaches every other screen; the mail tile carries the
// unread count as it was when the menu opened. Built whole on each opening.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/menu/m_modal_screen.h"
#include "client/ui/shared/presenters/menu_presenters.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace client {

class MButton;

// What the menu asks of the game: a tile's screen, the pause screen and
// the unread mail.
class MenuLink {
 public:
  virtual ~MenuLink() = default;
  virtual void open(const std::string& id) = 0;
  virtual void open_system() = 0;
  virtual int mail_unread() const = 0;
};

class MenuScreen : public MModalScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Menu/menu_screen";

  // Without a link the tiles only close the menu.
  explicit MenuScreen(std::unique_ptr<MenuLink> link,
                      const std::vector<MenuPresenter::Entry>& groups = MenuPresenter::GROUPS());
  ~MenuScreen() override;
  std::string_view get_class() const override { return "MenuScreen"; }

  // The tile of an entry's id, or null.
  engine::Button* tile(const std::string& id) const;
  engine::Label* tile_label(const std::string& id) const;
  // The mail tile's badge text, null without a badge.
  engine::Label* badge() const { return _badge; }
  const std::vector<engine::Label*>& sections() const { return _sections; }
  MButton& system_button() const { return *_system; }
  MButton& close_footer() const { return *_close_footer; }

 private:
  std::unique_ptr<engine::Button> _tile(const MenuPresenter::Entry& e, int unread);

  std::unique_ptr<MenuLink> _link;
  std::vector<std::pair<std::string, engine::Button*>> _tiles;
  std::vector<std::pair<std::string, engine::Label*>> _tile_labels;
  std::vector<engine::Label*> _sections;
  engine::Label* _badge = nullptr;
  MButton* _system = nullptr;
  MButton* _close_footer = nullptr;
};

}  // namespace client
