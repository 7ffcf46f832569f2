#pragma once
// The combat sheet's rows from one server record, all formatting and no
// widget: sections of (caption, value, strong, colour). The client computes
// nothing here beyond the damage a second the record may leave out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct SheetRow {
  std::string caption;  // "" in a grid or a lone line
  std::string value;
  bool strong = false;
  engine::Color color;
};

struct SheetSection {
  std::string heading;  // "" for the waiting line
  std::vector<SheetRow> rows;
  bool grid = false;  // the elemental resistances
};

class CombatSheetModel {
 public:
  static constexpr const char* WAITING = "Aguardando o servidor…";

  static std::vector<SheetSection> build(const engine::Dict& record);
  static std::string type_name(std::string_view type);
};

}  // namespace client
