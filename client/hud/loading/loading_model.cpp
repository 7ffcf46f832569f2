/*
 * Runs one load at a time, turning state polled from LoadingEnv into a progress bar, texts and a
 * completion report. begin() resets the state; each process() call then updates the clocks, checks
 * for missing map data, lets _measure() set a fraction and a done flag per stage, and blends them
 * by weight into a smoothed bar. A load ends through _finish(), either completed with a report or
 * cancelled without one. The loading flag of the frame budget is raised in begin() and must be
 * lowered on each way out, the destructor included.
 */
#include "client/hud/loading/loading_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

namespace {

constexpr const char* TEXT_STUCK = "Está demorando mais que o normal...";
constexpr const char* TEXT_CONNECTING = "Conectando ao servidor...";
constexpr const char* TEXT_CHAR = "Carregando personagem...";
constexpr const char* TEXT_SCENE = "Preparando o mundo...";
constexpr const char* TEXT_WORLD = "Montando o mundo...";
constexpr const char* TEXT_ITEMS = "Carregando itens...";
constexpr const char* TEXT_NPCS = "Chamando moradores e criaturas...";
constexpr const char* TEXT_READY = "Pronto!";

// The tips read once per run: state of the tree.
struct Tips {
  // Unset means not read yet; a loaded list has at least one entry.
  std::optional<std::vector<std::string>> list;
};
std::optional<std::vector<std::string>>& tips_cache() { return engine::services::state<Tips>().list; }

// The small addition keeps a product just under a whole number, such as 1000.9999999999999, from
// losing a millisecond.
int64_t ms_of(double seconds) { return static_cast<int64_t>(std::floor(seconds * 1000.0 + 1e-6)); }

}  // namespace

// Lowers the budget flag directly instead of calling cancel(), so no signal goes out during
// destruction.
LoadingModel::~LoadingModel() {
  if (!_active) return;
  _env.set_budget_loading(false);
}

std::optional<LoadingMode> LoadingModel::mode_from_name(std::string_view name) {
  if (name == "enter") return LoadingMode::Enter;
  if (name == "rejoin") return LoadingMode::Rejoin;
  if (name == "teleport") return LoadingMode::Teleport;
  if (name == "respawn") return LoadingMode::Respawn;
  return std::nullopt;
}

const char* LoadingModel::mode_name(LoadingMode mode) {
  switch (mode) {
    case LoadingMode::Enter: return "enter";
    case LoadingMode::Rejoin: return "rejoin";
    case LoadingMode::Teleport: return "teleport";
    case LoadingMode::Respawn: return "respawn";
  }
  return "enter";
}

const LoadingModel::Weights& LoadingModel::weights(LoadingMode mode) {
  // Values follow the Stage order and each row adds up to 1, so the bar can reach 100 %. A zero
  // for char, scene or items makes _measure() count that stage as done from the start.
  static constexpr Weights ENTER{0.06, 0.2, 0.34, 0.15, 0.25};
  static constexpr Weights REJOIN{0, 0, 0.3, 0.3, 0.4};
  static constexpr Weights TRAVEL{0, 0, 0.75, 0, 0.25};
  switch (mode) {
    case LoadingMode::Enter: return ENTER;
    case LoadingMode::Rejoin: return REJOIN;
    default: return TRAVEL;
  }
}

const char* LoadingModel::title_for(LoadingMode mode) {
  switch (mode) {
    case LoadingMode::Enter: return "Entrando em Quintarra";
    case LoadingMode::Rejoin: return "Reconectando ao mundo";
    case LoadingMode::Teleport: return "Viajando";
    case LoadingMode::Respawn: return "Voltando à estátua";
  }
  return "";
}

