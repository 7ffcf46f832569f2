/*
 * Drives WorldPreload through its whole life: start() asks for the images and an optional data
 * job, step() does slices of work under a shared frame budget, and the made scene is entered,
 * taken or discarded. Time is a fake clock that only the tests move, and image reads run on a real
 * worker pool but stop at a gate until a test opens it. Fake recipes, data jobs and scene
 * registries count their calls, so the tests can tell what was built, handed over or dropped, and
 * how often. The gate must be open before anything waits for the pool.
 */
#include "client/ui/mobile/entry/herois/world_preload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/util/frame_budget.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/worker_pool.h"
#include "engine/io/image_png.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using State = WorldPreload::State;
// The same path names the scene in the registry, in the preload and in what the data source is
// asked for, so the tests can compare all three.
constexpr const char* PATH = "scenes/world/world";

std::string png_bytes() {
  // Four opaque pixels of four bytes each, enough for a real 2x2 image that the cache can decode.
  const uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::string out, why;
  engine::png::encode(rgba, 2, 2, out, why);
  return out;
}

// Holds the pool's reads until the test lets them through.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  // Once open, the gate stays open, so a read that arrives after release() passes straight
  // through.
  void wait() {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [this] { return open; });
  }
  void release() {
    {
      // The flag changes under the mutex, so a reader cannot check it, find it shut and then miss
      // the wake-up. The inner block gives the lock back before the readers are woken.
      std::lock_guard<std::mutex> lock(m);
      open = true;
    }
    cv.notify_all();
  }
};

// A tree made in slices, each costing its time on the fake clock.
class StepRecipe final : public WorldPreload::Recipe {
 public:
  StepRecipe(engine::FakeClock& clock, std::vector<std::string> images, std::vector<uint64_t> step_us)
      : _clock(clock), _images(std::move(images)), _step_us(std::move(step_us)) {}
  bool fails = false;
  int calls = 0;
  engine::Ref<engine::Node> made;  // the root, while it lives

  std::vector<std::string> images() const override { return _images; }
  // Each call makes one slice: the first also creates the root, and every call adds one child and
  // moves the clock by that slice's cost. It answers true when the last slice is done. The caller
  // owns the root between calls.
  bool build(std::unique_ptr<engine::Node>& root) override {
    ++calls;
    // Answering true with no root means the recipe is finished but has no tree to give.
    if (fails) return true;
    if (!root) {
      root = std::make_unique<engine::Node>("World");
      made = engine::Ref<engine::Node>(root.get());
    }
    // The count of slices done is kept when the caller drops the root. A build begun again
    // therefore makes a new root and goes on with the remaining costs, and a call after the last
    // slice would read past the end of the list.
    _clock.advance_usec(_step_us[size_t(_done)]);
    root->add_child<engine::Node>("Part" + std::to_string(_done));
    return ++_done == int(_step_us.size());
  }

 private:
  engine::FakeClock& _clock;
  std::vector<std::string> _images;
  std::vector<uint64_t> _step_us;
  int _done = 0;
};

// A data job answered when the test says so; it notes where its data went
// and when it was dropped.
struct DataBook {
  // These counts live outside the job, so they can still be read after the preload has destroyed
  // it.
  int started = 0, dropped = 0, handed = 0;
  bool answered = false;
  std::string path;
  engine::Node* handed_to = nullptr;
  bool handed_in_tree = false;
};
class FakeDataJob final : public WorldPreload::DataJob {
 public:
  explicit FakeDataJob(DataBook& book) : _book(book) {}
  ~FakeDataJob() override { ++_book.dropped; }
  bool done() const override { return _book.answered; }
  void hand_to(engine::Node& scene) override {
    _book.answered = true;  // as the real one, it waits for its answer
    ++_book.handed;
    _book.handed_to = &scene;
    // Noted at the moment of the handing, since the scene may join a tree later and the test could
    // no longer tell.
    _book.handed_in_tree = scene.get_tree() != nullptr;
  }

