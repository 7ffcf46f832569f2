#pragma once
// The hero list's preview: a sample account on a sample world, and what
// the list shows by mode. No presenter: the screen is fed by hand.
#include <string>

#include "engine/io/dict.h"

namespace client {

class HeroisMobile;

namespace herois_preview {

inline constexpr const char* USER = "aventureira";
inline constexpr const char* WORLD = "Aurora";
inline constexpr const char* LOAD_ERROR = "Sem conexão com o servidor.";

// An elf archer, a human rogue, an orc mage and a skeleton lancer.
engine::Dict sample_heroes();
// Before the screen enters the tree: preview on, the account and world.
void prepare(HeroisMobile& screen);
// Once it is in: "empty", "loading", "error"; any other mode the sample
// heroes with the first chosen.
void show_mode(HeroisMobile& screen, const std::string& mode);

}  // namespace herois_preview
}  // namespace client
