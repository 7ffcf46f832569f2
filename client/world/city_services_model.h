#pragma once
// The rules of the villages' service buildings and mailboxes, without nodes:
// reading the services file's villages, where a mailbox is used and
// prompted, which one is in reach, and which clicks land on one.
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
inline constexpr float CLICK_RADIUS = 56.0f;  // around the anchor moved down
inline constexpr float CLICK_DROP = 48.0f;
inline constexpr float INTERIOR_X = -8000.0f;  // interiors live far to the left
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

// The mailbox nearest to the hero and strictly within MAIL_RANGE; -1 when
// none or when the hero is inside an interior.
int nearest(const std::vector<Mailbox>& boxes, engine::Vector2 hero);
// A click or tap in world pixels lands on some mailbox.
bool hits(const std::vector<Mailbox>& boxes, engine::Vector2 world);

inline const char* prompt_text(bool touch) { return touch ? "Toque: Correio" : "[F] Correio"; }

}  // namespace client::city_services
