#pragma once
// The touch bestiary: search, filters and quick filter over the species
// list, pages of rows with icons made a few a frame, the species detail
// beside the list (wide) or in its place (narrow), live progress, claims
// and errors. Rules and texts are BestiaryScreenModel's and
// SpeciesDetailRules'; this builds from them and forwards to the bestiary
// presenter.
#include <string>
#include <unordered_map>
#include <vector>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_model.h"
#include "client/ui/mobile/screens/progress/bestiario/species_icons.h"
#include "engine/core/signal.h"

namespace engine {
class HBoxContainer;
class Label;
class PanelContainer;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class BestiaryFiltersModal;
class BestiaryPresenter;
class MButton;
class MField;
class MonsterBodyView;
class MRow;
class MState;
class MTabs;

class BestiaryScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Bestiario/bestiario_screen";

  // A null presenter sends nothing (sample data comes through the model's
  // answers fed by hand).
  explicit BestiaryScreen(BestiaryPresenter* presenter);
  ~BestiaryScreen() override;
  std::string_view get_class() const override { return "BestiaryScreen"; }

  void open_with(const engine::Dict& args) override;

  const BestiaryScreenModel& model() const { return _model; }
  // The presenter's answers, also for sample data.
  void set_list(const engine::Dict& entries, const engine::Dict& totals);
  void set_entry(const engine::Dict& detail);
  void on_progress(const engine::Dict& p);
  void on_claim(const engine::Dict& c);
  void on_error(const std::string& reason);
  // A preview's steps: a species chosen as a tap on its row would; the
  // list view with these filters and the filters card open.
  void preview_select(const std::string& id) { _select(id, true); }
  void preview_filters(const BestiaryFilterState& filters);

  MField& search() const { return *_search; }
  MButton& filters_button() const { return *_filters; }
  MTabs& quick() const { return *_quick; }
  engine::Label& info() const { return *_info; }
  engine::Label& notice() const { return *_notice; }
  engine::PanelContainer& list_card() const { return *_list_card; }
  engine::PanelContainer& detail_card() const { return *_detail_card; }
  MState* list_state() const { return _state; }
  MRow* row_of(const std::string& id) const;
  int row_count() const { return int(_rows.size()); }
  MButton* more_button() const { return _more; }
  MButton* back_button() const { return _back; }
  MButton* claim_button() const { return _claim; }
  engine::Label* kill_label() const { return _kill_label; }
  BestiaryFiltersModal* filters_modal() const { return _modal; }
  size_t queued_icons() const { return _queue.size(); }
  int rebuilds() const { return _rebuilds; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;

 private:
  void _build();
  void _rebuild();
  void _rebuild_later();
  void _fill_list(const std::vector<int>& visible);
  void _fill_detail();
  std::unique_ptr<MRow> _make_row(const BestiarySpecies& s, MonsterBodyView*& body);
  void _select(const std::string& id, bool rebuild);
  void _ask(const std::optional<std::string>& id);
  void _load();
  void _open_filters();
  void _show_notice();

  BestiaryPresenter* _presenter;
  BestiaryScreenModel _model;
  SpeciesIconQueue _queue;
  bool _wide = false;
  bool _rebuild_queued = false;
  int _rebuilds = 0;
  std::vector<engine::ScopedConnection> _links;
  engine::HBoxContainer* _filter_row = nullptr;
  MField* _search = nullptr;
  MButton* _filters = nullptr;
  MTabs* _quick = nullptr;
  engine::Label* _info = nullptr;
  engine::Label* _notice = nullptr;
  engine::PanelContainer* _list_card = nullptr;
  engine::VBoxContainer* _list = nullptr;
  engine::PanelContainer* _detail_card = nullptr;
  engine::VBoxContainer* _detail = nullptr;
  MState* _state = nullptr;
  struct ShownRow {
    MRow* row = nullptr;
    MonsterBodyView* body = nullptr;  // while the species draws no icon
  };
  std::unordered_map<std::string, ShownRow> _rows;
  MButton* _more = nullptr;
  MButton* _back = nullptr;
  MButton* _claim = nullptr;
  engine::Label* _kill_label = nullptr;
  engine::Label* _next_label = nullptr;
  BestiaryFiltersModal* _modal = nullptr;
};

}  // namespace client
