/*
 * Mounts two optional art sets from disk over the program's data. Both public mount functions hand
 * their folder, stamp and messages to mount_set, which looks for the stamp before it touches the
 * pack. A missing stamp is logged and gives false, so the caller can go on without the set.
 */
#include "client/app/open_art.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/vfs.h"

namespace client {

namespace {

std::filesystem::path base_of(const std::string& base_dir) {
  return base_dir.empty() ? engine::vfs::base_dir() : base_dir;
}

bool mount_set(const std::string& base_dir, const char* dir, const char* stamp, const char* absent,
               const char* mounted) {
  const std::string folder = (base_of(base_dir) / dir).string();
  std::error_code ec;
  // The error_code overload turns a failed lookup into false instead of an exception, so a missing
  // folder ends in the absent message like a missing stamp.
  if (!std::filesystem::is_regular_file(base_of(base_dir) / stamp, ec)) {
    engine::log_line(absent);
    return false;
  }
  if (!engine::vfs::mount_pack(folder)) return false;  // logged by the file system
  engine::log_line(mounted + folder);
  return true;
}

}  // namespace

std::string open_art_folder(const std::string& base_dir) { return (base_of(base_dir) / OPEN_ART_DIR).string(); }
std::string drawn_art_folder(const std::string& base_dir) { return (base_of(base_dir) / DRAWN_ART_DIR).string(); }

bool mount_open_art(const std::string& base_dir) {
  return mount_set(base_dir, OPEN_ART_DIR, OPEN_ART_STAMP,
                   "[Arte] conjunto aberto de arte e som ausente: rode tools/fetch-art (seguem os substitutos gerados)",
                   "[Arte] conjunto aberto montado de ");
}

bool mount_drawn_art(const std::string& base_dir) {
  return mount_set(base_dir, DRAWN_ART_DIR, DRAWN_ART_STAMP,
                   "[Arte] figuras desenhadas dos heróis ausentes: rode tools/sheets (seguem as figuras simples)",
                   "[Arte] figuras desenhadas montadas de ");
}

}  // namespace client
