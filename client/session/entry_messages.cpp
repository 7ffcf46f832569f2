/*
 * Turns server reasons into texts a player may read, checks the registration form and keeps the
 * remembered user name on disk. The form check returns at the first failing rule, so the order of
 * the rules decides which message shows. The preference functions hold nothing in memory: each
 * call loads the file again through load_prefs, and remember_user writes it back.
 */
#include "client/session/entry_messages.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/config_file.h"
#include "engine/io/user_dir.h"

namespace client::entry_messages {
namespace {

constexpr const char* SECTION = "login";

bool is_user_char(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
}

bool valid_username(std::string_view user) {
  const std::u32string cps = engine::utf8_decode(user);
  if (cps.size() < 3 || cps.size() > 20) return false;
  for (char32_t c : cps)
    if (!is_user_char(c)) return false;
  return true;
}

bool valid_email(std::string_view email) {
  const std::u32string cps = engine::utf8_decode(email);
  if (cps.size() > 100) return false;
  size_t at = std::u32string::npos;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (engine::is_space(cps[i])) return false;
    if (cps[i] == U'@') {
      if (at != std::u32string::npos) return false;
      at = i;
    }
  }
  if (at == std::u32string::npos || at == 0) return false;
  // Some dot after the "@" with a character between them and two after it.
  for (size_t i = at + 2; i < cps.size(); ++i)
    if (cps[i] == U'.' && cps.size() - i - 1 >= 2) return true;
  return false;
}

// The flag is false only when the file is missing or has no path; any other load status counts as
// readable, and the lookups then fall back to their own defaults.
engine::ConfigFile load_prefs(bool* readable = nullptr) {
  engine::ConfigFile cfg;
  const std::string path = prefs_path();
  const auto r = path.empty() ? engine::ConfigFile::LoadResult{engine::ConfigFile::LoadStatus::Missing, 0, {}}
                              : cfg.load(path);
  if (readable) *readable = r.status != engine::ConfigFile::LoadStatus::Missing;
  return cfg;
}

}  // namespace

std::string friendly(std::string_view reason) {
  const std::string trimmed = engine::trim(reason);
  if (trimmed.empty()) return GENERIC;
  // The hints are lower case, so they are matched against a lowered copy while the player gets the
  // original casing.
  const std::string lower = engine::utf8_lower(trimmed);
  for (const char* hint : RAW_HINTS)
    if (lower.find(hint) != std::string::npos) return GENERIC;
  if (engine::utf8_length(trimmed) > MAX_REASON_CHARS) return GENERIC;
  return trimmed;
}

std::string validate_register(std::string_view username, std::string_view email, std::string_view password,
                              std::string_view confirm) {
  if (username.empty()) return "Digite um nome de usuário.";
  if (!valid_username(username)) return "Usuário inválido: use 3 a 20 letras, números ou _.";
  if (email.empty()) return "Digite seu e-mail.";
  if (!valid_email(email)) return "E-mail inválido.";
  // Length is counted in characters, not bytes, so an accented letter counts once.
  const size_t pass_len = engine::utf8_length(password);
  if (pass_len < 8) return "A senha precisa ter pelo menos 8 caracteres.";
  if (pass_len > 128) return "A senha é longa demais (máx. 128).";
  if (engine::utf8_lower(password) == engine::utf8_lower(username)) return "A senha não pode ser igual ao usuário.";
  if (confirm != password) return "As senhas não coincidem.";
  return "";
}

std::string prefs_path() { return engine::user_dir::path(PREFS); }

std::string saved_user() {
  bool readable = false;
  const engine::ConfigFile cfg = load_prefs(&readable);
  if (!readable) return "";
  const engine::ConfigValue* v = cfg.find(SECTION, "user");
  if (!v) return "";
  if (v->is_string()) return v->as_string();
  // A name that loads as an integer, such as 12345, is still returned as text.
  if (v->is_int()) return std::to_string(v->as_int());
  return "";
}

bool remember_user(std::string_view user, bool remember) {
  // Loading first keeps whatever other keys the file holds, since the save writes the whole
  // configuration.
  engine::ConfigFile cfg = load_prefs();
  cfg.set(SECTION, "user", std::string(remember ? user : std::string_view()));
  cfg.set(SECTION, "remember", remember);
  const std::string path = prefs_path();
  if (path.empty()) {
    engine::log_warning("[EntryMessages] pasta do usuário indisponível; usuário não lembrado");
    return false;
  }
  const auto r = cfg.save(path);
  if (!r.ok) {
    engine::log_warning("[EntryMessages] não foi possível gravar " + std::string(PREFS) + ": " + r.error);
    return false;
  }
  return true;
}

bool remember_flag() {
  bool readable = false;
  const engine::ConfigFile cfg = load_prefs(&readable);
  return readable && cfg.get(SECTION, "remember", false);
}

}  // namespace client::entry_messages
