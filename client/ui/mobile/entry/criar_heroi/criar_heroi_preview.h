#pragma once
// The hero creation's preview: which step, choices and texts the screen
// shows by mode. No presenter: nothing is sent.
#include <string>

namespace client {

class CriarHeroiMobile;

namespace criar_heroi_preview {

inline constexpr const char* SAMPLE_NAME = "Aerion";
inline constexpr const char* NAME_TAKEN = "Esse nome já está em uso. Escolha outro.";
inline constexpr int ELF = 1;
inline constexpr int MAGE = 2;
inline constexpr int MOUTH_TAB = 4;

// "1" the screen's defaults; "elfo" an elf mage, female; "2" step 2 with
// a valid name; "erro" step 2 on the mouth tab with the name refused. Any
// other mode is "1".
void show_mode(CriarHeroiMobile& screen, const std::string& mode);

}  // namespace criar_heroi_preview
}  // namespace client
