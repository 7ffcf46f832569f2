/*
 * Calls the entry hooks that have been set on one shared object and supplies a default for an
 * empty one: no redirect, or the version read from the installed package's JSON file.
 */
#include "client/hud/entry_hooks.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {
namespace {

// Until the updater answers, the installed package's own version is the
// one in use.
constexpr const char* GAME_INFO = "data/game_info.json";

// A missing file gives nullopt silently; one that does not parse also logs a warning, once.
std::optional<engine::Dict> installed_info() {
  auto text = engine::vfs::read(GAME_INFO);
  if (!text) return std::nullopt;
  auto doc = engine::parse_object(*text);
  if (!doc) engine::log_warning_once("entry:game_info", std::string("[Quintarra] ") + GAME_INFO + " inválido");
  return doc;
}

}  // namespace

EntryHooks& EntryHooks::get() {
  static EntryHooks hooks;
  return hooks;
}

bool EntryHooks::call_redirect(engine::Node* screen) const { return redirect_entry ? redirect_entry(screen) : false; }

// A set hook's answer is returned even when empty; "0.0.0" only covers the file's name.
std::string EntryHooks::call_version_name() const {
  if (version_name) return version_name();
  auto info = installed_info();
  const std::string name = info ? engine::get_str(*info, "version_name", "") : std::string();
  return name.empty() ? "0.0.0" : name;
}

int EntryHooks::call_version_code() const {
  if (version_code) return version_code();
  auto info = installed_info();
  return info ? engine::get_int(*info, "version_code", 0) : 0;
}

}  // namespace client
