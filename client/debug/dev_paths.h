#pragma once
// Where developer tools write. Reports and shots go to a folder named by a
// switch, else to the tool's folder in the per-user data folder; the tools
// that write into the data root write into its real folder on disk (never
// into a mounted pack).
#include <string>
#include <string_view>

namespace engine {
class Image;
}

namespace client::debug {

class DevSwitches;

// The switch's value when given and not empty, else
// $XDG_DATA_HOME/quintarra/<tool> ("" when the user folder cannot be made).
std::string output_dir(const DevSwitches& switches, std::string_view switch_name, std::string_view tool);
// engine::vfs::base_dir()/relative; "" (logged) when there is no data root
// or `relative` would leave it.
std::string data_root_path(std::string_view relative);
// Makes `dir` with its parents; false with the path and the reason on the
// error channel, under `who` ("[TileCatalogPreview]").
bool make_output_dir(const std::string& dir, std::string_view who);

// Writes `image` as a PNG at `path`, its folder made with its parents;
// false with the reason in `why`.
bool save_png_file(const engine::Image& image, const std::string& path, std::string* why);

}  // namespace client::debug
