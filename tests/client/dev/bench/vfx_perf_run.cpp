// The effect bench's run fixture, compiled once.
#include "vfx_perf_run.h"

#include <memory>
#include <sstream>

namespace client::dev::test {

// Puts a bench into the fixture's tree, steps it at a fixed 60 Hz and adds its printed text to the
// fixture's lines.
VfxPerfRun::VfxPerfRun() = default;
VfxPerfRun::~VfxPerfRun() = default;

VfxPerfBench* VfxPerfRun::add(std::vector<std::string> args) {
  auto b = std::make_unique<VfxPerfBench>(debug::DevSwitches(args));
  b->finish = [this](int c) { code = c; };
  return tree.get_root()->add_child(std::move(b));
}

void VfxPerfRun::run(double seconds) {
  ::testing::internal::CaptureStdout();
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    tree.step(1.0 / 60);
    // Drawn after the step, so a frame asked for in it arrives before the next.
    if (screen) screen->draw();
  }
  std::istringstream in(::testing::internal::GetCapturedStdout());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
}

}  // namespace client::dev::test
