#pragma once
// The texts every entry screen shares: server reasons made fit for players,
// the fixed notices, the registration check and the remembered user name.
// Stateless; the only lasting state is the remembered-user file.
#include <array>
#include <string>
#include <string_view>

namespace client::entry_messages {

inline constexpr const char* GENERIC = "Algo deu errado. Tente novamente.";
inline constexpr const char* KICKED = "Sua conta foi conectada em outro lugar. Você foi desconectado.";
// The terms-of-use page opened by the register screens.
inline constexpr const char* TERMS_URL = "https://quintarra.com.br/termos";
// In the per-user data folder.
inline constexpr const char* PREFS = "entry_prefs.cfg";
// Marks of an internal fault: a reason holding one of them never reaches a player.
inline constexpr std::array<const char*, 12> RAW_HINTS = {
    "exception", "npgsql", "system.", "error",       "null",    "stack",
    " at ",      "tipo desconhecido", "erro ao", "erro interno", "sqlstate", "timeout"};
inline constexpr size_t MAX_REASON_CHARS = 140;

// The reason trimmed, or GENERIC when it is empty, looks like an internal
// fault, or is longer than MAX_REASON_CHARS characters.
std::string friendly(std::string_view reason);

// "" when the form may be sent, else the message of the first failing rule.
// Trims nothing: the screen trims the user name and e-mail first.
std::string validate_register(std::string_view username, std::string_view email, std::string_view password,
                              std::string_view confirm);

// The remembered user name, "" when none or the file cannot be read.
std::string saved_user();
// Stores the user name (only when `remember` is on; "" otherwise) and the
// flag. Never a password or token. False (logged) when the file could not
// be written.
bool remember_user(std::string_view user, bool remember);
bool remember_flag();
// The file's place on disk.
std::string prefs_path();

}  // namespace client::entry_messages
