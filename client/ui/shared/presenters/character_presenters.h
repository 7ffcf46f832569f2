/*
 * Both presenters are thin objects that a screen connects to first and then asks for data. Call
 * start() once the HUD, network and session services exist; before that the methods work, but no
 * signal is passed on. The host argument is not stored, because everything is reached through the
 * service registry.
 */
#pragma once
// The hero's attributes with the attribute vocabulary of the whole client
// (CharacterPresenter), and the skill tree with its requests and the
// subclass answers (SkillsPresenter).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"

namespace client {

class PresenterHost;

// Holds no hero data of its own, so each getter reflects the current state of the services.
class CharacterPresenter : public engine::Object {
 public:
  struct Attr {
    const char* code;
    const char* name;
    const char* tip;
  };
  static const std::array<Attr, 6> ATTRS;

  // The host is taken only to match the other presenters' constructors.
  explicit CharacterPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict> stats_changed;
  engine::Signal<engine::Dict> combat_sheet_received;

  engine::Dict stats() const;
  engine::Dict character() const;
  int free_points() const;
  static int free_points_of(const engine::Dict& stats);
  static int stat_cost(int value);
  static std::string effect_text(std::string_view code, int v);
  // One "allocate_stat" per point, attribute by attribute in the record's order.
  void apply(const engine::Dict& pending);
  void request_combat_sheet();
  void start();

 private:
  bool _started = false;
};

// The public tree, subclasses and current_subclass are a cache written by the handlers from
// start(); treat them as read-only elsewhere.
class SkillsPresenter : public engine::Object {
 public:
  explicit SkillsPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict> tree_changed;
  engine::Signal<engine::Dict, std::string> subclasses_changed;
  engine::Signal<bool, std::string, std::string, std::string> choose_subclass_response;
  engine::Signal<bool, std::string, int, std::string> reset_subclass_response;

  engine::Dict tree = engine::Dict::object();
  engine::Dict subclasses = engine::Dict::array();
  std::string current_subclass;

  void refresh();
  int points() const;
  void learn(const std::string& skill_id, bool learned);
  void respec();
  void save_bar(int bar, const std::vector<std::string>& slots);
  void select_bar(int bar);
  void choose_subclass(const std::string& id);
  void reset_subclass();
  void request_subclasses();
  int reset_cost() const;
  void start();

 private:
  bool _started = false;
};

}  // namespace client
