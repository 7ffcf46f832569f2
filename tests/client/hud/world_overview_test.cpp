// The world overview's shared state: map files and their pictures, server
// markers, services and categories, the category switches, and the party's
// names and positions as the session hub and the network client report them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <set>
#include <string>

#include "client/hud/world_overview.h"
#include "client/session/auth_fixture.h"
#include "client/util/settings_store.h"
#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/render/texture.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

class WorldOverviewTest : public AuthFixture {
 protected:
  // Declared before the guard, which takes its path; members are destroyed in reverse, so the
  // override is lifted before the folder goes.
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user_guard{user_tmp.path()};

  // Writes a picture under the fixture's data folder, making the folders on the way. A failed
  // ASSERT in here returns from this helper only: the calling test is marked failed but runs on.
  void put_png(const std::string& relative, const engine::Image& img) {
    const std::filesystem::path p = std::filesystem::path(tmp.path()) / relative;
    std::filesystem::create_directories(p.parent_path());
    ASSERT_TRUE(img.save_png(p.string()));
  }
  // One server line; the tests' raw strings may be laid out on several.
  void say(std::string line) {
    std::erase(line, '\n');
    feed_line(line);
  }
  void remove(const std::string& relative) { std::filesystem::remove(std::filesystem::path(tmp.path()) / relative); }
  // The type of each message the client has sent so far, in sending order, so that a test can
  // count one kind of request.
  std::vector<std::string> sent_types() {
    std::vector<std::string> out;
    for (const auto& m : fake().sent_json()) out.push_back(engine::get_str(m, "type"));
    return out;
  }
};

// The stored string lists the ids that are switched off, joined by commas. With no switch touched
// yet, house and tree are already off, which is why the first step, enabling tree, stores "house"
// and not an empty string.
TEST_F(WorldOverviewTest, CategorySwitchesRewriteTheHiddenList) {
  EXPECT_FALSE(WorldOverview::cat_enabled("house"));
  EXPECT_FALSE(WorldOverview::cat_enabled("tree"));
  EXPECT_TRUE(WorldOverview::cat_enabled("smith"));
  struct Step {
    const char* id;
    bool on;
    const char* stored;
  };
  // The steps share one store, so each starts from what the one before left and their order
  // matters. Switching house off a second time turns "house,x" into "x,house": the id is never
  // listed twice.
  const Step steps[] = {
      {"tree", true, "house"},      // enabling leaves the other
      {"x", false, "house,x"},      // a third id joins with a comma
      {"house", false, "x,house"},  // disabling again moves it to the end
      {"house", true, "x"},
      {"x", true, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.id) + (s.on ? " on" : " off"));
    WorldOverview::set_cat_enabled(s.id, s.on);
    EXPECT_EQ(SettingsStore::get_string("ui", WorldOverview::CATS_OFF_KEY), s.stored);
    EXPECT_EQ(WorldOverview::cat_enabled(s.id), s.on);
  }
}

