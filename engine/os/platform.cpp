#include "engine/os/platform.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/os/real_platform.h"

namespace engine {

namespace {
Platform* g_override = nullptr;

// Makes outside text fit for one log line: at most 120 bytes, with control bytes such as newlines
// shown as "?".
std::string printable(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 120)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out;
}
}  // namespace

bool Platform::is_desktop() const {
  const std::string n = os_name();
  return n == "linux" || n == "windows" || n == "macos";
}

bool Platform::is_phone() const {
  if (_fake_phone) return true;
  const std::string n = os_name();
  return n == "android" || n == "ios";
}

std::optional<SafeArea> Platform::parse_safe_area(std::string_view text) {
  int v[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t end = i < 3 ? text.find(',', at) : text.size();
    // The last field takes the rest of the text, so a fifth number leaves a comma in it and fails
    // the digit check. Six digits at most keep n at or below 999999, which can't overflow an int.
    // "0,44,0,34" gives left 0, top 44, right 0, bottom 34; "1,,2,3" gives none.
    if (end == std::string_view::npos || end == at || end - at > 6) return std::nullopt;
    int n = 0;
    for (size_t k = at; k < end; ++k) {
      if (text[k] < '0' || text[k] > '9') return std::nullopt;
      n = n * 10 + (text[k] - '0');
    }
    v[i] = n;
    at = end + 1;
  }
  return SafeArea{v[0], v[1], v[2], v[3]};
}

// Names come without dashes, and unknown ones are passed over. For a repeated switch the last
// valid value wins, as a malformed one leaves the earlier setting in place.
void Platform::apply_switches(const std::vector<std::pair<std::string, std::string>>& switches) {
  for (const auto& [name, value] : switches) {
    if (name == "fake-phone") {
      set_fake_phone(value != "0");
    } else if (name == "safe-area") {
      if (auto area = parse_safe_area(value))
        set_safe_area_override(area);
      else
        log_warning("[Platform] --safe-area wants l,t,r,b in pixels: " + printable(value));
    } else if (name == "osk-height") {
      // Borrows the number check of parse_safe_area: "300" becomes "300,0,0,0" and is read back
      // from left. "1,2" makes five fields and is refused.
      const auto area = parse_safe_area(value + ",0,0,0");
      if (area)
        set_keyboard_height_override(area->left);
      else
        log_warning("[Platform] --osk-height wants pixels: " + printable(value));
    }
  }
}

bool Platform::is_web() const { return os_name() == "web"; }

std::vector<std::string> Platform::feature_tags() const {
  std::vector<std::string> tags{os_name()};
  if (is_desktop()) tags.push_back("pc");
  if (is_phone()) tags.push_back("mobile");
  if (is_web()) {
    if (is_web_android()) tags.push_back("web_android");
    if (is_web_ios()) tags.push_back("web_ios");
  }
  return tags;
}

bool Platform::has_feature(std::string_view tag) const {
  auto tags = feature_tags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

IoResult Platform::start_detached(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return IoResult::failure("empty program");
  // Arguments reach the new program as C strings, so a NUL would silently cut one short.
  auto has_nul = [](const std::string& s) { return s.find('\0') != std::string::npos; };
  if (has_nul(program) || std::any_of(args.begin(), args.end(), has_nul)) {
    log_warning("[Platform] argument with NUL refused: " + printable(program));
    return IoResult::failure("invalid argument");
  }
  IoResult r = spawn_detached(program, args);
  if (!r) log_warning("[Platform] could not start " + printable(program) + ": " + r.error);
  return r;
}

IoResult Platform::restart() {
  IoResult r = start_detached(executable_path(), launch_arguments());
  // Quits only once the new process has started; after a failure this one keeps running.
  if (r) request_quit(0);
  return r;
}

bool Platform::is_openable_url(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  // The bare scheme is refused for having nothing after it, which also keeps the read of
  // url[scheme.size()] below in range.
  if (url.size() <= scheme.size() || url.size() > 4096) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  // No blanks or control bytes: the opener must see one plain URL.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  // A host must follow the scheme.
  const char first = url[scheme.size()];
  return first != '/' && first != '?' && first != '#' && first != '@';
}

IoResult Platform::open_url(std::string_view url) {
  if (!is_openable_url(url)) {
    log_warning("[Platform] URL refused (https only): " + printable(url));
    return IoResult::failure("URL refused");
  }
  IoResult r = launch_url(std::string(url));
  if (!r) log_warning("[Platform] could not open the URL: " + r.error);
  return r;
}

IoResult Platform::open_folder(const std::string& disk_path) {
  std::error_code ec;
  // is_directory with an error code returns false instead of throwing, so an unreadable path is
  // refused like a missing one.
  if (disk_path.empty() || disk_path.find('\0') != std::string::npos ||
      !std::filesystem::is_directory(disk_path, ec)) {
    log_warning("[Platform] no such folder: " + printable(disk_path));
    return IoResult::failure("no such folder");
  }
  // Absolute, so the opener never reads it as an option.
  std::string abs = std::filesystem::absolute(disk_path, ec).lexically_normal().string();
  if (ec) return IoResult::failure(ec.message());
  IoResult r = launch_folder(abs);
  if (!r) log_warning("[Platform] could not open the folder: " + r.error);
  return r;
}

void Platform::request_quit(int exit_code) {
  // Set before the handler runs, so that quit_requested() and exit_code() already hold the new
  // values inside it.
  _quit_requested = true;
  _exit_code = exit_code;
  if (_quit_handler) {
    auto handler = _quit_handler;  // it may replace itself
    handler(exit_code);
  }
}

Platform& platform() {
  if (g_override) return *g_override;
  static RealPlatform real;
  return real;
}

// Keeps a pointer without owning `p`, which must outlive this object.
ScopedPlatformOverride::ScopedPlatformOverride(Platform& p) : _previous(g_override) { g_override = &p; }
ScopedPlatformOverride::~ScopedPlatformOverride() { g_override = _previous; }

}  // namespace engine
