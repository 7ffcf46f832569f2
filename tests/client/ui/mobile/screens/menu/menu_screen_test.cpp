// The modal card and the game menu: groups and tiles, the mail badge,
// closing by the scrim and by each button, and the road a tile takes to
// its screen through the router's presenters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/screens/menu/m_modal_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/mobile/screens/menu/register_menu_screens.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/menu_presenters.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_fixture.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"

namespace client::test {
namespace {

using engine::Vector2;

// What the menu asked for, and whether the menu was already closing then.
struct Asked {
  std::vector<std::string> opened;
  int system = 0;
  int unread = 0;
  MScreen* menu = nullptr;
  std::vector<bool> closing_when_asked;
};

class FakeLink : public MenuLink {
 public:
  explicit FakeLink(Asked& a) : _a(a) {}
  void open(const std::string& id) override {
    _a.opened.push_back(id);
    _a.closing_when_asked.push_back(_a.menu && _a.menu->is_closing());
  }
  void open_system() override { ++_a.system; }
  int mail_unread() const override { return _a.unread; }

 private:
  Asked& _a;
};

class MenuScreenTest : public KitTest {
 protected:
  MenuScreen* open_menu() {
    auto m = std::make_unique<MenuScreen>(std::make_unique<FakeLink>(asked));
    menu = root->add_child(std::move(m));
    asked.menu = menu;
    frames(2);
    return menu;
  }
  void settle() { frames(20); }
  bool gone() const { return root->get_child_count() == 0; }

  Asked asked;
  MenuScreen* menu = nullptr;
};

TEST_F(MenuScreenTest, TwoGroupsOfTilesInTheMenusOrder) {
  open_menu();
  ASSERT_EQ(menu->sections().size(), 2u);
  EXPECT_EQ(menu->sections()[0]->get_text(), "PERSONAGEM");
  EXPECT_EQ(menu->sections()[1]->get_text(), "SOCIAL E SISTEMA");
  const auto& groups = MenuPresenter::GROUPS();
  ASSERT_EQ(groups.size(), 12u);
  const char* labels[] = {"Status", "Habilidades", "Ofícios", "Pets",    "Missões",   "Mapa",
                          "Amigos", "Guilda",      "Correio", "Ranking", "Bestiário", "Config"};
  // Each section's row holds its group's tiles left to right.
  for (size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(groups[i].id);
    engine::Button* tile = menu->tile(groups[i].id);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(menu->tile_label(groups[i].id)->get_text(), labels[i]);
    EXPECT_EQ(tile->get_tooltip_text(), labels[i]);
    EXPECT_EQ(tile->get_size(), Vector2(80, 72));
    EXPECT_NE(tile->get_focus_mode(), engine::FocusMode::None);
    if (i % 6 > 0) {
      engine::Button* before = menu->tile(groups[i - 1].id);
      EXPECT_EQ(tile->get_parent(), before->get_parent());
      EXPECT_EQ(tile->get_global_position().x, before->get_global_position().x + 88);
    }
  }
  EXPECT_NE(menu->tile("character")->get_parent(), menu->tile("friends")->get_parent());
  EXPECT_EQ(menu->tile("options")->get_tooltip_text(), "Config");
  // The header: title in capitals, the hint and a close button.
  auto* title = dynamic_cast<engine::Label*>(menu->col().find_child("Title", true));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->get_text(), "MENU");
  auto* hint = dynamic_cast<engine::Label*>(menu->col().find_child("Hint", true));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->get_text(), "toque fora para fechar");
  // The full frame is not shown on a card.
  EXPECT_FALSE(menu->background().is_visible());
  EXPECT_FALSE(menu->framed_column().is_visible());
}