 private:
  DataBook& _book;
};
class FakeDataSource final : public WorldPreload::DataSource {
 public:
  DataBook book;
  bool none = false;  // a scene without data
  // Starting a job does not reset the answer in the book, so a second job begins already answered
  // if the first one was.
  std::unique_ptr<WorldPreload::DataJob> start_data(const std::string& path) override {
    ++book.started;
    book.path = path;
    if (none) return nullptr;
    return std::make_unique<FakeDataJob>(book);
  }
};

class WorldPreloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files["ui/a.png"] = png_bytes();
    files["ui/b.png"] = png_bytes();
    files["ui/c.png"] = png_bytes();
    files["ui/broken.png"] = "not an image";
    cache.set_worker_pool(&pool);
    // The reader gets its own copy of the file map, so the pool's threads share nothing with the
    // fixture but the gate. Files added to the map after this line would not be seen.
    cache.set_file_reader([gate = gate, files = files](std::string_view path) -> std::optional<std::string> {
      gate->wait();
      auto it = files.find(std::string(path));
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
    // The budget tells frames apart by this number, so the room is only renewed when a test raises
    // it.
    budget.set_frame_source([this] { return frame; });
  }
  void TearDown() override {
    // The gate has to open before the wait. A test that ended early may have left reads standing
    // at it, and wait_all() would then not return.
    gate->release();
    pool.wait_all();
  }
  std::unique_ptr<WorldPreload> make(std::vector<std::string> images, std::vector<uint64_t> step_us,
                                     StepRecipe** recipe = nullptr, WorldPreload::DataSource* data = nullptr) {
    auto r = std::make_unique<StepRecipe>(clock, std::move(images), std::move(step_us));
    // The preload owns the recipe. This plain pointer lets a test look inside it and is good only
    // while the preload lives.
    if (recipe) *recipe = r.get();
    return std::make_unique<WorldPreload>(PATH, std::move(r), cache, data);
  }
  // One frame: another asker's work first (when any), then the preload's.
  void frame_step(WorldPreload& p, uint64_t other_us = 0) {
    ++frame;
    if (other_us) {
      // The other asker is charged before the preload runs, so the preload sees only what is left
      // of the frame.
      budget.try_start("chunks");
      const uint64_t t0 = clock.ticks_usec();
      clock.advance_usec(other_us);
      budget.spend(t0);
    }
    p.step(&budget);
  }
  void run_until_settled(WorldPreload& p) {
    gate->release();
    pool.wait_all();
    // Fifty frames are far more than any test here needs. The limit turns a preload that gets
    // stuck into a failed check instead of an endless loop.
    for (int i = 0; i < 50 && (p.state() == State::DECODING || p.state() == State::BUILDING); ++i) frame_step(p);
  }

  engine::FakeClock clock{1'000'000};
  engine::ClockOverride use_clock{clock};
  // Declared before the cache, which keeps a pointer to it, so the pool is destroyed after the
  // cache.
  engine::WorkerPool pool{2};
  engine::TextureCache cache;
  FrameBudget budget;
  uint64_t frame = 0;
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::map<std::string, std::string> files;
};

