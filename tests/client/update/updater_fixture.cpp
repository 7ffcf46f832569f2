// The updater's fixture, compiled once.
#include "tests/client/update/updater_fixture.h"

#include <optional>

#include "engine/core/deferred.h"
#include "engine/core/services.h"
#include "engine/crypto/crypto.h"

namespace client::update::test {

using engine::Dict;

UpdaterTest::UpdaterTest() = default;
UpdaterTest::~UpdaterTest() = default;

// The base comes first because it sets up the server, hosts and folders. The two address functions
// return references to shared values, so their old contents are saved before being replaced.
// Deferred calls left over from an earlier test are dropped before they can run here.
void UpdaterTest::SetUp() {
  HttpsFixture::SetUp();
  engine::clear_deferred();
  saved_url = default_manifest_url();
  saved_page = download_page_url();
  default_manifest_url() = "https://dl.test/u/latest.json";
  download_page_url() = "https://www.test/baixar";
  scenes.add(Updater::LOGIN_SCENE, [] { return std::make_unique<engine::Node>("Login"); });
  scenes.add(WORLD_SCENE, [] { return std::make_unique<engine::Node>("World"); });
  tree.set_scene_registry(&scenes);
}

// The updater is freed first, while the base's server and folders still exist; the step carries
// out the queued free. It is null when a test never called make().
void UpdaterTest::TearDown() {
  if (updater) updater->queue_free();
  tree.step(0);
  engine::clear_deferred();
  default_manifest_url() = saved_url;
  download_page_url() = saved_page;
  HttpsFixture::TearDown();
}

// The raw pointer is taken before ownership moves to the tree or, with enter false, to held.
// Certificate trust is set before the updater enters the tree, where it may start a check at once.
Updater& UpdaterTest::make(bool enter) {
  auto u = std::make_unique<Updater>();
  u->test_http = trust();
  updater = u.get();
  if (enter) {
    engine::services::add(tree, std::move(u));
  } else {
    held = std::move(u);
  }
  return *updater;
}

void UpdaterTest::open_scene(const char* path) {
  ASSERT_TRUE(tree.change_scene(path));
  tree.step(0);
}

// Each round steps the tree by one frame and then asks done. The result is false when ms runs out,
// so callers must test it.
bool UpdaterTest::pump(const std::function<bool()>& done, int ms) {
  return engine::test::poll_net_until(
      [&] {
        tree.step(1.0 / 60);
        return done();
      },
      ms);
}

// Needs make() first. On a timeout the expectation fails and an empty decision is returned.
UpdateDecision UpdaterTest::check() {
  std::optional<UpdateDecision> out;
  updater->check_now([&](const UpdateDecision& d) { out = d; });
  EXPECT_TRUE(pump([&] { return out.has_value(); }));
  return out.value_or(UpdateDecision{});
}

void UpdaterTest::publish(const Dict& m, const std::string& name) {
  // Serialised once, so the signature covers exactly the bytes served.
  const std::string text = raw(m);
  server.answer("/u/" + name, {200, text});
  server.answer("/u/" + name + ".sig", {200, sign(text)});
}

// The pack carries its own game_info.json, which is how a mounted patch changes the reported code
// and version. The manifest from build_patch is replaced by one with min_code, hashed and sized
// from the real pack.
UpdaterTest::Built UpdaterTest::publish_patch(int64_t code, const std::string& tip, int64_t min_code) {
  Built b = build_patch(code, tip, Dict{{"version_code", code}, {"base_code", 10}, {"version_name", "1.3.0"}});
  Dict m = manifest(code, engine::crypto::sha256_hex(b.pack), static_cast<int64_t>(b.pack.size()));
  m["min_supported_code"] = min_code;
  m["patch"]["pck_url"] = "https://dl.test/p/patch.pck";
  // Signing must follow the last change to m.
  b.raw = raw(m), b.sig = sign(b.raw);
  server.answer("/u/latest.json", {200, b.raw});
  server.answer("/u/latest.json.sig", {200, b.sig});
  server.answer("/p/patch.pck", {200, b.pack});
  return b;
}

std::vector<std::string> UpdaterTest::paths_seen() const {
  std::vector<std::string> out;
  // Cuts the query, so "/u/latest.json?t=5" becomes "/u/latest.json"; a target without one is kept
  // whole.
  for (const auto& s : server.seen()) out.push_back(s.target.substr(0, s.target.find('?')));
  return out;
}

}  // namespace client::update::test
