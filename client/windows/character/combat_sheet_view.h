#pragma once
// The combat sheet as rows: rebuilt whole from each server record.
#include "client/windows/character/combat_sheet_model.h"
#include "engine/ui/box_container.h"

namespace client {

class CombatSheetView : public engine::VBoxContainer {
 public:
  CombatSheetView();
  std::string_view get_class() const override { return "CombatSheetView"; }
  void show_data(const engine::Dict& record);
  // The texts shown, "caption: value" per row (a lone value alone), for checks.
  std::vector<std::string> lines() const;

 private:
  std::vector<std::string> _lines;
};

}  // namespace client
