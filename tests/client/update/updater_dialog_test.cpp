// The updater's dialog: what it serves that the automatic patch may not,
// dismissed and required releases, the download page, a download retried
// then a restart offered, a Windows package stored under a safe name, and
// the restart itself.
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

// Release 13 is offered to an installed 12 four times, each time with one circumstance changed.
// The manifest is handed straight to process_manifest, so the decision comes back without a fetch.
// The decision is a patch in every case; what varies is whether it opens a dialog or starts a
// download.
TEST_F(UpdaterTest, TheDialogServesWhatTheAutomaticPatchMayNot) {
  struct Case {
    const char* why;
    std::string os;
    double auto_mb;
    int64_t min_code;
    bool dialog;
    const char* title;
  } cases[] = {
      {"desktop, small optional patch", "linux", 25, 0, false, ""},
      {"phone", "android", 25, 0, true, "Atualização disponível"},
      {"limit 0", "linux", 0, 0, true, "Atualização disponível"},
      {"required", "linux", 25, 13, true, "Atualização obrigatória"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    fake.name = c.os;
    const Built b = publish_patch(13, "treze", c.min_code);
    Updater u;
    // Megabytes become bytes here: 25 gives 26214400, while 0 stays 0, so even this tiny pack has
    // to go through the dialog.
    u.auto_max_bytes = static_cast<int64_t>(c.auto_mb * 1048576);
    const UpdateDecision d = u.process_manifest(b.raw, b.sig);
    EXPECT_EQ(d.kind, "patch");
    // The block below dereferences the dialog, so a mismatch has to end the test here.
    ASSERT_EQ(u.dialog() != nullptr, c.dialog);
    // One or the other, never both: a case without a dialog must already be downloading.
    EXPECT_EQ(u.download() != nullptr, !c.dialog);
    if (c.dialog) {
      const auto& m = u.dialog()->model();
      EXPECT_EQ(m.title, c.title);
      EXPECT_EQ(m.button, "Atualizar");
      EXPECT_EQ(m.status, "Atualização rápida de conteúdo. O jogo precisa ser reaberto no fim.");
      EXPECT_EQ(m.later_visible, c.min_code == 0);
      // rfind with position 0 is a starts-with test, so whatever follows the size is left free.
      // The test pack is so small that its size rounds to 0.0 MB.
      EXPECT_EQ(m.head.rfind("Quintarra 1.3.0  -  0.0 MB", 0), 0u);
    }
    // Each case publishes the same code and release date, so what the updater recorded about the
    // last one must not influence the next.
    engine::files::remove_file(user.file("updates/state.json"));
  }
}

// The order of the two rounds matters. With 12 installed, a minimum of 0 makes release 13 optional
// and a minimum of 13 makes it required. The optional one is dismissed first, so the second round
// shows that a dismissal of code 13 does not silence the same code once it is required.
TEST_F(UpdaterTest, ADismissedOptionalReleaseIsNotOfferedAgainARequiredOneIs) {
  fake.name = "android";
  Updater& u = make();
  for (int64_t min_code : {0, 13}) {
    SCOPED_TRACE(min_code);
    const Built b = publish_patch(13, "treze", min_code);
    u.process_manifest(b.raw, b.sig);
    ASSERT_TRUE(u.dialog());
    u.dialog()->press_later();
    if (min_code == 0) {
      // A step of zero seconds lets the tree finish removing the closed dialog before it is looked
      // for.
      tree.step(0);
      EXPECT_FALSE(u.dialog());
      // The very same manifest and signature again: only the remembered dismissal can keep the
      // dialog away.
      u.process_manifest(b.raw, b.sig);
      EXPECT_FALSE(u.dialog());
    } else {
      // "Depois" is hidden for a required release.
      ASSERT_TRUE(u.dialog());
      EXPECT_FALSE(u.dialog()->model().later_visible);
    }
  }
}

// The server refuses this client, but no manifest can be fetched to say what replaces it. The
// dialog then has neither version nor size to show, which is why the head reads "nova" and ends
// after the dash, and its button leads to the download page.
TEST_F(UpdaterTest, UpdateRequiredOpensTheDownloadPageDialog) {
  Updater& u = make();
  server.answer("/u/latest.json", {404, ""});
  u.on_server_message("update_required", Dict{{"ignored", true}});
  // The message starts a check over the network, so the dialog appears only after the failed fetch
  // has been pumped through.
  ASSERT_TRUE(pump([&] { return u.dialog() != nullptr; }));
  const auto& m = u.dialog()->model();
  EXPECT_EQ(m.title, "Atualização obrigatória");
  EXPECT_EQ(m.head, "Quintarra nova  -  ");
  EXPECT_EQ(m.notes, "Esta versão do jogo não é mais aceita pelo servidor.");
  EXPECT_EQ(m.button, "Abrir página de download");
  EXPECT_FALSE(m.later_visible);
  u.dialog()->press_main();
  EXPECT_EQ(fake.opened_urls, std::vector<std::string>{"https://www.test/baixar"});
  // While the dialog is open, messages are ignored; "update_available" after a check does nothing.
  const size_t before = server.seen().size();
  u.on_server_message("update_required", Dict::object());
  u.on_server_message("update_available", Dict::object());
  EXPECT_FALSE(u.checking());
  EXPECT_EQ(server.seen().size(), before);
}

// Android sends the patch through the dialog instead of the automatic download. One dialog lives
// through the whole test: busy, failed, busy again, then ready to restart, with its main button
// doing a different job at each stage.
TEST_F(UpdaterTest, ADialogDownloadRetriesAfterAFailureThenOffersARestart) {
  fake.name = "android";
  const Built b = publish_patch(13, "treze");
  // Replaces the good answer that publish_patch has just set, so the first download fails.
  server.answer("/p/patch.pck", {404, ""});
  Updater& u = make();
  u.process_manifest(b.raw, b.sig);
  ASSERT_TRUE(u.dialog());
  u.dialog()->press_main();
  // Busy is set within the press itself, before any network step. The pump below relies on that,
  // since it waits for busy to drop again.
  EXPECT_TRUE(u.dialog()->model().busy);
  ASSERT_TRUE(pump([&] { return !u.dialog()->model().busy; }));
  EXPECT_EQ(u.dialog()->model().status, "Falha no download (http_404). Verifique a internet e tente de novo.");
  EXPECT_EQ(u.dialog()->model().tone, UpdateDialogModel::Tone::Error);
  server.answer("/p/patch.pck", {200, b.pack});
  u.dialog()->press_main();
  ASSERT_TRUE(pump([&] { return u.dialog()->model().restart_mode; }));
  EXPECT_EQ(u.dialog()->model().status, "Atualização pronta e verificada. Reabra o jogo para aplicar.");
  EXPECT_EQ(u.dialog()->model().button, "Fechar o jogo");
  EXPECT_TRUE(engine::files::exists(user.file("patches/13/patch.pck")));
  // In restart mode the main button quits. On Android no new process is started, so the player
  // reopens the game by hand.
  u.dialog()->press_main();
  EXPECT_TRUE(fake.quit_requested());
  EXPECT_TRUE(fake.started.empty());
}

// The stored name comes from the last part of the URL path, without the query. A part that is
// empty, is "..", or hides backslashes behind %5C is replaced by package_ and the release code,
// here package_13, so the file stays inside the updates folder.
TEST_F(UpdaterTest, AWindowsPackageIsStoredUnderASafeNameAndItsFolderOpened) {
  fake.name = "windows";
  const std::string pkg = payload(5000);
  struct Case {
    const char* url;
    const char* name;
  } cases[] = {
      {"https://dl.test/w/Setup-1.3.exe?sig=1", "Setup-1.3.exe"},
      {"https://dl.test/w/..", "package_13"},
      {"https://dl.test/w/a%5C..%5Cb", "package_13"},
      {"https://dl.test/w/", "package_13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Dict m = manifest();
    // With the patch entry gone, the pc package is the only thing this manifest offers.
    m.erase("patch");
    m["pc"] = {{"url", c.url}, {"sha256", engine::crypto::sha256_hex(pkg)}, {"size", pkg.size()}};
    const std::string path = std::string(c.url).substr(15, std::string(c.url).find('?') - 15);
    server.answer(path, {200, pkg});
    server.answer("/", {200, pkg});  // "/w/.." as the client asks it
    const std::string text = raw(m);
    // Each case makes its own updater rather than calling make(), because it is freed at the end
    // of the round. The fixture's pointer stays null, and TearDown has nothing left to free.
    auto owned = std::make_unique<Updater>();
    owned->test_http = trust();
    Updater* u = engine::services::add(tree, std::move(owned));
    u->process_manifest(text, sign(text));
    ASSERT_TRUE(u->dialog());
    EXPECT_EQ(u->dialog()->model().button, "Baixar atualização");
    u->dialog()->press_main();
    ASSERT_TRUE(pump([&] { return u->dialog()->model().restart_mode; }));
    EXPECT_EQ(*engine::files::read_all(user.file(std::string("updates/") + c.name)), pkg);
    // The fake platform keeps its lists across cases, so only the last entry belongs to this one.
    EXPECT_EQ(fake.opened_folders.back(), user.file("updates"));
    EXPECT_EQ(u->dialog()->model().status,
              "Pacote baixado e verificado em " + user.file("updates") + ". Feche o jogo e instale.");
    u->dialog()->press_main();
    EXPECT_EQ(fake.started.back().program, fake.exe_path);
    u->queue_free();
    // The step carries out the queued free, so u must not be used after it.
    tree.step(0);
    engine::files::remove_file(user.file("updates/state.json"));
  }
}

// The updater stays outside the tree, since a restart needs neither a scene nor a check. The
// arguments must come back complete and in the same order, or the new process would open with
// another interface or server.
TEST_F(UpdaterTest, RestartStartsTheSameProgramWithTheSameArguments) {
  fake.arguments = {"--ui=desktop", "--server=127.0.0.1:7000"};
  Updater& u = make(false);
  u.restart_game();
  ASSERT_EQ(fake.started.size(), 1u);
  EXPECT_EQ(fake.started[0].program, fake.exe_path);
  EXPECT_EQ(fake.started[0].args, fake.arguments);
  EXPECT_TRUE(fake.quit_requested());
}

}  // namespace
}  // namespace client::update
