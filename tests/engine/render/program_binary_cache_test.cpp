// Linked programs kept between runs: an entry serves only the driver and
// the sources it was made for, anything damaged reads as no entry, and a
// renderer whose driver refuses or lacks binaries still compiles and draws
// the same pixels.
#include "engine/render/program_binary_cache.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/user_dir.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "support/scoped_temp_dir.h"

using namespace engine;

namespace {

ProgramBinaryCache::Binary sample() {
  ProgramBinaryCache::Binary b;
  // A value no test depends on beyond getting it back unchanged; the cache is expected to carry
  // the format beside the bytes.
  b.format = 0x8741;
  // The length is given outright because the third byte is zero: built from the bare literal, the
  // string would stop after two bytes and the round trip would no longer prove that embedded zeros
  // survive.
  b.bytes = std::string("\x01\x02\x00\xff linked", 11);
  return b;
}

TEST(ProgramBinaryCache, AnEntryServesOnlyItsDriverAndSources) {
  test::ScopedTempDir dir("program-cache");
  ProgramBinaryCache cache(dir.path() + "/programs");
  cache.set_driver("Mesa\nllvmpipe\n4.5 Mesa 22.3.6");
  ASSERT_TRUE(cache.store("vertex", "fragment", sample()));
  auto back = cache.load("vertex", "fragment");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->format, sample().format);
  EXPECT_EQ(back->bytes, sample().bytes);

  // Each row differs from the stored entry in one respect. The last keeps the joined text
  // "vertexfragment" and moves only the boundary between the stages, so a key made by plainly
  // joining the two sources would wrongly match.
  const struct {
    const char* name;
    const char* driver;
    const char* vertex;
    const char* fragment;
  } others[] = {
      {"another driver version", "Mesa\nllvmpipe\n4.5 Mesa 23.0.0", "vertex", "fragment"},
      {"another vertex stage", "Mesa\nllvmpipe\n4.5 Mesa 22.3.6", "vertex2", "fragment"},
      {"another fragment stage", "Mesa\nllvmpipe\n4.5 Mesa 22.3.6", "vertex", "fragment2"},
      {"the same text cut elsewhere", "Mesa\nllvmpipe\n4.5 Mesa 22.3.6", "vertexf", "ragment"},
  };
  for (const auto& o : others) {
    SCOPED_TRACE(o.name);
    // A new cache on the same folder has only the stored files to answer from, not anything the
    // first object remembers.
    ProgramBinaryCache other(cache.folder());
    other.set_driver(o.driver);
    EXPECT_FALSE(other.load(o.vertex, o.fragment));
  }

  cache.forget("vertex", "fragment");
  EXPECT_FALSE(cache.load("vertex", "fragment"));
  EXPECT_FALSE(ProgramBinaryCache().enabled());
  EXPECT_FALSE(ProgramBinaryCache().load("vertex", "fragment")) << "off without a folder";
}

TEST(ProgramBinaryCache, DamagedEntriesReadAsNone) {
  const uint64_t key = 42;
  const std::string good = ProgramBinaryCache::encode(key, sample());
  // The undamaged entry must decode first, or the refusals below would prove nothing about the
  // damage.
  ASSERT_TRUE(ProgramBinaryCache::decode(good, key));
  std::string flipped = good;
  flipped[30] ^= 0x10;  // inside the bytes: the checksum disagrees
  std::string foreign = good;
  foreign[0] = 'X';
  const struct {
    const char* name;
    std::string file;
    // Asked for on decoding. The first row passes an intact file made for 42 and asks for 43.
    uint64_t key;
  } cases[] = {
      {"made for another key", good, key + 1},
      {"cut short", good.substr(0, good.size() - 3), key},
      {"longer than it says", good + "x", key},
      {"a flipped bit", flipped, key},
      {"not an entry", foreign, key},
      {"empty", "", key},
      {"no bytes", ProgramBinaryCache::encode(key, {}), key},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ProgramBinaryCache::decode(c.file, c.key));
  }
}

// Draws a frame with the default program and reads back one pixel.
uint32_t draw_once(Renderer& renderer) {
  DrawList list;
  list.draw_rect(Rect2(0, 0, 8, 8), Color(0.2f, 0.6f, 1.0f, 1.0f));
  CanvasItemRecord item;
  item.list = &list;
  CanvasFrame frame;
  frame.add_layer(0).items.push_back(item);
  renderer.set_clear_color(Color::black());
  renderer.render(frame, {16, 16});
  Image shot;
  // A function that returns a value cannot use ASSERT_TRUE, so a failed read is recorded and the
  // function carries on.
  EXPECT_TRUE(renderer.read_pixels(shot));
  // Inside the 8 x 8 rectangle, so the value comes from the program's output and not from the
  // black clear colour.
  return shot.get_pixel(2, 2);
}

TEST(ProgramBinaryCacheGl, TheSecondRunLoadsTheProgramAndDrawsTheSame) {
  test::ScopedTempDir dir("program-cache-gl");
  const std::string folder = dir.path() + "/programs";
  GlWindow window;
  std::string why;
  if (!window.open({16, 16, true, false, "program cache"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  uint32_t compiled_px = 0;
  {
    Renderer first;
    // The folder must be set before init, which is where the program is either loaded or compiled,
    // as the check right after it shows.
    first.set_program_cache_folder(folder);
    ASSERT_TRUE(first.init(&why)) << why;
    EXPECT_FALSE(first.loaded_program_binary());
    compiled_px = draw_once(first);
    first.shutdown();
  }
  // Checked only after the first run has compiled and drawn, so that part is tested even on a
  // driver that stores nothing.
  if (files::list_files(folder).empty()) GTEST_SKIP() << "the driver offers no program binaries";
  {
    Renderer second;
    second.set_program_cache_folder(folder);
    ASSERT_TRUE(second.init(&why)) << why;
    EXPECT_TRUE(second.loaded_program_binary());
    EXPECT_EQ(draw_once(second), compiled_px);
    second.shutdown();
  }
  // A damaged entry is compiled past, and written anew.
  for (const std::string& name : files::list_files(folder))
    ASSERT_TRUE(files::write_atomic(folder + "/" + name, "QPB1 damaged"));
  {
    LogCapture logs;
    Renderer third;
    third.set_program_cache_folder(folder);
    ASSERT_TRUE(third.init(&why)) << why;
    EXPECT_FALSE(third.loaded_program_binary());
    EXPECT_EQ(draw_once(third), compiled_px);
    third.shutdown();
  }
  // Every file was overwritten with damaged text, so a binary loaded here can only be one the
  // third renderer wrote.
  Renderer fourth;
  fourth.set_program_cache_folder(folder);
  ASSERT_TRUE(fourth.init(&why)) << why;
  EXPECT_TRUE(fourth.loaded_program_binary());
  fourth.shutdown();
}

}  // namespace