std::vector<std::string> LoadingModel::parse_tips(const std::optional<std::string>& text) {
  std::vector<std::string> out;
  if (text) {
    auto doc = engine::parse_object(*text);
    if (!doc) {
      engine::log_warning(std::string("[LoadingScreen] dicas ilegíveis em ") + TIPS_PATH);
    } else {
      for (const auto& tip : engine::array_ref(*doc, "tips")) {
        // A tip that is not a string is kept as compact JSON, so the number 12 reads "12".
        std::string s = tip.is_string() ? tip.get<std::string>() : engine::to_compact(tip);
        if (!s.empty()) out.push_back(std::move(s));
      }
    }
  }
  // Missing text, unreadable JSON and an empty list all end here; _choose_tip() relies on having
  // at least one entry.
  if (out.empty()) out.emplace_back(FALLBACK_TIP);
  return out;
}

const std::vector<std::string>& LoadingModel::tips() {
  // The returned reference holds until reload_tips() drops the list.
  auto& cache = tips_cache();
  if (!cache) cache = parse_tips(engine::vfs::read(TIPS_PATH));
  return *cache;
}

void LoadingModel::reload_tips() { tips_cache().reset(); }

LoadingModel::Layout LoadingModel::layout_for(engine::Vector2 visible, float bottom_inset, float left_inset,
                                              float right_inset) {
  Layout l;
  l.compact = visible.y < 450.0f;
  if (l.compact) {
    l.side_margin = 40.0f;
    l.bottom_margin = 12.0f;
    l.crest = std::clamp(visible.y * 0.40f, 96.0f, 320.0f);
    l.title_shown = false;
    l.tip_lines = 2;
    l.button = {150, 48};
  } else {
    // Keeps the panel at 760 units on wide views: 1280 gives margins of 260 on both sides, before
    // the insets.
    l.side_margin = std::max(32.0f, (visible.x - 760.0f) / 2.0f);
    l.bottom_margin = 32.0f + bottom_inset;
    l.crest = std::clamp(visible.y * 0.32f, 96.0f, 320.0f);
    l.title_shown = true;
    l.tip_lines = 3;
    l.button = {180, 44};
  }
  l.margin_left = l.side_margin + left_inset;
  l.margin_right = l.side_margin + right_inset;
  return l;
}

bool LoadingModel::begin(std::string_view name, uint64_t now_ms) {
  auto mode = mode_from_name(name);
  if (!mode) return false;
  // Modes other than Enter need the world scene to be current already.
  if (*mode != LoadingMode::Enter && !_env.world_current()) return false;
  // Enter does not join: during a running load it starts over from zero, without a cancelled
  // signal.
  if (_active && *mode != LoadingMode::Enter) {
    // Joining the running load: its stages stay; a position is as good as a snap.
    _snap = true;
    // Only the title changes. _mode stays Teleport, and with it the weights and the mark in the
    // report.
    if (*mode == LoadingMode::Respawn && _mode == LoadingMode::Teleport) _title = title_for(LoadingMode::Respawn);
    return false;
  }
  _mode = *mode;
  _t = 0;
  _start_ms = now_ms;
  _world_time = -1;
  _world_start_ms = 0;
  _world_clock = false;
  _world_marked = false;
  _char_answered = _mode != LoadingMode::Enter;
  _char_ms = now_ms;
  // Enter and Respawn start without a snap and wait for on_pos_corrected() or for the time limit
  // in _measure().
  _snap = _mode == LoadingMode::Teleport || _mode == LoadingMode::Rejoin;
  _shown = 0;
  _marks = engine::Dict::object();
  _f.fill(0);
  _done.fill(false);
  if (_mode == LoadingMode::Enter || _mode == LoadingMode::Rejoin) {
    _env.reset_item_progress();
    _env.npcs_expect_answer();
  } else {
    _env.npcs_poke();
  }
  _title = title_for(_mode);
  _tip_clock = 0;
  _choose_tip();
  _buttons = false;
  _data_error = false;
  _continue = true;
  _percent_text = "0%";
  _stage_text = _mode == LoadingMode::Enter ? TEXT_CHAR : TEXT_WORLD;
  _active = true;
  _env.set_budget_loading(true);
  // The load takes the veil's place, so its flag is dropped here.
  _veil = false;
  return true;
}

