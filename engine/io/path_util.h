#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::path_util {

// Turns a path from outside (server message, data file, our own code) into
// a clean relative path: backslashes become '/', "a//b" and "./" collapse,
// a "res://" prefix names the root. Refused (nullopt) when it could leave
// the root: any ".." part, an absolute path, a drive letter or any ':',
// a NUL or another control character. "" names the root itself.
std::optional<std::string> normalise_relative(std::string_view path);

// Last component: "a/b/c.png" -> "c.png"; "a/b/" -> "b".
std::string file_name(std::string_view path);
// Lower-case extension without the dot: "A/B.PNG" -> "png"; "" when none.
std::string extension_lower(std::string_view path);
// A name safe to use as one file name: the last component with anything
// outside [A-Za-z0-9._-] replaced by '_', no leading dots; "_" when empty.
std::string sanitised_basename(std::string_view path);
// "a" + "b" -> "a/b", without doubling the '/'.
std::string join(std::string_view a, std::string_view b);

}  // namespace engine::path_util
