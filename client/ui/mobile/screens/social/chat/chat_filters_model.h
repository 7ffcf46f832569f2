#pragma once
// The chat filters' rules: its texts and the swatch's walk through the
// preset colours.
#include <string>
#include <string_view>

namespace client::chat_filters {

inline constexpr int WIDTH = 440;
inline constexpr int SWATCH = 28;
inline constexpr const char* HEADING = "Filtros e cores";
inline constexpr const char* HINT = "O interruptor mostra o canal na aba Geral. Toque no quadrado para trocar a cor.";
inline constexpr const char* SWATCH_HINT = "Cor de %s";
inline constexpr const char* CLOSE = "Fechar";

// The preset after `hex`, the last wrapping to the first; a colour not
// among the presets goes to the first.
std::string next_preset(std::string_view hex);

}  // namespace client::chat_filters
