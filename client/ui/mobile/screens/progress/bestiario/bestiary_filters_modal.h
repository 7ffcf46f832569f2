#pragma once
// The bestiary's filters modal: level counters, rank chips, one biome and
// the sort order over BestiaryFilters; "Limpar" loads the defaults,
// "Aplicar" reports the state and closes, a dismissal reports nothing.
#include <string>
#include <utility>
#include <vector>

#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters.h"
#include "engine/core/signal.h"

namespace client {

class MButton;
class MCounter;
class MTabs;

class BestiaryFiltersModal : public MModal {
 public:
  // Set before the modal enters the tree.
  BestiaryFilterState state;
  std::vector<std::pair<std::string, std::string>> biomes;
  std::vector<std::string> sorts;

  BestiaryFiltersModal();
  std::string_view get_class() const override { return "BestiaryFiltersModal"; }

  const BestiaryFilters& form() const { return _form; }
  MCounter* lo_counter() const { return _lo; }
  MCounter* hi_counter() const { return _hi; }
  MTabs* rank_chips() const { return _ranks; }
  MTabs* biome_chips() const { return _biome; }
  MTabs* sort_chips() const { return _sort; }
  MButton* clear_button() const { return _clear; }
  MButton* apply_button() const { return _apply; }

  engine::Signal<BestiaryFilterState> applied;

 protected:
  void _build(engine::VBoxContainer& body) override;

 private:
  void _show_form();

  BestiaryFilters _form;
  MCounter* _lo = nullptr;
  MCounter* _hi = nullptr;
  MTabs* _ranks = nullptr;
  MTabs* _biome = nullptr;
  MTabs* _sort = nullptr;
  MButton* _clear = nullptr;
  MButton* _apply = nullptr;
};

}  // namespace client