bool LoadingModel::cancel() {
  if (!_active) return false;
  _finish(false);
  return true;
}

void LoadingModel::_finish(bool report) {
  // Cleared before the signals, so their handlers find the model idle and a nested cancel() does
  // nothing.
  _active = false;
  _env.set_budget_loading(false);
  if (report) {
    _mark("done");
    // The mode goes into the copy, so marks() keeps times alone. The report is stored before
    // completed goes out.
    engine::Dict rep = _marks;
    rep["mode"] = mode_name(_mode);
    _last_report = std::move(rep);
    engine::log_line(engine::format("INTEG_LOADING mode=%s ms=%d marks=%s",
                                    {mode_name(_mode), ms_of(_t), engine::to_compact(_marks)}));
    completed.emit();
  } else {
    cancelled.emit();
  }
}

// Uses the time of the last frame. After press_retry() the clock restarts, so later marks count
// from the retry.
void LoadingModel::_mark(const char* name) { _marks[name] = ms_of(_t); }

void LoadingModel::on_character_selected(bool success, uint64_t now_ms) {
  if (!_active) return;
  _char_answered = true;
  _char_ms = now_ms;
  _mark("select_response");
  if (!success) cancel();
}

void LoadingModel::on_pos_corrected() {
  if (_active) _snap = true;
}

engine::Vector2 LoadingModel::_half_view() const {
  engine::Vector2 size = _env.visible_size();
  float zoom = _env.camera_zoom();
  // Written as a negation so that NaN also falls back to 1, as do zero and negative zooms.
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) zoom = 1.0f;
  // Half the visible world plus a margin: 1280 units at zoom 2 give 1280 / 2 * 0.5 + 64 = 384.
  return {size.x / zoom * 0.5f + VIEW_PAD_PX, size.y / zoom * 0.5f + VIEW_PAD_PX};
}

double LoadingModel::_snap_wait() const {
  return _mode == LoadingMode::Respawn ? RESPAWN_SNAP_WAIT_S : SNAP_WAIT_S;
}

bool LoadingModel::all_done() const {
  return std::all_of(_done.begin(), _done.end(), [](bool d) { return d; });
}

