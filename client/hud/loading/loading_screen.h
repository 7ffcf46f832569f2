#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "client/hud/loading/loading_env.h"
#include "client/hud/loading/loading_model.h"
#include "client/session/session_hud.h"
#include "engine/core/tween.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class SceneTree;
class Control;
class Label;
class Button;
class ProgressBar;
class TextureRect;
}  // namespace engine

namespace client {

class AuthManager;
class NetworkClient;

// The one full-screen loading cover of the process (node "LoadingScreen",
// drawing layer 100, directly under the root so it outlives scenes), a view
// over LoadingModel, plus the lighter veil. Reached through the class-wide
// entry points; created on first use and kept for the run.
class LoadingScreen : public engine::CanvasLayer {
 public:
  static constexpr int LAYER = 100;
  static constexpr const char* NODE_NAME = "LoadingScreen";
  static constexpr const char* GAME_INFO_PATH = "data/game_info.json";
  static constexpr float LONG_TELEPORT_PX = LoadingModel::LONG_TELEPORT_PX;
  static constexpr const char* BACKGROUND_ART = "assets/ui/quintarra_login_background.png";
  static constexpr const char* CREST_ART = "assets/ui/brand/crest_medalhao_coroa_512.png";

  // A null env reads the tree the overlay lives in (TreeLoadingEnv).
  explicit LoadingScreen(std::unique_ptr<LoadingEnv> env = nullptr);
  ~LoadingScreen() override;
  std::string_view get_class() const override { return "LoadingScreen"; }

  static LoadingScreen* find(engine::SceneTree& tree);
  static LoadingScreen& ensure(engine::SceneTree& tree);
  static void begin(engine::SceneTree& tree, std::string_view mode);
  static void veil(engine::SceneTree& tree, bool on);
  static void cancel(engine::SceneTree& tree);
  // A load is up in the main tree's overlay.
  static bool blocking();

  void begin_load(std::string_view mode);
  void set_veil(bool on);
  void cancel_load();

  void _enter_tree() override;
  void _process(double delta) override;
  void _input(engine::InputEvent& event) override;

  LoadingModel& model() { return *_model; }
  engine::Control* cover() const { return _cover; }
  engine::Control* veil_view() const { return _veil; }
  engine::Label* title_label() const { return _title; }
  engine::Label* game_name_label() const { return _game_name; }
  engine::Label* stage_label() const { return _stage; }
  engine::Label* percent_label() const { return _percent; }
  engine::Label* tip_label() const { return _tip; }
  engine::ProgressBar* bar() const { return _bar; }
  engine::ProgressBar* veil_bar() const { return _veil_bar; }
  engine::Control* button_row() const { return _buttons; }
  engine::Button* retry_button() const { return _retry; }
  engine::Button* continue_button() const { return _continue; }
  const LoadingModel::Layout& layout() const { return _layout; }

 private:
  void _build();
  void _connect_network(NetworkClient& net);
  void _apply_layout();
  void _refresh();
  void _hold_art(bool on);
  void _fade_cover(float to, bool hide_after);
  void _fade_veil(float to);
  void _on_finished();
  void _on_tip_changed();
  uint64_t _now() const;

  std::unique_ptr<LoadingEnv> _env;
  std::unique_ptr<LoadingModel> _model;
  bool _built = false;
  bool _shown_before = false;
  bool _tip_direct = false;
  float _cover_alpha = 0.0f;
  float _veil_alpha = 0.0f;
  engine::Ref<engine::Tween> _cover_tween;
  engine::Ref<engine::Tween> _veil_tween;
  engine::Ref<engine::Tween> _tip_tween;
  engine::Ref<engine::Tween> _pulse;
  LoadingModel::Layout _layout;

  engine::Control* _cover = nullptr;
  engine::Control* _column = nullptr;
  engine::TextureRect* _art = nullptr;
  engine::TextureRect* _crest = nullptr;
  engine::Label* _game_name = nullptr;
  engine::Label* _title = nullptr;
  engine::Control* _panel = nullptr;
  engine::Label* _stage = nullptr;
  engine::Label* _percent = nullptr;
  engine::ProgressBar* _bar = nullptr;
  engine::Label* _tip = nullptr;
  engine::Control* _buttons = nullptr;
  engine::Button* _retry = nullptr;
  engine::Button* _continue = nullptr;
  engine::Control* _veil = nullptr;
  engine::ProgressBar* _veil_bar = nullptr;
};

// Serves the session hub's SessionLoading with the overlay of the tree this
// node lives in; installed at start-up.
class LoadingOverlayLink : public engine::Node, public SessionLoading {
 public:
  LoadingOverlayLink() : engine::Node("LoadingOverlayLink") {}
  void loading_begin(const std::string& mode) override;
  void loading_cancel() override;
};

}  // namespace client
