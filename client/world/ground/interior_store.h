#pragma once
// The interiors' floor records: data/world/interiors/<id>.json read through
// the file system. An id is a file name of letters, digits, "_" and "-"
// only; any other id, a missing file or a file that is not a JSON object
// gives an empty record and one warning.
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace client {

class InteriorStore {
 public:
  static constexpr const char* DIR = "data/world/interiors/";
  static bool valid_id(std::string_view id);
  engine::Dict get_interior_data(const std::string& id) const;
  // A floor is loaded (set by the interior manager).
  bool is_inside = false;
};

}  // namespace client
