/*
 * Loads an image by path: the extension decides whether it can be decoded, a leading slash selects
 * disk or virtual file system, and the decoded image is tagged with its path.
 */
#include "client/world/ground/res_image.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/vfs.h"

namespace client::ResImage {

namespace {

std::string lower_extension(std::string_view path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot in a folder name is no extension: "a.b/c" gives none.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot + 1));
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool is_disk_path(std::string_view path) { return !path.empty() && path.front() == '/'; }

}  // namespace

std::string_view decoder_for(std::string_view path) {
  const std::string ext = lower_extension(path);
  if (ext == "png") return "png";
  if (ext == "jpg" || ext == "jpeg") return "jpg";
  if (ext == "webp") return "webp";
  return "";
}

std::optional<engine::Image> load_image(std::string_view path) {
  const std::string_view decoder = decoder_for(path);
  std::optional<std::string> bytes;
  if (is_disk_path(path)) {
    std::ifstream in{std::string(path), std::ios::binary};
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    bytes = ss.str();
  } else {
    bytes = engine::vfs::read(path);
  }
  // The decoder name serves only as a gate here; an unlisted extension stops before decoding,
  // though its bytes were already read.
  if (!bytes || bytes->empty() || decoder.empty()) return std::nullopt;
  // The path itself: its extension picks the decoder, and a warning names the file.
  auto img = engine::Image::decode(*bytes, path);
  if (!img || img->empty()) return std::nullopt;
  img->set_identity(std::string(path));
  return img;
}

}  // namespace client::ResImage