TEST_F(MenuScreenTest, MailBadgeReadOnceWhenBuilt) {
  struct Case {
    int unread;
    const char* badge;  // null: none
  };
  const Case cases[] = {{0, nullptr}, {-3, nullptr}, {7, "7"}, {99, "99"}, {100, "99+"}, {2500, "99+"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unread);
    asked.unread = c.unread;
    open_menu();
    if (!c.badge) {
      EXPECT_EQ(menu->badge(), nullptr);
    } else {
      ASSERT_NE(menu->badge(), nullptr);
      EXPECT_EQ(menu->badge()->get_text(), c.badge);
      // Over the mail tile's top-right corner, ignoring the pointer.
      auto* panel = dynamic_cast<engine::Control*>(menu->badge()->get_parent());
      engine::Button* mail = menu->tile("mail");
      EXPECT_EQ(panel->get_parent(), mail);
      EXPECT_EQ(panel->get_position(), Vector2(56, 4));
      EXPECT_EQ(panel->get_mouse_filter(), engine::MouseFilter::Ignore);
      // Mail arriving while the menu is open changes nothing.
      asked.unread = c.unread + 1;
      frames(2);
      EXPECT_EQ(menu->badge()->get_text(), c.badge);
    }
    menu->queue_free();
    frames(1);
  }
}

TEST_F(MenuScreenTest, APressOutsideTheCardClosesAtOnceOneOnTheCardDoesNot) {
  reduce_motion(true);
  open_menu();
  const engine::Rect2 card = menu->card().get_global_rect();
  ASSERT_GT(card.size.x, 6 * 80.0f);
  // The card's margin and the gap between two tiles stop the press.
  const Vector2 margin = card.position + Vector2(2, card.size.y / 2);
  const engine::Rect2 a = menu->tile("character")->get_global_rect(), b = menu->tile("skills")->get_global_rect();
  const Vector2 between((a.end().x + b.position.x) / 2, a.center().y);
  for (Vector2 p : {margin, between}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    tap(p);
    frames(2);
    EXPECT_FALSE(menu->is_closing());
  }
  EXPECT_TRUE(asked.opened.empty());
  // Just outside the card: closed on the press, before any release.
  press(card.position - Vector2(1, 1));
  EXPECT_TRUE(menu->is_closing());
  release(card.position - Vector2(1, 1));
  frames(2);
  EXPECT_TRUE(gone());
  // A finger on the scrim does the same.
  open_menu();
  send(engine::InputEvent::touch(0, true, 3, 3));
  EXPECT_TRUE(menu->is_closing());
}

