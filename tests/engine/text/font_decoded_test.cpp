/*
 * Checks when FontCache opens a decoded copy of a font, its twin, in place of the face itself. The
 * first test fixes the twin's path. The second varies the twin's age, place and content, and
 * watches through the file-reader hook whether the face was read. The last compares metrics,
 * pixels and shaped runs between a cache whose locator finds nothing and one left with its default
 * lookup. Tests that need font files are skipped where those are absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/text/font_cache.h"

using namespace engine::text;
namespace fs = std::filesystem;

namespace {

const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string read_all(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_all(const fs::path& p, const std::string& bytes) {
  // An ofstream does not create missing folders, so they have to exist before the file is opened.
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // a caller reads or changes the file's time.
  std::ofstream(p, std::ios::binary) << bytes;
}

// Without the environment variable the path stays relative, so the tests then have to run from the
// source folder.
std::string source_path(const std::string& rel) {
  const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
  return (root ? std::string(root) + "/" : std::string()) + rel;
}

// A folder of its own per test, gone afterwards.
class DecodedTwin : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from here with _dir still empty. TearDown runs even so, which is why it
    // tests for an empty path before deleting.
    if (!fs::exists(DEJAVU)) GTEST_SKIP() << DEJAVU << " is not installed";
    _dir = fs::temp_directory_path() /
           ("quintarra-twin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before its TearDown may have left under the same name.
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    _plain = read_all(DEJAVU);
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed delete here instead of throwing out of
    // TearDown.
    std::error_code ec;
    if (!_dir.empty()) fs::remove_all(_dir, ec);
  }
  fs::path _dir;
  std::string _plain;
};

TEST(DecodedPath, SitsBesideTheFaceWhateverItsName) {
  struct Case {
    const char* face;
    const char* twin;
  };
  // Only the last extension is replaced, so .latin-ext survives in the third case. The dot in the
  // folder v1.2 is no extension: that face has none, and the suffix is simply appended.
  for (const Case& c : {Case{"assets/fonts/Inter-Variable.ttf", "assets/fonts/Inter-Variable.plain.ttf"},
                        Case{"assets/fonts/wire/IBMPlexMono-Medium.woff2", "assets/fonts/wire/IBMPlexMono-Medium.plain.ttf"},
                        Case{"assets/fonts/Inter-Variable.latin-ext.woff2", "assets/fonts/Inter-Variable.latin-ext.plain.ttf"},
                        Case{"v1.2/corpo", "v1.2/corpo.plain.ttf"}}) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(FontCache::decoded_path(c.face), c.twin);
  }
}

// The twin stands in for the face only when it is surely the same face
// decoded: beside it, not older, plain; else the face is read as it is.
TEST_F(DecodedTwin, MappedOnlyWhenItMatchesTheFace) {
  enum class Twin { None, Same, Older, OtherFolder, NotPlain, FaceInPack };
  struct Case {
    const char* name;
    Twin twin;
    // True when the twin should be opened, in which case the reader hook must not be asked for the
    // face.
    bool mapped;
    // Text the log has to contain, or null when the case makes no demand on the log.
    const char* log;
  };
  const Case cases[] = {
      {"no twin", Twin::None, false, nullptr},
      {"twin beside the face", Twin::Same, true, nullptr},
      {"twin older than the face", Twin::Older, false, nullptr},
      {"twin in another folder", Twin::OtherFolder, false, nullptr},
      {"twin that is no plain font", Twin::NotPlain, false, "no plain font"},
      {"face served from a pack", Twin::FaceInPack, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = _dir / c.name;
    const std::string face = (folder / "corpo.ttf").string();
    write_all(face, _plain);
    const fs::path twin = (c.twin == Twin::OtherFolder ? _dir / "outra" / c.name : folder) / "corpo.plain.ttf";
    // The unfit twin starts with the WOFF2 signature and goes on with 64 zero bytes, so it sits in
    // the right place but is still not a plain font.
    if (c.twin != Twin::None) write_all(twin, c.twin == Twin::NotPlain ? std::string("wOF2") + std::string(64, '\0') : _plain);
    const auto now = fs::last_write_time(face);
    // The twin was written after the face and would count as fresh, so its time is moved back an
    // hour.
    if (c.twin == Twin::Older) fs::last_write_time(twin, now - std::chrono::hours(1));
    if (c.twin == Twin::Same) fs::last_write_time(twin, now);  // the same second counts as fresh

    FontCache cache;
    // With no fallbacks, a face that fails to open cannot be covered by another real font, and the
    // name check below shows it.
    cache.set_fallback_paths({});
    std::vector<std::string> asked;
    // Serves the face alone and records each path asked for; this record is how the test tells a
    // read face from a mapped twin.
    cache.set_file_reader([&](const std::string& path) -> std::optional<std::string> {
      asked.push_back(path);
      if (path == face) return _plain;
      return std::nullopt;
    });
    // Answers where a path lies on disk. FaceInPack denies the face although its file is there, so
    // the twin beside it has to be passed over. OtherFolder answers the twin's usual path with the
    // file under outra.
    cache.set_disk_locator([&](const std::string& path) -> std::optional<std::string> {
      if (c.twin == Twin::FaceInPack && path == face) return std::nullopt;
      if (c.twin == Twin::OtherFolder && path == FontCache::decoded_path(face)) return twin.string();
      if (!fs::exists(path)) return std::nullopt;
      return path;
    });
    engine::LogCapture logs;
    auto font = cache.get(face, 16);
    EXPECT_EQ(font->name(), face);
    EXPECT_EQ(font->face_for(U'a'), face) << "the twin keeps the face's name";
    EXPECT_GT(font->string_width(U"Ação"), 0);
    const bool read = std::find(asked.begin(), asked.end(), face) != asked.end();
    EXPECT_EQ(read, !c.mapped) << "the face is read whole only without a matching twin";
    if (c.log) {
      EXPECT_TRUE(logs.contains(c.log)) << logs.joined();
    }
  }
}

// The set-up's twins draw every glyph as the WOFF2 faces they came from:
// the screens look the same whichever the client opened.
TEST(FetchedFonts, DecodedTwinsDrawTheSamePixels) {
  const std::vector<std::string> faces = {
      "assets/fonts/Inter-Variable.ttf",          "assets/fonts/PressStart2P-Regular.ttf",
      "assets/fonts/Jersey10-Regular.ttf",        "assets/fonts/wire/ChakraPetch-Medium.woff2",
      "assets/fonts/wire/ChakraPetch-SemiBold.woff2", "assets/fonts/wire/ChakraPetch-Bold.woff2",
      "assets/fonts/wire/IBMPlexMono-Regular.woff2",  "assets/fonts/wire/IBMPlexMono-Medium.woff2"};
  // The first face decides whether the test runs at all; past this point, a missing twin of
  // another face is a failure.
  if (!fs::exists(source_path(FontCache::decoded_path(faces.front()))))
    GTEST_SKIP() << "fonts not decoded (tools/fetch-fonts with woff2_decompress)";
  // Latin (Portuguese) from the face, latin-ext from its companion.
  const std::u32string text = engine::utf8_decode("AaÁáÃãÇçÉéÊêÍíÓóÔôÕõÚú gjpqy 0123456789 —«»?!@#% ŁłŘřŐőĞğŠš");
  FontCache woff2;  // never finds a twin
  woff2.set_fallback_paths({});
  woff2.set_disk_locator([](const std::string&) { return std::nullopt; });
  FontCache plain;
  plain.set_fallback_paths({});
  for (const std::string& rel : faces) {
    const std::string p = source_path(rel);
    ASSERT_TRUE(fs::exists(FontCache::decoded_path(p))) << rel;
    ASSERT_TRUE(fs::exists(FontCache::decoded_path(FontCache::companion_path(p)))) << rel;
    for (int size : {11, 16, 20, 33}) {
      for (int outline : {0, 2}) {
        SCOPED_TRACE(rel + " size " + std::to_string(size) + " outline " + std::to_string(outline));
        auto a = woff2.get(p, size, outline);
        auto b = plain.get(p, size, outline);
        // Both names have to be the face asked for; otherwise two caches that fell back to the
        // same font would agree and prove nothing.
        ASSERT_EQ(a->name(), p);
        ASSERT_EQ(b->name(), p);
        EXPECT_EQ(a->ascent(), b->ascent());
        EXPECT_EQ(a->line_height(), b->line_height());
        for (char32_t cp : text) {
          EXPECT_EQ(a->face_for(cp), b->face_for(cp)) << uint32_t(cp);
          EXPECT_EQ(a->advance(cp), b->advance(cp)) << uint32_t(cp);
          // Fresh bitmaps for each code point: where both fonts draw nothing, as for a blank, the
          // two stay at their defaults and compare equal.
          GlyphBitmap ga, gb;
          EXPECT_EQ(a->rasterize(cp, ga), b->rasterize(cp, gb)) << uint32_t(cp);
          EXPECT_EQ(ga.width, gb.width) << uint32_t(cp);
          EXPECT_EQ(ga.height, gb.height) << uint32_t(cp);
          EXPECT_EQ(ga.offset_x, gb.offset_x) << uint32_t(cp);
          EXPECT_EQ(ga.offset_y, gb.offset_y) << uint32_t(cp);
          EXPECT_TRUE(ga.rgba == gb.rgba) << "pixels differ for U+" << std::hex << uint32_t(cp);
        }
        // Shaped runs: kerning and the marks' places come from the tables.
        for (const char* line : {"Lobos da Serra [Líder]", "AVATAR Tavo, Kleber: Wolf 1.250/5.000", "Ação fĳ ffi"}) {
          SCOPED_TRACE(line);
          std::vector<GlyphPlacement> pa, pb;
          a->shape(engine::utf8_decode(line), pa);
          b->shape(engine::utf8_decode(line), pb);
          // Fatal on purpose, since the loop below runs to the size of pa and would index past the
          // end of a shorter pb.
          ASSERT_EQ(pa.size(), pb.size());
          for (size_t i = 0; i < pa.size(); ++i) {
            EXPECT_EQ(pa[i].glyph, pb[i].glyph) << i;
            EXPECT_EQ(pa[i].slot, pb[i].slot) << i;
            EXPECT_EQ(pa[i].x_advance, pb[i].x_advance) << i;
            EXPECT_EQ(pa[i].x_offset, pb[i].x_offset) << i;
            EXPECT_EQ(pa[i].y_offset, pb[i].y_offset) << i;
          }
          EXPECT_EQ(a->string_width_utf8(line), b->string_width_utf8(line));
        }
      }
    }
  }
}

}  // namespace
