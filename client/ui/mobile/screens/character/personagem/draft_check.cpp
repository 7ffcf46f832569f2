/*
 * Drives a real character screen through one fixed story and reports each step. Entering the tree
 * schedules the set-up, which creates the screen from the scene registry, and _run() follows a
 * frame later. _push() keeps _stats, the HUD hub and the screen in step, and _check() counts
 * failures for the final result. The steps in _run() build on each other, because the stats and
 * the number of sends carry over from one to the next.
 */
#include "client/ui/mobile/screens/character/personagem/draft_check.h"

#include <cstdio>
#include <memory>

#include "client/hud/hud_manager.h"
#include "client/ui/mobile/screens/character/personagem/character_screen.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"

namespace client {

DraftCheck::DraftCheck(Options o) : engine::Node("DraftCheck"), _o(std::move(o)) {}

// _run() depends on these numbers: with "str" at 10, setting the counter to 12 plans 2 of the 5
// points.
engine::Dict DraftCheck::starting_stats() {
  return *engine::parse_json(R"({"str":10,"agi":10,"dex":10,"int":10,"luk":10,"vit":10,"stat_points":5,
    "level":4,"current_hp":100,"max_hp":100,"current_mp":50,"max_mp":50,"experience":0,"max_xp":100,
    "name":"Teste"})");
}

void DraftCheck::_enter_tree() {
  engine::Node::_enter_tree();
  // Entering the tree again must not start a second run.
  if (_started) return;
  _started = true;
  // At the first idle moment: the tree is whole by then.
  engine::wait_frames(this, 1, [this] {
    _stats = starting_stats();
    if (auto* hud = engine::services::get<HUDManager>()) hud->stats = _stats;
    std::unique_ptr<engine::Node> made = engine::SceneRegistry::global().create(CharacterScreen::PATH);
    auto* screen = dynamic_cast<CharacterScreen*>(made.get());
    if (!screen) {
      if (_o.print) _o.print("FAIL  tela de personagem não registrada");
      _failures = 1;
      _done = true;
      if (_o.print) _o.print("RESULT FAIL (1)");
      if (_o.finish) _o.finish(1);
      return;
    }
    // Ownership moves from the generic pointer to the typed one below. It is released only after
    // the cast succeeded, so on the failure path made still destroys the node.
    made.release();
    // Set before add_child, so the flag is already in place when the screen joins the tree.
    screen->preview = true;
    _screen = get_tree()->get_root()->add_child(std::unique_ptr<CharacterScreen>(screen));
    engine::wait_frames(this, 1, [this] { _run(); });
  });
}

void DraftCheck::_check(const std::string& name, bool ok) {
  if (name == _o.fail) ok = false;
  if (!ok) ++_failures;
  if (_o.print) _o.print((ok ? "PASS  " : "FAIL  ") + name);
}

void DraftCheck::_push(const engine::Dict& changes) {
  engine::Dict next = _stats;
  // The hub's stats, when they are an object, are the base for the merge. Keys not in changes keep
  // their values, and an empty changes object simply hands the current stats on again.
  if (auto* hud = engine::services::get<HUDManager>(); hud && hud->stats.is_object()) next = hud->stats;
  for (const auto& [k, v] : changes.items()) next[k] = v;
  _stats = next;
  if (auto* hud = engine::services::get<HUDManager>()) hud->stats = next;
  _screen->on_stats(next);
}

void DraftCheck::_run() {
  using engine::Dict;
  CharacterScreen& s = *_screen;
  const AttributeDraft& d = s.draft();
  auto only_str = [&d](int n) { return d.draft_dict() == Dict{{"str", n}}; };
  // The hub's stats as the screen would have read them from its presenter.
  _push(Dict::object());

  s.on_counter("str", 12);
  _check("rascunho {str: 2}", only_str(2));

  s.apply();
  _check("enviou 1 vez e trava", d.applying() && d.sends() == 1);
  _check("timer de confirmação rodando", s.apply_timer_running());

  s.on_counter("str", 13);
  _check("contador ignorado em voo", only_str(2));

  // One of the two points has arrived: 11 of the target 12, so the draft must show 1 left and stay
  // locked.
  _push(Dict{{"str", 11}, {"stat_points", 3}});
  _check("parcial: ainda aplicando, falta 1", d.applying() && d.draft_points() == 1);

  // Points rise from 3 to 8 while "str" stays at 11; a level-up must not pass for a confirmation.
  _push(Dict{{"level", 5}, {"stat_points", 8}});
  _check("level-up: ainda aplicando", d.applying() && d.draft_points() == 1);

  _push(Dict{{"str", 12}, {"stat_points", 6}});
  _check("completo: rascunho limpo e destravado", !d.applying() && d.draft().empty() && d.draft_points() == 0);

  s.on_counter("str", 13);
  s.apply();
  // The second call comes while the first is in flight, so the total must go from 1 to 2, not 3.
  s.apply();
  _check("2º envio único", d.sends() == 2);

  s.fire_apply_timeout();
  _check("timeout: rascunho limpo e destravado", !d.applying() && d.draft().empty());
  _check("timeout: sem reenvio", d.sends() == 2);
  _check("timeout: aviso", d.notice() == AttributeDraft::TIMEOUT_NOTICE);

  // The answer comes after the draft was given up, so it must neither lock the screen nor send
  // again.
  _push(Dict{{"str", 13}, {"stat_points", 4}});
  _check("resposta tardia: nada muda", !d.applying() && d.sends() == 2);

  char buf[32];
  std::snprintf(buf, sizeof buf, "FAIL (%d)", _failures);
  if (_o.print) _o.print(std::string("RESULT ") + (_failures == 0 ? "PASS" : buf));
  // Set before finish is called, so a callback that asks done() sees true.
  _done = true;
  if (_o.finish) _o.finish(_failures == 0 ? 0 : 1);
}

}  // namespace client
