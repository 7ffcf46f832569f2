#pragma once
// A hero's look choices (body, hair, colours) as the creation screen stores
// them. Kept as the record it was read from until the sprite module gives it
// typed fields.
#include <string_view>

#include "engine/core/dict_value.h"

namespace client {

struct LPCCustomization {
  engine::Dict values = engine::Dict::object();

  // An empty text, or one that is not a JSON object, gives the default look.
  static LPCCustomization from_json(std::string_view text) {
    LPCCustomization out;
    if (text.empty()) return out;
    engine::Dict parsed = engine::Dict::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) out.values = std::move(parsed);
    return out;
  }
};

}  // namespace client
