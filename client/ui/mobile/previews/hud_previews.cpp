/*
 * Builds four scenes from the HudSamples records: the combat HUD, columns of status frames, the
 * top widgets, and a strip of world nameplates and numbers. Each lays itself out in _enter_tree
 * behind a guard member, so entering the tree again adds nothing. Two things come later than that:
 * the allies wait in _process for the layout, and the strip's numbers arrive on timers. Widget
 * pointers kept in members are borrowed, as the tree owns the widgets.
 */
#include "client/ui/mobile/previews/hud_previews.h"

#include "client/hud/hud_manager.h"
#include "client/hud/quest_list_entry.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/hud/status/party_frame.h"
#include "client/ui/mobile/hud/status/pet_frame.h"
#include "client/ui/mobile/hud/status/quest_chips.h"
#include "client/ui/mobile/hud/status/status_frame.h"
#include "client/ui/mobile/hud/status/status_widgets.h"
#include "client/ui/mobile/previews/hud_samples.h"
#include "client/ui/mobile/world/mobile_world_text.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/world/actors/nameplate.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;
using HS = HudSamples;

// The list is filled completely before skill_source hands out pointers into it. Adding a skill
// later could move the elements and leave those pointers dangling.
HudCombatPreview::HudCombatPreview() : engine::Node("HudCombatPreview") {
  for (const HS::DemoSkill& d : HS::demo_skills()) {
    SkillDataClient s;
    s.id = d.id;
    s.name = d.name;
    s.icon = d.icon;
    s.mana_cost = d.mana_cost;
    s.slot = d.slot;
    _skills.push_back(std::move(s));
  }
}

void HudCombatPreview::_enter_tree() {
  if (_hud) return;
  MobileHud::Areas areas;
  areas.emplace(StatusWidgets::PATH, make_status_widgets);
  // The preview drives the combat area it made.
  areas.emplace(CombateWidgets::PATH, [this]() -> std::unique_ptr<HudArea> {
    auto made = std::make_unique<CombateWidgets>();
    // Taken before the return passes ownership to the HUD; from then on `_area` is only a borrowed
    // pointer.
    _area = made.get();
    return made;
  });
  areas.emplace(TopoWidgets::PATH, make_topo_widgets);
  _hud = add_child(std::make_unique<MobileHud>(std::move(areas)));
  // `_area` is set by the factory above, so it is still null if the HUD has not asked for the
  // combat area by now, and there is nothing to drive.
  if (!_area) return;
  _area->follow_settings = false;
  if (auto* hub = engine::services::get<HUDManager>()) hub->current_mana = HS::MANA;
  // Looks up by position in `_skills`, not by each skill's own `slot`, so it relies on
  // demo_skills() listing them in slot order. An index outside the list gives null.
  _area->skill_source = [this](int slot) -> const SkillDataClient* {
    return slot >= 0 && size_t(slot) < _skills.size() ? &_skills[size_t(slot)] : nullptr;
  };
  // The lambda owns its copy of the items, since it is called after this function ends. An index
  // outside the list gives a count of 0 and an empty id.
  _area->quick_source = [items = HS::quick_items()](int i) {
    return i >= 0 && size_t(i) < items.size() ? std::pair{items[size_t(i)].count, items[size_t(i)].tid}
                                              : std::pair{0, std::string()};
  };
  if (MAttackArc* arc = _area->arc()) {
    // Comes after the sources are set, since a refresh before that could not find the sample
    // skills.
    arc->refresh_skills();
    // The two calls differ in unit: this one takes seconds, so a total of 8000 ms would go in as
    // 8.0, while the next takes milliseconds and puts the cooldown partway through.
    arc->start_cooldown(HS::COOLDOWN_SLOT, double(HS::COOLDOWN_TOTAL_MS) / 1000.0);
    arc->set_cooldown(HS::COOLDOWN_SLOT, HS::COOLDOWN_LEFT_MS, HS::COOLDOWN_TOTAL_MS);
  }
  if (MQuickItems* quick = _area->quick()) quick->refresh();
  if (MInteract* pill = _area->interact_pill()) pill->interactable_changed(HS::INTERACT_VERB, HS::INTERACT_NAME);
}

