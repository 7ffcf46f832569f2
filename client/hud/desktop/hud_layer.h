#pragma once
// The in-world HUD layer ("HUD", layer 10): the named areas of the HUD
// scene, the notification pills clear of the top band and the open windows,
// the gold text, and the hand-off of abilities and buffs to their bars.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/faces/desktop_hud_view.h"
#include "client/hud/bars/ability_bar_model.h"
#include "client/hud/bars/buff_bar.h"
#include "client/hud/desktop/hud_placeholders.h"
#include "client/hud/frames/target_extras.h"
#include "client/hud/notices/notification_model.h"
#include "client/hud/notices/quest_tracker.h"
#include "client/hud/top/menu_bar.h"
#include "engine/core/object.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Control;
class Label;
class PanelContainer;
class SceneRegistry;
class VBoxContainer;
}  // namespace engine

namespace client {

// What the notification fit reads of the top-band placement ("HudClean").
class TopBandSource {
 public:
  virtual ~TopBandSource() = default;
  virtual std::vector<engine::Rect2> top_used() const = 0;
};

class AbilityBar;
class PlayerProfile;

class HUD : public engine::CanvasLayer, public DesktopHudView, public TargetExtrasHost, public TopBarNeighbours {
 public:
  static constexpr const char* SCENE = "scenes/hud/hud";
  static constexpr const char* MOBILE_SCENE = "scenes/hud/hud_mobile";
  static constexpr int MAX_ABILITIES = 24;
  static constexpr const char* NOTIF_LAYER = "NotifLayer";
  static constexpr const char* NOTIF_HOST = "NotifHost";
  static constexpr const char* CONTAINER = "TopCenter/NotificationContainer";

  HUD();
  std::string_view get_class() const override { return "HUD"; }

  static std::string _coins(int64_t copper);

  // Entries from 24 on are ignored, and those past the bar's own slots;
  // an empty entry clears its slot.
  void setup_abilities(const std::vector<std::optional<AbilityData>>& abilities);
  void add_buff(const BuffData& data);
  void _fit_notifications();

  const NotificationModel& notifications() const { return _notes; }
  const NotificationArea& area() const { return _area; }
  engine::VBoxContainer* notification_container() const;
  // The HUD's own quest tracker and the minimap's drawing area, wherever
  // the docks or the phone layout moved them.
  QuestTracker* quest_tracker() const { return _quest.get(); }
  engine::Control* minimap_bg() const { return _minimap_bg.get(); }
  engine::Control* minimap_title() const { return _minimap_title.get(); }
  // The HUD's own bars at the bottom centre.
  AbilityBar* ability_bar() const { return _ability_bar.get(); }
  BuffBar* buff_bar() const { return _buff_bar.get(); }
  // The own unit frame at the top left.
  PlayerProfile* player_profile() const { return _profile.get(); }
  engine::CanvasLayer* notification_layer() const override { return _notif_layer.get(); }
  engine::Node* extras_parent() override { return this; }
  engine::Control* profile_frame() const override;
  engine::Control* minimap_panel() const override { return _minimap_panel.get(); }
  engine::Control* gold_panel() const override { return _gold_panel.get(); }
  engine::Control* minimap_area() const override { return minimap_bg(); }
  // The experience bars the world scene hangs on the layer.
  std::vector<engine::Control*> xp_bars() const override;
  // The pill controls on screen, oldest first.
  std::vector<engine::PanelContainer*> pills() const;

  void _enter_tree() override;
  void _ready() override;
  void _process(double delta) override;

 private:
  void _build();
  void _lift_container();
  void _on_notification(const std::string& text, engine::Color color);
  void _add_pill(const NotificationModel::Pill& p);
  NotificationScene _scene() const;

  NotificationModel _notes;
  NotificationArea _area;
  engine::Ref<engine::VBoxContainer> _container;
  engine::Ref<QuestTracker> _quest;
  engine::Ref<engine::Control> _minimap_bg;
  engine::Ref<engine::Control> _minimap_panel;
  engine::Ref<engine::Control> _minimap_title;
  engine::Ref<engine::Control> _gold_panel;
  engine::Ref<engine::CanvasLayer> _notif_layer;
  engine::Ref<engine::Control> _notif_host;
  engine::Ref<engine::Label> _gold;
  engine::Ref<AbilityBar> _ability_bar;
  engine::Ref<BuffBar> _buff_bar;
  engine::Ref<PlayerProfile> _profile;
  std::map<uint64_t, engine::Ref<engine::PanelContainer>> _pills;
  bool _connected = false;
};

void register_hud_scenes(engine::SceneRegistry& registry);

}  // namespace client
