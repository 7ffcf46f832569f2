// A start into the world against the stand-in game asks for no file the
// data does not hold and draws with no program that is missing or broken:
// every picture and shader a player would otherwise see as a fallback is
// shipped, drawn by the generators, or compiles.
#include <string>
#include <vector>

#include "world_walk_run.h"

namespace client::test {
namespace {

class StartFilesRun : public WorldWalkRun {};

// The lines the texture cache, the kit and the renderer write for a file or
// program they could not find or build.
constexpr const char* MISSING[] = {"missing file", "arquivo ausente", "shader missing", "did not compile"};

// Known gaps, each with its reason; an entry goes when its gap is closed.
struct Gap {
  const char* needle;
  const char* why;
};
constexpr Gap KNOWN[] = {
    {"assets/ui/classes/", "fetched from the open set by tools/fetch-art into art/, which this run does not mount"},
    {"shaders/foliage/wind_foliage", "registered only with the weather's overlay, which the world does not add yet"},
};

TEST_F(StartFilesRun, EnteringTheWorldLogsNoMissingFile) {
  std::string why;
  if (!start_against_game({32912, 32784}, &why)) GTEST_SKIP() << why;
  enter_world();
  if (HasFatalFailure()) return;
  settle(60);
  std::string missing;
  for (const auto& e : logs.entries()) {
    bool hit = false, known = false;
    for (const char* m : MISSING) hit = hit || e.text.find(m) != std::string::npos;
    for (const Gap& g : KNOWN) known = known || e.text.find(g.needle) != std::string::npos;
    if (hit && !known) missing += e.text + "\n";
  }
  EXPECT_TRUE(missing.empty()) << missing;
}

}  // namespace
}  // namespace client::test
