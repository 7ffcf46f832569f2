// The start-up's window factories against the catalogue's rows: every face a
// row declares is served by the part its factory makes, so a face the world
// scene or a window would miss fails here rather than on a player's screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "client/app/startup.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/scene_tree.h"

namespace client {
namespace {

TEST(WindowFaces, EveryRowsPartServesTheFacesItsRowDeclares) {
  engine::SceneTree tree;
  WindowCatalogue& catalogue = tree.state<WindowCatalogue>();
  register_windows(catalogue);
  size_t declared = 0;
  for (const WindowRow& row : WindowCatalogue::rows()) {
    SCOPED_TRACE(row.id);
    const auto faces = WindowCatalogue::declared_faces(row);
    if (faces.empty()) continue;
    const WindowPart part = catalogue.make_part(row.id);
    ASSERT_NE(part.node, nullptr) << "a row that declares faces has a part";
    for (std::string_view face : faces) {
      ++declared;
      EXPECT_TRUE(part.serves(face)) << std::string(face);
    }
  }
  // The world's shared parts and its windows: a row that forgot its list
  // would pass unseen above.
  EXPECT_GE(declared, 18u);
  for (const char* id : {window_id::PARTY_MANAGER, window_id::FRIENDS_MANAGER, window_id::GUILD_MANAGER,
                         window_id::CHAT, window_id::INVITES, window_id::PLAYER_MENU})
    EXPECT_FALSE(WindowCatalogue::declared_faces(*WindowCatalogue::find(id)).empty()) << id;
}

// Every row the world scene or the HUD extras make is built by one of the
// start-up's factories, into a node named as the row says (the HUD finds
// its windows by that name); a row left without one would open nothing.
// Rows the HUD makes itself may have none.
TEST(WindowFaces, EveryRowIsMadeByTheStartUpsFactoriesUnderItsNodeName) {
  engine::SceneTree tree;
  WindowCatalogue& catalogue = tree.state<WindowCatalogue>();
  register_windows(catalogue);
  size_t made = 0;
  for (const WindowRow& row : WindowCatalogue::rows()) {
    SCOPED_TRACE(row.id);
    if (!catalogue.has_factory(row.id)) {
      EXPECT_EQ(row.place, WindowPlace::HudOwned) << "nothing makes this row";
      continue;
    }
    const WindowPart part = catalogue.make_part(row.id);
    ASSERT_NE(part.node, nullptr);
    EXPECT_EQ(part.node->get_name(), row.node);
    ++made;
  }
  EXPECT_GE(made, 35u);
}

TEST(WindowFaces, ARowsFaceListSplitsOnSpaces) {
  struct Case {
    const char* faces;
    std::vector<std::string_view> want;
  };
  const Case cases[] = {
      {"", {}},
      {"PartyFace", {"PartyFace"}},
      {"CombatPanel SubclassChooser", {"CombatPanel", "SubclassChooser"}},
      {" CombatPanel  ChatCovered ", {"CombatPanel", "ChatCovered"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faces);
    WindowRow row{.id = "x", .node = "X", .title = ""};
    row.faces = c.faces;
    EXPECT_EQ(WindowCatalogue::declared_faces(row), c.want);
  }
}

}  // namespace
}  // namespace client
