#pragma once
// The touch HUD's status area: the player's frame with buffs and effects,
// up to four party frames (far ones dimmed, the ally target ringed), the
// pet's frame and the tracked quests' chips under the minimap. A tap on a
// member targets them, a hold opens their menu; the leader can kick with a
// confirmation.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/faces/face_link.h"
#include "client/hud/quest_list_entry.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "engine/core/object.h"

namespace engine {
class Control;
class HBoxContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class EffectRow;
class MConfirm;
class MMemberMenu;
class MPartyFrame;
class MPetFrame;
class MQuestChips;
class MStatusFrame;
class PartyFace;

class StatusWidgets : public HudArea {
 public:
  static constexpr const char* PATH = "ui/mobile/hud/Status/status_widgets";
  static constexpr int MAX_PARTY = 4;
  static constexpr float FAR_PX = 448.0f;
  static constexpr const char* LOCAL_MAP = "world";
  static constexpr double POLL_S = 0.25;
  static constexpr double PET_RETRY_S = 0.5;
  static constexpr float BUFF_BP = 20;

  StatusWidgets();
  ~StatusWidgets() override;
  std::string_view get_class() const override { return "StatusWidgets"; }
  void install(MobileHud& hud) override;

  MStatusFrame* status() const { return _status; }
  MPetFrame* pet_frame() const { return _pet; }
  MQuestChips* chips() const { return _chips; }
  engine::VBoxContainer* party_box() const { return _party_box; }
  MPartyFrame* frame_of(const std::string& user) const;
  std::vector<MPartyFrame*> frames() const;
  // The open member menu or kick confirmation, or null.
  MMemberMenu* menu() const;
  MConfirm* kick_confirm() const;
  // One party poll (the bench and tests drive it).
  void poll();

 protected:
  void _process(double delta) override;

 private:
  PartyFace* _party() const;
  void _bind();
  void _rebuild();
  void _member_hp(const std::string& user);
  void _rings();
  void _far_states();
  void _select(const std::string& user);
  void _hold(const std::string& user);
  void _kick(const std::string& user, const std::string& display);
  void _chips_from(const std::vector<QuestListEntry>& active);
  void _place_chips();
  void _identity();
  void _portrait();
  void _hook_pet();
  bool _leads() const;

  MobileHud* _hud = nullptr;
  std::string _me;
  MStatusFrame* _status = nullptr;
  engine::Control* _buff_box = nullptr;
  EffectRow* _effects = nullptr;
  engine::HBoxContainer* _buffs = nullptr;
  engine::VBoxContainer* _party_box = nullptr;
  MPetFrame* _pet = nullptr;
  MQuestChips* _chips = nullptr;
  std::map<std::string, MPartyFrame*> _frames;
  std::vector<MPartyFrame*> _frame_order;  // as placed in the party box
  // The party face the frames follow, held while it lives.
  FaceHook _bound;
  PartyFace* _bound_party = nullptr;
  engine::Ref<MMemberMenu> _menu;
  engine::Ref<MConfirm> _confirm;
  double _poll_acc = 0, _pet_wait = -1;
  bool _pet_hooked = false;
  bool _minimap_hooked = false;
};

std::unique_ptr<HudArea> make_status_widgets();

}  // namespace client