// Flags are worked out afresh on each call, so a stage can go from done back to open.
void LoadingModel::_measure(uint64_t now_ms) {
  const Weights& w = weights(_mode);
  const bool world = _env.world_current();
  const bool enter = _mode == LoadingMode::Enter;

  // char
  if (w[CHAR] <= 0) {
    _f[CHAR] = 1, _done[CHAR] = true;
  } else {
    _done[CHAR] = _char_answered;
    _f[CHAR] = _char_answered ? 1.0 : 0.4;
  }
  // scene
  if (w[SCENE] <= 0) {
    _f[SCENE] = 1, _done[SCENE] = true;
  } else {
    _done[SCENE] = world;
    // Also keeps the unsigned subtraction below from wrapping when the clock reads earlier than
    // the answer.
    if (!_char_answered || now_ms < _char_ms) {
      _f[SCENE] = 0;
    } else {
      // An estimate from elapsed time, as nothing reports real progress here: 650 ms after the
      // answer gives 0.5, and it stops at 0.9 until the world is current.
      _f[SCENE] = std::clamp(static_cast<double>(now_ms - _char_ms) / SCENE_EST_MS, 0.0, 0.9);
    }
  }
  // world: always measured
  if (world && _env.has_loader()) {
    double p = _env.view_progress(_half_view());
    if (!std::isfinite(p)) p = 0;
    _f[WORLD] = p;
    const double wait = _snap_wait();
    // A full view is not enough, since the position may still change. It counts after a snap or
    // once the wait is over: 1.2 s for Respawn, 4 s otherwise.
    _done[WORLD] = p >= 1.0 && (_snap || _t > wait || (enter && _world_time > wait));
  } else {
    _f[WORLD] = world ? 0.05 : 0.0;
    _done[WORLD] = false;
  }
  // items
  if (w[ITEMS] <= 0) {
    _f[ITEMS] = 1, _done[ITEMS] = true;
  } else {
    const bool complete = _env.item_defs_complete();
    // Missing item definitions hold the load for at most 8 s of world time. _world_time is -1
    // until its clock runs, so the limit cannot pass early.
    _done[ITEMS] = complete || (world && _world_time > ITEMS_GIVEUP_S);
    _f[ITEMS] = complete ? 1.0
                         : std::clamp(static_cast<double>(_env.item_defs_parts()) / ITEM_PARTS_GUESS, 0.0, 0.95);
  }
  // npcs: always measured
  bool wait_over = false;
  if (_env.has_npc_manager()) {
    const bool settled = _env.npcs_settled();
    auto [created, total] = _env.npc_progress();
    if (settled) {
      _f[NPCS] = 1.0;
    } else if (total > 0) {
      _f[NPCS] = std::clamp(static_cast<double>(created) / total, 0.0, 0.95);
    } else {
      _f[NPCS] = 0.1;
    }
    wait_over = settled || (world && _world_time > NPC_GIVEUP_S);
  } else {
    // Without a manager wait_over stays false, so this stage remains open.
    _f[NPCS] = 0.1;
  }
  const bool quiet = !_env.net_line_waiting() && !_env.spawns_pending();
  if (!quiet) _f[NPCS] = std::min(_f[NPCS], 0.97);
  // Settled NPCs, or 5 s of world time, still wait for pending lines and spawns; after 7 s that
  // traffic no longer holds the stage.
  _done[NPCS] = wait_over && (quiet || _world_time > NPC_QUIET_GIVEUP_S);
}

void LoadingModel::process(double delta, uint64_t now_ms) {
  if (!_active) return;
  // A bad delta affects just the smoothing and the tip clock; elapsed time comes from now_ms.
  if (!std::isfinite(delta) || delta < 0) delta = 0;
  _t = now_ms >= _start_ms ? static_cast<double>(now_ms - _start_ms) / 1000.0 : 0.0;
  const bool world = _env.world_current();
  if (world && !_world_marked) {
    _world_marked = true;
    _mark("world_ready");
    // A retry may have started this clock already; its start time is then kept.
    if (!_world_clock) {
      _world_clock = true;
      _world_start_ms = now_ms;
    }
  }
  _world_time = _world_clock ? static_cast<double>(now_ms - std::min(now_ms, _world_start_ms)) / 1000.0 : -1.0;

  // Missing map data stops everything but the retry.
  if (world && _env.has_loader() && !_data_error && _env.map_data_missing()) {
    // Stays set until press_retry() or a new load, so the error is logged once.
    _data_error = true;
    engine::log_error(engine::format(
        "[LoadingScreen] dados do mapa ausentes (chunks esperados=%s ausentes=%s): pacote do cliente incompleto",
        {std::to_string(_env.chunk_expected()), std::to_string(_env.chunk_missing())}));
  }
  if (_data_error) {
    const bool loader = _env.has_loader();
    _continue = false;
    _buttons = true;
    _stage_text = "Dados do mapa ausentes";
    _percent_text = "ERRO";
    _error_text = engine::format("Reinstale o app / atualize a versão do cliente. Chunks esperados: %s | ausentes: %s",
                               {loader ? std::to_string(_env.chunk_expected()) : std::string("?"),
                                loader ? std::to_string(_env.chunk_missing()) : std::string("?")});
    // Skips measuring and finishing, so a load with missing data cannot complete by itself.
    return;
  }

  _measure(now_ms);
  const Weights& w = weights(_mode);
  double target = 0;
  for (int s = 0; s < STAGE_COUNT; ++s) {
    // A done stage counts in full even if it gave up. Rejoin with world 0.5, items done and npcs
    // 0.1 gives 0.15 + 0.3 + 0.04 = 0.49.
    target += w[s] * (_done[s] ? 1.0 : _f[s]);
    if (_done[s] && !_marks.contains(STAGE_MARKS[s])) _mark(STAGE_MARKS[s]);
  }
  target = std::clamp(target, 0.0, 1.0);
  // Closes a share of the gap: from 0.2 towards 0.7 with delta 0.025 the share is 0.2, giving 0.3.
  // From 0.125 s on it jumps the whole way. The outer max ignores a falling target.
  _shown = std::max(_shown, _shown + (target - _shown) * std::min(1.0, 8.0 * delta));
  const bool done = all_done();
  // 99 % is the ceiling while a stage is open; the full bar also waits for the minimum display
  // time.
  if (!done) _shown = std::min(_shown, 0.99);
  else if (_t >= MIN_SHOW_S) _shown = 1.0;

  _percent_text = engine::format("%d%%", {static_cast<int64_t>(std::lround(_shown * 100.0))});
  _tip_clock += delta;
  if (_tip_clock >= TIP_EVERY_S) {
    _tip_clock = 0;
    _choose_tip();
  }
  // The load keeps running behind the buttons and can still complete by itself.
  if (_t > STUCK_S && !_buttons) _buttons = true;
  _update_stage_text();

  if (done && _shown >= 0.999 && _t >= MIN_SHOW_S) _finish(true);
}