TEST_F(WorldPreloadTest, DecodesOnThePoolAndBuildsOnlyOnceEveryImageIsIn) {
  StepRecipe* recipe = nullptr;
  auto p = make({"ui/a.png", "ui/b.png", "ui/broken.png", "ui/missing.png"}, {100, 100}, &recipe);
  EXPECT_EQ(p->state(), State::IDLE);
  p->start();
  EXPECT_EQ(p->state(), State::DECODING);
  // The broken and the missing image count as asked too, because nothing is known about them until
  // their reads come back.
  EXPECT_EQ(p->images_asked(), 4u);
  for (int i = 0; i < 3; ++i) frame_step(*p);
  EXPECT_EQ(p->state(), State::DECODING) << "the reads are held on the pool";
  EXPECT_EQ(p->slices(), 0);
  EXPECT_EQ(recipe->calls, 0);

  engine::LogCapture quiet;  // the cache names the missing and the broken image
  run_until_settled(*p);
  EXPECT_EQ(p->state(), State::READY);
  EXPECT_EQ(p->textures(), 2u) << "a missing or broken image is left to the scene, as by path";
  EXPECT_TRUE(cache.has_cached("ui/a.png"));
  EXPECT_TRUE(cache.has_cached("ui/b.png"));
  // Each image takes a slice whether or not it gave a texture, so the two bad ones count here
  // though textures() is 2.
  EXPECT_EQ(p->slices(), 6) << "four images, then two slices of the tree";
  ASSERT_TRUE(recipe->made);
  EXPECT_EQ(recipe->made->get_child_count(), 2);
  EXPECT_EQ(recipe->made->get_tree(), nullptr) << "made outside any tree";
}

