#include "client/app/open_art.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/vfs.h"

namespace client {

std::string open_art_folder(const std::string& base_dir) {
  const std::string base = base_dir.empty() ? engine::vfs::base_dir() : base_dir;
  return (std::filesystem::path(base) / OPEN_ART_DIR).string();
}

bool mount_open_art(const std::string& base_dir) {
  const std::string folder = open_art_folder(base_dir);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / ".fetched", ec)) {
    engine::log_line("[Arte] conjunto aberto de arte e som ausente: rode tools/fetch-art (seguem os substitutos gerados)");
    return false;
  }
  if (!engine::vfs::mount_pack(folder)) return false;  // logged by the file system
  engine::log_line("[Arte] conjunto aberto montado de " + folder);
  return true;
}

}  // namespace client
