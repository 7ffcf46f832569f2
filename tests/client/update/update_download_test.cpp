/*
 * Drives UpdateDownload against real local servers and checks the result it reports, the bytes it
 * leaves on disk and the requests it sent. The download advances only when the network is polled
 * and _process is called, so each test pumps both in turn like a frame loop. Data goes to a .part
 * file beside the destination, and the destination changes only on success. The tests also fix
 * which endings keep that partial file, because a later download resumes from it.
 */
#include "client/update/update_download.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <openssl/ssl.h>

#include "engine/core/clock.h"
#include "engine/crypto/crypto.h"
#include "tests/client/update/https_fixture.h"

namespace client::update {
namespace {

using Answer = engine::test::TestHttpsServer::Answer;

class UpdateDownloadTest : public test::HttpsFixture {
 protected:
  struct Result {
    bool ended = false, ok = false;
    std::string reason;
    int progress_calls = 0;
    // Starts below zero so that "nothing reported yet" differs from a report of 0 bytes.
    int64_t last_done = -1;
  };
  // Runs the download frame by frame until it ends, or until `held` bytes
  // arrived when given (at most 10 s of wall time).
  Result run(UpdateDownload& dl, const std::string& url, int64_t size, const std::string& sha, bool allow_local = false,
             int64_t held = -1) {
    Result r;
    dl.test_options = trust();
    // Both handlers are connected before start, so a result reported early would not be missed.
    dl.finished.connect([&r](const bool& ok, const std::string& why) { r.ended = true, r.ok = ok, r.reason = why; });
    dl.progress.connect([&r](const int64_t& done, const int64_t&) { ++r.progress_calls, r.last_done = done; });
    dl.start(url, dest, sha, size, allow_local);
    engine::test::poll_net_until(
        [&] {
          dl._process(1.0 / 60);
          return r.ended || (held >= 0 && r.last_done >= held);
        },
        10000);
    return r;
  }
  // dest has to stay declared before part: members are initialised in the order of declaration,
  // and part is built from dest.
  std::string dest = user.file("updates/patch_13.pck");
  std::string part = dest + ".part";
};

// The partial file survives the two endings that merely lack bytes, incompleto and conexao, since
// what arrived can be continued. A wrong length, a wrong hash or an HTTP error deletes it. In the
// row of the 206 that declares too much, 10 bytes are already held and 300000 more are announced,
// which passes the expected 300000.
TEST_F(UpdateDownloadTest, EachAnswerEndsWithItsReasonAndThePartFileRule) {
  const std::string body = payload(300000);
  const std::string sha = engine::crypto::sha256_hex(body);
  const int64_t size = static_cast<int64_t>(body.size());
  std::string other = body;
  other[1234] ^= 1;
  struct Case {
    const char* why;
    // As used below, the fourth value set to false makes the server ignore Range, the fifth is the
    // declared length with −1 for none, and the sixth closes the connection after that many body
    // bytes.
    Answer answer;
    std::string part_before;   // "" : none
    bool ok;
    const char* reason;
    bool part_kept;
    const char* range_sent;    // "" : none
  } cases[] = {
      {"whole file", {200, body}, "", true, "", false, ""},
      {"resume with 206", {200, body}, body.substr(0, 100000), true, "", false, "bytes=100000-"},
      {"a 200 that ignores Range starts again", {200, body, {}, false}, std::string(100000, 'z'), true, "", false,
       "bytes=100000-"},
      {"a part as long as the file is not resumed", {200, body}, std::string(size, 'z'), true, "", false, ""},
      {"no declared length", {200, body, {}, true, -1}, "", true, "", false, ""},
      {"a 200 declaring another length", {200, body, {}, true, size - 1}, "", false, "tamanho_inesperado", false, ""},
      {"a 206 declaring too much", {200, body, {}, true, size}, body.substr(0, 10), false, "tamanho_inesperado", false,
       "bytes=10-"},
      {"not found", {404, "no"}, "", false, "http_404", false, ""},
      {"more bytes than the manifest", {200, body + "extra", {}, true, -1}, "", false, "maior_que_o_manifesto", false, ""},
      {"short body then close", {200, body.substr(0, 5000), {}, true, -1}, "", false, "incompleto", true, ""},
      {"closed early while the body came", {200, body, {}, true, std::nullopt, 50000}, "", false, "conexao", true, ""},
      {"same length, other bytes", {200, other}, "", false, "hash_diferente", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Some rows leave a partial file on purpose; without this the next row would resume from it
    // and send a Range header it does not expect.
    engine::files::remove_file(part);
    // An older file stands at the destination, so a failed download can be seen to leave it
    // untouched.
    ASSERT_TRUE(user.put("updates/patch_13.pck", "previous"));
    if (!c.part_before.empty()) ASSERT_TRUE(user.put("updates/patch_13.pck.part", c.part_before));
    server.answer("/p.pck", c.answer);
    const size_t seen_before = server.seen().size();
    UpdateDownload dl;
    const Result r = run(dl, "https://dl.test/p.pck", size, sha);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_EQ(engine::files::exists(part), c.part_kept);
    EXPECT_EQ(*engine::files::read_all(dest), c.ok ? body : "previous");
    // Shows that this row sent a request of its own, so back() below is not one left over from the
    // row before.
    ASSERT_GT(server.seen().size(), seen_before);
    const auto& req = server.seen().back();
    EXPECT_EQ(req.header("Range"), c.range_sent);
    EXPECT_EQ(req.header("User-Agent"), "QuintarraUpdater/1");
    // Size, range offsets and hash all refer to the file's own bytes, which a compressed answer
    // would not match.
    EXPECT_EQ(req.header("Accept-Encoding"), "identity");
    if (c.ok) EXPECT_GE(r.progress_calls, 1);
  }
}

// A write that fails on the disk (here: past the process's file-size limit,
// as a full disk would) leaves no partial file behind.
TEST_F(UpdateDownloadTest, AFailedWriteOfTheBodyDeletesThePartFile) {
  const std::string body = payload(300000);
  server.answer("/p.pck", {200, body});
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error instead, as it would on a full disk.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  // Lowers just the soft limit, so the process may raise it again afterwards. 50000 lies well
  // inside the 300000 bytes of the body, so some of it is written before the failure.
  small.rlim_cur = 50000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  UpdateDownload dl;
  const Result r = run(dl, "https://dl.test/p.pck", static_cast<int64_t>(body.size()), engine::crypto::sha256_hex(body));
  ::setrlimit(RLIMIT_FSIZE, &before);
  // The limit and the handler apply to the whole process, so both are restored before the first
  // ASSERT, which could leave the test early.
  std::signal(SIGXFSZ, old_handler);
  ASSERT_TRUE(r.ended);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, "disco");
  EXPECT_FALSE(engine::files::exists(part));
}

TEST_F(UpdateDownloadTest, ACutDownloadResumesWhereItStopped) {
  const std::string body = payload(200000);
  server.answer("/p.pck", {200, body, {}, true, std::nullopt, 70000});
  UpdateDownload first;
  const Result cut = run(first, "https://dl.test/p.pck", body.size(), engine::crypto::sha256_hex(body));
  ASSERT_EQ(cut.reason, "conexao");
  const int64_t held = *engine::files::size(part);
  EXPECT_EQ(held, 70000);
  server.answer("/p.pck", {200, body});
  // A new object shares nothing with the first but the partial file, so the offset of 70000 must
  // come from that file's size, as it would after a restart.
  UpdateDownload second;
  const Result done = run(second, "https://dl.test/p.pck", body.size(), engine::crypto::sha256_hex(body));
  EXPECT_TRUE(done.ok) << done.reason;
  EXPECT_EQ(server.seen().back().header("Range"), "bytes=70000-");
  EXPECT_EQ(*engine::files::read_all(dest), body);
}

TEST_F(UpdateDownloadTest, RedirectsAreFollowedThreeTimesAndOnlyToHttps) {
  const std::string body = payload(1000);
  const std::string sha = engine::crypto::sha256_hex(body);
  engine::test::TestHttpsServer plain;
  ASSERT_TRUE(plain.start_plain());
  plain.answer("/p.pck", {200, body});
  const std::string local = "http://127.0.0.1:" + std::to_string(plain.port()) + "/p.pck";
  server.answer("/file", {200, body});
  server.answer("/r1", {301, "", {"Location: https://dl.test/file"}});
  // The lower-case header name and the spaces around the address are deliberate: the redirect has
  // to be followed all the same.
  server.answer("/r2", {302, "", {"location:  https://dl.test/r1 "}});
  server.answer("/r3", {307, "", {"Location: https://dl.test/r2"}});
  // /r3 reaches the file in three hops (r2, r1, file). /r4 needs a fourth and is refused.
  server.answer("/r4", {301, "", {"Location: https://dl.test/r3"}});
  server.answer("/to_http", {302, "", {"Location: http://dl.test/file"}});
  // The same address is refused or followed depending on allow_local, so a redirect target obeys
  // the same permission as the starting URL.
  server.answer("/to_local", {307, "", {"Location: " + local}});
  struct Case {
    const char* start;
    bool allow_local, ok;
    const char* reason;
  } cases[] = {
      {"/r3", false, true, ""},
      {"/r4", false, false, "redirecionamento"},
      {"/to_http", false, false, "redirecionamento"},
      {"/to_local", false, false, "redirecionamento"},
      {"/to_local", true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + (c.allow_local ? " local" : ""));
    engine::files::remove_file(dest);
    UpdateDownload dl;
    const Result r = run(dl, std::string("https://dl.test") + c.start, body.size(), sha, c.allow_local);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_FALSE(engine::files::exists(part));
  }
}

TEST_F(UpdateDownloadTest, AStalledAnswerTimesOutOnTheEngineClock) {
  const std::string body = payload(100000);
  server.answer("/p.pck", {200, body, {}, true, std::nullopt, 20000, true});
  engine::FakeClock fake;
  // Installed before the download starts, so that its times are taken from the fake clock. Until
  // the clock is advanced below, no time passes for the timeout however long the transfer really
  // takes.
  engine::ClockOverride over(fake);
  UpdateDownload dl;
  Result r = run(dl, "https://dl.test/p.pck", body.size(), engine::crypto::sha256_hex(body), false, 20000);
  ASSERT_FALSE(r.ended);
  EXPECT_EQ(r.last_done, 20000);
  fake.advance_sec(24.9);
  // A frame time of 0 shows that the timeout does not come from adding up frame times.
  for (int i = 0; i < 200; ++i) engine::net::poll(), dl._process(0);
  EXPECT_FALSE(r.ended);
  fake.advance_sec(0.2);
  engine::test::poll_net_until([&] {
    dl._process(0);
    return r.ended;
  });
  EXPECT_EQ(r.reason, "tempo_esgotado");
  EXPECT_FALSE(engine::files::exists(part));
}

TEST_F(UpdateDownloadTest, AFrameTakesAtMostSixteenReadsOfTheBody) {
  const std::string body = payload(3 * 1048576 + 5);
  server.answer("/p.pck", {200, body});
  UpdateDownload dl;
  dl.test_options = trust();
  std::vector<int64_t> done;
  bool ended = false;
  dl.progress.connect([&](const int64_t& d, const int64_t& total) {
    EXPECT_EQ(total, static_cast<int64_t>(body.size()));
    done.push_back(d);
  });
  dl.finished.connect([&](const bool& ok, const std::string&) { ended = ok; });
  dl.start("https://dl.test/p.pck", dest, engine::crypto::sha256_hex(body), body.size());
  // Let the whole body arrive before the first frame reads it.
  engine::test::poll_net_until([&] { return false; }, 1500);
  // Bounded, so a download that stalls fails the test instead of hanging it.
  for (int i = 0; i < 2000 && !ended; ++i) {
    engine::net::poll();
    dl._process(1.0 / 60);
  }
  ASSERT_TRUE(ended);
  // Four reports or more show that the 3145733 bytes, although already waiting, were spread over
  // several frames.
  ASSERT_GE(done.size(), 4u);
  for (size_t i = 1; i < done.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(done[i] - done[i - 1], static_cast<int64_t>(UpdateDownload::READS_PER_FRAME * UpdateDownload::READ_BYTES));
  }
  EXPECT_EQ(done.back(), static_cast<int64_t>(body.size()));
}

// After cancel, neither finished nor further progress into the file is expected: the 100 frames
// that follow leave it at 30000 bytes, ready to be resumed.
TEST_F(UpdateDownloadTest, CancelEmitsNothingAndKeepsThePartFile) {
  const std::string body = payload(100000);
  server.answer("/p.pck", {200, body, {}, true, std::nullopt, 30000, true});
  UpdateDownload dl;
  Result r = run(dl, "https://dl.test/p.pck", body.size(), engine::crypto::sha256_hex(body), false, 30000);
  ASSERT_EQ(r.last_done, 30000);
  dl.cancel();
  for (int i = 0; i < 100; ++i) engine::net::poll(), dl._process(0.1);
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(engine::files::size(part), 30000);
  EXPECT_EQ(dl.phase(), UpdateDownload::Phase::Idle);
}

// The certificate names the right host but comes from a CA that the request does not trust. The
// empty list of seen requests shows that the connection failed before any HTTP was sent, so the
// dummy hash and size play no part.
TEST_F(UpdateDownloadTest, ACertificateFromAnotherCaIsRefused) {
  engine::test::TestCa other("Other CA");
  engine::test::TestHttpsServer rogue;
  const auto issued = other.issue("dl.test");
  ASSERT_TRUE(rogue.start_tls(issued.cert_pem, issued.key_pem));
  rogue.answer("/p.pck", {200, "x"});
  UpdateDownload dl;
  dl.test_options = trust();
  // Sends dl.test to the rogue server and keeps the trusted CA file as it was.
  dl.test_options.loopback_port = rogue.port();
  bool ended = false;
  std::string reason;
  dl.finished.connect([&](const bool&, const std::string& why) { ended = true, reason = why; });
  dl.start("https://dl.test/p.pck", dest, std::string(64, 'a'), 1);
  engine::test::poll_net_until([&] {
    dl._process(0);
    return ended;
  });
  EXPECT_EQ(reason, "conexao");
  EXPECT_TRUE(rogue.seen().empty());
}

// The updater's own HTTPS speaks nothing below TLS 1.2, whatever the
// system's defaults would still accept.
TEST_F(UpdateDownloadTest, NothingBelowTls12IsEverNegotiated) {
  const std::string body = payload(1000);
  struct Case {
    int server_max;
    bool ok;
  } cases[] = {{TLS1_VERSION, false}, {TLS1_1_VERSION, false}, {TLS1_2_VERSION, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "server offers at most 0x" << std::hex << c.server_max);
    engine::test::TestHttpsServer old;
    const auto issued = test::test_ca().issue("dl.test");
    ASSERT_TRUE(old.start_tls(issued.cert_pem, issued.key_pem));
    old.cap_tls_version(c.server_max);
    old.answer("/p.pck", {200, body});
    UpdateDownload dl;
    dl.test_options = trust();
    dl.test_options.loopback_port = old.port();
    // The system's own level would refuse an old server anyway: lowered.
    dl.test_options.test_cipher_list = "DEFAULT:@SECLEVEL=0";
    bool ended = false, ok = false;
    std::string reason;
    dl.finished.connect([&](const bool& done, const std::string& why) { ended = true, ok = done, reason = why; });
    dl.start("https://dl.test/p.pck", dest, engine::crypto::sha256_hex(body), body.size());
    engine::test::poll_net_until([&] {
      dl._process(0);
      return ended;
    });
    EXPECT_EQ(ok, c.ok) << reason;
    if (!c.ok) EXPECT_TRUE(old.seen().empty());
  }
}

}  // namespace
}  // namespace client::update
