/*
 * Reads the villages' service records into checked entries and turns the mail ones into mailboxes.
 * Entries keep the file's tile units; mailbox_of alone converts to pixels, at 32 per tile.
 */
#include "client/world/places/city_services_model.h"

#include "client/world/ground/place_host.h"
#include "engine/io/dict.h"

namespace client::city_services {
using places::number;
using places::numbers;
using places::plain_name;

std::vector<ServiceEntry> parse(const engine::Dict& file, int* skipped) {
  std::vector<ServiceEntry> out;
  int bad = 0;
  for (const auto& [village, list] : engine::dict_ref(file, "villages").items()) {
    if (!list.is_array()) {
      // A village whose value is not an array counts as one bad record, whatever it holds.
      ++bad;
      continue;
    }
    for (const auto& rec : list) {
      ServiceEntry e;
      e.village = village;
      e.id = engine::get_str(rec, "id");
      e.role = engine::get_str(rec, "role");
      e.sprite = engine::get_str(rec, "sprite");
      const auto x = number(rec, "x"), y = number(rec, "y"), h = number(rec, "h");
      if (e.id.empty() || !x || !y || !h || !plain_name(e.sprite)) {
        ++bad;
        continue;
      }
      e.x = *x;
      e.y = *y;
      e.h = *h;
      e.w = number(rec, "w").value_or(0.0f);
      e.block = numbers<4>(engine::find(rec, "block"));
      if (const engine::Dict* npc = engine::find(rec, "npc"); npc && npc->is_object())
        e.npc_tile = numbers<2, int>(engine::find(*npc, "tile"));
      out.push_back(std::move(e));
    }
  }
  if (skipped) *skipped = bad;
  return out;
}

std::optional<Mailbox> mailbox_of(const ServiceEntry& e) {
  if (e.role != MAIL_ROLE || !e.npc_tile) return std::nullopt;
  const auto [tx, ty] = *e.npc_tile;
  // NPC tile 10, 5 gives the use point 336, 176. A building at x 8, y 2 and 4 wide gives the top
  // 320, 58; without a width the top falls over the left edge.
  return Mailbox{e.id, {float(tx) * 32.0f + 16.0f, float(ty) * 32.0f + 16.0f}, {(e.x + e.w / 2.0f) * 32.0f, e.y * 32.0f - 6.0f}};
}

}  // namespace client::city_services
