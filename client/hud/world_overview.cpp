#include "client/hud/world_overview.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "client/util/settings_store.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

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