TEST_F(MenuScreenTest, EachButtonOpensWhatItNamesAndCloses) {
  struct Case {
    const char* name;
    const char* tile;       // a tile's id, or null for the named footer/header button
    const char* button;     // the node name otherwise
    const char* opens;      // the id sent, or null
    int system;
  };
  const Case cases[] = {
      {"a Personagem tile", "character", nullptr, "character", 0},
      {"the Config tile", "options", nullptr, "options", 0},
      {"the mail tile", "mail", nullptr, "mail", 0},
      {"Sistema", nullptr, "System", nullptr, 1},
      {"Fechar", nullptr, "CloseMenu", nullptr, 0},
      {"the header's close", nullptr, "Close", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked = {};
    open_menu();
    engine::Control* target = c.tile ? static_cast<engine::Control*>(menu->tile(c.tile))
                                     : dynamic_cast<engine::Control*>(menu->col().find_child(c.button, true));
    ASSERT_NE(target, nullptr);
    tap(centre(*target));
    if (c.opens) {
      ASSERT_EQ(asked.opened.size(), 1u);
      EXPECT_EQ(asked.opened[0], c.opens);
      // Asked for before the menu began to close.
      EXPECT_FALSE(asked.closing_when_asked[0]);
    } else {
      EXPECT_TRUE(asked.opened.empty());
    }
    EXPECT_EQ(asked.system, c.system);
    EXPECT_TRUE(menu->is_closing());
    settle();
    EXPECT_TRUE(gone());
  }
}

TEST_F(MenuScreenTest, ALongLabelIsCutNotWideningTheTile) {
  open_menu();
  engine::Label* label = menu->tile_label("bestiary");
  ASSERT_NE(label, nullptr);
  // A large face: "Bestiário" no longer fits 80 units.
  label->add_theme_font_size_override("font_size", 30);
  frames(2);
  const auto font = label->get_theme_font("font")->variant(label->get_theme_font_size("font_size"), 0);
  EXPECT_GT(font->string_width_utf8(label->get_text()), 80.0f);
  EXPECT_EQ(label->get_text_overrun_behavior(), engine::TextOverrun::Ellipsis);
  EXPECT_EQ(menu->tile("bestiary")->get_size(), Vector2(80, 72));
  EXPECT_LE(label->get_size().x, 80.0f);
}

TEST_F(MenuScreenTest, TheCardsWidthAndHeaderOfAModalScreen) {
  struct Wide : MModalScreen {
    Wide() : MModalScreen(280) { col().add_child(make_header("Pausa", "dica")); }
  };
  auto* w = root->add_child(std::make_unique<Wide>());
  frames(2);
  EXPECT_GE(w->card().get_size().x, 280.0f);
  // Centred over a scrim the size of the screen, of the scrim colour.
  EXPECT_EQ(w->scrim().get_size(), root->get_size());
  EXPECT_EQ(w->scrim().get_color(), UITokens::SCRIM);
  const Vector2 mid = w->card().get_global_rect().center();
  EXPECT_NEAR(mid.x, 400, 1);
  EXPECT_NEAR(mid.y, 300, 1);
  auto* close = dynamic_cast<MButton*>(w->col().find_child("Close", true));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->variant(), MButton::Variant::ICON);
  EXPECT_EQ(close->get_tooltip_text(), "Fechar");
}

// Through the running router: a tile whose screen is registered asks the
// HUD for it; one whose screen is not (or with the new HUD off) goes to
// the desktop windows; the menu closes either way.
TEST_F(MenuScreenTest, ATileGoesToItsScreenOrElseToTheDesktopWindows) {
  struct Case {
    const char* name;
    bool new_hud;
    const char* tile;
    const char* mobile;  // the id asked of the HUD, or null
    const char* panel;   // the id asked of the desktop, or null
  };
  const Case cases[] = {
      {"a registered screen", true, "friends", "friends", nullptr},
      {"no screen of its own", true, "guild", nullptr, "guild"},
      {"the old HUD", false, "friends", nullptr, "friends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneRegistry scenes;
    register_menu_screens(scenes);
    scenes.add("ui/mobile/screens/Amigos/amigos_screen", [] { return std::make_unique<MScreen>(); });
    UIRouter::Inputs in;
    in.args = {"--ui=mobile"};
    in.mobile_hud = c.new_hud ? "new" : "old";
    UIRouter router(in, &scenes);
    engine::services::Scoped<UIRouter> serve(&router);
    std::vector<std::string> mobile, panel;
    router.actions->mobile_screen_requested.connect(&router, [&](std::string id, engine::Dict) { mobile.push_back(id); });
    router.actions->panel_requested.connect(&router, [&](std::string id) { panel.push_back(id); });
    std::unique_ptr<engine::Node> made = scenes.create(MenuScreen::PATH);
    auto* m = dynamic_cast<MenuScreen*>(made.get());
    ASSERT_NE(m, nullptr);
    made.release();
    root->add_child(std::unique_ptr<MenuScreen>(m));
    frames(2);
    tap(centre(*m->tile(c.tile)));
    EXPECT_EQ(mobile, c.mobile ? std::vector<std::string>{c.mobile} : std::vector<std::string>{});
    EXPECT_EQ(panel, c.panel ? std::vector<std::string>{c.panel} : std::vector<std::string>{});
    EXPECT_TRUE(m->is_closing());
    settle();
    EXPECT_TRUE(gone());
  }
}

}  // namespace
}  // namespace client::test
