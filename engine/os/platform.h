#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
  bool is_web() const;
  virtual bool is_web_android() const { return false; }
  virtual bool is_web_ios() const { return false; }
  // The OS name plus "pc" on desktops, "mobile" on phones, "web",
  // "web_android", "web_ios" in a browser.
  std::vector<std::string> feature_tags() const;
  bool has_feature(std::string_view tag) const;

  virtual bool has_touch_screen() const = 0;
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

  // On-screen keyboard: the text field asks for it; height in pixels.
  virtual int virtual_keyboard_height() const { return 0; }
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

  // The frame loop reads the request and leaves; the handler, when set,
  // hears about it at once.
  void request_quit(int exit_code);
  bool quit_requested() const { return _quit_requested; }
  int exit_code() const { return _exit_code; }
  void set_quit_handler(std::function<void(int)> handler) { _quit_handler = std::move(handler); }
  void clear_quit_request() { _quit_requested = false, _exit_code = 0; }

 protected:
  virtual SafeArea native_safe_area() const { return {}; }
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
