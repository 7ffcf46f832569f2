/*
 * Feeds the checks and logic of Platform from plain public fields, which a test may change at any
 * time because the overrides read them on every call. Requests that pass the base's checks end up
 * in the record lists.
 */
#pragma once
#include "engine/os/platform.h"

namespace engine {

// A platform whose answers a test sets, and which records what it was
// asked to start or open instead of doing it.
class FakePlatform final : public Platform {
 public:
  struct Started {
    std::string program;
    std::vector<std::string> args;
  };

  // Decides is_desktop, is_phone, is_web and the feature tags in the base; set it to "android" to
  // get a phone.
  std::string name = "linux";
  bool web_android = false;
  bool web_ios = false;
  bool touch = false;
  int cpus = 4;
  bool dev_build = false;
  bool dev_run = false;
  // Reported by project_dir() only while dev_run is true.
  std::string source_dir;
  bool debug_build = false;
  // What safe_area() returns while no override is set; keyboard_height likewise stands behind
  // virtual_keyboard_height().
  SafeArea native_area;
  int keyboard_height = 0;
  int64_t process_id = 4242;
  // restart() starts this path with `arguments`, so both turn up in `started`.
  std::string exe_path = "/opt/quintarra/quintarra";
  std::vector<std::string> arguments;
  // What start_detached returns; "" means success.
  std::string spawn_error;

  std::vector<Started> started;
  std::vector<std::string> opened_urls;
  std::vector<std::string> opened_folders;

  std::string os_name() const override { return name; }
  bool is_web_android() const override { return web_android; }
  bool is_web_ios() const override { return web_ios; }

  int cpu_count() const override { return cpus; }
  bool is_dev_build() const override { return dev_build; }
  bool is_dev_run() const override { return dev_run; }
  std::string project_dir() const override { return dev_run ? source_dir : std::string(); }
  bool is_debug_build() const override { return debug_build; }

  int64_t pid() const override { return process_id; }

 protected:
  SafeArea native_safe_area() const override { return native_area; }
  bool native_touch_screen() const override { return touch; }
  int native_keyboard_height() const override { return keyboard_height; }
  IoResult spawn_detached(const std::string& program, const std::vector<std::string>& args) override;
  IoResult launch_url(const std::string& url) override;
  IoResult launch_folder(const std::string& abs_path) override;
  std::string executable_path() const override { return exe_path; }
  std::vector<std::string> launch_arguments() const override { return arguments; }
};

}  // namespace engine
