#pragma once
// The bestiary model's cases: species and list records, and the ids the
// model shows in order. Out of line, so the records compile once for the
// model's test files.
#include <string>
#include <vector>

#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/dict_value.h"

namespace client {

// A forest species of meta 10; `name` may be null; `extra` fields win.
engine::Dict species(const char* id, const char* name, int level, int stage,
                     engine::Dict extra = engine::Dict::object());
engine::Dict list_of(engine::Dict entries, engine::Dict totals = engine::Dict::object());
std::vector<std::string> ids(const BestiaryModel& m);

}  // namespace client
