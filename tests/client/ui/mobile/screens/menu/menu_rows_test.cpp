// The game menu's captions and mail badge.
#include <gtest/gtest.h>

#include "client/ui/mobile/screens/menu/menu_rows.h"

namespace client {
namespace {

TEST(MenuRows, CaptionsAndBadge) {
  struct Caption {
    const char* title;
    const char* shown;
  };
  // The accented "Ofícios" matters: its í takes two bytes in UTF-8, so capitals made byte by byte
  // would miss it.
  const Caption captions[] = {{"Personagem", "PERSONAGEM"}, {"Social e sistema", "SOCIAL E SISTEMA"}, {"Menu", "MENU"},
                              {"Ofícios", "OFÍCIOS"}, {"", ""}};
  for (const Caption& c : captions) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(MenuRows::caption(c.title), c.shown);
  }
  struct Badge {
    int unread;
    const char* text;
  };
  // Zero and negative counts give an empty text, 99 is the last count written out, and 100 already
  // turns into "99+".
  const Badge badges[] = {{0, ""}, {-4, ""}, {1, "1"}, {7, "7"}, {99, "99"}, {100, "99+"}, {5000, "99+"}};
  for (const Badge& b : badges) {
    SCOPED_TRACE(b.unread);
    EXPECT_EQ(MenuRows::badge(b.unread), b.text);
  }
}

}  // namespace
}  // namespace client
