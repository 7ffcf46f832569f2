#include "client/hud/world_overview.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

#include "client/util/settings_store.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

namespace {
// A map id names a file: letters, digits, "_" and "-" only.
bool plain_name(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// State of the tree: made on first use, gone with the tree.
struct OverviewFiles {
  std::map<std::string, engine::Dict> by_name;
};
struct PartyMembers {
  std::map<std::string, std::string> names;
  engine::Dict pos = engine::Dict::object();
};

const engine::Dict& cached_file(const std::string& name) {
  auto& cache = engine::services::state<OverviewFiles>().by_name;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  engine::Dict parsed = engine::Dict::object();
  if (auto text = engine::vfs::read(std::string(WorldOverview::DIR) + name)) {
    auto d = engine::parse_object(*text);
    if (d)
      parsed = std::move(*d);
    else
      engine::log_warning("[WorldOverview] " + name + " ilegível");
  }
  return cache.emplace(name, std::move(parsed)).first->second;
}
}  // namespace

std::map<std::string, std::string>& WorldOverview::member_names() {
  return engine::services::state<PartyMembers>().names;
}
engine::Dict& WorldOverview::member_pos() { return engine::services::state<PartyMembers>().pos; }

engine::Dict WorldOverview::get_map(std::string_view id) {
  if (!plain_name(id)) {
    engine::log_warning("[WorldOverview] mapa inválido: " + std::string(id));
    return engine::Dict::object();
  }
  return cached_file(std::string(id) + ".json");
}

engine::Dict WorldOverview::services() { return engine::get_array(cached_file("services.json"), "services"); }
engine::Dict WorldOverview::categories() { return engine::get_array(cached_file("services.json"), "categories"); }

std::string WorldOverview::category_label(std::string_view id) {
  for (const auto& c : categories())
    if (engine::get_str(c, "id") == id) return engine::get_str(c, "label", id);
  return std::string(id);
}

engine::Color WorldOverview::category_color(std::string_view id) {
  for (const auto& c : categories())
    if (engine::get_str(c, "id") == id) return engine::Color::from_html(engine::get_str(c, "color")).value_or(engine::Color::white());
  return engine::Color::white();
}

double WorldOverview::heading(engine::Vector2 velocity, std::string_view direction) {
  const double speed = std::hypot(double(velocity.x), double(velocity.y));
  if (speed > 1.0) return std::atan2(double(velocity.y), double(velocity.x)) + std::numbers::pi / 2;
  if (direction == "right") return std::numbers::pi / 2;
  if (direction == "down") return std::numbers::pi;
  if (direction == "left") return -std::numbers::pi / 2;
  return 0.0;
}

bool WorldOverview::service_matches(const engine::Dict& service, std::string_view query,
                                    std::string_view category_label) {
  const std::string q = engine::utf8_lower(engine::trim(query));
  if (q.empty()) return true;
  const std::string hay = engine::utf8_lower(engine::get_str(service, "name") + " " +
                                             engine::get_str(service, "search") + " " +
                                             engine::get_str(service, "village") + " " + std::string(category_label));
  for (const auto& word : engine::split(q, " ", false))
    if (hay.find(word) == std::string::npos) return false;
  return true;
}

namespace {
std::vector<std::string> hidden_cats() {
  return engine::split(SettingsStore::get_string("ui", WorldOverview::CATS_OFF_KEY), ",", false);
}
}  // namespace

bool WorldOverview::cat_enabled(std::string_view id) {
  for (const auto& h : hidden_cats())
    if (engine::trim(h) == id) return false;
  return true;
}

void WorldOverview::set_cat_enabled(std::string_view id, bool on) {
  std::vector<std::string> kept;
  for (const auto& h : hidden_cats()) {
    const std::string t = engine::trim(h);
    if (!t.empty() && t != id) kept.push_back(t);
  }
  if (!on) kept.emplace_back(id);
  std::string joined;
  for (const auto& k : kept) joined += (joined.empty() ? "" : ",") + k;
  SettingsStore::set_value("ui", CATS_OFF_KEY, engine::ConfigValue(joined));
  SettingsStore::save();
}

}  // namespace client
