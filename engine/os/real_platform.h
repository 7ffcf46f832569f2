#pragma once
#include "engine/os/platform.h"

namespace engine {

// The machine we run on (desktop Linux here; other systems report their
// names from the compiler's target).
class RealPlatform final : public Platform {
 public:
  std::string os_name() const override;
  bool native_touch_screen() const override;
  int cpu_count() const override;
  bool is_dev_build() const override;
  bool is_dev_run() const override;
  std::string project_dir() const override;
  bool is_debug_build() const override;
  int64_t pid() const override;

 protected:
  IoResult spawn_detached(const std::string& program, const std::vector<std::string>& args) override;
  IoResult launch_url(const std::string& url) override;
  IoResult launch_folder(const std::string& abs_path) override;
  std::string executable_path() const override;
  std::vector<std::string> launch_arguments() const override;
};

}  // namespace engine
