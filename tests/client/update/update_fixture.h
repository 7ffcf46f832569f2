#pragma once
// What the updater's tests share: a signing key and its public-key file, a
// user folder and a data folder of their own, the allowed hosts, and signed
// manifests and packs made to order.
#include <gtest/gtest.h>

#include <string>

#include "client/update/update_core.h"
#include "engine/crypto/crypto.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "tests/support/pack_builder.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/test_pki.h"

namespace client::update::test {

using engine::Dict;

inline const engine::test::RsaKey& signing_key() {
  static engine::test::RsaKey key;
  return key;
}

class UpdateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_hosts = allowed_hosts();
    allowed_hosts() = {"dl.test", "www.test"};
    ASSERT_TRUE(data.put("data/game_info.json",
                         R"({"version_code":12,"base_code":10,"version_name":"1.2.0","auto_patch_max_mb":25})"));
    ASSERT_TRUE(data.put("data/update_pubkey.pem", signing_key().public_pem()));
    ASSERT_TRUE(data.put("data/servers.json", "{}"));
    ASSERT_TRUE(data.put("data/tip.txt", "original"));
    ASSERT_TRUE(engine::vfs::init(data.path()));
    keys = engine::crypto::load_rsa_public_keys(signing_key().public_pem());
  }
  void TearDown() override {
    allowed_hosts() = saved_hosts;
    engine::vfs::deinit();
  }

  // A valid manifest for code `code` with a patch against base 10.
  static Dict manifest(int64_t code = 13, const std::string& pack_sha = std::string(64, 'a'), int64_t pack_size = 100) {
    return Dict{{"version", "1.3.0"},
                {"versionCode", code},
                {"min_supported_code", 0},
                {"notes_pt", "Novidades"},
                {"released_at", "2026-12-01T10:00:00Z"},
                {"patch",
                 {{"base_code", 10},
                  {"engine", engine_mm()},
                  {"pck_url", "https://dl.test/p/patch.pck"},
                  {"pck_sha256", pack_sha},
                  {"pck_size", pack_size}}}};
  }
  static std::string raw(const Dict& m) { return engine::to_compact(m); }
  static std::string sign(const std::string& text) { return signing_key().sign(text); }

  // A zip pack overriding data files; its manifest (raw and signature) for `code`.
  struct Built {
    std::string pack, raw, sig;
  };
  static Built build_patch(int64_t code, const std::string& tip, Dict extra_info = Dict::object()) {
    engine::test::PackBuilder b;
    b.add("data/tip.txt", tip);
    if (!extra_info.empty()) b.add("data/game_info.json", engine::to_compact(extra_info));
    Built out;
    out.pack = b.bytes();
    out.raw = raw(manifest(code, engine::crypto::sha256_hex(out.pack), static_cast<int64_t>(out.pack.size())));
    out.sig = sign(out.raw);
    return out;
  }
  // Writes a patch folder in the store as the updater would.
  void put_patch(const std::string& folder, const Built& b) {
    ASSERT_TRUE(user.put("patches/" + folder + "/patch.pck", b.pack));
    ASSERT_TRUE(user.put("patches/" + folder + "/manifest.json", b.raw));
    ASSERT_TRUE(user.put("patches/" + folder + "/manifest.sig", b.sig));
  }

  engine::test::ScopedTempDir user{"quintarra-upd-user"};
  engine::user_dir::ScopedOverride user_override{user.path()};
  engine::test::ScopedTempDir data{"quintarra-upd-data"};
  std::vector<engine::crypto::PublicKey> keys;
  std::vector<std::string> saved_hosts;
};

}  // namespace client::update::test
