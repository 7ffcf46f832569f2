#pragma once
// The self-updater's rules as free functions without state: installed
// version, platform name, public keys, the signed manifest and its URLs,
// the replay-proof state file, the decision, and the per-user patch store
// that mounts verified packs at start-up. Nothing here throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/crypto.h"
#include "engine/core/types.h"

namespace client::update {

inline constexpr size_t MANIFEST_MAX_BYTES = 65536;
inline constexpr size_t SIGNATURE_MIN_BYTES = 128;
inline constexpr size_t SIGNATURE_MAX_BYTES = 1024;
inline constexpr int64_t PATCH_MAX_BYTES = 419430400;       // 400 MiB
inline constexpr int64_t PACKAGE_MAX_BYTES = 1572864000;    // 1500 MiB
inline constexpr const char* PUBKEY_PATH = "data/update_pubkey.pem";

struct InstalledInfo {
  int64_t code = 0;
  int64_t base_code = 0;
  std::string name;
  double auto_mb = 25;
};

struct FileEntry {
  std::string url;
  std::string sha256;
  int64_t size = 0;
};

struct PatchEntry {
  int64_t base_code = 0;
  std::string engine;
  FileEntry pack;
};

struct UpdateManifest {
  std::string version;
  int64_t version_code = 0;
  int64_t min_supported_code = 0;
  std::string notes_pt;
  std::string released_at;
  bool rollback = false;
  std::optional<FileEntry> apk;
  std::optional<PatchEntry> patch;
  std::optional<FileEntry> pc;
};

struct UpdateDecision {
  std::string action = "none";  // "none", "optional", "required"
  std::string kind;             // "patch", "apk", "pc", "web"; empty with "none"
  int64_t size = 0;
  std::string reason;
  bool has_update() const { return action != "none"; }
  static UpdateDecision none(std::string why) { return {"none", "", 0, std::move(why)}; }
};

struct UpdateState {
  std::string last_released_at;
  int64_t max_code = 0;
  int64_t bad_code = 0;
  bool operator==(const UpdateState&) const = default;
};

struct VerifyResult {
  bool ok = false;
  std::string reason;
  UpdateManifest manifest;
};

struct DecideContext {
  int64_t code = 0;
  int64_t base_code = 0;
  std::string platform;
  UpdateState state;
  std::string engine;  // empty: engine_mm()
};

struct MountResult {
  std::vector<int64_t> loaded;
  std::vector<std::string> dropped;  // "%d:%s"
};

// Build settings (empty unless the build names the publisher's servers).
// Tests may change the hosts; nothing from outside the build does.
std::string& default_manifest_url();
std::string& download_page_url();
std::vector<std::string>& allowed_hosts();

// data/game_info.json through the mounted packs; defaults when missing or bad.
InstalledInfo read_info();
std::string platform();
std::string platform_manifest_url();
std::string platform_manifest_url(const std::string& manifest_url);
std::string engine_mm();

std::vector<engine::crypto::PublicKey> load_pubkeys(const std::string& path = PUBKEY_PATH);
bool signature_ok(std::string_view raw, std::string_view sig, const std::vector<engine::crypto::PublicKey>& keys);
// A record's value: anything but a string fails.
bool url_value_ok(const engine::Dict& url, bool allow_local = false);
bool url_ok(std::string_view url, bool allow_local = false);
VerifyResult verify_manifest(std::string_view raw, std::string_view sig,
                             const std::vector<engine::crypto::PublicKey>& keys, bool allow_local = false);

// Paths are disk paths; the defaults are updates/state.json in the user folder.
std::string default_state_path();
UpdateState load_state(const std::string& path = default_state_path());
bool save_state(const UpdateState& state, const std::string& path = default_state_path());
bool is_replay(const UpdateManifest& m, const UpdateState& state);
UpdateState remember(const UpdateManifest& m, UpdateState state);
UpdateDecision decide(const UpdateManifest& m, const DecideContext& ctx);

bool file_ok(const std::string& path, std::string_view sha256, int64_t size);
std::string default_patch_root();
std::string cache_dir();
bool store_patch(int64_t code, const std::string& fetched_pack, std::string_view raw_manifest, std::string_view sig,
                 const std::string& root = default_patch_root());
void prune_patches(int64_t keep, const std::string& root = default_patch_root());
void clean_cache();
MountResult mount_patches(int64_t base_code, const std::vector<engine::crypto::PublicKey>& keys,
                          const std::string& root = default_patch_root(), bool allow_local = false);

// A file name for a downloaded package made from the last path segment of
// its URL (query left out): letters, digits, '.', '_' and '-' only, never
// "." or ".."; anything else gives "package_<code>".
std::string safe_package_name(std::string_view url, int64_t code);

}  // namespace client::update
