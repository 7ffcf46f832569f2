#pragma once
// Sheet sets: which of a layer's animation sheets exist in one folder under
// assets/lpc/, and the check every outside value passes before it becomes
// part of such a folder.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace client {

// The animation names a folder is probed for, in probing order.
inline constexpr std::array<std::string_view, 7> SHEET_ANIMS{"walk", "idle", "slash", "hurt", "spellcast", "thrust",
                                                             "shoot"};
inline constexpr std::string_view LPC_ROOT = "assets/lpc/";

// Animation name → sheet file path ("assets/lpc/{folder}/{anim}.png"), only
// the sheets that exist, in SHEET_ANIMS order.
struct SheetSet {
  std::vector<std::pair<std::string, std::string>> sheets;

  bool empty() const { return sheets.empty(); }
  size_t size() const { return sheets.size(); }
  bool has(std::string_view anim) const { return !path(anim).empty(); }
  // "" when the animation has no sheet.
  std::string path(std::string_view anim) const;
  bool operator==(const SheetSet&) const = default;
};

// Probes `folder` (relative to assets/lpc/) through the file system, so
// sheets inside mounted packs count. A folder that fails the path check
// below gives an empty set.
SheetSet probe_sheets(std::string_view folder);

// Appearance values of other players and the visual folders of server item
// definitions end up inside asset paths. A Name is a plain file name
// (ASCII letters, digits, "_", "-", "."; not "." or ".."); a Folder is one or
// more such names joined by "/". A value that fails is treated as a folder
// without sheets; the first refusal of each value logs one warning.
enum class PathPart { Name, Folder };
// `value` with control bytes written as \xNN, for log lines that show
// values from outside.
std::string printable(std::string_view value);
bool path_value_ok(std::string_view value, PathPart kind = PathPart::Name);

}  // namespace client
