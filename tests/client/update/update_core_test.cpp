/*
 * Checks the updater's rules from the signed manifest to the mounted pack. verify_manifest accepts
 * or refuses the raw bytes, decide picks an action from the accepted manifest, the installed
 * version and the saved state, and the store functions put packs on disk, mount them and tidy up.
 * Many cases start from the fixture's valid manifest, change one thing and sign the result again,
 * so the signature holds and the changed field alone decides the outcome. The tests share the
 * fixture's user folder layout, with downloads and state under updates/ and stored packs under
 * patches/.
 */
#include "client/update/update_core.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/vfs.h"
#include "engine/os/fake_platform.h"
#include "tests/client/update/update_fixture.h"

namespace client::update {
namespace {

using engine::Dict;
using test::UpdateFixture;

class UpdateCoreTest : public UpdateFixture {};

// A manifest with several faults reports one reason, and the last three rows fix which one: basic
// fields come before notes, the release time before the patch, and the apk before the pc package.
// Moving a check inside verify_manifest can therefore change the reported reason even when the
// manifest is refused either way.
TEST_F(UpdateCoreTest, VerifyManifestGivesTheFirstFaultInItsOrder) {
  const std::string sha(64, 'b');
  struct Case {
    const char* why;
    // Edits a fresh copy of the valid manifest, so no row sees another row's change.
    std::function<void(Dict&)> change;
    const char* reason;  // "" : accepted
  } cases[] = {
      {"valid", [](Dict&) {}, ""},
      {"12.0 is 12", [](Dict& m) { m["versionCode"] = 12.0; }, ""},
      {"not an object", [](Dict& m) { m = Dict::array({1, 2}); }, "json_invalido"},
      {"code as text", [](Dict& m) { m["versionCode"] = "12"; }, "campos_basicos"},
      {"code with a fraction", [](Dict& m) { m["versionCode"] = 12.5; }, "campos_basicos"},
      {"code 0", [](Dict& m) { m["versionCode"] = 0; }, "campos_basicos"},
      {"version of 33 characters", [](Dict& m) { m["version"] = std::string(33, 'v'); }, "campos_basicos"},
      {"negative min code", [](Dict& m) { m["min_supported_code"] = -1; }, "campos_basicos"},
      {"notes of 4001 characters", [](Dict& m) { m["notes_pt"] = std::string(4001, 'n'); }, "notas"},
      {"notes of 4000 two-byte characters", [](Dict& m) {
         std::string s;
         // Each of these characters takes two bytes in UTF-8, so the text is 8000 bytes long and
         // still accepted: the limit of 4000 counts characters, not bytes.
         for (int i = 0; i < 4000; ++i) s += "ç";
         m["notes_pt"] = s;
       }, ""},
      {"time with fractions", [](Dict& m) { m["released_at"] = "2026-12-01T10:00:00.5Z"; }, "released_at"},
      {"time with an offset", [](Dict& m) { m["released_at"] = "2026-12-01T10:00:00+01:00"; }, "released_at"},
      {"apk with upper-case hash", [sha](Dict& m) {
         // The hash has the right length and valid hex digits; the upper case alone gets it
         // refused, so a publisher has to write hashes in lower case.
         m["apk_url"] = "https://dl.test/a.apk", m["apk_sha256"] = std::string(64, 'B'), m["apk_size"] = 5;
       }, "apk_invalido"},
      {"apk at its cap", [sha](Dict& m) {
         // The caps are inclusive: a package of exactly PACKAGE_MAX_BYTES passes and one byte more
         // is refused. The patch pack has its own constant, PATCH_MAX_BYTES, with the same rule.
         m["apk_url"] = "https://dl.test/a.apk", m["apk_sha256"] = sha, m["apk_size"] = PACKAGE_MAX_BYTES;
       }, ""},
      {"apk one above its cap", [sha](Dict& m) {
         m["apk_url"] = "https://dl.test/a.apk", m["apk_sha256"] = sha, m["apk_size"] = PACKAGE_MAX_BYTES + 1;
       }, "apk_invalido"},
      {"patch pack at its cap", [](Dict& m) { m["patch"]["pck_size"] = PATCH_MAX_BYTES; }, ""},
      {"patch pack one above its cap", [](Dict& m) { m["patch"]["pck_size"] = PATCH_MAX_BYTES + 1; }, "patch_invalido"},
      {"patch url with a port", [](Dict& m) { m["patch"]["pck_url"] = "https://dl.test:8443/p.pck"; }, "patch_invalido"},
      {"patch not an object", [](Dict& m) { m["patch"] = "x"; }, "patch_invalido"},
      {"patch without engine", [](Dict& m) { m["patch"].erase("engine"); }, "patch_invalido"},
      {"pc with size 0", [sha](Dict& m) { m["pc"] = {{"url", "https://dl.test/s.exe"}, {"sha256", sha}, {"size", 0}}; },
       "pc_invalido"},
      {"pc one above its cap", [sha](Dict& m) {
         m["pc"] = {{"url", "https://dl.test/s.exe"}, {"sha256", sha}, {"size", PACKAGE_MAX_BYTES + 1}};
       }, "pc_invalido"},
      {"two faults: basic fields win over notes", [](Dict& m) { m["versionCode"] = "x", m["notes_pt"] = 5; }, "campos_basicos"},
      {"two faults: time wins over the patch", [](Dict& m) { m["released_at"] = "yesterday", m["patch"] = 1; }, "released_at"},
      {"two faults: apk wins over pc", [](Dict& m) { m["apk_url"] = "http://dl.test/a", m["pc"] = 1; }, "apk_invalido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Dict m = manifest();
    c.change(m);
    const std::string text = raw(m);
    // The signature covers exact bytes, so the string that was signed is the one passed on.
    // Serializing the manifest a second time for the check would make the result depend on
    // identical output.
    const auto r = verify_manifest(text, sign(text), keys);
    EXPECT_EQ(r.ok, std::string(c.reason).empty());
    EXPECT_EQ(r.reason, c.reason);
  }
}

// The reasons show what each stage needs. A valid signature does not lift the size cap, and text
// that is no JSON gets json_invalido once its signature has been accepted. An empty manifest is
// refused as a signature fault even though sign was called on the same empty text.
TEST_F(UpdateCoreTest, SizeAndSignatureAreCheckedOnTheRawBytesFirst) {
  // Padded with an ignored key to an exact length.
  auto of_size = [](size_t n) {
    Dict m = manifest();
    m["pad"] = "";
    // Measured with an empty pad, so that each added 'p', which JSON does not escape, lengthens
    // the text by exactly one byte. n must be at least this base, because the subtraction below is
    // unsigned and would wrap round.
    const size_t base = raw(m).size();
    m["pad"] = std::string(n - base, 'p');
    return raw(m);
  };
  const std::string at_cap = of_size(MANIFEST_MAX_BYTES), over = of_size(MANIFEST_MAX_BYTES + 1);
  // Written as plain numbers so that a changed MANIFEST_MAX_BYTES fails here, and so that a
  // padding mistake cannot turn the boundary rows into tests of some other length.
  ASSERT_EQ(at_cap.size(), 65536u);
  ASSERT_EQ(over.size(), 65537u);
  engine::test::RsaKey other;
  const std::string good = raw(manifest());
  std::string flipped = good;
  // Flips one bit and keeps the length, while the row below pairs it with the signature of the
  // unchanged text.
  flipped[5] ^= 1;
  struct Case {
    const char* why;
    std::string text, sig;
    const char* reason;
  } cases[] = {
      {"65,536 bytes signed", at_cap, sign(at_cap), ""},
      {"65,537 bytes, validly signed", over, sign(over), "grande_demais"},
      {"another key", good, other.sign(good), "assinatura_invalida"},
      {"one flipped manifest byte", flipped, sign(good), "assinatura_invalida"},
      {"127-byte signature", good, sign(good).substr(0, 127), "assinatura_invalida"},
      {"1025-byte signature", good, sign(good) + std::string(769, 'x'), "assinatura_invalida"},
      {"signed garbage is no JSON", "not json", sign("not json"), "json_invalido"},
      {"empty manifest", "", sign(""), "assinatura_invalida"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(verify_manifest(c.text, c.sig, keys).reason, c.reason);
  }
}

TEST_F(UpdateCoreTest, UrlRuleAllowsOnlyTheListedHostsOverHttps) {
  struct Case {
    const char* url;
    bool allow_local, ok;
  } cases[] = {
      {"https://dl.test/p.pck", false, true},
      {"https://DL.test/p.pck", false, true},
      {"https://www.test", false, true},
      {"https://dl.test:443/p.pck", false, false},
      {"https://user@dl.test/p.pck", false, false},
      {"https://evil.test/p.pck", false, false},
      {"https://dl.test.evil/p.pck", false, false},
      {"https://dl.test/a b.pck", false, false},
      {"http://dl.test/p.pck", false, false},
      {"http://127.0.0.1:8080/p.pck", false, false},
      {"http://127.0.0.1:8080/p.pck", true, true},
      {"http://localhost:9/p", true, true},
      {"http://127.0.0.2:8080/p", true, false},
      {"ftp://dl.test/p", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.url) + (c.allow_local ? " local" : ""));
    EXPECT_EQ(url_ok(std::string_view(c.url), c.allow_local), c.ok);
  }
  // A manifest value that is not a string is refused as a URL, and allow_local does not change
  // that for null.
  EXPECT_FALSE(url_value_ok(Dict(5)));
  EXPECT_FALSE(url_value_ok(Dict(nullptr), true));
}

// The unchanged manifest carries code 13, is dated 2026-12-01T10:00:00Z and patches base 10.
// Installed code 12 is thus offered the patch, while 13 and 14 are not unless rollback is exactly
// true. When the patch does not suit the installation, the platform decides what is left: Windows
// gets the pc package, Android the apk, and Linux and macOS a web download of size 0.
TEST_F(UpdateCoreTest, DecideFollowsReplayVersionRequirementAndKind) {
  const std::string sha(64, 'c');
  Dict apk = {{"apk_url", "https://dl.test/a.apk"}, {"apk_sha256", sha}, {"apk_size", 70}};
  Dict pc = {{"url", "https://dl.test/s.exe"}, {"sha256", sha}, {"size", 80}};
  struct Case {
    const char* why;
    std::function<void(Dict&)> change;
    int64_t code;
    std::string platform;
    // Holds the last release time seen, the highest code and the bad code, in that order. A saved
    // time later than the manifest's counts as a replay; an equal time does not, so a manifest
    // already remembered can still be offered. The bad code 13 rules out the patch to 13, and the
    // pc package takes its place.
    UpdateState state;
    const char* action;
    const char* kind;
    int64_t size;
    const char* reason;
  } cases[] = {
      {"a newer patch", [](Dict&) {}, 12, "linux", {}, "optional", "patch", 100, ""},
      {"replay", [](Dict&) {}, 12, "linux", {"2026-12-02T00:00:00Z", 0, 0}, "none", "", 0, "replay"},
      {"same time is no replay", [](Dict&) {}, 12, "linux", {"2026-12-01T10:00:00Z", 0, 0}, "optional", "patch", 100, ""},
      {"not newer", [](Dict&) {}, 13, "linux", {}, "none", "", 0, "nao_e_mais_novo"},
      {"older without rollback", [](Dict&) {}, 14, "linux", {}, "none", "", 0, "nao_e_mais_novo"},
      {"older with rollback", [](Dict& m) { m["rollback"] = true; }, 14, "linux", {}, "optional", "patch", 100, ""},
      {"rollback below min code is required", [](Dict& m) { m["rollback"] = true, m["min_supported_code"] = 15; }, 14,
       "linux", {}, "required", "patch", 100, ""},
      {"rollback other than true", [](Dict& m) { m["rollback"] = "yes"; }, 14, "linux", {}, "none", "", 0, "nao_e_mais_novo"},
      {"required below min code", [](Dict& m) { m["min_supported_code"] = 13; }, 12, "linux", {}, "required", "patch", 100, ""},
      {"patch at bad code, windows pc", [pc](Dict& m) { m["pc"] = pc; }, 12, "windows", {"", 0, 13}, "optional", "pc", 80, ""},
      {"another base: android apk", [apk](Dict& m) { m["patch"]["base_code"] = 9, m.update(apk); }, 12, "android", {},
       "optional", "apk", 70, ""},
      {"another engine: linux web", [pc](Dict& m) { m["patch"]["engine"] = "0.1", m["pc"] = pc; }, 12, "linux", {},
       "optional", "web", 0, ""},
      {"another engine: macos web from apk", [apk](Dict& m) { m["patch"]["engine"] = "0.1", m.update(apk); }, 12, "macos",
       {}, "optional", "web", 0, ""},
      {"android with pc only has no path", [pc](Dict& m) { m.erase("patch"), m["pc"] = pc; }, 12, "android", {}, "none",
       "", 0, "sem_caminho_para_esta_instalacao"},
      {"no path", [](Dict& m) { m.erase("patch"); }, 12, "windows", {}, "none", "", 0, "sem_caminho_para_esta_instalacao"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Dict m = manifest();
    c.change(m);
    const std::string text = raw(m);
    const auto v = verify_manifest(text, sign(text), keys);
    // Stops here on a refused manifest, since decide works on the parsed result and its answer
    // would say nothing about the rule being tested.
    ASSERT_TRUE(v.ok) << v.reason;
    // The 10 is the installed base code. It matches the fixture's patch, so the row that sets
    // base_code to 9 makes the patch unusable for this installation.
    const auto d = decide(v.manifest, {c.code, 10, c.platform, c.state, ""});
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.size, c.size);
    EXPECT_EQ(d.reason, c.reason);
  }
}

TEST_F(UpdateCoreTest, StateFileRoundTripsAndADamagedOneReadsAsDefaults) {
  const std::string path = user.file("updates/state.json");
  // No state file has been written yet, and a missing file reads as the defaults.
  EXPECT_EQ(load_state(path), UpdateState{});
  UpdateManifest m;
  m.released_at = "2026-12-01T10:00:00Z";
  m.version_code = 13;
  // remember takes the release time from the manifest, keeps the larger code (20 over 13) and
  // carries the bad code 4 over unchanged.
  const UpdateState s = remember(m, {"2026-11-01T00:00:00Z", 20, 4});
  EXPECT_EQ(s, (UpdateState{"2026-12-01T10:00:00Z", 20, 4}));
  ASSERT_TRUE(save_state(s, path));
  // Compares the exact text, so renaming a key or changing the key order fails here, although
  // load_state might still read the file.
  EXPECT_EQ(*engine::files::read_all(path), R"({"last_released_at":"2026-12-01T10:00:00Z","max_code":20,"bad_code":4})");
  EXPECT_EQ(load_state(path), s);
  for (const char* damaged : {"{", "[]", "\x01\x02"}) {
    SCOPED_TRACE(damaged);
    ASSERT_TRUE(user.put("updates/state.json", damaged));
    EXPECT_EQ(load_state(path), UpdateState{});
  }
}

// A state file that is too large, damaged or wrongly typed is said so in
// the log; the fields that read well are kept.
TEST_F(UpdateCoreTest, AnUnreadableStateFileIsLoggedWithWhatWasKept) {
  const std::string path = user.file("updates/state.json");
  struct Case {
    const char* why;
    std::string text;
    UpdateState read;
    const char* logged;
  } cases[] = {
      {"over the cap", R"({"max_code":20})" + std::string(engine::ConfigFile::MAX_FILE_BYTES, ' '), {}, "estado ilegivel"},
      {"garbage", "\x01\x02", {}, "estado ilegivel"},
      {"wrongly typed codes", R"({"last_released_at":"2026-12-01T10:00:00Z","max_code":"vinte","bad_code":4})",
       {"2026-12-01T10:00:00Z", 0, 4}, "campos ilegiveis max_code; os demais mantidos"},
      {"a wrongly typed date", R"({"last_released_at":7,"max_code":20})", {"", 20, 0},
       "campos ilegiveis last_released_at"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(user.put("updates/state.json", c.text));
    // Created after the file is written, so the count of one entry below covers just the load.
    engine::LogCapture logs;
    EXPECT_EQ(load_state(path), c.read);
    EXPECT_EQ(logs.count(c.logged), 1u) << logs.joined();
    EXPECT_EQ(logs.entries().size(), 1u) << logs.joined();
  }
}

// A folder is mounted when its name, signature, base, files and pack all agree; otherwise it is
// deleted and reported as "name:reason". Each bad folder below has a single fault, so each reason
// belongs to one check. Both lists are compared in ascending order of code.
TEST_F(UpdateCoreTest, MountVerifiesEachFolderAndDeletesTheOnesThatFail) {
  const auto p12 = build_patch(12, "doze");
  const auto p13 = build_patch(13, "treze");
  put_patch("12", p12);
  put_patch("13", p13);
  // Named 14, holding 15's manifest.
  put_patch("14", build_patch(15, "x"));
  // The pack changed after it was stored (same size).
  auto tampered = build_patch(16, "dezesseis");
  put_patch("16", tampered);
  // The size stays equal, so a check of the length alone would pass and the hash has to catch the
  // change.
  tampered.pack[tampered.pack.size() / 2] ^= 1;
  ASSERT_TRUE(user.put("patches/16/patch.pck", tampered.pack));
  // A signature from another key.
  auto forged = build_patch(17, "x");
  engine::test::RsaKey other;
  forged.sig = other.sign(forged.raw);
  put_patch("17", forged);
  // Half written: no signature.
  put_patch("18", build_patch(18, "x"));
  engine::files::remove_file(user.file("patches/18/manifest.sig"));
  // Built against another base.
  auto other_base = build_patch(19, "x");
  Dict m19 = engine::parse_object(other_base.raw).value();
  m19["patch"]["base_code"] = 9;
  // Signed again after the edit; with the old signature the folder would be dropped for its
  // signature and the base check would not be reached. The comma keeps the order: sign reads the
  // new text.
  other_base.raw = raw(m19), other_base.sig = sign(other_base.raw);
  put_patch("19", other_base);
  // Verified, but not a pack the file system can mount.
  std::string junk(300, 'j');
  // Hash, size and signature all match the junk, so the failure comes from the mount step itself.
  Dict m20 = manifest(20, engine::crypto::sha256_hex(junk), 300);
  put_patch("20", {junk, raw(m20), sign(raw(m20))});
  ASSERT_TRUE(user.put("patches/tmp/patch.pck", "x"));
  // Neither tmp nor 0x15 is a plain decimal number. Such folders are not loaded, not reported and
  // not deleted, which the checks after the mount confirm.
  ASSERT_TRUE(user.put("patches/0x15/patch.pck", "x"));

  const MountResult r = mount_patches(10, keys, user.file("patches"));
  EXPECT_EQ(r.loaded, (std::vector<int64_t>{12, 13}));
  EXPECT_EQ(r.dropped, (std::vector<std::string>{"14:manifesto_nao_confere", "16:hash_do_arquivo",
                                                 "17:assinatura_invalida", "18:arquivos_ausentes",
                                                 "19:base_diferente", "20:load_falhou"}));
  for (const char* gone : {"14", "16", "17", "18", "19", "20"}) {
    SCOPED_TRACE(gone);
    EXPECT_FALSE(engine::files::exists(user.file(std::string("patches/") + gone)));
  }
  EXPECT_TRUE(engine::files::exists(user.file("patches/tmp/patch.pck")));
  EXPECT_TRUE(engine::files::exists(user.file("patches/0x15/patch.pck")));
  // The later pack wins over the earlier one and the base.
  EXPECT_EQ(engine::vfs::read("data/tip.txt"), "treze");
}

TEST_F(UpdateCoreTest, MountDropsAPackBuiltForAnotherEngine) {
  auto b = build_patch(13, "x");
  Dict m = engine::parse_object(b.raw).value();
  m["patch"]["engine"] = "0.9";
  b.raw = raw(m), b.sig = sign(b.raw);
  put_patch("13", b);
  const MountResult r = mount_patches(10, keys, user.file("patches"));
  EXPECT_TRUE(r.loaded.empty());
  EXPECT_EQ(r.dropped, std::vector<std::string>{"13:engine_diferente"});
  // A folder that does not exist gives an empty result and no dropped entry.
  EXPECT_TRUE(mount_patches(10, keys, user.file("missing")).dropped.empty());
}

// The pack as a whole is still accepted and its ordinary entry works. The entries with climbing or
// absolute paths must not be readable under the name they were stored with, nor under the
// shortened name that would remain if the leading parts were cut off.
TEST_F(UpdateCoreTest, PackEntriesThatClimbOutAreNeverReachable) {
  engine::test::PackBuilder pb;
  pb.add("data/tip.txt", "patched").add("../escape.txt", "out").add("/abs.txt", "abs").add("data/../../up.txt", "up");
  Built b;
  b.pack = pb.bytes();
  b.raw = raw(manifest(13, engine::crypto::sha256_hex(b.pack), static_cast<int64_t>(b.pack.size())));
  b.sig = sign(b.raw);
  put_patch("13", b);
  const MountResult r = mount_patches(10, keys, user.file("patches"));
  ASSERT_EQ(r.loaded, std::vector<int64_t>{13});
  EXPECT_EQ(engine::vfs::read("data/tip.txt"), "patched");
  for (const char* path : {"../escape.txt", "/abs.txt", "data/../../up.txt", "escape.txt", "abs.txt", "up.txt"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(engine::vfs::read(path).has_value());
  }
  // Mounting must not write the entries to disk either, whether beside the user folder or at the
  // root of the file system.
  for (const char* outside : {"escape.txt", "abs.txt", "up.txt"}) {
    SCOPED_TRACE(outside);
    EXPECT_FALSE(engine::files::exists(user.file(std::string("../") + outside)));
    EXPECT_FALSE(engine::files::exists(std::string("/") + outside));
  }
}

TEST_F(UpdateCoreTest, StorePruneAndCleanKeepTheStoreTidy) {
  const auto b = build_patch(13, "treze");
  ASSERT_TRUE(user.put("updates/patch_13.pck", b.pack));
  ASSERT_TRUE(user.put("updates/other.part", "x"));
  ASSERT_TRUE(user.put("updates/state.json", "{}"));
  ASSERT_TRUE(user.put("patches/12/patch.pck", "old"));
  // Files the downloaded pack under patches/13 together with the manifest text and signature
  // exactly as received, because mount_patches verifies those bytes again.
  ASSERT_TRUE(store_patch(13, user.file("updates/patch_13.pck"), b.raw, b.sig));
  EXPECT_EQ(engine::files::read_all(user.file("patches/13/manifest.json")), b.raw);
  EXPECT_EQ(engine::files::read_all(user.file("patches/13/manifest.sig")), b.sig);
  // The source pack does not exist, so the call fails; after the prune below no folder 14 is left.
  EXPECT_FALSE(store_patch(14, user.file("updates/missing.pck"), b.raw, b.sig));
  prune_patches(13);
  EXPECT_EQ(engine::files::list_dirs(user.file("patches")), std::vector<std::string>{"13"});
  // Clears downloads and partial files but keeps state.json, which holds the release time that
  // decide needs to recognise a replay.
  clean_cache();
  EXPECT_EQ(engine::files::list_files(user.file("updates")), std::vector<std::string>{"state.json"});
  EXPECT_TRUE(file_ok(user.file("patches/13/patch.pck"), engine::crypto::sha256_hex(b.pack), b.pack.size()));
  // The hash is right and the size is one too large, so file_ok needs both to match.
  EXPECT_FALSE(file_ok(user.file("patches/13/patch.pck"), engine::crypto::sha256_hex(b.pack), b.pack.size() + 1));
}

TEST_F(UpdateCoreTest, InstalledInfoPlatformAndManifestUrls) {
  const InstalledInfo info = read_info();
  EXPECT_EQ(info.code, 12);
  EXPECT_EQ(info.base_code, 10);
  EXPECT_EQ(info.name, "1.2.0");
  ASSERT_TRUE(data.put("data/game_info.json", R"({"version_code":7})"));
  // Set up again so that read_info sees the replaced file. With version_code as its only field,
  // the base code falls back to that 7, and auto_mb to 25.
  engine::vfs::init(data.path());
  EXPECT_EQ(read_info().base_code, 7);
  EXPECT_EQ(read_info().auto_mb, 25);
  engine::FakePlatform fake;
  engine::ScopedPlatformOverride over(fake);
  for (const char* os : {"windows", "android", "linux"}) {
    SCOPED_TRACE(os);
    fake.name = os;
    EXPECT_EQ(platform(), os);
    // The platform name goes in before the extension: latest.json becomes latest-windows.json.
    EXPECT_EQ(platform_manifest_url("https://dl.test/u/latest.json"), std::string("https://dl.test/u/latest-") + os + ".json");
  }
}

// The name comes from the last path segment with the query cut off. A segment that is empty,
// consists of dots or holds a backslash, a percent sign or a non-ASCII letter is dropped as a
// whole, not repaired, and the code supplies the name package_13. A URL without a path does not
// lend its host as a name.
TEST(SafePackageName, KeepsAPlainLastSegmentElseNamesItByCode) {
  struct Case {
    const char* url;
    const char* name;
  } cases[] = {
      {"https://dl.test/win/Quintarra-Setup_1.3.exe", "Quintarra-Setup_1.3.exe"},
      {"https://dl.test/win/setup.exe?token=abc", "setup.exe"},
      {"https://dl.test/win/..", "package_13"},
      {"https://dl.test/win/.", "package_13"},
      {"https://dl.test/win/", "package_13"},
      {"https://dl.test", "package_13"},
      {"https://dl.test/win/a\\..\\b.exe", "package_13"},
      {"https://dl.test/win/se%2Ftup.exe", "package_13"},
      {"https://dl.test/win/ação.exe", "package_13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(safe_package_name(c.url, 13), c.name);
  }
}

}  // namespace
}  // namespace client::update
