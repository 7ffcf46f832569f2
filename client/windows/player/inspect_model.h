#pragma once
// The inspect window's rows from an inspection answer, top to bottom.
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client::inspect {

inline constexpr const char* TITLE = "Inspecionar";
inline constexpr const char* NOTHING = "Nada equipado.";

struct Stat {
  const char* key;    // "str"
  const char* upper;  // "Str", read when the small key is absent
  const char* label;  // "FOR"
};
inline constexpr Stat STATS[] = {{"str", "Str", "FOR"}, {"agi", "Agi", "AGI"}, {"dex", "Dex", "DES"},
                                 {"int", "Int", "INT"}, {"luk", "Luk", "SOR"}, {"vit", "Vit", "VIT"}};

enum class RowKind { Title, Line, Separator, Heading, Stats, Item, Empty };

struct InspectRow {
  RowKind kind;
  std::string text;       // a stats row: its three "%s %d" joined by four blanks
  engine::Dict item;      // an item row: the record the icon reads
};

// Attributes of the wrong type read 0; equipment that is not a record is
// skipped (counted in `skipped`).
std::vector<InspectRow> inspect_rows(const engine::Dict& record, int* skipped = nullptr);
int stat_value(const engine::Dict& record, const Stat& stat);

}  // namespace client::inspect
