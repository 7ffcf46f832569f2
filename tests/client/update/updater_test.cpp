// The updater's automatic patch: fetched, checked, stored and mounted on the
// login screen; the platform's manifest first; refused, missing or wrong
// answers touching nothing; stored patches checked at every start; where
// checks belong; the manifest's time limit; a patch in the world waiting.
#include "client/update/updater.h"

#include <gtest/gtest.h>

#include "client/update/update_download.h"
#include "client/update/update_views.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/crypto/crypto.h"
#include "engine/os/command_line.h"
#include "engine/os/fake_platform.h"
#include "tests/client/update/https_fixture.h"
#include "tests/client/update/updater_fixture.h"

namespace client::update {
namespace {

using Answer = engine::test::TestHttpsServer::Answer;
using engine::Dict;
using test::UpdaterTest;
using test::WORLD_SCENE;

// The whole path in one run. The release is published and the login scene opened before make(),
// because the updater starts its check by itself once it is in the tree.
TEST_F(UpdaterTest, AnAutomaticPatchIsFetchedStoredAndMountedOnTheLoginScreen) {
  const Built b = publish_patch(13, "treze");
  open_scene(Updater::LOGIN_SCENE);
  Updater& u = make();
  EXPECT_EQ(u.code, 12);
  int reloads = 0;
  // Stands in for the real reload and counts the calls: mounting a patch must reload exactly once.
  u.reload_fn = [&] { ++reloads; };
  std::vector<std::string> results;
  u.auto_finished.connect([&](const std::string& r) { results.push_back(r); });
  ASSERT_TRUE(pump([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<std::string>{"applied"});
  EXPECT_EQ(reloads, 1);
  // Read from the game_info.json inside the pack, which now covers the installed one that said 12.
  EXPECT_EQ(u.code, 13);
  EXPECT_EQ(u.version_name, "1.3.0");
  EXPECT_EQ(u.patches_loaded, std::vector<int64_t>{13});
  EXPECT_EQ(engine::vfs::read("data/tip.txt"), "treze");
  EXPECT_EQ(u.toast()->model().text, "Atualização aplicada");
  EXPECT_EQ(engine::files::read_all(user.file("patches/13/manifest.json")), b.raw);
  // Only the state file may remain; a partial download left here would show up in the list.
  EXPECT_EQ(engine::files::list_files(user.file("updates")), std::vector<std::string>{"state.json"});
  EXPECT_EQ(load_state(user.file("updates/state.json")), (UpdateState{"2026-12-01T10:00:00Z", 13, 0}));
  // Linux asks only the common manifest; every fetch is fresh.
  EXPECT_EQ(paths_seen(), (std::vector<std::string>{"/u/latest.json", "/u/latest.json.sig", "/p/patch.pck"}));
  // The first two requests are the manifest and its signature. The changing query and the header
  // keep a cache on the way from answering with an old copy.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(server.seen()[i].target.find("?t="), std::string::npos);
    EXPECT_EQ(server.seen()[i].header("Cache-Control"), "no-cache");
  }
  const Dict fields = u.client_fields();
  EXPECT_EQ(fields, (Dict{{"clientCode", 13}, {"clientVersion", "1.3.0"}, {"platform", "linux"}}));

  // The next start mounts it again, verified, before anything else.
  engine::vfs::init(data.path());
  // The init above dropped the mounted patch, so 13 can only come from the constructor reading the
  // stored folder. The base code stays 10, because the patch repeats the base it was built on.
  Updater again;
  EXPECT_EQ(again.patches_loaded, std::vector<int64_t>{13});
  EXPECT_EQ(again.code, 13);
  EXPECT_EQ(again.apk_base_code, 10);
}

// A platform manifest that answers is used with its own signature, and the common one is not asked
// for. If it is a 404, its signature is skipped and the common pair is fetched.
TEST_F(UpdaterTest, OnWindowsThePlatformManifestIsTriedFirst) {
  fake.name = "windows";
  struct Case {
    const char* why;
    bool platform_manifest;
    std::vector<std::string> paths;
  } cases[] = {
      {"platform manifest present", true, {"/u/latest-windows.json", "/u/latest-windows.json.sig"}},
      {"only the common one", false, {"/u/latest-windows.json", "/u/latest.json", "/u/latest.json.sig"}},
  };
  fake.set_headless(true);  // no check of its own: the test runs them
  Updater& u = make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The contents are refused in either case, since "x" signs nothing; only the requests made
    // matter here.
    server.answer("/u/latest-windows.json", c.platform_manifest ? Answer{200, "{}"} : Answer{404, ""});
    server.answer("/u/latest-windows.json.sig", {200, "x"});
    server.answer("/u/latest.json", {200, "{}"});
    server.answer("/u/latest.json.sig", {200, "x"});
    // The server's list keeps growing, so each case compares just the part added after this point.
    const size_t before = server.seen().size();
    check();
    const auto all = paths_seen();
    EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.paths);
  }
  // An override is the only URL used.
  u.manifest_url_override = "https://dl.test/u/latest.json";
  const size_t before = server.seen().size();
  check();
  // The platform is still Windows, so without the override this request would have been for
  // latest-windows.json.
  EXPECT_EQ(paths_seen()[before], "/u/latest.json");
}

// Two kinds of failure share one expectation. Bytes that arrive but do not match their signature
// end as assinatura_invalida, while anything that could not be fetched ends as sem_rede, including
// a manifest of 65537 bytes, one more than 65536. Neither may alter the state, open a dialog,
// start a download or create the patches folder.
TEST_F(UpdaterTest, RefusedOrMissingManifestsTouchNothing) {
  const Built b = publish_patch(13, "treze");
  engine::test::RsaKey other;
  std::string flipped = b.raw;
  // Changes a single bit, and the signature is still the one made for the unchanged text.
  flipped[flipped.size() - 3] ^= 1;
  struct Case {
    const char* why;
    Answer manifest, sig;
    const char* reason;
  } cases[] = {
      {"another key", {200, b.raw}, {200, other.sign(b.raw)}, "assinatura_invalida"},
      {"one flipped byte", {200, flipped}, {200, b.sig}, "assinatura_invalida"},
      {"a 127-byte signature", {200, b.raw}, {200, b.sig.substr(0, 127)}, "assinatura_invalida"},
      {"no manifest", {404, ""}, {200, b.sig}, "sem_rede"},
      {"no signature", {200, b.raw}, {500, ""}, "sem_rede"},
      {"manifest over the fetch cap", {200, std::string(65537, ' ')}, {200, b.sig}, "sem_rede"},
  };
  // Set before make(), so the updater runs no check of its own and each decision belongs to its
  // case.
  fake.set_headless(true);
  Updater& u = make();
  // The recorded date is earlier than the manifest's 2026-12-01, so none of the cases can be
  // turned away as a replay instead.
  ASSERT_TRUE(save_state({"2026-01-01T00:00:00Z", 3, 1}, user.file("updates/state.json")));
  const std::string state_before = *engine::files::read_all(user.file("updates/state.json"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    server.answer("/u/latest.json", c.manifest);
    server.answer("/u/latest.json.sig", c.sig);
    // Captured afresh in each round, so a rejection logged by an earlier case does not count.
    engine::LogCapture log;
    const UpdateDecision d = check();
    EXPECT_EQ(d.action, "none");
    EXPECT_EQ(d.reason, c.reason);
    // A bad signature is logged as a rejected manifest; a failed fetch is not.
    EXPECT_EQ(log.contains("Updater: manifesto rejeitado"), std::string(c.reason) != "sem_rede");
    EXPECT_EQ(*engine::files::read_all(user.file("updates/state.json")), state_before);
    EXPECT_FALSE(u.dialog());
    EXPECT_FALSE(u.download());
    EXPECT_FALSE(engine::files::exists(user.file("patches")));
  }
  // A replay leaves the state file as it was.
  ASSERT_TRUE(save_state({"2027-01-01T00:00:00Z", 3, 1}, user.file("updates/state.json")));
  const std::string later = *engine::files::read_all(user.file("updates/state.json"));
  EXPECT_EQ(u.process_manifest(b.raw, b.sig).reason, "replay");
  EXPECT_EQ(*engine::files::read_all(user.file("updates/state.json")), later);
}

// The signed manifest stays correct and only the served pack is spoiled. With a declared length, a
// short pack is refused for its unexpected size. With -1 no length is declared, so the bytes must
// be counted: too few show at the end as incompleto, one too many as maior_que_o_manifesto.
// Altered bytes of the right length are left for the hash to catch.
TEST_F(UpdaterTest, APackWithTheWrongHashOrSizeIsNeverStored) {
  struct Case {
    const char* why;
    std::function<void(std::string&)> spoil;
    std::optional<int64_t> declared;
    const char* logged;
  } cases[] = {
      {"other bytes", [](std::string& p) { p[p.size() / 2] ^= 1; }, std::nullopt, "download hash_diferente"},
      {"one byte short, declared", [](std::string& p) { p.pop_back(); }, std::nullopt, "download tamanho_inesperado"},
      {"one byte short, undeclared", [](std::string& p) { p.pop_back(); }, -1, "download incompleto"},
      {"one byte more", [](std::string& p) { p.push_back('x'); }, -1, "download maior_que_o_manifesto"},
  };
  // On the login screen a good patch would be mounted at once, so "original" below proves that the
  // bad one was not.
  open_scene(Updater::LOGIN_SCENE);
  fake.set_headless(true);
  Updater& u = make();
  std::vector<std::string> results;
  u.auto_finished.connect([&](const std::string& r) { results.push_back(r); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // One updater and one list serve all the cases; an old result would end the pump too early.
    results.clear();
    Built b = publish_patch(13, "treze");
    std::string pack = b.pack;
    // Spoils a copy, so the manifest still describes the good pack.
    c.spoil(pack);
    server.answer("/p/patch.pck", {200, pack, {}, true, c.declared});
    engine::LogCapture log;
    u.process_manifest(b.raw, b.sig);
    ASSERT_TRUE(pump([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"failed"});
    EXPECT_TRUE(log.contains(std::string("Updater: auto-patch descartado (") + c.logged + ")")) << log.joined();
    EXPECT_FALSE(engine::files::exists(user.file("patches/13")));
    EXPECT_EQ(engine::files::list_files(user.file("updates")), std::vector<std::string>{"state.json"});
    EXPECT_EQ(engine::vfs::read("data/tip.txt"), "original");
    EXPECT_FALSE(u.toast());
    EXPECT_EQ(u.code, 12);
    // The next case offers the same code and date, so whatever this failure recorded is wiped
    // first.
    ASSERT_TRUE(save_state({}, user.file("updates/state.json")));
  }
}

// Three stored folders meet one start: 13 is good, 14 was damaged after being stored, and 15 is
// correctly signed but is no pack at all. A failure in one must not stop the others from being
// judged.
TEST_F(UpdaterTest, StoredPatchesAreCheckedAgainAtEveryStart) {
  put_patch("13", build_patch(13, "treze"));
  // Stored fine, then its pack changed on disk.
  auto spoiled = build_patch(14, "catorze");
  put_patch("14", spoiled);
  // The same length as before, so the size still agrees and only the hash can reveal the change.
  ASSERT_TRUE(user.put("patches/14/patch.pck", std::string(spoiled.pack.size(), 'z')));
  // Verified but unmountable: marks its code bad.
  const std::string junk(300, 'j');
  // Hash and size are those of the junk itself, so verification passes and the failure comes only
  // when mounting.
  const Dict m15 = manifest(15, engine::crypto::sha256_hex(junk), 300);
  put_patch("15", {junk, raw(m15), sign(raw(m15))});
  engine::LogCapture log;
  // Constructing the updater is what checks and mounts the folders, so they must all be in place
  // by now.
  Updater& u = make(false);
  EXPECT_EQ(u.patches_loaded, std::vector<int64_t>{13});
  EXPECT_TRUE(log.contains("Updater: patches descartados [14:hash_do_arquivo, 15:load_falhou]")) << log.joined();
  EXPECT_TRUE(log.contains("Updater: patch 15 marcado como ruim; so tenta de novo com manifesto mais novo"));
  // Only 15 is marked. The damaged 14 is just deleted, so that release can still be downloaded
  // again.
  EXPECT_EQ(load_state(user.file("updates/state.json")).bad_code, 15);
  EXPECT_EQ(engine::vfs::read("data/tip.txt"), "treze");
  EXPECT_FALSE(engine::files::exists(user.file("patches/14")));
}

// Headless wins over everything, even the flag. A development run needs --update-check or a URL
// that is not empty, while an installed build needs nothing.
TEST_F(UpdaterTest, EnabledOnlyWhereChecksBelong) {
  struct Case {
    const char* why;
    bool headless, dev_run;
    std::vector<std::string> args;
    bool enabled;
  } cases[] = {
      {"installed build", false, false, {}, true},
      {"headless", true, false, {"--update-check"}, false},
      {"development run", false, true, {}, false},
      {"development run with the flag", false, true, {"--update-check"}, true},
      {"development run with a URL", false, true, {"--update-url=http://127.0.0.1:9/latest.json"}, true},
      {"development run with an empty URL", false, true, {"--update-url="}, false},
  };
  Updater& u = make(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    fake.set_headless(c.headless);
    fake.dev_run = c.dev_run;
    // Lasts for one round only; the updater is asked again each time, so one instance serves all
    // the cases.
    engine::CommandLineOverride line(c.args);
    EXPECT_EQ(u.enabled(), c.enabled);
    // Follows the development run alone, whatever the flags or the headless setting.
    EXPECT_EQ(u.allow_local(), c.dev_run);
  }
  fake.set_headless(false);
  // Disabled: the server's messages start nothing, but mounting still ran.
  fake.dev_run = true;
  u.on_server_message("update_required", Dict::object());
  EXPECT_FALSE(u.checking());
  EXPECT_TRUE(server.seen().empty());
}

// The answer is served too slowly to finish, and the engine clock moves only when the test
// advances it. The limit can therefore be tested closely on both sides without waiting six real
// seconds.
TEST_F(UpdaterTest, AManifestFetchGivesUpAfterSixSecondsOnTheEngineClock) {
  server.answer("/u/latest.json", {200, std::string(5000, ' '), {}, true, std::nullopt, 100, true});
  engine::FakeClock clock;
  // In place before make(), so the updater never sees the real clock.
  engine::ClockOverride over(clock);
  fake.set_headless(true);
  Updater& u = make();
  std::optional<UpdateDecision> out;
  u.check_now([&](const UpdateDecision& d) { out = d; });
  // The request must have reached the server before time is moved, or the limit would be tested on
  // a fetch that had barely begun.
  pump([&] { return server.seen().size() == 1; });
  for (int i = 0; i < 100; ++i) engine::net::poll(), tree.step(0);
  std::optional<UpdateDecision> second;
  // A second check during the first is answered within the call, which is why no pump is needed,
  // and it leaves the first one running.
  u.check_now([&](const UpdateDecision& d) { second = d; });
  ASSERT_TRUE(second);
  EXPECT_EQ(second->reason, "ocupado");
  // 5.9 seconds is still inside the limit, however often the network is polled.
  clock.advance_sec(5.9);
  for (int i = 0; i < 100; ++i) engine::net::poll(), tree.step(0);
  EXPECT_FALSE(out);
  // The total is now 6.1 seconds. The fetch is given up and reported like any other failed one.
  clock.advance_sec(0.2);
  ASSERT_TRUE(pump([&] { return out.has_value(); }));
  EXPECT_EQ(out->reason, "sem_rede");
  EXPECT_FALSE(u.checking());
}

// The same release as on the login screen, but the world is open, so nothing may change under the
// player. The patch is downloaded and stored, while the code stays 12 and the data stays original
// until the next start mounts it.
TEST_F(UpdaterTest, AnAutomaticPatchInTheWorldWaitsForTheNextStart) {
  publish_patch(13, "treze");
  open_scene(WORLD_SCENE);
  Updater& u = make();
  std::vector<std::string> results;
  u.auto_finished.connect([&](const std::string& r) { results.push_back(r); });
  ASSERT_TRUE(pump([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<std::string>{"pending_restart"});
  EXPECT_EQ(u.toast()->model().text, "Atualização pronta: reinicie para aplicar");
  // The download is over, so the toast keeps its message but no longer shows a progress bar.
  EXPECT_FALSE(u.toast()->model().bar_visible);
  EXPECT_EQ(u.code, 12);
  EXPECT_EQ(engine::vfs::read("data/tip.txt"), "original");
  EXPECT_TRUE(engine::files::exists(user.file("patches/13/patch.pck")));
}

}  // namespace
}  // namespace client::update
