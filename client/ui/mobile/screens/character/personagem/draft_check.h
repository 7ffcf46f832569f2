#pragma once
// A headless check of the character screen's attribute draft: plan points,
// apply once, stay locked while the server confirms in steps, unlock when
// every target is reached, give up after the time-out without sending
// again. It runs the real screen in preview and plays the server by writing
// stats into the HUD hub and handing them to the screen. One line per
// check, a result line, and an exit code.
#include <functional>
#include <string>

#include "engine/core/dict_value.h"
#include "engine/core/node.h"

namespace client {

class CharacterScreen;

class DraftCheck : public engine::Node {
 public:
  static constexpr const char* TOOL = "draft_check";
  static constexpr const char* SCRIPT = "ui/mobile/screens/Personagem/personagem_draft_check";

  struct Options {
    std::function<void(const std::string&)> print;
    // Called once with 0 when every check passed, else 1.
    std::function<void(int)> finish;
    // A check by name made to fail (to see the exit code follow).
    std::string fail = "";
  };

  explicit DraftCheck(Options o);
  std::string_view get_class() const override { return "DraftCheck"; }

  static engine::Dict starting_stats();
  int failures() const { return _failures; }
  bool done() const { return _done; }

 protected:
  void _enter_tree() override;

 private:
  void _run();
  void _check(const std::string& name, bool ok);
  void _push(const engine::Dict& changes);

  Options _o;
  engine::Dict _stats = engine::Dict::object();
  CharacterScreen* _screen = nullptr;
  int _failures = 0;
  bool _started = false, _done = false;
};

}  // namespace client
