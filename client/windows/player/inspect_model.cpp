/*
 * Flattens an inspection record into a list of typed rows, in display order: identity, guild,
 * maxima, attributes, then equipment. Missing fields fall back to defaults, and the guild line is
 * left out when there is no guild name. The window needs only the row kind, the text and, for
 * equipment, the record.
 */
#include "client/windows/player/inspect_model.h"

#include <fmt/printf.h>

#include "engine/io/dict.h"

namespace client::inspect {

using engine::Dict;

int stat_value(const Dict& record, const Stat& stat) {
  // The choice goes by presence, not by value: a "str" holding text reads 0 even if "Str" holds a
  // number.
  const char* key = engine::has(record, stat.key) ? stat.key : stat.upper;
  const Dict* v = engine::find(record, key);
  if (!v || !v->is_number()) return 0;
  return engine::get_int(record, key, 0);
}

std::vector<InspectRow> inspect_rows(const Dict& r, int* skipped) {
  if (skipped) *skipped = 0;
  std::vector<InspectRow> rows;
  auto row = [&rows](RowKind k, std::string text = {}) { rows.push_back({k, std::move(text), {}}); };
  std::string name = engine::get_str(r, "charName");
  if (name.empty()) name = engine::get_str(r, "username");
  if (name.empty()) name = "?";
  row(RowKind::Title, fmt::sprintf("%s  —  Nv. %d", name, engine::get_int(r, "level", 1)));
  row(RowKind::Line, fmt::sprintf("%s %s", engine::get_str(r, "race"), engine::get_str(r, "class")));
  std::string guild = engine::get_str(r, "guildName");
  if (!guild.empty()) {
    std::string line = fmt::sprintf("Guilda: %s", guild);
    std::string rank = engine::get_str(r, "guildRank");
    if (!rank.empty()) line += fmt::sprintf(" [%s]", rank);
    row(RowKind::Line, line);
  }
  row(RowKind::Separator);
  row(RowKind::Line, fmt::sprintf("HP máx %d    MP máx %d", engine::get_int(r, "maxHp"), engine::get_int(r, "maxMp")));
  // Six stats make two rows of three. The inner loop reads three entries without checking the end,
  // so the number of STATS must stay a multiple of three.
  for (size_t i = 0; i < std::size(STATS); i += 3) {
    std::string line;
    for (size_t j = i; j < i + 3; ++j) {
      if (j > i) line += "    ";
      line += fmt::sprintf("%s %d", STATS[j].label, stat_value(r, STATS[j]));
    }
    row(RowKind::Stats, line);
  }
  row(RowKind::Separator);
  row(RowKind::Heading, "Equipamento");
  const Dict& items = engine::array_ref(r, "equippedItems");
  if (items.empty()) {
    row(RowKind::Empty, NOTHING);
    return rows;
  }
  for (const Dict& it : items) {
    if (!it.is_object()) {
      // The counter is optional, so it is checked before counting.
      if (skipped) ++*skipped;
      continue;
    }
    std::string text = engine::get_str(it, "name");
    if (text.empty()) text = "?";
    int up = engine::get_int(it, "upgradeLevel");
    // Only upgrades above zero are written, such as " +3" after the name.
    if (up > 0) text += fmt::sprintf(" +%d", up);
    rows.push_back({RowKind::Item, text, it});
  }
  return rows;
}

}  // namespace client::inspect
