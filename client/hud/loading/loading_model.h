#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hud/loading/loading_env.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"

namespace client {

enum class LoadingMode { Enter, Rejoin, Teleport, Respawn };

// The loading overlay's rules without its widgets: modes, the five weighted
// stages, the smoothed bar, the texts, tips, the stuck and map-data states,
// retry and continue, the veil flag and the completion report. Time comes
// in as the clock's milliseconds and each frame's delta.
class LoadingModel {
 public:
  static constexpr double FADE_S = 0.25;
  static constexpr double MIN_SHOW_S = 0.6;
  static constexpr double STUCK_S = 20.0;
  static constexpr double ITEMS_GIVEUP_S = 8.0;
  static constexpr double NPC_GIVEUP_S = 5.0;
  static constexpr double NPC_QUIET_GIVEUP_S = 7.0;
  static constexpr double SNAP_WAIT_S = 4.0;
  static constexpr double RESPAWN_SNAP_WAIT_S = 1.2;
  static constexpr double SCENE_EST_MS = 1300.0;
  static constexpr int ITEM_PARTS_GUESS = 19;
  static constexpr double TIP_EVERY_S = 7.0;
  static constexpr double TIP_FADE_S = 0.15;
  static constexpr double VEIL_FADE_S = 0.15;
  static constexpr float LONG_TELEPORT_PX = 2400.0f;
  static constexpr float VIEW_PAD_PX = 64.0f;
  static constexpr const char* TIPS_PATH = "data/loading_tips.json";
  static constexpr const char* FALLBACK_TIP = "Pressione B ou C para abrir o inventário.";

  enum Stage { CHAR, SCENE, WORLD, ITEMS, NPCS, STAGE_COUNT };
  static constexpr std::array<const char*, STAGE_COUNT> STAGE_MARKS = {"char", "scene", "world", "items", "npcs"};
  using Weights = std::array<double, STAGE_COUNT>;

  static std::optional<LoadingMode> mode_from_name(std::string_view name);
  static const char* mode_name(LoadingMode mode);
  static const Weights& weights(LoadingMode mode);
  static const char* title_for(LoadingMode mode);

  // Loaded once per run from TIPS_PATH; never empty.
  static const std::vector<std::string>& tips();
  static void reload_tips();  // forgets the loaded list (tests)
  static std::vector<std::string> parse_tips(const std::optional<std::string>& text);

  // A load is active in the process's overlay (shared, readable without it).

  // The marks of the last completed load, plus "mode". Empty before the first.
  const engine::Dict& last_report() const { return _last_report; }

  struct Layout {
    bool compact = false;
    float side_margin = 0;              // before the safe-area insets
    float margin_left = 0, margin_right = 0;  // with them
    float bottom_margin = 0;
    float crest = 0;
    bool title_shown = true;
    int tip_lines = 3;
    engine::Vector2 button{180, 44};
  };
  // Insets are the safe area in interface units (the sides are 0 off phones).
  static Layout layout_for(engine::Vector2 visible, float bottom_inset = 0, float left_inset = 0,
                           float right_inset = 0);

  explicit LoadingModel(LoadingEnv& env) : _env(env) {}
  // A model that goes away mid-load leaves nothing blocked.
  ~LoadingModel();
  LoadingModel(const LoadingModel&) = delete;
  LoadingModel& operator=(const LoadingModel&) = delete;

  // Starts or joins a load; true when the load (re)started from zero.
  bool begin(std::string_view mode_name, uint64_t now_ms);
  // Ends a load without report or log line; false when none was active.
  bool cancel();
  // One frame of an active load.
  void process(double delta, uint64_t now_ms);

  // Network answers.
  void on_character_selected(bool success, uint64_t now_ms);
  void on_pos_corrected();

  void press_retry(uint64_t now_ms);
  void press_continue(uint64_t now_ms);

  // The veil: true when the request changed its state.
  bool set_veil(bool on);
  bool veil_on() const { return _veil; }
  // The veil bar while no load is active.
  double veil_progress() const;

  bool active() const { return _active; }
  LoadingMode mode() const { return _mode; }
  const std::string& title() const { return _title; }
  const std::string& stage_text() const { return _stage_text; }
  const std::string& percent_text() const { return _percent_text; }
  const std::string& tip_text() const { return _data_error ? _error_text : _tip_text; }
  bool buttons_visible() const { return _buttons; }
  bool continue_visible() const { return _continue; }
  bool data_error() const { return _data_error; }
  double shown() const { return _shown; }
  double elapsed() const { return _t; }
  double world_time() const { return _world_time; }
  bool snap_seen() const { return _snap; }
  const engine::Dict& marks() const { return _marks; }
  // Fraction and done flag of a stage as of the last frame.
  double stage_fraction(Stage s) const { return _f[s]; }
  bool stage_done(Stage s) const { return _done[s]; }
  bool all_done() const;

  engine::Signal<> completed;   // after the report and the line
  engine::Signal<> cancelled;
  engine::Signal<> tip_changed;  // the view fades the tip out and in

 private:
  void _finish(bool report);
  void _measure(uint64_t now_ms);
  void _choose_tip();
  void _update_stage_text();
  void _mark(const char* name);
  engine::Vector2 _half_view() const;
  double _snap_wait() const;

  LoadingEnv& _env;
  bool _active = false;
  engine::Dict _last_report = engine::Dict::object();
  LoadingMode _mode = LoadingMode::Enter;
  std::string _title;
  double _t = 0;
  uint64_t _start_ms = 0;
  double _world_time = -1;
  uint64_t _world_start_ms = 0;
  bool _world_clock = false;   // world time runs (world seen, or a retry)
  bool _world_marked = false;  // "world_ready" taken
  bool _char_answered = false;
  uint64_t _char_ms = 0;
  bool _snap = false;
  double _shown = 0;
  bool _data_error = false;
  bool _veil = false;
  bool _buttons = false;
  bool _continue = true;
  engine::Dict _marks = engine::Dict::object();
  std::array<double, STAGE_COUNT> _f{};
  std::array<bool, STAGE_COUNT> _done{};
  std::string _stage_text;
  std::string _percent_text = "0%";
  std::string _tip_text;
  std::string _error_text;
  int _tip_index = -1;
  double _tip_clock = 0;
};

}  // namespace client
