#pragma once
// Decides once per run whether the client shows its desktop or its touch
// interface (and whether the touch one is the new mobile HUD), owns one
// presenter per feature, and offers the mobile interface its breakpoint
// factor, the swap of desktop entry scenes for their mobile twins, the
// window scaling and the safe margins. A global service for the whole run.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/hud/desktop/hud_neighbours.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/ui/shared/presenters/economy_presenters.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "client/ui/shared/presenters/menu_presenters.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {
class SceneRegistry;
}

namespace client {

class UIRouter : public engine::Node, public PresenterHost, public UiMode, public Interactables,
                 public MenuIdSource {
 public:
  enum class Mode { DESKTOP, MOBILE };
  static constexpr int BASE_W = 640;
  static constexpr int BASE_H = 360;
  static constexpr double BP_K_SLACK = 0.15;

  // What the mode rule reads: the program's then the user's arguments, and
  // the two ui settings.
  struct Inputs {
    std::vector<std::string> args;
    std::string ui_mode = "auto";
    std::string mobile_hud = "new";
    static Inputs from_program();
  };

  // `scenes`: the shipped scenes and screens (the global registry when null).
  explicit UIRouter(const Inputs& in = Inputs::from_program(), const engine::SceneRegistry* scenes = nullptr);
  ~UIRouter() override;
  std::string_view get_class() const override { return "UIRouter"; }

  Mode mode = Mode::DESKTOP;
  bool new_mobile_hud = false;
  bool owns_window = false;

  std::unique_ptr<HudPresenter> hud;
  std::unique_ptr<ActionsPresenter> actions;
  std::unique_ptr<ChatPresenter> chat;
  std::unique_ptr<InventoryPresenter> inventory;
  std::unique_ptr<BankPresenter> bank;
  std::unique_ptr<TradePresenter> trade;
  std::unique_ptr<CharacterPresenter> character;
  std::unique_ptr<SkillsPresenter> skills;
  std::unique_ptr<InspectPresenter> inspect;
  std::unique_ptr<MenuPresenter> menu;
  std::unique_ptr<QuestsPresenter> quests;
  std::unique_ptr<MapPresenter> world_map;
  std::unique_ptr<DialogPresenter> dialog;
  std::unique_ptr<SettingsPresenter> settings;
  std::unique_ptr<GuildPresenter> guild;
  std::unique_ptr<FriendsPresenter> friends;
  std::unique_ptr<RankingPresenter> ranking;
  std::unique_ptr<BestiaryPresenter> bestiary;
  std::unique_ptr<MailPresenter> mail;
  std::unique_ptr<ShopPresenter> shop;
  std::unique_ptr<AuctionPresenter> auction;
  std::unique_ptr<PetsPresenter> pets;
  std::unique_ptr<CraftingPresenter> crafting;
  std::unique_ptr<EntryPresenter> entry;

  bool is_mobile() const override { return mode == Mode::MOBILE; }
  // Phone or tablet build, or a browser on Android or iOS.
  static bool is_phone();
  // First match among the arguments, then phone, setting, touch screen off
  // a desktop build, else desktop.
  static Mode detect(const std::vector<std::string>& args, std::string_view ui_mode);
  static bool detect_new_hud(Mode mode, const std::vector<std::string>& args, std::string_view mobile_hud);
  static const char* mode_name(Mode m) { return m == Mode::MOBILE ? "mobile" : "desktop"; }

  std::string entry_scene(const std::string& desktop_path) const override;
  // Swaps a desktop entry screen that just entered the tree (the current
  // scene) for its mobile twin: its whole subtree stops processing now, the
  // scene changes at the end of the frame. True when it did.
  bool redirect_entry(engine::Node* screen);
  static int bp_k_for(engine::Vector2i window);
  void apply_mobile_window();
  // Left, top, right, bottom.
  std::array<float, 4> safe_margins() const;

  void _enter_tree() override;

  // ---- PresenterHost
  bool uses_new_mobile_hud() const override { return new_mobile_hud; }
  bool phone() const override { return is_phone(); }
  engine::SceneTree* tree() const override { return get_tree(); }
  const engine::SceneRegistry& scenes() const override;
  ActionsPresenter& actions_presenter() override { return *actions; }
  // The actions presenter's panel requests, for the HUD extras' routing.
  engine::Signal<std::string>& menu_ids() override { return actions->panel_requested; }
  void set_interactable(const engine::Object* source, const std::string& verb, const std::string& target) override {
    actions->set_interactable(source, verb, target);
  }
  void clear_interactable(const engine::Object* source) override { actions->clear_interactable(source); }
  ChatPresenter& chat_presenter() override { return *chat; }
  HudPresenter& hud_presenter() override { return *hud; }

  // ---- UiMode
  bool ui_is_mobile() const override { return is_mobile(); }
  bool ui_new_mobile_hud() const override { return new_mobile_hud; }
  bool ui_owns_window() const override { return owns_window; }

 private:
  void _fit_window();
  const engine::SceneRegistry* _scenes = nullptr;
  bool _fit_connected = false;
  bool _started = false;
};

// The running router's actions presenter, or null outside a run.
ActionsPresenter* router_actions();

}  // namespace client
