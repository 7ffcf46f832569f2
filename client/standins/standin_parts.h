#pragma once
// The one place a stand-in is made for a part that is not built yet: each
// catalogue row no family builds gets its stand-in here, wired to what it
// needs from the session hub and the HUD. Replacing a stand-in by the real
// part is its family's register line, which runs first and wins.
namespace client {

class WindowCatalogue;

// Gives each such row a factory, leaving a row that already has one.
void register_standin_windows(WindowCatalogue& catalogue);

}  // namespace client
