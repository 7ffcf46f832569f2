#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/io_result.h"

namespace engine {

struct SafeArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeArea&) const = default;
};

enum class KeyboardKind { Default, Email, Password, Number };

// Everything the client asks of the machine it runs on. One object, reached
// through platform(); tests install a FakePlatform instead of adding
// product switches. The base keeps the state both share (quit request,
// overrides, flags set by the app) and checks what is asked of the
// machine before a subclass does it.
class Platform {
 public:
  virtual ~Platform() = default;

  // "linux", "windows", "macos", "android", "ios" or "web".
  virtual std::string os_name() const = 0;
  bool is_desktop() const;
  bool is_phone() const;
  // A desktop run standing in for a phone (--fake-phone): is_phone and a
  // touch screen, nothing else changes.
  void set_fake_phone(bool on) { _fake_phone = on; }
  bool fake_phone() const { return _fake_phone; }
  bool is_web() const;
  virtual bool is_web_android() const { return false; }
  virtual bool is_web_ios() const { return false; }
  // The OS name plus "pc" on desktops, "mobile" on phones, "web",
  // "web_android", "web_ios" in a browser.
  std::vector<std::string> feature_tags() const;
  bool has_feature(std::string_view tag) const;

  // The device's touch screen, or one a phone stand-in reports.
  bool has_touch_screen() const { return _fake_phone || native_touch_screen(); }
  virtual int cpu_count() const = 0;
  // Empty until the renderer knows it.
  virtual std::string gpu_adapter_name() const { return _gpu_name; }
  void set_gpu_adapter_name(std::string name) { _gpu_name = std::move(name); }

  // Built with the development option.
  virtual bool is_dev_build() const = 0;
  // A development build that runs from its source tree.
  virtual bool is_dev_run() const = 0;
  // The source tree of a development run; "" otherwise.
  virtual std::string project_dir() const = 0;
  virtual bool is_debug_build() const = 0;
  bool is_headless() const { return _headless; }
  void set_headless(bool on) { _headless = on; }

  // Screen edges kept clear of notches and bars; zero on desktops unless
  // overridden (the --safe-area switch lands here).
  SafeArea safe_area() const { return _safe_area_override ? *_safe_area_override : native_safe_area(); }
  void set_safe_area_override(std::optional<SafeArea> area) { _safe_area_override = area; }

  // On-screen keyboard: the text field asks for it; height in pixels. An
  // override (--osk-height) stands for it while it is shown.
  int virtual_keyboard_height() const {
    if (_osk_height_override) return _vk_shown ? *_osk_height_override : 0;
    return native_keyboard_height();
  }
  void set_keyboard_height_override(std::optional<int> px) { _osk_height_override = px; }
  void show_virtual_keyboard(KeyboardKind kind) {
    _vk_shown = true;
    _vk_kind = kind;
  }
  void hide_virtual_keyboard() { _vk_shown = false; }
  bool virtual_keyboard_shown() const { return _vk_shown; }
  KeyboardKind virtual_keyboard_kind() const { return _vk_kind; }

  virtual int64_t pid() const = 0;
  // Starts `program` (a path, or a name looked up in PATH) with `args`
  // in its own session, not waited for. Arguments go to the program as
  // they are: no shell ever sees them.
  IoResult start_detached(const std::string& program, const std::vector<std::string>& args);
  // Starts this executable again with the arguments it got, then asks to
  // quit with code 0.
  IoResult restart();
  // https:// only; anything else is refused and logged.
  IoResult open_url(std::string_view url);
  // An existing folder on disk, in the file manager.
  IoResult open_folder(const std::string& disk_path);
  static bool is_openable_url(std::string_view url);

  // The stand-in switches of a desktop run: --safe-area=l,t,r,b (physical
  // pixels), --fake-phone, --osk-height=N. A malformed value is logged and
  // left out.
  void apply_switches(const std::vector<std::pair<std::string, std::string>>& switches);
  // "l,t,r,b" of whole numbers of at least 0, else none.
  static std::optional<SafeArea> parse_safe_area(std::string_view text);

  // The frame loop reads the request and leaves; the handler, when set,
  // hears about it at once.
  void request_quit(int exit_code);
  bool quit_requested() const { return _quit_requested; }
  int exit_code() const { return _exit_code; }
  void set_quit_handler(std::function<void(int)> handler) { _quit_handler = std::move(handler); }
  void clear_quit_request() { _quit_requested = false, _exit_code = 0; }

 protected:
  virtual SafeArea native_safe_area() const { return {}; }
  virtual bool native_touch_screen() const = 0;
  virtual int native_keyboard_height() const { return 0; }
  // Called after the checks above passed.
  virtual IoResult spawn_detached(const std::string& program, const std::vector<std::string>& args) = 0;
  virtual IoResult launch_url(const std::string& url) = 0;
  virtual IoResult launch_folder(const std::string& abs_path) = 0;
  virtual std::string executable_path() const = 0;
  virtual std::vector<std::string> launch_arguments() const = 0;

 private:
  std::string _gpu_name;
  bool _headless = false;
  std::optional<SafeArea> _safe_area_override;
  bool _fake_phone = false;
  std::optional<int> _osk_height_override;
  bool _vk_shown = false;
  KeyboardKind _vk_kind = KeyboardKind::Default;
  bool _quit_requested = false;
  int _exit_code = 0;
  std::function<void(int)> _quit_handler;
};

// The platform in use: an installed override, else the real one.
Platform& platform();

// Installs `p` as platform() while alive (tests); overrides nest.
class ScopedPlatformOverride {
 public:
  explicit ScopedPlatformOverride(Platform& p);
  ~ScopedPlatformOverride();
  ScopedPlatformOverride(const ScopedPlatformOverride&) = delete;
  ScopedPlatformOverride& operator=(const ScopedPlatformOverride&) = delete;

 private:
  Platform* _previous;
};

}  // namespace engine