void LoadingModel::_update_stage_text() {
  // The stuck text wins over the rest; after it comes the first unfinished stage in order.
  if (_buttons) _stage_text = TEXT_STUCK;
  else if (!_env.net_connected()) _stage_text = TEXT_CONNECTING;
  else if (!_done[CHAR]) _stage_text = TEXT_CHAR;
  else if (!_done[SCENE]) _stage_text = TEXT_SCENE;
  else if (!_done[WORLD]) _stage_text = TEXT_WORLD;
  else if (!_done[ITEMS]) _stage_text = TEXT_ITEMS;
  else if (!_done[NPCS]) _stage_text = TEXT_NPCS;
  else _stage_text = TEXT_READY;
}

void LoadingModel::_choose_tip() {
  const auto& list = tips();
  const int n = static_cast<int>(list.size());
  int idx = static_cast<int>(engine::global_rng().randi_bounded(static_cast<uint32_t>(n)));
  // Steps to the next tip on a repeat, wrapping round: with 5 tips, a second 4 becomes 0.
  if (idx == _tip_index && n > 1) idx = (idx + 1) % n;
  _tip_index = idx;
  _tip_text = "Dica: " + list[static_cast<size_t>(idx)];
  tip_changed.emit();
}

void LoadingModel::press_retry(uint64_t now_ms) {
  if (!_active) return;
  // Both clocks restart, so the give-up limits and the stuck timer run again in full. The bar and
  // the marks taken so far are kept.
  _t = 0;
  _start_ms = now_ms;
  _world_time = 0;
  _world_start_ms = now_ms;
  _world_clock = true;
  _buttons = false;
  _data_error = false;
  _continue = true;
  // Offline there is nobody to ask again, so the load ends as cancelled.
  if (!_env.net_connected()) {
    _env.back_to_worlds();
    cancel();
    return;
  }
  _env.npcs_expect_answer();
  _env.request_outdoor_npcs();
  if (auto pos = _env.player_position()) _env.notify_teleport(*pos);
}

void LoadingModel::press_continue(uint64_t) {
  if (!_active || _data_error) return;
  // Counts as completed: the report goes out, without marks for stages that were never done.
  _finish(true);
}

bool LoadingModel::set_veil(bool on) {
  // Only switching on is refused during a load.
  if (on && _active) return false;
  if (on == _veil) return false;
  _veil = on;
  return true;
}

double LoadingModel::veil_progress() const {
  if (!_env.world_current() || !_env.has_loader()) return 0.0;
  double p = _env.view_progress(_half_view());
  return std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0.0;
}

}  // namespace client
