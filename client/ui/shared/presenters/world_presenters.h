/*
 * Declares what the mobile world screens talk to: they connect to a presenter's signals, call
 * start() once, then send requests and redraw when an answer is signalled. The map presenter is
 * the exception, being read directly with nothing to start. Pets keep a public copy of the last
 * list received, quests remember only that an update has come, and dialogue, bestiary and rankings
 * hold no results, so a screen that misses a signal has to ask again.
 */
#pragma once
// The mobile world screens' presenters: map, quests, pets, NPC dialogue,
// bestiary and rankings.
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"

namespace client {

// Named here without its header because this file uses it only by reference.
class PresenterHost;

// Over the world overview; no state and no start.
class MapPresenter : public engine::Object {
 public:
  explicit MapPresenter(PresenterHost& host) : _host(host) {}

  // The overview data of a map ({} without its file).
  engine::Dict map(const std::string& id = "world") const;
  engine::Dict markers(const std::string& id = "world") const;
  engine::Dict services() const;
  engine::Dict categories() const;
  // The id itself for a category not in the list.
  std::string category_label(const std::string& id) const;
  // White for a category not in the list.
  engine::Color category_color(const std::string& id) const;
  bool cat_enabled(const std::string& id) const;
  // Changes the shared overview rather than this presenter; see cat_enabled() for reading it back.
  void set_cat_enabled(const std::string& id, bool on);
  bool service_matches(const engine::Dict& service, std::string_view query) const;
  // Raw positions as the overview holds them, on whatever map each member is; party_tiles()
  // filters and converts them.
  engine::Dict party_positions() const;
  // User name → {"tile": [x, y], "name"} for members on the world map.
  engine::Dict party_tiles() const;
  // Tile (0, 0) when there is no player view.
  engine::Vector2 player_tile() const;
  int map_pad() const;
  double heading() const;

 private:
  PresenterHost& _host;
};

// The quest data stays in the quest face; this class only relays it and remembers whether an
// update has come.
class QuestsPresenter : public engine::Object {
 public:
  // Used here for the text shown on a "max_tracked" refusal. track() does not check it, so the
  // limit is applied by whoever answers the request.
  static constexpr int MAX_TRACKED = 3;
  explicit QuestsPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict> changed;
  engine::Signal<engine::Dict> tracked_changed;
  // Carries Portuguese text ready to show, not the server's code.
  engine::Signal<std::string> track_failed;

  engine::Dict list() const;
  bool loaded() const;
  std::string npc_name(const std::string& npc_id) const;
  engine::Dict completed() const;
  engine::Dict tracked() const;
  bool is_tracked(const std::string& quest_id) const;
  void track(const std::string& quest_id, bool on);
  static std::string track_reason_text(std::string_view reason);
  void start();

 private:
  bool _started = false;
  // Stays true after the first quest update, so losing the last quest does not make the list look
  // unloaded again.
  bool _loaded = false;
};

// Holds the pets as last reported. The commands leave these fields alone; only incoming messages
// change them, and changed then repeats them all.
class PetsPresenter : public engine::Object {
 public:
  static constexpr int DEFAULT_MAX_PETS = 6;
  explicit PetsPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict, std::string, int> changed;  // pets, active id, max pets
  // Type and content of every pet message that is neither a full list nor a single update, such as
  // a reply a screen must interpret itself.
  engine::Signal<std::string, engine::Dict> message;

  // Public for reading between signals. Before the first list it is an empty array, and loaded
  // tells that apart from a player with no pets.
  engine::Dict pets = engine::Dict::array();
  std::string active_id;
  int max_pets = DEFAULT_MAX_PETS;
  bool loaded = false;

  void refresh();
  void summon(const std::string& pet_id);
  void dismiss();
  void rename(const std::string& pet_id, const std::string& name, const std::string& item_id = "");
  void feed(const std::string& pet_id, const std::string& item_id);
  void stance(const std::string& s);
  void skill_mode(const std::string& mode);
  void use_skill(const std::string& skill_id);
  void use_stable_slot(const std::string& item_id);
  void start();

 private:
  void _on_message(const std::string& type, const engine::Dict& msg);
  bool _started = false;
};

// Sends talk and town-binding requests and reports the answers; it keeps neither.
class DialogPresenter : public engine::Object {
 public:
  explicit DialogPresenter(PresenterHost&) {}

  engine::Signal<std::string, engine::Dict> npc_dialog;            // NPC name, lines
  engine::Signal<bool, std::string, std::string> bind_result;      // ok, town, message

  void talk(const std::string& npc_id);
  void bind_town(const std::string& town);
  void start();

 private:
  // Set at the first start() even if no network client was found, so start() must come after the
  // client is installed.
  bool _started = false;
};

// Three requests and five signals: each result type has its own, and a refusal of any of them
// arrives on error with its reason.
class BestiaryPresenter : public engine::Object {
 public:
  explicit BestiaryPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict, engine::Dict> list_received;  // entries, totals
  engine::Signal<engine::Dict> entry_received;
  engine::Signal<engine::Dict> progress;
  engine::Signal<engine::Dict> claimed;
  engine::Signal<std::string> error;

  void request_list();
  void request_entry(const std::string& species_id);
  void claim(const std::string& species_id);
  void start();

 private:
  bool _started = false;
};

// Keeps neither the last query nor the page, so a screen that pages through a list has to pass all
// filters again each time.
class RankingPresenter : public engine::Object {
 public:
  explicit RankingPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict> result;
  engine::Signal<std::string> error;

  void request(const std::string& category, const std::string& sub = "", const std::string& period = "",
               int page = 0, const std::string& class_filter = "");
  void start();

 private:
  bool _started = false;
};

}  // namespace client
