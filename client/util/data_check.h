#pragma once
// The installed data a run cannot do without. A binary started from a build
// folder outside the source tree finds neither the data nor the fonts; the
// player then hears it once, with what is missing and where it was looked
// for, instead of a silent, text-less window.
#include <string>
#include <vector>

namespace client {

// Folders, inside the mounted data, every run needs.
inline const std::vector<std::string> REQUIRED_DATA = {"data", "assets/fonts"};

// The warning for `missing` folders under `base` ("" when none is missing).
std::string missing_data_warning(const std::string& base, const std::vector<std::string>& missing);

// Looks for REQUIRED_DATA in the file system; logs the warning once when
// something is missing. True when everything is there.
bool check_installed_data();

}  // namespace client
