/*
 * Builds the target panel once, hidden, and fills it from the target feed. Each kind of target is
 * first turned into a look by the model, and show_generic() alone puts a look on screen. Health
 * updates touch just the bar and its text. Hiding fades the panel out, so showing has to undo a
 * fade that is running or finished.
 */
#include "client/hud/frames/target_frame.h"

#include "client/hud/frames/target_feed.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"

namespace client {

TargetFrame::TargetFrame() : engine::PanelContainer("TargetFrame") {
  set_visible(false);
  set_theme_type_variation("ElevatedPanel");
  set_custom_minimum_size({TargetModel::MIN_WIDTH, 0});
  auto* vbox = add_child<engine::VBoxContainer>("VBox");
  vbox->add_theme_constant_override("separation", 4);
  _column = vbox;
  auto* row = vbox->add_child<engine::HBoxContainer>("NameRow");
  row->add_theme_constant_override("separation", 6);
  _row = row;
  auto* name = row->add_child<engine::Label>("NameLabel");
  name->set_clip_text(true);
  name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  name->set_custom_minimum_size({60, 0});
  name->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _name = name;
  auto* level = row->add_child<engine::Label>("LevelLabel");
  level->set_theme_type_variation("SmallLabel");
  _level = level;
  auto* rank = row->add_child<engine::Label>("RankLabel");
  rank->set_theme_type_variation("SmallLabel");
  _rank = rank;
  auto* close = row->add_child<engine::Button>("CloseButton", "X");
  close->set_theme_type_variation("IconButton");
  close->set_focus_mode(engine::FocusMode::None);
  _close = close;
  auto* bar = vbox->add_child<engine::ProgressBar>("HpBar");
  bar->set_show_percentage(false);
  bar->set_custom_minimum_size({0, 18});
  bar->set_theme_type_variation("HPBar");
  // The numbers are a child of the bar, so hiding the bar hides them too.
  auto* hp = bar->add_child<engine::Label>("HpLabel");
  hp->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  hp->set_horizontal_alignment(engine::HAlignment::Center);
  hp->set_vertical_alignment(engine::VAlignment::Center);
  hp->add_theme_font_size_override("font_size", 13);
  hp->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  hp->add_theme_constant_override("outline_size", 3);
  _hp = hp;
  _bar = bar;
  // The button does not hide the frame itself. The request goes to the feed, which clears its
  // record, and the empty record comes back through on_target_changed() to hide_target().
  close->pressed.connect(this, [this] { close_requested.emit(); });
}

void TargetFrame::_enter_tree() {
  engine::PanelContainer::_enter_tree();
  // The world's one target frame: the menu and the restyling reach it typed.
  engine::services::install<TargetFrame>(this);
  // Installed under the interface as well, for callers that know the frame only as a view.
  engine::services::install<TargetFrameView>(this);
  if (!get_theme()) set_theme(HudTheme::get());
  // The flag is set only once a feed was found, so a frame that entered without one tries again on
  // its next entry, and a connected one does not connect twice.
  if (_connected) return;
  if (auto* feed = engine::services::get<TargetFeed>()) {
    _connected = true;
    close_requested.connect(feed, [feed] { feed->release_target(); });
    feed->target_changed.connect(this, [this](const TargetRecord& r) { on_target_changed(r); });
    feed->target_hp_changed.connect(this, [this](const int& hp, const int& max_hp) { update_hp(hp, max_hp); });
  }
}

void TargetFrame::on_target_changed(const TargetRecord& r) {
  if (r.empty()) return hide_target();
  // A monster takes precedence over the plain fields because its look also uses rank and elite.
  // The pointer leads into the record and is used during this call only.
  if (r.monster) return show_target(&*r.monster);
  const TargetLook l = TargetModel::record_look(r.fields);
  show_generic(l);
}

void TargetFrame::show_target(const TargetMonster* monster) {
  const auto look = TargetModel::monster_look(monster);
  // A null or dead monster has no look and hides the frame.
  if (!look) return hide_target();
  show_generic(*look);
}

void TargetFrame::show_entity(const std::string& id, const std::string& name, int level, const std::string& kind,
                              int hp, int max_hp) {
  show_generic(TargetModel::entity_look(id, name, level, kind, hp, max_hp));
}

void TargetFrame::show_generic(const TargetLook& l) {
  // A fade still running would go on lowering the alpha and finally hide the new target.
  if (auto* f = _fade.get()) f->kill();
  engine::Color m = get_modulate();
  // A fade leaves the alpha lowered, down to 0 when it ended, so it is set back to 1 before the
  // frame shows.
  m.a = 1;
  set_modulate(m);
  _current_id = l.id;
  set_visible(true);
  if (auto* n = _name.get()) {
    n->set_text(l.name);
    n->add_theme_color_override("font_color", l.color);
  }
  if (auto* n = _level.get()) n->set_text(l.level_text);
  if (auto* n = _rank.get()) {
    n->set_text(l.word);
    n->add_theme_color_override("font_color", l.color);
  }
  if (auto* bar = _bar.get()) {
    bar->set_theme_type_variation(l.elite_bar ? "EliteBar" : "HPBar");
    bar->set_visible(l.bar_visible);
  }
  // Without a bar the old numbers stay in the hidden label; the next look that shows the bar
  // overwrites them.
  if (l.bar_visible) update_hp(l.hp, l.max_hp);
}

void TargetFrame::update_hp(int hp, int max_hp) {
  if (auto* bar = _bar.get()) {
    bar->set_max(max_hp);
    bar->set_value(hp);
  }
  if (auto* n = _hp.get()) n->set_text(std::to_string(hp) + " / " + std::to_string(max_hp));
}

bool TargetFrame::fading() const {
  auto* f = _fade.get();
  return f && f->is_running();
}

void TargetFrame::hide_target() {
  // The id goes at once, while the frame may stay visible for the length of the fade.
  _current_id.clear();
  if (!is_visible()) return;
  // Hiding again during a fade starts a new one from the alpha reached so far, so the frame does
  // not flash back to full.
  if (auto* f = _fade.get()) f->kill();
  // Outside the tree the frame is hidden directly, with no tween.
  if (!is_inside_tree()) {
    set_visible(false);
    return;
  }
  // The tween's callbacks check this reference on each call, because the frame may be gone before
  // the fade ends.
  engine::Ref<TargetFrame> self(this);
  _fade = create_tween();
  _fade->tween_value<float>(
      [self](const float& a) {
        if (auto* t = self.get()) {
          engine::Color m = t->get_modulate();
          m.a = a;
          t->set_modulate(m);
        }
      },
      get_modulate().a, 0.0f, TargetModel::FADE_S);
  // Visibility is dropped only after the fade, since hiding earlier would cut it off.
  _fade->tween_callback([self] {
    if (auto* t = self.get()) t->set_visible(false);
  });
}

void register_target_frame_scene(engine::SceneRegistry& registry) {
  registry.add(TargetFrame::SCENE, [] { return std::make_unique<TargetFrame>(); });
}

}  // namespace client
