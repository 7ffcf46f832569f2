/*
 * Decides whether a signed manifest offers an update and keeps the patches that were fetched.
 * verify_manifest turns raw bytes and a signature into checked fields, decide compares these with
 * the installed version and the saved state, and store_patch files a fetched pack beside its
 * manifest and signature. At a later start mount_patches repeats the verification from those files
 * before it mounts each pack. Failures come back as false, an empty value or a short reason code,
 * and the addresses and allowed hosts are shared state of the tree.
 */
#include "client/update/update_core.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/config_file.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/os/platform.h"

#ifndef QUINTARRA_UPDATE_URL
#define QUINTARRA_UPDATE_URL ""
#endif
#ifndef QUINTARRA_UPDATE_HOSTS
#define QUINTARRA_UPDATE_HOSTS ""
#endif
#ifndef QUINTARRA_DOWNLOAD_PAGE
#define QUINTARRA_DOWNLOAD_PAGE ""
#endif

namespace client::update {

namespace files = engine::files;
using engine::Dict;

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so limits apply to
// characters: "não" is 4 bytes but counts as 3.
size_t code_points(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Capital digits are refused here.
bool is_lower_hex64(const std::string& s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Checks the shape only, not calendar ranges. The fixed width with leading zeros and the closing Z
// are what let is_replay compare two times as plain text.
bool released_at_ok(const std::string& s) {
  static constexpr std::string_view FORM = "dddd-dd-ddTdd:dd:ddZ";
  if (s.size() != FORM.size()) return false;
  for (size_t i = 0; i < FORM.size(); ++i) {
    if (FORM[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != FORM[i]) return false;
  }
  return true;
}

// All or nothing: the address must pass url_ok, the hash must be 64 lower-case hex digits and the
// size must lie in 1..cap. The caller cannot tell which one failed.
std::optional<FileEntry> file_entry(const Dict& d, std::string_view url_key, std::string_view sha_key,
                                    std::string_view size_key, int64_t cap, bool allow_local) {
  const Dict* url = engine::find(d, url_key);
  const Dict* sha = engine::find(d, sha_key);
  const auto size = engine::get_integral(d, size_key);
  if (!url || !url_value_ok(*url, allow_local)) return std::nullopt;
  if (!sha || !sha->is_string() || !is_lower_hex64(sha->get<std::string>())) return std::nullopt;
  if (!size || *size <= 0 || *size > cap) return std::nullopt;
  return FileEntry{url->get<std::string>(), sha->get<std::string>(), *size};
}

std::optional<int64_t> decimal_name(const std::string& name) {
  // 18 digits always fit in an int64_t, so stoll below cannot go out of range.
  if (name.empty() || name.size() > 18) return std::nullopt;
  if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::stoll(name);
}

std::vector<std::string> split_hosts(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  // The added comma flushes the last entry through the same branch as the others. "A, ,b " gives
  // "a" and "b": blanks around a name and empty entries vanish. Names are stored in lower case
  // because url_ok lowers the host before it compares.
  for (char c : std::string(text) + ",") {
    if (c == ',') {
      while (!cur.empty() && cur.back() == ' ') cur.pop_back();
      if (!cur.empty()) {
        std::transform(cur.begin(), cur.end(), cur.begin(), [](unsigned char ch) { return std::tolower(ch); });
        out.push_back(cur);
      }
      cur.clear();
    } else if (!(c == ' ' && cur.empty())) {
      cur.push_back(c);
    }
  }
  return out;
}

}  // namespace

namespace {
// The built-in addresses, changed only by tests: state of the tree, so a
// fresh tree starts from the built-in ones.
struct UpdateAddresses {
  std::string manifest = QUINTARRA_UPDATE_URL;
  std::string download_page = QUINTARRA_DOWNLOAD_PAGE;
  std::vector<std::string> hosts = split_hosts(QUINTARRA_UPDATE_HOSTS);
};
}  // namespace

std::string& default_manifest_url() { return engine::services::state<UpdateAddresses>().manifest; }
std::string& download_page_url() { return engine::services::state<UpdateAddresses>().download_page; }
std::vector<std::string>& allowed_hosts() { return engine::services::state<UpdateAddresses>().hosts; }

InstalledInfo read_info() {
  InstalledInfo info;
  const auto text = engine::vfs::read("data/game_info.json");
  const auto d = text ? engine::parse_object(*text) : std::nullopt;
  if (!d) return info;
  info.code = engine::get_integral(*d, "version_code").value_or(0);
  // Without a base_code the installation counts as its own base, so version_code has to be read
  // first.
  info.base_code = engine::get_integral(*d, "base_code").value_or(info.code);
  info.name = engine::get_str(*d, "version_name");
  info.auto_mb = engine::get_float(*d, "auto_patch_max_mb", 25);
  return info;
}

// Lower case matters: the name goes into the manifest's file name, and decide compares its
// platform with "android" and "windows".
std::string platform() {
  std::string os = engine::platform().os_name();
  std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return std::tolower(c); });
  return os;
}

// Only an address ending in "latest.json" is changed: on Android "x/latest.json" becomes
// "x/latest-android.json". Any other ending is returned as it is.
std::string platform_manifest_url(const std::string& url) {
  static constexpr std::string_view LATEST = "latest.json";
  if (url.size() < LATEST.size() || url.compare(url.size() - LATEST.size(), LATEST.size(), LATEST) != 0) return url;
  return url.substr(0, url.size() - LATEST.size()) + "latest-" + platform() + ".json";
}
std::string platform_manifest_url() { return platform_manifest_url(default_manifest_url()); }

// A patch must name exactly this text as its engine, both when decide offers it and when
// mount_patches loads it.
std::string engine_mm() { return engine::vfs::PACK_FORMAT_VERSION; }

// Looks in the mounted packs first and then on disk. With neither present the list is empty.
std::vector<engine::crypto::PublicKey> load_pubkeys(const std::string& path) {
  auto text = engine::vfs::read(path);
  if (!text) text = files::read_all(path);
  if (!text) return {};
  return engine::crypto::load_rsa_public_keys(*text);
}

// The signature covers the raw bytes, so callers must pass the manifest exactly as received;
// parsing and writing it again would break the match.
bool signature_ok(std::string_view raw, std::string_view sig, const std::vector<engine::crypto::PublicKey>& keys) {
  if (raw.empty() || sig.size() < SIGNATURE_MIN_BYTES || sig.size() > SIGNATURE_MAX_BYTES) return false;
  return engine::crypto::rsa_sha256_verify(raw, sig, keys);
}

bool url_ok(std::string_view url, bool allow_local) {
  // The prefixes include the colon, so a local address needs an explicit port. This branch skips
  // the host list.
  if (allow_local && (url.rfind("http://127.0.0.1:", 0) == 0 || url.rfind("http://localhost:", 0) == 0)) return true;
  static constexpr std::string_view HTTPS = "https://";
  if (url.rfind(HTTPS, 0) != 0 || url.find(' ') != std::string_view::npos) return false;
  const auto rest = url.substr(HTTPS.size());
  // Everything up to the first slash counts as the host, including a port or user part, and must
  // equal a list entry as a whole. A listed name followed by ":8443" therefore fails unless it is
  // listed that way, and subdomains need their own entry.
  std::string host(rest.substr(0, rest.find('/')));
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto& hosts = allowed_hosts();
  return !host.empty() && std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

bool url_value_ok(const Dict& url, bool allow_local) {
  return url.is_string() && url_ok(std::string_view(url.get_ref<const std::string&>()), allow_local);
}

// The order matters: size limit first, then the signature over the raw bytes, and only then the
// parser, so unsigned text is never interpreted. The reason codes are also what mount_patches
// records for a dropped patch.
VerifyResult verify_manifest(std::string_view raw, std::string_view sig,
                             const std::vector<engine::crypto::PublicKey>& keys, bool allow_local) {
  VerifyResult r;
  // A refusal also returns the fields filled in so far, so the manifest may be used only when ok
  // is true.
  auto refuse = [&r](std::string why) {
    r.reason = std::move(why);
    return r;
  };
  if (raw.size() > MANIFEST_MAX_BYTES) return refuse("grande_demais");
  if (!signature_ok(raw, sig, keys)) return refuse("assinatura_invalida");
  const auto d = engine::parse_object(raw);
  if (!d) return refuse("json_invalido");
  UpdateManifest& m = r.manifest;
  const Dict* version = engine::find(*d, "version");
  const auto code = engine::get_integral(*d, "versionCode");
  const auto min_code = engine::get_integral(*d, "min_supported_code");
  // The version code must be at least 1, while a minimum supported code of 0 is accepted and
  // forces nobody to update.
  if (!version || !version->is_string() || code_points(version->get<std::string>()) > 32 || !code || *code <= 0 ||
      !min_code || *min_code < 0)
    return refuse("campos_basicos");
  m.version = version->get<std::string>();
  m.version_code = *code;
  m.min_supported_code = *min_code;
  const Dict* notes = engine::find(*d, "notes_pt");
  if (!notes || !notes->is_string() || code_points(notes->get<std::string>()) > 4000) return refuse("notas");
  m.notes_pt = notes->get<std::string>();
  const Dict* released = engine::find(*d, "released_at");
  if (!released || !released->is_string() || !released_at_ok(released->get<std::string>())) return refuse("released_at");
  m.released_at = released->get<std::string>();
  const Dict* rollback = engine::find(*d, "rollback");
  // The one lenient field: missing or not a boolean means false, and the manifest still passes.
  m.rollback = rollback && rollback->is_boolean() && rollback->get<bool>();
  // The three download sections are optional, but one that is present and malformed refuses the
  // whole manifest instead of being left out.
  if (engine::has(*d, "apk_url")) {
    m.apk = file_entry(*d, "apk_url", "apk_sha256", "apk_size", PACKAGE_MAX_BYTES, allow_local);
    if (!m.apk) return refuse("apk_invalido");
  }
  if (engine::has(*d, "patch")) {
    const Dict& p = engine::dict_ref(*d, "patch");
    // Each lookup is guarded by is_object, so a patch of another kind ends in the refusal below
    // and is not searched as an object.
    const Dict* eng = p.is_object() ? engine::find(p, "engine") : nullptr;
    const auto base = p.is_object() ? engine::get_integral(p, "base_code") : std::nullopt;
    auto pack = p.is_object() ? file_entry(p, "pck_url", "pck_sha256", "pck_size", PATCH_MAX_BYTES, allow_local)
                              : std::nullopt;
    if (!p.is_object() || !base || *base <= 0 || !eng || !eng->is_string() || !pack) return refuse("patch_invalido");
    m.patch = PatchEntry{*base, eng->get<std::string>(), *pack};
  }
  if (engine::has(*d, "pc")) {
    const Dict& p = engine::dict_ref(*d, "pc");
    // A value that is not an object leaves the entry empty, which the next line refuses.
    if (p.is_object()) m.pc = file_entry(p, "url", "sha256", "size", PACKAGE_MAX_BYTES, allow_local);
    if (!m.pc) return refuse("pc_invalido");
  }
  r.ok = true;
  return r;
}

std::string default_state_path() { return engine::user_dir::path("updates/state.json"); }

// A missing file silently gives the initial state, as on a first run; one that cannot be read or
// parsed gives the same but logs a warning.
UpdateState load_state(const std::string& path) {
  UpdateState s;
  if (!files::exists(path)) return s;
  std::string why;
  const auto text = files::read_all(path, &why, engine::ConfigFile::MAX_FILE_BYTES);
  if (!text) {
    engine::log_warning("[Updater] estado ilegivel em " + path + " (" + why + "); usando os valores iniciais");
    return s;
  }
  const auto d = engine::parse_object(*text);
  if (!d) {
    engine::log_warning("[Updater] estado ilegivel em " + path + "; usando os valores iniciais");
    return s;
  }
  // A field of the wrong kind keeps its initial value, and says so.
  std::vector<std::string> bad;
  const engine::Dict* released = engine::find(*d, "last_released_at");
  if (released && !released->is_string()) bad.push_back("last_released_at");
  s.last_released_at = engine::get_str(*d, "last_released_at");
  for (const char* key : {"max_code", "bad_code"}) {
    const auto v = engine::get_integral(*d, key);
    // Only a key that is present with an unusable value is reported; a missing key just becomes 0.
    if (!v && engine::find(*d, key)) bad.push_back(key);
    (std::string_view(key) == "max_code" ? s.max_code : s.bad_code) = v.value_or(0);
  }
  if (!bad.empty())
    engine::log_warning("[Updater] estado em " + path + ": campos ilegiveis " + engine::join(bad, ", ") +
                        "; os demais mantidos");
  return s;
}

bool save_state(const UpdateState& state, const std::string& path) {
  Dict d = Dict::object();
  d["last_released_at"] = state.last_released_at;
  d["max_code"] = state.max_code;
  d["bad_code"] = state.bad_code;
  // The result must be checked by callers that depend on the state being kept: false means the
  // write failed.
  return files::write_atomic(path, engine::to_compact(d)).ok;
}

// Text order equals time order thanks to the form checked in released_at_ok. An equal time is no
// replay, so the same manifest can be offered again.
bool is_replay(const UpdateManifest& m, const UpdateState& state) { return m.released_at < state.last_released_at; }

// The release time is overwritten, not raised, so a manifest should pass is_replay first or the
// stored time would move back. The highest code only grows, and bad_code is carried over
// unchanged.
UpdateState remember(const UpdateManifest& m, UpdateState state) {
  state.last_released_at = m.released_at;
  state.max_code = std::max(state.max_code, m.version_code);
  return state;
}

// Tests run from reasons for no update to the choice of download, and the first matching download
// wins: patch, then the platform's package, then the web page.
UpdateDecision decide(const UpdateManifest& m, const DecideContext& ctx) {
  if (is_replay(m, ctx.state)) return UpdateDecision::none("replay");
  const int64_t c = ctx.code, v = m.version_code;
  // With 12 installed, a manifest for 10 is turned down unless its rollback flag is set; an equal
  // code never counts as an update.
  if (v == c || (v < c && !m.rollback)) return UpdateDecision::none("nao_e_mais_novo");
  // With 5 installed and a minimum of 7 the update is required; from 7 on it is optional.
  const bool required = c < m.min_supported_code;
  const std::string eng = ctx.engine.empty() ? engine_mm() : ctx.engine;
  UpdateDecision d;
  d.action = required ? "required" : "optional";
  // A patch fits only the same base and engine, and its code must be above bad_code: with bad_code
  // 8, version 8 is no longer offered as a patch and falls through to a full package, while 9 is
  // offered again.
  if (m.patch && v > ctx.state.bad_code && m.patch->base_code == ctx.base_code && m.patch->engine == eng) {
    d.kind = "patch", d.size = m.patch->pack.size;
  } else if (ctx.platform == "android" && m.apk) {
    d.kind = "apk", d.size = m.apk->size;
  } else if (ctx.platform == "windows" && m.pc) {
    d.kind = "pc", d.size = m.pc->size;
  } else if (ctx.platform != "android" && ctx.platform != "windows" && (m.apk || m.pc)) {
    // Other platforms get no file, only the hint that a package exists, hence size 0.
    d.kind = "web", d.size = 0;
  } else {
    return UpdateDecision::none("sem_caminho_para_esta_instalacao");
  }
  return d;
}

// The size is compared first, which spares hashing a file of the wrong length. A file that cannot
// be measured or hashed fails.
bool file_ok(const std::string& path, std::string_view sha256, int64_t size) {
  const auto len = files::size(path);
  if (!len || *len != size) return false;
  const auto hash = engine::crypto::sha256_file_hex(path);
  std::string want(sha256);
  std::transform(want.begin(), want.end(), want.begin(), [](unsigned char c) { return std::tolower(c); });
  return hash && *hash == want;
}

std::string default_patch_root() { return engine::user_dir::path("patches"); }
std::string cache_dir() { return engine::user_dir::path("updates"); }

// Moves the fetched pack, so after success it is gone from its old path. The folder is named after
// the code, which mount_patches compares with the manifest. A failed step leaves the folder as it
// is; mount_patches drops a folder that lacks one of the three files.
bool store_patch(int64_t code, const std::string& fetched_pack, std::string_view raw_manifest, std::string_view sig,
                 const std::string& root) {
  const std::string dir = root + "/" + std::to_string(code);
  if (!files::make_dirs(dir)) return false;
  if (!files::rename(fetched_pack, dir + "/patch.pck")) return false;
  if (!files::write_atomic(dir + "/manifest.json", raw_manifest)) return false;
  if (!files::write_atomic(dir + "/manifest.sig", sig)) return false;
  return true;
}

void prune_patches(int64_t keep, const std::string& root) {
  const std::string keep_name = std::to_string(keep);
  for (const auto& name : files::list_dirs(root)) {
    // Names are compared as text and every other folder goes, also those whose name is no number.
    // A folder that cannot be removed is logged and the loop goes on.
    if (name == keep_name) continue;
    if (auto r = files::remove_tree(root + "/" + name); !r) engine::log_warning("[Updater] nao apaguei " + name + ": " + r.error);
  }
}

void clean_cache() {
  const std::string dir = cache_dir();
  if (dir.empty() || !files::is_dir(dir)) return;
  for (const auto& name : files::list_files(dir)) {
    // The state file lives in this same folder by default; deleting it would lose the last release
    // time and with it the replay check.
    if (name != "state.json") files::remove_file(dir + "/" + name);
  }
}

// Nothing is taken over from the time of download: signature, fields, base, engine and file hash
// are all checked again before a pack is mounted. A missing root gives an empty result, and
// folders whose name is not a number are left alone.
MountResult mount_patches(int64_t base_code, const std::vector<engine::crypto::PublicKey>& keys, const std::string& root,
                          bool allow_local) {
  MountResult out;
  if (root.empty() || !files::is_dir(root)) return out;
  std::vector<std::pair<int64_t, std::string>> folders;
  for (const auto& name : files::list_dirs(root)) {
    if (auto code = decimal_name(name)) folders.emplace_back(*code, name);
  }
  // Sorts by number, not by name, so patch 9 is mounted before patch 10.
  std::sort(folders.begin(), folders.end());
  for (const auto& [code, name] : folders) {
    const std::string dir = root + "/" + name;
    // Dropping also deletes the folder from disk, so a refused patch has to be fetched again. The
    // entry reads like "12:base_diferente".
    auto drop = [&, code = code](const std::string& why) {
      out.dropped.push_back(std::to_string(code) + ":" + why);
      files::remove_tree(dir);
    };
    const std::string pack = dir + "/patch.pck";
    const auto raw = files::read_all(dir + "/manifest.json");
    const auto sig = files::read_all(dir + "/manifest.sig");
    if (!files::is_file(pack) || !raw || !sig) {
      drop("arquivos_ausentes");
      continue;
    }
    const auto v = verify_manifest(*raw, *sig, keys, allow_local);
    if (!v.ok) {
      drop(v.reason);
      continue;
    }
    const auto& m = v.manifest;
    // The signed code must match the folder's number, so a patch filed under another number is
    // dropped.
    if (!m.patch || m.version_code != code) {
      drop("manifesto_nao_confere");
      continue;
    }
    if (m.patch->base_code != base_code) {
      drop("base_diferente");
      continue;
    }
    if (m.patch->engine != engine_mm()) {
      drop("engine_diferente");
      continue;
    }
    // Hashing reads the whole pack, so it comes after the cheaper checks, but it must stay ahead
    // of mount_pack.
    if (!file_ok(pack, m.patch->pack.sha256, m.patch->pack.size)) {
      drop("hash_do_arquivo");
      continue;
    }
    if (!engine::vfs::mount_pack(pack)) {
      drop("load_falhou");
      continue;
    }
    out.loaded.push_back(code);
  }
  return out;
}

// "x/app-1.apk?v=2" gives "app-1.apk"; a path ending in a slash has an empty last segment and
// gives the "package_" form.
std::string safe_package_name(std::string_view url, int64_t code) {
  std::string_view path = url.substr(0, url.find_first_of("?#"));
  const auto slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const bool plain = !last.empty() && last != "." && last != ".." &&
                     std::all_of(last.begin(), last.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
                     });
  // The scheme and host alone are no file name.
  const bool has_path = url.find("://") == std::string_view::npos || slash > url.find("://") + 2;
  return plain && has_path ? std::string(last) : "package_" + std::to_string(code);
}

}  // namespace client::update
