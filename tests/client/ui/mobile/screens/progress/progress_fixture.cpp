// The progress screens' window fixture, compiled once.
#include "progress_fixture.h"

namespace client::test {

engine::Dict json(std::string_view text) { return engine::Dict::parse(text); }

ProgressScreenTest::ProgressScreenTest() : HostedScreenTest("progress") {}
ProgressScreenTest::~ProgressScreenTest() = default;
// MapScreenTest overrides both hooks and calls these versions, so anything added here runs before
// it registers its screen and, on the way out, before it unloads the settings.
void ProgressScreenTest::SetUp() { HostedScreenTest::SetUp(); }
void ProgressScreenTest::TearDown() { HostedScreenTest::TearDown(); }
void ProgressScreenTest::close_window() { HostedScreenTest::close_window(); }
void ProgressScreenTest::add_ground(engine::Control& p) { HostedScreenTest::add_ground(p); }

}  // namespace client::test