TEST_F(WorldOverviewTest, ServicesAndCategoriesComeFromTheServicesFile) {
  ASSERT_TRUE(tmp.put("data/world/overview/services.json", R"({
    "categories":[{"id":"smith","label":"Ferreiro","color":"#ff8000"},{"id":"inn"},{"id":"odd","color":"nope"}],
    "services":[{"name":"Forja do Ulf","kind":"smith","village":"Vila Aurora","search":"espadas armaduras"},
                {"name":"Taverna","kind":"inn","village":"Porto Sul"}]})"));
  EXPECT_EQ(WorldOverview::categories().size(), 3u);
  ASSERT_EQ(WorldOverview::services().size(), 2u);
  EXPECT_EQ(WorldOverview::category_label("smith"), "Ferreiro");
  EXPECT_EQ(WorldOverview::category_label("inn"), "inn") << "no label: the id";
  EXPECT_EQ(WorldOverview::category_label("ghost"), "ghost");
  // Only smith has a colour that parses. The three whites below have different causes: inn gives
  // no colour, odd gives one that cannot be read, and ghost is no category at all.
  EXPECT_EQ(WorldOverview::category_color("smith"), engine::Color::from_html("#ff8000").value());
  EXPECT_EQ(WorldOverview::category_color("inn"), engine::Color::white());
  EXPECT_EQ(WorldOverview::category_color("odd"), engine::Color::white());
  EXPECT_EQ(WorldOverview::category_color("ghost"), engine::Color::white());

  const engine::Dict forge = WorldOverview::services()[0];
  struct Case {
    const char* query;
    bool match;
  };
  // A query is cut at spaces and each piece must occur somewhere in the service's text. A blank
  // query has no pieces, so it matches; "forja sul" fails because "sul" is in neither the name,
  // the village, the search words nor the label.
  const Case cases[] = {{"", true},
                        {"   ", true},
                        {"forja aurora", true},
                        {"AURORA  forja", true},  // any case, any order, empty pieces dropped
                        {"espadas ferreiro", true},  // search words and the category's label
                        {"forja sul", false},  // both words must occur
                        {"taverna", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // The label is handed in by the caller. "Ferreiro" is not in the service's own entry, which
    // only says "smith", so "espadas ferreiro" matches through this argument alone.
    EXPECT_EQ(WorldOverview::service_matches(forge, c.query, WorldOverview::category_label("smith")), c.match);
  }
}

TEST_F(WorldOverviewTest, AMissingOrMalformedServicesFileGivesEmptyLists) {
  // This is valid JSON, but its top is an array and not an object holding the two lists. Both
  // lists then read as empty, and a label falls back to the id asked for.
  ASSERT_TRUE(tmp.put("data/world/overview/services.json", "[1,2]"));
  EXPECT_TRUE(WorldOverview::categories().empty());
  EXPECT_TRUE(WorldOverview::services().empty());
  EXPECT_EQ(WorldOverview::category_label("smith"), "smith");
}

TEST_F(WorldOverviewTest, MapImagesAreFramedReadOnceAndMissesKept) {
  engine::Image full(3, 2, 0x112233ffu);
  // One odd pixel in the last column and row shows a flipped or shifted copy, which a picture of a
  // single colour would hide. With the margin of 64 it must turn up at (66, 65).
  full.set_pixel(2, 1, 0xff0000ffu);
  put_png("data/world/overview/world_full.png", full);
  put_png("data/world/overview/world_half.png", engine::Image(1, 1, 0x00ff00ffu));
  ASSERT_TRUE(tmp.put("data/world/overview/world.json",
                      R"({"full":"world_full.png","half":"world_half.png","half_scale":2,"size_tiles":[3,2]})"));
  auto images = WorldOverview::map_images();
  ASSERT_TRUE(images.full_tex);
  ASSERT_TRUE(images.half_tex);
  const engine::Image* framed = images.full_tex->image();
  ASSERT_TRUE(framed);
  const int pad = WorldOverview::PAD;
  EXPECT_EQ(pad, 64);
  // The margin is added on both sides, so the 3 x 2 picture becomes 131 x 130.
  EXPECT_EQ(framed->width(), 3 + 2 * pad);
  EXPECT_EQ(framed->height(), 2 + 2 * pad);
  EXPECT_EQ(framed->get_pixel(0 + pad, 0 + pad), 0x112233ffu) << "tile (x, y) is pixel (x + PAD, y + PAD)";
  EXPECT_EQ(framed->get_pixel(2 + pad, 1 + pad), 0xff0000ffu);
  const uint32_t margin = engine::Color(0.08f, 0.16f, 0.28f).to_rgba32();
  // The points are the first pixel, the one just left of the picture at (63, 64), the one just
  // right of it at (67, 65), and the last pixel at (130, 129).
  for (auto [x, y] : {std::pair{0, 0}, std::pair{pad - 1, pad}, std::pair{pad + 3, pad + 1}, std::pair{130, 129}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(framed->get_pixel(x, y), margin);
  }
  EXPECT_EQ(images.half_tex->width(), 1) << "the reduced image unchanged";
  // The scale comes from world.json and is not worked out from the pictures: the reduced one here
  // is 1 x 1 beside a full one of 3 x 2.
  EXPECT_EQ(WorldOverview::half_scale(), 2.0);
  EXPECT_EQ(WorldOverview::size_tiles(), (std::array<int, 2>{3, 2}));

  // Read once while held: the files going away changes nothing; a miss is
  // kept too.
  remove("data/world/overview/world_full.png");
  // Here images still holds both pictures, and that hold is what lets a second call give the same
  // ones without their files.
  EXPECT_EQ(WorldOverview::map_images().full_tex, images.full_tex);
  EXPECT_EQ(WorldOverview::map_images().half_tex, images.half_tex);
  // Let go of, a picture is read again when next asked for.
  images.full_tex.reset();
  EXPECT_FALSE(WorldOverview::map_images().full_tex) << "its file is gone";
  EXPECT_EQ(WorldOverview::map_images().half_tex, images.half_tex) << "still held";
  // The map's JSON is kept differently from its pictures: nobody holds it here, yet "full" still
  // reads after the file is removed.
  remove("data/world/overview/world.json");
  EXPECT_EQ(engine::get_str(WorldOverview::get_map(), "full"), "world_full.png");
  EXPECT_TRUE(WorldOverview::get_map("cave_2").empty());
  // The id was asked for just above, before it had a file, and that empty answer is kept, so a
  // file written now goes unread.
  ASSERT_TRUE(tmp.put("data/world/overview/cave_2.json", R"({"size_tiles":[5,5]})"));
  EXPECT_TRUE(WorldOverview::get_map("cave_2").empty());
  EXPECT_FALSE(WorldOverview::map_images("cave_2").full_tex);
}

// The pictures are only drawn: once the driver holds them their pixels go,
// and a later reader gets them again from the files, framed as first made.
TEST_F(WorldOverviewTest, PicturesLetGoAfterUploadComeBackAsFirstMade) {
  engine::Image full(3, 2, 0x112233ffu);
  full.set_pixel(2, 1, 0xff0000ffu);
  put_png("data/world/overview/world_full.png", full);
  put_png("data/world/overview/world_half.png", engine::Image(2, 1, 0x00ff00ffu));
  ASSERT_TRUE(tmp.put("data/world/overview/world.json", R"({"full":"world_full.png","half":"world_half.png"})"));
  const auto images = WorldOverview::map_images();
  for (const auto& [name, tex] : {std::pair{"full", images.full_tex}, std::pair{"half", images.half_tex}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(tex);
    // Copied by value, because release_pixels() drops the texture's own pixels and a pointer to
    // them would be of no use for the comparison below.
    const engine::Image first = *tex->upload_pixels();
    ASSERT_TRUE(tex->release_pixels());
    const engine::Image* again = tex->image();
    ASSERT_TRUE(again);
    ASSERT_EQ(again->width(), first.width());
    ASSERT_EQ(again->height(), first.height());
    // The sizes are asserted equal first, since the byte count comes from the first copy and would
    // overrun a smaller picture. Comparing bytes also covers the margin, which the file does not
    // contain.
    EXPECT_EQ(0, std::memcmp(again->data(), first.data(), first.byte_size()));
  }
}

// A window of the framed picture is the same pixels as the picture there,
// the margin colour beyond it, and comes back the same once let go.
TEST_F(WorldOverviewTest, AWindowOfThePictureIsThePictureThere) {
  engine::Image full(5, 3, 0x112233ffu);
  // This fills columns 1 and 2 on all three rows, so the top row is made of runs of one, two and
  // two equal pixels.
  full.fill_rect(1, 0, 2, 3, 0x445566ffu);  // runs that start and end inside a row
  full.set_pixel(4, 2, 0xff0000ffu);
  // A half-transparent pixel, so that a copy which loses or forces the alpha is noticed.
  full.set_pixel(0, 1, 0x00ff0080u);
  put_png("data/world/overview/world_full.png", full);
  ASSERT_TRUE(tmp.put("data/world/overview/world.json", R"({"full":"world_full.png"})"));
  const auto images = WorldOverview::map_images();
  ASSERT_TRUE(images.full_tex);
  // A copy to compare every window with, independent of whether the texture keeps its pixels.
  const engine::Image framed = *images.full_tex->image();
  const int pad = WorldOverview::PAD;
  const uint32_t margin = engine::Color(0.08f, 0.16f, 0.28f).to_rgba32();
  struct Case {
    const char* what;
    engine::Rect2i rect;
  };
  // The framed picture is 133 x 131. The window inside the image starts at column 2, the second of
  // the two filled ones. The one past the corner starts at (131, 129), so only 2 x 2 of its 36
  // pixels are in the picture. The one before the top-left ends at (66, 65) and so takes in three
  // columns and two rows of the image itself.
  const Case cases[] = {
      {"the image and a little margin", {pad - 1, pad - 1, 7, 5}},
      {"inside the image, cut mid-run", {pad + 2, pad + 1, 2, 2}},
      {"one column at the right edge", {pad + 4, pad, 1, 3}},
      {"the whole framed picture", {0, 0, framed.width(), framed.height()}},
      {"past the framed picture's corner", {framed.width() - 2, framed.height() - 2, 6, 6}},
      {"before its top-left", {-3, -2, pad + 6, pad + 4}},
      {"wholly outside it", {-50, 10, 8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto cut = WorldOverview::cut_full("world", c.rect);
    ASSERT_TRUE(cut);
    // A window has the size asked for even where it runs off the framed picture: it is filled out,
    // not clipped.
    ASSERT_EQ(cut->width(), c.rect.size.x);
    ASSERT_EQ(cut->height(), c.rect.size.y);
    const engine::Image first = *cut->upload_pixels();
    for (int y = 0; y < c.rect.size.y; ++y)
      for (int x = 0; x < c.rect.size.x; ++x) {
        const int fx = c.rect.position.x + x, fy = c.rect.position.y + y;
        // Window coordinates are moved into the framed picture before the test. Reading framed
        // outside its bounds is avoided this way, and the margin colour is expected there instead.
        const bool in = fx >= 0 && fy >= 0 && fx < framed.width() && fy < framed.height();
        ASSERT_EQ(first.get_pixel(x, y), in ? framed.get_pixel(fx, fy) : margin) << x << "," << y;
      }
    ASSERT_TRUE(cut->release_pixels()) << "only drawn: its pixels go after the upload";
    // Asking for the image again after the release has to rebuild this window, not the whole
    // picture, with the same bytes.
    EXPECT_EQ(0, std::memcmp(cut->image()->data(), first.data(), first.byte_size()));
  }
  // Cut from a copy kept for the run: the file going away changes nothing.
  remove("data/world/overview/world_full.png");
  EXPECT_TRUE(WorldOverview::cut_full("world", {0, 0, 4, 4}));
  EXPECT_FALSE(WorldOverview::cut_full("world", {0, 0, 0, 4})) << "an empty rect";
  EXPECT_FALSE(WorldOverview::cut_full("isle", {0, 0, 4, 4})) << "a map without a picture";
}

TEST_F(WorldOverviewTest, UnreadableImagesLeaveTheirFieldEmpty) {
  ASSERT_TRUE(tmp.put("data/world/overview/isle.json", R"({"full":"broken.png","half":"../../secret.png"})"));
  ASSERT_TRUE(tmp.put("data/world/overview/broken.png", "not a picture"));
  put_png("secret.png", engine::Image(1, 1, 0xffffffffu));
  // A capture of this test's own, which hides the fixture's logs by name. It has to stand before
  // the first read, or the message about broken.png would not be counted.
  engine::LogCapture logs;
  const auto images = WorldOverview::map_images("isle");
  EXPECT_FALSE(images.full_tex);
  EXPECT_FALSE(images.half_tex) << "an image name stays in the folder";
  // Asked again (a map window drawn again, the minimap cutting again), a
  // miss is neither read nor said again.
  const size_t said = logs.count("broken.png");
  EXPECT_GT(said, 0u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(WorldOverview::map_images("isle").full_tex);
  EXPECT_EQ(logs.count("broken.png"), said);
  EXPECT_FALSE(WorldOverview::cut_full("isle", {0, 0, 4, 4}));
  // Counted afresh after the first cut, which may have spoken for itself. What is held is that a
  // second cut, though of another rect, adds nothing.
  const size_t cut_said = logs.count("broken.png");
  EXPECT_FALSE(WorldOverview::cut_full("isle", {4, 4, 4, 4}));
  EXPECT_EQ(logs.count("broken.png"), cut_said);
}

TEST_F(WorldOverviewTest, SizeTilesFallsBackWhenMissingShortOrNotPositive) {
  struct Case {
    // Each row has its own id because a map is kept once read: with a shared id, the later rows
    // would get the first row's answer.
    const char* id;
    const char* size;
    std::array<int, 2> want;
  };
  // The two numbers stand or fall together: "[300,-1]" gives 2048 x 2048, not 300 x 2048.
  const Case cases[] = {{"m_ok", "[300,200]", {300, 200}},   {"m_missing", "null", {2048, 2048}},
                        {"m_short", "[300]", {2048, 2048}},  {"m_zero", "[0,200]", {2048, 2048}},
                        {"m_neg", "[300,-1]", {2048, 2048}}, {"m_text", "[\"a\",\"b\"]", {2048, 2048}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(tmp.put(std::string("data/world/overview/") + c.id + ".json", std::string(R"({"size_tiles":)") + c.size + "}"));
    EXPECT_EQ(WorldOverview::size_tiles(c.id), c.want);
  }
}

TEST_F(WorldOverviewTest, OnlyAPlainIdNamesAFileAndABadOneWarnsOnce) {
  ASSERT_TRUE(tmp.put("data/secret.json", R"({"w":1})"));
  for (const char* bad : {"../secret", "a/b", "isle 7", "", "x.json"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(WorldOverview::get_map(bad).empty());
    // The second asking must give the same empty answer without a second warning, which the count
    // of one below checks for "../secret".
    EXPECT_TRUE(WorldOverview::get_map(bad).empty());
  }
  EXPECT_EQ(logs.count("mapa inválido: ../secret"), 1u);
}

TEST_F(WorldOverviewTest, CategoryIconsAreReadOnceAndMissesKept) {
  put_png("assets/ui/map/smith.png", engine::Image(4, 4, 0xff0000ffu));
  const auto icon = WorldOverview::category_icon("smith");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 4);
  remove("assets/ui/map/smith.png");
  // The file is gone by now, so only the picture from the first call can answer.
  EXPECT_EQ(WorldOverview::category_icon("smith"), icon);
  EXPECT_FALSE(WorldOverview::category_icon("inn"));
  put_png("assets/ui/map/inn.png", engine::Image(4, 4, 0xff0000ffu));
  EXPECT_FALSE(WorldOverview::category_icon("inn")) << "a miss is kept";
  EXPECT_FALSE(WorldOverview::category_icon("../smith"));
}

TEST_F(WorldOverviewTest, ServerMarkersReplaceTheFilesOnceAListCame) {
  ASSERT_TRUE(tmp.put("data/world/overview/world.json", R"({"markers":[{"kind":"village","name":"Aurora","x":5,"y":6}]})"));
  logged_in();
  // Called twice in a row: the second call must not send another request, which the count below
  // shows.
  WorldOverview::hook();
  WorldOverview::hook();
  const auto types = sent_types();
  EXPECT_EQ(std::count(types.begin(), types.end(), "request_world_markers"), 1) << "once per program";
  // No list has come from the server yet, so the markers are still those of world.json.
  ASSERT_EQ(WorldOverview::markers().size(), 1u);
  EXPECT_EQ(engine::get_str(WorldOverview::markers()[0], "name"), "Aurora");

  // The map id "world#3" counts as "world": what follows the "#" is dropped. Positions arrive in
  // pixels and are kept in tiles of 32, so 320 becomes 10 and 64 becomes 2. Of the four entries,
  // Grupo and the bare 7 are left out.
  say(R"({"type":"world_markers","mapId":"world#3","markers":[
     {"kind":"cave","name":"Gruta","x":320,"y":64,"enterable":true},
     {"kind":"poi","name":"Clã","x":32,"y":32,"scope":"clan"},
     {"kind":"poi","name":"Grupo","x":0,"y":0,"scope":"party"},
     7]})");
  const engine::Dict got = WorldOverview::markers();
  ASSERT_EQ(got.size(), 2u) << got.dump();
  struct Want {
    const char* name;
    double x, y;
    const char* scope;
    bool enterable;
  };
  // Fields the server left out are filled in: Gruta came without a scope and reads as "world", Clã
  // came without enterable and reads false.
  const Want want[] = {{"Gruta", 10, 2, "world", true}, {"Clã", 1, 1, "clan", false}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(engine::get_str(got[i], "name"), want[i].name);
    EXPECT_DOUBLE_EQ(engine::get_float(got[i], "x"), want[i].x);
    EXPECT_DOUBLE_EQ(engine::get_float(got[i], "y"), want[i].y);
    EXPECT_EQ(engine::get_str(got[i], "scope"), want[i].scope);
    EXPECT_EQ(engine::get_bool(got[i], "enterable"), want[i].enterable);
  }
  say(R"({"type":"world_markers","mapId":"world","markers":[]})");
  EXPECT_TRUE(WorldOverview::markers().empty()) << "an empty list from the server still wins";
  // The server's list belongs to its own map; cave_1 has neither a list nor a file.
  EXPECT_TRUE(WorldOverview::markers("cave_1").empty());
}

TEST_F(WorldOverviewTest, PartyNamesAndPositionsFollowTheHubAndTheServer) {
  logged_in();
  WorldOverview::hook();
  // An update brings names and first positions together. The bare string among the members is
  // skipped without spoiling the other two.
  say(R"({"type":"party_update","partyId":"p1","leader":"ana","members":[
     {"username":"ana","charName":"Ana","x":64,"y":96},
     {"username":"rui","charName":"Rui","x":0,"y":50},
     "junk"]})");
  EXPECT_EQ(WorldOverview::member_names(), (std::map<std::string, std::string>{{"ana", "Ana"}, {"rui", "Rui"}}));
  EXPECT_TRUE(WorldOverview::member_pos().contains("ana"));
  EXPECT_FALSE(WorldOverview::member_pos().contains("rui")) << "x 0 gives no position";

  // The two messages name the member under different keys, "member" here and "memberId" in the
  // move. The map id loses its "#2" as the markers' did, while ana, for whom no map is ever sent,
  // reads as being in "world".
  say(R"({"type":"party_member_pos","member":"rui","x":10,"y":20,"mapId":"cave_1#2"})");
  say(R"({"type":"party_member_move","memberId":"ana","x":128,"y":160})");
  // A later update renews names but keeps the positions already known.
  say(R"({"type":"party_update","partyId":"p1","leader":"ana","members":[
     {"username":"ana","charName":"Ana B","x":1,"y":1},{"username":"rui","charName":"Rui","x":5,"y":5}]})");
  struct Want {
    const char* user;
    double x, y;
    const char* map;
  };
  // Positions stay in pixels here, unlike the markers. The last update said {1, 1} for ana and {5,
  // 5} for rui, and neither may replace what the two position messages set.
  for (const Want& w : {Want{"ana", 128, 160, "world"}, Want{"rui", 10, 20, "cave_1"}}) {
    SCOPED_TRACE(w.user);
    const engine::Dict& p = WorldOverview::member_pos()[w.user];
    EXPECT_DOUBLE_EQ(engine::get_float(p, "x"), w.x);
    EXPECT_DOUBLE_EQ(engine::get_float(p, "y"), w.y);
    EXPECT_EQ(engine::get_str(p, "map"), w.map);
  }
  EXPECT_EQ(WorldOverview::member_names()["ana"], "Ana B");

  // Leaving takes the member out of both maps, names and positions; disbanding empties both at
  // once.
  say(R"({"type":"party_member_left","memberId":"rui","reason":"left","newLeader":""})");
  EXPECT_FALSE(WorldOverview::member_pos().contains("rui"));
  EXPECT_FALSE(WorldOverview::member_names().contains("rui"));
  say(R"({"type":"party_disbanded","reason":"disbanded"})");
  EXPECT_TRUE(WorldOverview::member_pos().empty());
  EXPECT_TRUE(WorldOverview::member_names().empty());
}

TEST(WorldOverviewRules, TilesAndHeading) {
  const auto tile = WorldOverview::to_tile({320, 64});
  EXPECT_FLOAT_EQ(tile.x, 10.0f);
  EXPECT_FLOAT_EQ(tile.y, 2.0f);
  // A tile is 32 px, so 48 gives 1.5: rounding to whole tiles is left to the caller.
  EXPECT_FLOAT_EQ(WorldOverview::to_tile({48, 16}).x, 1.5f) << "the fraction is kept";
  const double pi = std::numbers::pi;
  struct Case {
    const char* name;
    engine::Vector2 velocity;
    const char* facing;
    double want;
  };
  // Angles run clockwise from up: right is pi / 2, down pi, left -pi / 2. While moving, the
  // velocity decides and the facing is ignored. {0.6, 0.6} is only about 0.85 long, so the facing
  // "down" gives pi where the diagonal would give 3 pi / 4. Down must be +pi, as -pi, though the
  // same direction, would fail the comparison.
  const Case cases[] = {{"standing, facing left", {0, 0}, "left", -pi / 2},
                        {"moving right", {120, 0}, "left", pi / 2},
                        {"moving down", {0, 50}, "up", pi},
                        {"drifting under 1 px/s", {0.6f, 0.6f}, "down", pi},
                        {"facing up", {0, 0}, "up", 0},
                        {"facing right", {0, 0}, "right", pi / 2},
                        {"an unknown facing", {0, 0}, "north", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(WorldOverview::heading(c.velocity, c.facing), c.want, 1e-9);
  }
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

// The shipped demo overview, as the map views read it.
TEST(WorldOverviewShipped, TheDemoWorldHasItsPicturesMarkersOfEveryKindAndIconedServices) {
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");  // else ctest's folder, the source tree
  engine::SceneTree tree;
  ASSERT_TRUE(engine::vfs::init(src ? src : "."));
  EXPECT_EQ(WorldOverview::size_tiles(), (std::array<int, 2>{2048, 2048}));
  const auto images = WorldOverview::map_images();
  ASSERT_TRUE(images.full_tex);
  ASSERT_TRUE(images.half_tex);
  // The full picture carries the margin on both sides, 2048 + 128 = 2176, while the reduced one
  // has none and is exactly 512 wide.
  EXPECT_EQ(images.full_tex->width(), 2048 + 2 * WorldOverview::PAD);
  EXPECT_EQ(images.half_tex->width(), 2048 / 4);
  std::set<std::string> kinds;
  for (const auto& m : WorldOverview::markers()) kinds.insert(engine::get_str(m, "kind"));
  // The sets must be equal, so a kind added to or dropped from the shipped markers has to be
  // changed here too.
  EXPECT_EQ(kinds, (std::set<std::string>{"capital", "village", "reserved", "door", "trapdoor", "cave", "poi"}));
  // Without this, an empty list would let the loop over services pass without checking anything.
  ASSERT_FALSE(WorldOverview::services().empty());
  for (const auto& c : WorldOverview::categories()) {
    const std::string id = engine::get_str(c, "id");
    SCOPED_TRACE(id);
    EXPECT_TRUE(WorldOverview::category_icon(id));
  }
  for (const auto& s : WorldOverview::services()) {
    SCOPED_TRACE(engine::get_str(s, "name"));
    // An unknown kind gets its own id back as the label, so a label that differs shows the
    // category exists. It also means a shipped category may not have a label equal to its id.
    EXPECT_NE(WorldOverview::category_label(engine::get_str(s, "kind")), engine::get_str(s, "kind"))
        << "every service's kind is a category";
  }
  // The file system is set up through static calls and not owned by this test, so it is closed
  // here by hand.
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client::test
