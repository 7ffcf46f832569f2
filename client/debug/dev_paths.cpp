/*
 * Resolves where developer tools write, then makes the folders and saves the images there. The
 * path functions return an empty string on failure, and make_output_dir refuses an empty one, so
 * output_dir's result can be handed straight to it. Image saving passes its reason back to the
 * caller instead of logging it.
 */
#include "client/debug/dev_paths.h"

#include "client/debug/dev_switches.h"
#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/io/image_png.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"

namespace client::debug {

std::string output_dir(const DevSwitches& switches, std::string_view switch_name, std::string_view tool) {
  std::string given = switches.get_str(switch_name);
  if (!given.empty()) return given;
  return engine::user_dir::path(tool);
}

std::string data_root_path(std::string_view relative) {
  const std::string& base = engine::vfs::base_dir();
  if (base.empty()) {
    engine::log_error("[DevPaths] sem pasta de dados para " + std::string(relative));
    return "";
  }
  // Relative, and no step out of the root.
  std::string_view rest = relative;
  // An empty path counts as an escape too, so the bare root is never returned.
  bool escapes = relative.empty() || relative[0] == '/';
  while (!escapes && !rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    // Parts are compared whole: "a/../b" is refused even though it ends inside the root, while
    // "a..b" passes.
    if (part == "..") escapes = true;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  if (escapes) {
    engine::log_error("[DevPaths] caminho fora da pasta de dados: " + std::string(relative));
    return "";
  }
  return base + (base.back() == '/' ? "" : "/") + std::string(relative);
}

bool make_output_dir(const std::string& dir, std::string_view who) {
  if (dir.empty()) {
    engine::log_error(std::string(who) + " pasta de saída indisponível");
    return false;
  }
  auto r = engine::files::make_dirs(dir);
  if (!r.ok) {
    engine::log_error(std::string(who) + " não foi possível criar " + dir + ": " + r.error);
    return false;
  }
  return true;
}

bool save_png_file(const engine::Image& image, const std::string& path, std::string* why) {
  std::string bytes, reason;
  if (image.empty()) {
    reason = "imagem vazia";
  } else if (engine::png::encode(image.data(), image.width(), image.height(), bytes, reason)) {
    auto r = engine::files::write_atomic(path, bytes);
    // Only success returns here; an empty image, a failed encoding and a failed write all fall
    // through to the shared report.
    if (r.ok) return true;
    reason = r.error;
  }
  if (why) *why = reason;
  return false;
}

}  // namespace client::debug
