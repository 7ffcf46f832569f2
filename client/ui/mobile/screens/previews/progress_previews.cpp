/*
 * Builds the bestiary, skills and world-map screens and fills them with fixed sample data. For
 * each preview _make creates the screen and _fill then feeds it, through setters and, for skills,
 * through the same signals a tap emits. The bestiary and skills screens are built on nullptr,
 * while the map screen reads a MapPresenter that MapPreview owns together with the PreviewHost
 * beneath it. That chain fixes the lifetimes: host before presenter, presenter before screen, and
 * the reverse on the way out.
 */
#include "client/ui/mobile/screens/previews/progress_previews.h"

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/screens/previews/preview_samples.h"
#include "client/ui/mobile/screens/progress/habilidades/skill_tree_view.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "engine/core/scene_registry.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;
namespace ps = preview_samples;

// ---- bestiary

BestiaryFilterState BestiaryPreview::sample_filters() {
  BestiaryFilterState f;
  f.lo = 0;
  f.hi = 100;
  f.ranks = {"normal"};
  f.biome = "forest";
  f.sort = 0;
  return f;
}

std::unique_ptr<MScreen> BestiaryPreview::_make() { return std::make_unique<BestiaryScreen>(nullptr); }

void BestiaryPreview::_fill(BestiaryScreen& s) {
  // Empty wins over filters_open, because the return comes before the filters are fed.
  if (empty) {
    s.set_list(Dict::array(), Dict{{"done", 0}, {"total", 0}});
    return;
  }
  s.set_list(ps::bestiary_entries(), ps::bestiary_totals());
  s.set_entry(ps::bestiary_detail());
  // The id comes from the same detail record fed above, so the selected entry and its detail
  // agree.
  s.preview_select(engine::get_str(ps::bestiary_detail(), "id"));
  if (filters_open) s.preview_filters(sample_filters());
}

// ---- skills

bool SkillsPreview::spec_switch(const std::vector<std::string>& user_args) {
  for (const std::string& a : user_args) {
    // "spec", "-spec" and "--spec" all match, but "--spec=1" does not. An empty or all-dash
    // argument gives npos and is skipped, since substr(npos) would throw.
    const size_t start = a.find_first_not_of('-');
    if (start != std::string::npos && a.substr(start) == "spec") return true;
  }
  return false;
}

std::unique_ptr<MScreen> SkillsPreview::_make() { return std::make_unique<SkillsScreen>(nullptr); }

void SkillsPreview::_fill(SkillsScreen& s) {
  const Dict subs = ps::subclasses();
  s.preview_feed(ps::SKILLS_LEVEL, ps::SKILLS_GOLD, ps::SUBCLASS_RESET, subs,
                 engine::get_str(subs[size_t(0)], "id"), ps::skill_tree());
  _then([this](SkillsScreen& s) {
    s.tree_view().skill_pressed.emit(std::string(ps::SECOND_ACTIVE));
    // Without an arm button this step is skipped and the rest still run.
    if (MButton* arm = s.arm_button()) arm->pressed.emit();
    s.bar_slot(2).pressed.emit();
    // Pressed after the slot, so the learnable skill is the last one pressed.
    s.tree_view().skill_pressed.emit(std::string(ps::LEARNABLE_TRAP));
    if (spec) s.show_tab(1);
  });
}

// ---- world map

class PreviewHost : public PresenterHost {
 public:
  // The presenters receive the host while it is still being built, so their constructors must not
  // ask it for a presenter declared later.
  PreviewHost() : _actions(*this), _chat(*this), _hud(*this) {}
  bool is_mobile() const override { return true; }
  bool uses_new_mobile_hud() const override { return true; }
  bool phone() const override { return true; }
  std::string entry_scene(const std::string& path) const override { return path; }
  engine::SceneTree* tree() const override { return nullptr; }
  const engine::SceneRegistry& scenes() const override { return _scenes; }
  ActionsPresenter& actions_presenter() override { return _actions; }
  ChatPresenter& chat_presenter() override { return _chat; }
  HudPresenter& hud_presenter() override { return _hud; }

 private:
  engine::SceneRegistry _scenes;
  ActionsPresenter _actions;
  ChatPresenter _chat;
  HudPresenter _hud;
};

// The presenter takes *_host, so _host must stay declared before _presenter in the class.
MapPreview::MapPreview()
    : ScreenPreview("MapPreview"),
      _host(std::make_unique<PreviewHost>()),
      _presenter(std::make_unique<MapPresenter>(*_host)) {}

// The screen goes before the presenter it reads.
MapPreview::~MapPreview() { free_children(); }

std::unique_ptr<MScreen> MapPreview::_make() {
  // The screen gets a plain pointer; ownership of the presenter stays with the preview.
  auto s = std::make_unique<MapScreen>(_presenter.get());
  s->preview = true;
  return s;
}

void MapPreview::_fill(MapScreen& s) {
  // The tile goes in as an array, x first: [1040, 1015].
  Dict tile = Dict::array();
  tile.push_back(TILE_X);
  tile.push_back(TILE_Y);
  s.open_with(Dict{{"player_tile", tile}});
}

}  // namespace client
