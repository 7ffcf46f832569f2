// The drawn icons and pictures: one for every path the interface asks for,
// at the size it is shown, drawn (not an empty square), told apart from its
// neighbours, and written where the client looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "support/scoped_temp_dir.h"
#include "tools/kitgen/icon_art.h"

namespace kitgen {
namespace {

namespace fs = std::filesystem;

std::map<std::string, const KitPiece*> by_path(const std::vector<KitPiece>& pieces) {
  std::map<std::string, const KitPiece*> out;
  for (const auto& p : pieces) out[p.folder + p.name + ".png"] = &p;
  return out;
}

// Opaque pixels, and clear ones around them.
struct Cover {
  int opaque = 0, clear = 0;
};
Cover cover(const engine::Image& img) {
  Cover c;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const float a = img.get_color(x, y).a;
      c.opaque += a > 0.99f;
      c.clear += a < 0.01f;
    }
  return c;
}

// The paths the interface names: the notice card, the mail and invitation
// rows, the pet frame's stance button, the crafts and the loading
// screen. `whole` pictures fill their frame; icons sit on clear ground.
struct Want {
  const char* path;
  int w, h;
  bool whole;
  const char* group;  // the icons of one group must differ
};
const Want WANTS[] = {
    {"assets/ui/notice/maintenance.png", 48, 48, false, "notice"},
    {"assets/ui/notice/event.png", 48, 48, false, "notice"},
    {"assets/ui/notice/warning.png", 48, 48, false, "notice"},
    {"assets/ui/notice/info.png", 48, 48, false, "notice"},
    {"assets/ui/mail/letter_system.png", 32, 32, false, "mail"},
    {"assets/ui/mail/letter_item.png", 32, 32, false, "mail"},
    {"assets/ui/mail/letter_news.png", 32, 32, false, "mail"},
    {"assets/ui/mail/invite_friend.png", 32, 32, false, "mail"},
    {"assets/ui/mail/invite_guild.png", 32, 32, false, "mail"},
    {"assets/ui/mail/invite_party.png", 32, 32, false, "mail"},
    {"assets/ui/mail/invite_trade.png", 32, 32, false, "mail"},
    {"assets/ui/kit/stance_follow.png", 32, 32, false, "stance"},
    {"assets/ui/kit/stance_defend.png", 32, 32, false, "stance"},
    {"assets/ui/kit/stance_attack.png", 32, 32, false, "stance"},
    {"assets/ui/kit/stance_passive.png", 32, 32, false, "stance"},
    {"assets/ui/crafts/mineracao.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/lenhador.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/pesca.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/colheita.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/ferraria.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/marcenaria.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/alfaiataria.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/joalharia.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/alquimia.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/culinaria.png", 32, 32, false, "craft"},
    {"assets/ui/crafts/encantamento.png", 32, 32, false, "craft"},
    {"assets/ui/brand/crest_medalhao_coroa_512.png", 512, 512, false, "brand"},
    {"assets/ui/brand/crest.png", 128, 128, false, "brand"},
    {"assets/ui/quintarra_login_background.png", 1280, 720, true, "brand"},
};

bool same_pixels(const engine::Image& a, const engine::Image& b) {
  return a.byte_size() == b.byte_size() && std::equal(a.data(), a.data() + a.byte_size(), b.data());
}

TEST(IconArt, EveryPathTheInterfaceNamesIsDrawnAtItsSize) {
  const auto pieces = draw_icons(palette_inks());
  const auto by = by_path(pieces);
  std::map<std::string, std::vector<const Want*>> groups;
  for (const Want& w : WANTS) {
    SCOPED_TRACE(w.path);
    ASSERT_TRUE(by.count(w.path));
    const engine::Image& img = by.at(w.path)->image;
    EXPECT_EQ(img.width(), w.w);
    EXPECT_EQ(img.height(), w.h);
    const Cover c = cover(img);
    const int all = img.width() * img.height();
    if (w.whole) {
      EXPECT_EQ(c.opaque, all);
    } else {
      // A sign, neither a filled square nor an empty slot.
      EXPECT_GT(c.opaque, all / 20);
      EXPECT_GT(c.clear, all / 10);
    }
    EXPECT_FALSE(by.at(w.path)->in_margins_file);
    groups[w.group].push_back(&w);
  }
  for (const auto& [group, members] : groups)
    for (size_t i = 0; i < members.size(); ++i)
      for (size_t j = i + 1; j < members.size(); ++j) {
        SCOPED_TRACE(std::string(members[i]->path) + " / " + members[j]->path);
        EXPECT_FALSE(same_pixels(by.at(members[i]->path)->image, by.at(members[j]->path)->image));
      }
}

// Written with the kit, every picture lands where the client reads it, and
// the kit's margins file still lists the kit's pieces only.
TEST(IconArt, WrittenWithTheKitUnderTheClientsPaths) {
  engine::test::ScopedTempDir dir("kitgen-icons");
  std::vector<KitPiece> pieces = draw_kit(palette_inks());
  const std::string kit_only = margins_json(pieces);
  for (auto& p : draw_icons(palette_inks())) pieces.push_back(std::move(p));
  ASSERT_TRUE(write_kit(pieces, dir.path()));
  for (const Want& w : WANTS) {
    SCOPED_TRACE(w.path);
    EXPECT_TRUE(fs::is_regular_file(dir.file(w.path)));
  }
  EXPECT_EQ(margins_json(pieces), kit_only);
}

}  // namespace
}  // namespace kitgen