namespace {

engine::VBoxContainer* status_column(engine::Control& parent) {
  auto* c = parent.add_child<engine::VBoxContainer>("Column");
  c->add_theme_constant_override("separation", T::SPACE_1);
  // The column covers space between and beside its frames; ignoring the mouse keeps it from taking
  // presses there.
  c->set_mouse_filter(engine::MouseFilter::Ignore);
  return c;
}

void own_frame(engine::Control& col, const HS::OwnFrame& f) {
  auto* m = col.add_child(std::make_unique<MStatusFrame>());
  m->set_identity(f.name, f.level, f.class_id);
  m->set_hp(f.hp, f.max_hp, false);
  m->set_mp(f.mp, f.max_mp, false);
}

// Fed before they enter the tree, so their bars start at the values.
void pet_frame(engine::Control& col, const HS::Pet& p) {
  auto m = std::make_unique<MPetFrame>();
  m->set_pet(p.name, p.hp, p.max_hp, p.fainted);
  col.add_child(std::move(m));
}

std::vector<QuestListEntry> quest_entries() {
  std::vector<QuestListEntry> out;
  int n = 0;
  for (const HS::Quest& q : HS::quests()) {
    QuestListEntry e;
    // The ids come from the position, starting at "q1", so they are distinct within the list and
    // stay the same between calls while quests() does.
    e.id = "q" + std::to_string(++n);
    e.title = q.title;
    e.progress = q.progress;
    out.push_back(std::move(e));
  }
  return out;
}

void quest_chips(engine::Control& col, bool compact) {
  auto* chips = col.add_child(std::make_unique<MQuestChips>());
  chips->set_compact(compact);
  chips->set_quests(quest_entries());
}

}  // namespace

HudStatusPreview::HudStatusPreview() : engine::Control("HudStatusPreview") {
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_theme(MobileTheme::get_theme());
}

void HudStatusPreview::_enter_tree() {
  if (_columns) return;
  auto* cols = add_child<engine::HBoxContainer>("Columns");
  cols->add_theme_constant_override("separation", T::SPACE_3);
  cols->set_position({float(T::HUD_MARGIN), float(T::HUD_MARGIN)});
  cols->set_mouse_filter(engine::MouseFilter::Ignore);
  _columns = cols;
  // The columns below index these lists directly, so own_frames() must give at least three records
  // and pets() at least two.
  const std::vector<HS::OwnFrame> own = HS::own_frames();
  const std::vector<HS::Pet> pets = HS::pets();

  engine::VBoxContainer* first = status_column(*cols);
  own_frame(*first, own[0]);
  const std::vector<engine::Dict> party = HS::party();
  for (size_t i = 0; i < party.size(); ++i) {
    auto m = std::make_unique<MPartyFrame>();
    m->set_member(party[i]);
    // The first member is shown as the target and the third as far away, which leaves the second
    // as the plain case.
    m->set_targeted(i == 0);
    m->set_far(i == 2);
    first->add_child(std::move(m));
  }
  pet_frame(*first, pets[0]);
  quest_chips(*first, true);

  engine::VBoxContainer* second = status_column(*cols);
  own_frame(*second, own[1]);
  pet_frame(*second, pets[1]);
  // The same quests as in the first column, here not compact, so both forms stand side by side.
  quest_chips(*second, false);

  own_frame(*status_column(*cols), own[2]);
}

HudTopPreview::HudTopPreview() : engine::Control("HudTopPreview") {
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_theme(MobileTheme::get_theme());
}

