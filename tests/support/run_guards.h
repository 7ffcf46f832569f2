#pragma once
// What every scripted run of the whole client holds for its length: a
// seeded generator, captured logs, a scratch folder, a fake platform, an
// empty environment and command line, and (once started) the user folder
// under the scratch folder. Fixtures inherit it first, so these outlive
// the app the run builds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/user_dir.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

struct AppRunGuards {
  engine::RngOverride rng_guard{1234};
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride platform_guard{platform};
  engine::EnvironmentOverride env{true};
  engine::CommandLineOverride args{std::vector<std::string>{}};
  std::unique_ptr<engine::user_dir::ScopedOverride> user_dir;
};

}  // namespace client::test
