/*
 * Records each start or open request in the fake's public lists and reports success, except that a
 * non-empty spawn_error makes a start fail and leaves no record.
 */
#include "engine/os/fake_platform.h"

namespace engine {

IoResult FakePlatform::spawn_detached(const std::string& program, const std::vector<std::string>& args) {
  if (!spawn_error.empty()) return IoResult::failure(spawn_error);
  started.push_back({program, args});
  return IoResult::success();
}

IoResult FakePlatform::launch_url(const std::string& url) {
  opened_urls.push_back(url);
  return IoResult::success();
}

IoResult FakePlatform::launch_folder(const std::string& abs_path) {
  opened_folders.push_back(abs_path);
  return IoResult::success();
}

}  // namespace engine
