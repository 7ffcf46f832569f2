#include "client/entry/entry_neighbours.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/os/platform.h"

namespace client {
namespace {

// Until the updater answers, the installed package's own version is the
// one in use.
constexpr const char* GAME_INFO = "data/game_info.json";

std::optional<engine::Dict> installed_info() {
  auto text = engine::vfs::read(GAME_INFO);
  if (!text) return std::nullopt;
  auto doc = engine::parse_object(*text);
  if (!doc) engine::log_warning_once("entry:game_info", std::string("[Quintarra] ") + GAME_INFO + " inválido");
  return doc;
}

}  // namespace

bool EntryNeighbours::redirect_entry(engine::Node*) { return false; }
std::string EntryNeighbours::version_name() const {
  auto info = installed_info();
  const std::string name = info ? engine::get_str(*info, "version_name", "") : std::string();
  return name.empty() ? "0.0.0" : name;
}
int EntryNeighbours::version_code() const {
  auto info = installed_info();
  return info ? engine::get_int(*info, "version_code", 0) : 0;
}
void EntryNeighbours::set_menu() {}
bool EntryNeighbours::build_portrait(engine::Control*, const engine::Dict&) { return false; }
void EntryNeighbours::open_url(const std::string& url) { engine::platform().open_url(url); }

EntryNeighbours& EntryNeighbours::get() {
  if (auto* installed = engine::services::get<EntryNeighbours>()) return *installed;
  static EntryNeighbours standins;
  return standins;
}

}  // namespace client
