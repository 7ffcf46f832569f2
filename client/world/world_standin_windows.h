#pragma once
// The window catalogue's rows that no family builds yet, served by today's
// stand-ins: the one place to re-point when a stand-in moves or a real part
// replaces it.
namespace client {

class WindowCatalogue;

// Gives each such row a factory, leaving a row that already has one.
void register_standin_windows(WindowCatalogue& catalogue);

}  // namespace client
