#pragma once
// The theme of the whole window while hero creation runs: a fresh game
// theme under every scene, so what opens outside a creation screen's own
// subtree (dialogs, pop-ups) wears the interface's look too. It stays after
// the screens close, as a window's theme does.
namespace client {

void install_creation_window_theme();

}  // namespace client