// Slices per frame under the shared budget, and the frames it went over.
TEST_F(WorldPreloadTest, SlicesKeepEachFrameWithinTheBudget) {
  struct Case {
    const char* name;
    std::vector<uint64_t> step_us;
    uint64_t other_us;  // another asker's work before the preload, each frame
    bool loading;
    // The length of this list is also the number of frames the row runs.
    std::vector<int> per_frame;
    int over_budget_frames;
    State after;
  };
  // The rows add up in milliseconds. Two 3 ms slices use 6, and a third would reach 9, past the
  // limit, so it waits. While loading, eight slices use 24 in one frame. In the fourth row, 2 + 1
  // + 5 = 8 just fits, and the 5 ms slice now seen holds back the next one until the following
  // frame.
  const std::vector<Case> cases = {
      {"two 3 ms slices fit a frame", {3000, 3000, 3000, 3000}, 0, false, {2, 2}, 0, State::READY},
      {"the loading cover triples the room", {3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000}, 0, true, {8}, 0,
       State::READY},
      {"after another asker's 4 ms, one a frame", {3000, 3000, 3000}, 4000, false, {1, 1, 1}, 0, State::READY},
      {"a slice is judged by the slowest seen so far", {1000, 5000, 5000}, 2000, false, {2, 1}, 0,
       State::READY},
      {"a frame the others filled gets nothing", {3000}, 8000, false, {0, 0}, 0, State::BUILDING},
      {"a slice larger than the budget runs alone", {9000, 9000}, 0, false, {1, 1}, 2, State::READY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    budget.loading = c.loading;
    // Without images every slice counted is a slice of the tree, and building begins in the very
    // first frame.
    auto p = make({}, c.step_us);
    p->start();
    std::vector<int> per_frame;
    int over = 0;
    for (size_t f = 0; f < c.per_frame.size(); ++f) {
      const int before = p->slices();
      frame_step(*p, c.other_us);
      per_frame.push_back(p->slices() - before);
      // A frame filled exactly to its limit is not over it. Only the 9 ms slices go past, once in
      // each of their two frames.
      over += budget.used_usec() > budget.limit_usec();
    }
    EXPECT_EQ(per_frame, c.per_frame);
    EXPECT_EQ(over, c.over_budget_frames);
    EXPECT_EQ(p->state(), c.after);
  }
}

// finish() does what is left at once, from wherever the preload stands.
TEST_F(WorldPreloadTest, FinishCompletesWhatIsLeft) {
  struct Case {
    const char* name;
    bool started;
    int frames_first;  // frames stepped (reads let through) before finish
    State after;
    int calls_after;
  };
  // The rows share the gate and the cache, and the gate does not shut again. The row that needs
  // the pool still held must therefore come first.
  const std::vector<Case> cases = {
      {"while the pool still decodes", true, 0, State::READY, 4},
      {"halfway through the slices", true, 1, State::READY, 4},
      {"when ready: nothing more", true, 10, State::READY, 4},
      {"never started: stays idle", false, 0, State::IDLE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepRecipe* recipe = nullptr;
    auto p = make({"ui/a.png", "ui/b.png"}, {3000, 3000, 3000, 3000}, &recipe);
    if (c.started) p->start();
    if (c.frames_first) {
      gate->release();
      pool.wait_all();
      for (int i = 0; i < c.frames_first; ++i) frame_step(*p);
    }
    const int slices = p->slices();
    gate->release();  // finish waits for the pool
    p->finish();
    EXPECT_EQ(p->state(), c.after);
    // Four calls in every started row show that finish() goes on from the slices already made and
    // does not begin the tree again.
    EXPECT_EQ(recipe->calls, c.calls_after);
    if (c.after == State::READY) {
      EXPECT_EQ(p->textures(), 2u);
      EXPECT_EQ(recipe->made->get_child_count(), 4);
    }
    if (c.frames_first >= 10) EXPECT_EQ(p->slices(), slices);
  }
}

// A registry whose factory counts what it builds.
struct CountingScenes {
  engine::SceneRegistry registry;
  int built = 0;
  CountingScenes() {
    // The factory keeps a pointer to this object, so the object must stay in place for as long as
    // the registry may build from it.
    registry.add(PATH, [this] {
      ++built;
      return std::make_unique<engine::Node>("World");
    });
  }
};

TEST_F(WorldPreloadTest, AMadeSceneEntersUnderItsPathWithoutARebuild) {
  CountingScenes scenes;
  engine::SceneTree tree;
  tree.set_scene_registry(&scenes.registry);
  StepRecipe* recipe = nullptr;
  auto p = make({"ui/a.png"}, {500, 500, 500}, &recipe);
  p->start();
  run_until_settled(*p);
  ASSERT_EQ(p->state(), State::READY);
  const int calls = recipe->calls;
  // Fetched before entering, so the tree's current scene can be compared with the very node the
  // recipe made.
  engine::Node* made = recipe->made.get();
  engine::LogCapture log;
  EXPECT_TRUE(p->enter(tree));
  // The scene change is looked at only after the tree has been stepped once.
  tree.step(0);
  EXPECT_EQ(tree.current_scene(), made);
  EXPECT_EQ(tree.current_scene_path(), PATH);
  EXPECT_EQ(tree.current_scene()->get_child_count(), 3);
  EXPECT_EQ(scenes.built, 0);
  EXPECT_EQ(recipe->calls, calls);
  EXPECT_EQ(p->state(), State::IDLE);
  EXPECT_EQ(log.count("[WorldPreload]"), 0u);
}

// Whatever went wrong, the world is entered by its path, with one line.
TEST_F(WorldPreloadTest, WithoutAMadeSceneEntersByPathWithOneLogLine) {
  struct Case {
    const char* name;
    bool recipe;
    bool start;
    bool fails;
    bool discard;
  };
  const std::vector<Case> cases = {
      {"never started", true, false, false, false},
      {"its tree could not be made", true, true, true, false},
      {"no recipe", false, true, false, false},
      {"discarded", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingScenes scenes;
    engine::SceneTree tree;
    tree.set_scene_registry(&scenes.registry);
    StepRecipe* recipe = nullptr;
    auto p = c.recipe ? make({"ui/a.png"}, {500}, &recipe) : std::make_unique<WorldPreload>(PATH, nullptr, cache);
    // Set before start(), so the very first slice already fails.
    if (recipe) recipe->fails = c.fails;
    if (c.start) p->start();
    if (c.recipe) run_until_settled(*p);
    if (c.discard) p->discard();
    // The capture opens only now, so the one line counted is written by enter() and not by the
    // failed build or the discard.
    engine::LogCapture log;
    EXPECT_FALSE(p->enter(tree));
    tree.step(0);
    EXPECT_EQ(log.count("[WorldPreload]"), 1u) << log.joined();
    EXPECT_EQ(scenes.built, 1);
    ASSERT_NE(tree.current_scene(), nullptr);
    EXPECT_EQ(tree.current_scene_path(), PATH);
  }
}

// Leaving the list drops the made tree mid-way; the decoded images stay in
// the cache, so a list opened again is quicker still.
TEST_F(WorldPreloadTest, DiscardDropsTheTreeAndAStartAgainRedoesIt) {
  StepRecipe* recipe = nullptr;
  // Two 5 ms slices do not fit one frame, so at most two of the three are done after two frames
  // and the preload is still building when it is discarded.
  auto p = make({"ui/a.png", "ui/b.png"}, {5000, 5000, 5000}, &recipe);
  p->start();
  gate->release();
  pool.wait_all();
  frame_step(*p);
  frame_step(*p);
  ASSERT_EQ(p->state(), State::BUILDING);
  // Proves that a tree existed. Otherwise the check after the discard would also pass if none had
  // been made.
  ASSERT_TRUE(recipe->made);
  p->discard();
  EXPECT_EQ(p->state(), State::IDLE);
  EXPECT_FALSE(recipe->made) << "the half-made tree is freed";
  EXPECT_TRUE(cache.has_cached("ui/a.png"));
  EXPECT_EQ(p->take(), nullptr);

  // Discarded right after its start, the pool's answer is still collected.
  auto q = make({"ui/c.png"}, {100});
  q->start();
  q->discard();
  EXPECT_EQ(q->state(), State::IDLE);
  EXPECT_TRUE(cache.has_cached("ui/c.png"));
}

// The scene's data job runs beside the images: building waits for both, and
// the made tree gets the data once, whole and before any tree holds it.
TEST_F(WorldPreloadTest, DecodingWaitsForTheDataJobWhichTheMadeSceneGets) {
  struct Case {
    const char* name;
    bool finish;        // finish() at once instead of frames
    int frames_unanswered;
    bool as_service;    // found as the app's service, not given
  };
  const std::vector<Case> cases = {
      {"frames wait for the job's answer", false, 3, false},
      {"finish waits for it", true, 0, false},
      {"the installed source is asked", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDataSource source;
    std::optional<engine::services::Scoped<WorldPreload::DataSource>> installed;
    // Installed for this row only. It is declared after the source, so it is taken out again
    // before the source is destroyed.
    if (c.as_service) installed.emplace(&source);
    StepRecipe* recipe = nullptr;
    auto p = make({"ui/a.png"}, {500, 500}, &recipe, c.as_service ? nullptr : &source);
    p->start();
    EXPECT_EQ(source.book.started, 1);
    EXPECT_EQ(source.book.path, PATH);
    EXPECT_TRUE(p->data_pending());
    gate->release();
    pool.wait_all();
    if (c.finish) {
      p->finish();
    } else {
      // The images are already decoded here, so the missing answer is the only thing holding these
      // frames back.
      for (int i = 0; i < c.frames_unanswered; ++i) frame_step(*p);
      EXPECT_EQ(p->state(), State::DECODING) << "every image is in, the data is not";
      EXPECT_EQ(recipe->calls, 0);
      source.book.answered = true;
      run_until_settled(*p);
    }
    ASSERT_EQ(p->state(), State::READY);
    EXPECT_EQ(source.book.handed, 1);
    EXPECT_EQ(source.book.handed_to, recipe->made.get()) << "the made root";
    EXPECT_FALSE(source.book.handed_in_tree);
    // The root itself exists from the first slice, so its address alone would not show that both
    // parts were there.
    EXPECT_EQ(recipe->made->get_child_count(), 2) << "handed once the tree was whole";
    EXPECT_EQ(source.book.dropped, 1) << "the job ends once handed";
    EXPECT_TRUE(p->data_handed());
    EXPECT_FALSE(p->data_pending());
  }
}

TEST_F(WorldPreloadTest, DiscardDropsTheDataJobAndASceneWithoutDataStillBuilds) {
  struct Case {
    const char* name;
    bool answered;  // how far it got before the discard
  };
  const std::vector<Case> cases = {
      {"while the data job works", false},
      {"while building", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDataSource source;
    StepRecipe* recipe = nullptr;
    auto p = make({"ui/a.png"}, {5000, 5000, 5000}, &recipe, &source);
    p->start();
    gate->release();  // the images may come; the data job is the test's
    if (c.answered) {
      // Answering the job lets the next two frames reach the tree, so this row discards a
      // half-made scene and a finished job that had not been handed over.
      source.book.answered = true;
      pool.wait_all();
      frame_step(*p);
      frame_step(*p);
      ASSERT_EQ(p->state(), State::BUILDING);
    }
    p->discard();
    EXPECT_EQ(source.book.dropped, 1);
    EXPECT_EQ(source.book.handed, 0);
    EXPECT_FALSE(p->data_pending());
    // Started again, a new job is asked.
    p->start();
    EXPECT_EQ(source.book.started, 2);
    // In the first row the new job has no answer yet. finish() does not poll for one but hands the
    // data over, and the fake answers at that point.
    p->finish();
    EXPECT_EQ(p->state(), State::READY);
    // The count covers both jobs, so one handing means the discarded job gave its data to no
    // scene.
    EXPECT_EQ(source.book.handed, 1);
  }
  FakeDataSource none;
  // A source may answer with no job at all. Nothing is then pending, and the images alone decide
  // when building starts.
  none.none = true;
  auto p = make({"ui/a.png"}, {500}, nullptr, &none);
  p->start();
  EXPECT_FALSE(p->data_pending());
  run_until_settled(*p);
  EXPECT_EQ(p->state(), State::READY);
  EXPECT_FALSE(p->data_handed());
}

// The scene recipe: every png under its folders, subfolders too, and the
// registered scene made whole in one slice.
TEST(WorldPreloadScene, RecipeListsTheImagesAndMakesTheRegisteredScene) {
  engine::test::ScopedTempDir tmp;
  // The content is no real image, which does not matter: the recipe goes by file name and does not
  // decode.
  ASSERT_TRUE(tmp.put("assets/ui/kit/a.png", "x"));
  ASSERT_TRUE(tmp.put("assets/ui/kit/deep/b.png", "x"));
  ASSERT_TRUE(tmp.put("assets/ui/kit/notes.txt", "x"));
  ASSERT_TRUE(tmp.put("assets/ui/mobile/c.png", "x"));
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  CountingScenes scenes;
  // A folder may be given with or without its closing slash, and one that does not exist adds
  // nothing to the list.
  auto recipe = WorldPreload::for_scene(scenes.registry, PATH, {"assets/ui/kit", "assets/ui/mobile/", "assets/none/"});
  std::vector<std::string> images = recipe->images();
  // Sorted first, so the test does not depend on the order in which folders are read.
  std::sort(images.begin(), images.end());
  EXPECT_EQ(images, (std::vector<std::string>{"assets/ui/kit/a.png", "assets/ui/kit/deep/b.png",
                                              "assets/ui/mobile/c.png"}));
  std::unique_ptr<engine::Node> root;
  EXPECT_TRUE(recipe->build(root));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->get_name(), "World");
  EXPECT_EQ(scenes.built, 1);

  // A path the registry does not know ends like a failed build: the answer is true, so nobody asks
  // again, and the root stays null.
  auto unknown = WorldPreload::for_scene(scenes.registry, "scenes/nowhere", {});
  std::unique_ptr<engine::Node> none;
  EXPECT_TRUE(unknown->build(none));
  EXPECT_EQ(none, nullptr);
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client
