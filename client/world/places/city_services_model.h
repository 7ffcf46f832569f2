#pragma once
// The rules of the villages' service buildings and mailboxes, without nodes:
// reading the services file's villages and where a mailbox is used and
// prompted.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::city_services {

inline constexpr const char* FILE = "data/world/services.json";
inline constexpr const char* DIR = "assets/tilesets/generated/services/";
inline constexpr float MAIL_RANGE = 96.0f;
inline constexpr const char* MAIL_ROLE = "correio";

struct ServiceEntry {
  std::string village, id, role, sprite;
  float x = 0, y = 0, w = 0, h = 0;
  std::optional<std::array<float, 4>> block;
  std::optional<std::array<int, 2>> npc_tile;
};

// Every village's entries, villages in file order; an entry without an id,
// a position or a height, or with a sprite that is no plain name, is
// skipped and counted in `skipped`.
std::vector<ServiceEntry> parse(const engine::Dict& file, int* skipped = nullptr);

struct Mailbox {
  std::string id;
  engine::Vector2 use;  // the centre of the tile to stand near
  engine::Vector2 top;  // the middle of the building's top edge, 6 px above
};
// A mailbox entry (role "correio" with an "npc" tile) as a mailbox.
std::optional<Mailbox> mailbox_of(const ServiceEntry& e);

}  // namespace client::city_services
