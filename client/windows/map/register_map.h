#pragma once

namespace client {

class WindowCatalogue;

// The world map window of the "map" row.
void register_map(WindowCatalogue& catalogue);

}  // namespace client