void HudTopPreview::_enter_tree() {
  if (_safe) return;
  _safe = add_child<engine::Control>("Safe");
  _safe->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect, engine::LayoutPresetMode::Minsize,
                                        float(T::HUD_MARGIN));
  _safe->set_mouse_filter(engine::MouseFilter::Ignore);
  _w = TopoWidgets::build(*_safe, *this);
  _w.target->set_target(HS::target());
  // The frame that belongs to the layout is filled but hidden; the loose one below shows the same
  // target at a position of its own.
  _w.target->set_visible(false);
  _loose = _safe->add_child(std::make_unique<MTargetFrame>());
  _loose->set_position(HS::SECOND_TARGET_AT);
  _loose->set_target(HS::target());
  std::vector<SocialRequest> requests;
  for (const HS::Request& r : HS::requests()) requests.push_back({r.kind, r.text, r.ttl, r.left});
  _w.toast->set_requests(requests);
  _w.minimap->set_ping(HS::PING_MS);
  _w.bagmenu->set_bag(HS::BAG_USED, HS::BAG_SLOTS);
  _w.bagmenu->set_mail(HS::MAILS);
  for (const HS::ChatLine& l : HS::chat_lines()) _w.chat->add_line(l.channel, l.who, l.text);
  _w.exp->set_xp(HS::XP, HS::XP_MAX);
  _w.exp->show_numbers();
  _w.reconnecting->set_attempt(HS::RECONNECT_ATTEMPT);
  _w.reconnecting->set_visible(true);
  // Turns on _process, which places the allies and then switches itself off.
  set_process(true);
}

// The allies need the laid-out safe area, known one frame later.
void HudTopPreview::_process(double) {
  // The first call counts to 1 and returns; the second goes on with the layout done.
  if (++_frames < 2 || !_w.allies) return;
  set_process(false);
  // The bounds go in first, so that they are in place when set_allies runs.
  _w.allies->bounds = _safe->get_global_rect();
  _w.allies->set_allies({{HS::ALLY_USER, HS::ALLY_NAME, HS::ally_pos(get_size()), HS::ALLY_TILES}});
}

WorldStripPreview::WorldStripPreview() : engine::Node2D("WorldStripPreview") {}

void WorldStripPreview::_enter_tree() {
  if (_built) return;
  _built = true;
  MobileNameplateStyle* style = engine::services::get<MobileNameplateStyle>();
  MobileCombatText* numbers = engine::services::get<MobileCombatText>();
  // Services already registered are preferred. One MobileWorldText fills in for whichever is
  // absent, serving as both style and numbers if neither exists, and as a child of this node it
  // lives as long as the strip.
  if (!style || !numbers) {
    _own_text = add_child(std::make_unique<MobileWorldText>());
    if (!style) style = _own_text;
    if (!numbers) numbers = _own_text;
  }
  for (const HS::Plate& p : HS::plates()) {
    auto* plate = add_child(std::make_unique<Nameplate>());
    plate->role = p.role;
    plate->set_position(p.pos);
    plate->setup(p.text, engine::Color(1, 1, 1, 1), HS::PLATE_BAR);
    plate->set_state(HS::PLATE_HP, p.bar, HS::PLATE_TOP);
    _plates.push_back(plate);
  }
  for (const HS::NameLabel& l : HS::labels()) {
    auto* label = add_child<engine::Label>("NameLabel", l.text);
    label->set_position(l.pos);
    style->style_label(*label, l.role);
  }
  engine::SceneTree* tree = get_tree();
  for (const HS::Number& n : HS::numbers()) {
    // Each delay counts from the moment the strip enters the tree. The handler keeps its own copy
    // of `n`, because the list is gone when the timer fires, and `_spawned` counts only the spawns
    // that report success.
    auto timer = tree->create_timer(n.at_s);
    // Owned by this node: a strip freed before its numbers are due spawns none.
    timer->timeout.connect(this, [this, n, numbers] {
      if (numbers->spawn(this, to_global(n.pos), n.text, n.kind, n.key)) ++_spawned;
    });
  }
}

// Only the factories are stored here; a scene is built when its path is asked for, and each
// request gets a new one.
void register_hud_previews(engine::SceneRegistry& registry) {
  registry.add(HUD_COMBAT_PREVIEW_SCENE, [] { return std::make_unique<HudCombatPreview>(); });
  registry.add(HUD_STATUS_PREVIEW_SCENE, [] { return std::make_unique<HudStatusPreview>(); });
  registry.add(HUD_TOP_PREVIEW_SCENE, [] { return std::make_unique<HudTopPreview>(); });
  registry.add(WORLD_STRIP_PREVIEW_SCENE, [] { return std::make_unique<WorldStripPreview>(); });
}

}  // namespace client
