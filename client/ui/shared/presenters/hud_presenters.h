#pragma once
// The always-visible parts: the current target of the target frames, the
// bag fill and unread mail of the mobile buttons, the connection's ping and
// quality (HudPresenter); the bag, the equipment by slot, gold, level and
// the item requests of the mobile economy screens (InventoryPresenter).
#include <array>
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/core/types.h"

namespace engine {
class Node;
}

namespace client {

class PresenterHost;
class PartyFace;
class PetFace;

class HudPresenter : public engine::Object {
 public:
  static constexpr int BAG_CAPACITY = 36;

  explicit HudPresenter(PresenterHost& host) : _host(host) {}

  engine::Signal<engine::Dict> target_changed;
  engine::Signal<int, int> target_hp_changed;
  engine::Signal<> target_released;
  engine::Signal<int, int> bag_changed;
  engine::Signal<int> mail_changed;

  // "id", "name", "level", "kind", "rank", "elite", "hp", "max_hp"; empty when none.
  const engine::Dict& target() const { return _target; }
  int bag_used = 0;

  // The world writes its targets (a monster, a clicked player) to its
  // target face; once started the presenter follows it, and a release here
  // goes back to it so the world lets its monster go.
  void select_entity(const std::string& id, const std::string& name, int level, const std::string& kind,
                     int hp = -1, int max_hp = -1);
  void clear_target();
  void update_hp(const std::string& id, int hp, int max_hp);
  void release_target();
  void start();

  int mail_unread() const;
  int ping_ms() const;
  int net_quality() const;
  engine::Dict quests() const;
  PartyFace* party() const;
  PetFace* pet_controller() const;

 private:
  void _set_target(engine::Dict record);
  void _follow_feed(const engine::Dict& fields);
  PresenterHost& _host;
  engine::Dict _target = engine::Dict::object();
  bool _from_feed = false;  // the target is the world's, not one chosen here
  bool _started = false;
};

class InventoryPresenter : public engine::Object {
 public:
  static constexpr int CAPACITY = 36;
  static const std::array<const char*, 21> SLOTS;

  explicit InventoryPresenter(PresenterHost& host) : _host(host) {}

  engine::Signal<engine::Dict> inventory_changed;
  engine::Signal<engine::Dict> equipped_changed;
  engine::Signal<int64_t> gold_changed;
  engine::Signal<bool, std::string, std::string, int> discard_result;  // ok, reason, item id, qty

  engine::Dict items() const;
  engine::Dict equipped() const;
  // Slot name → item record, from an equipped list in its order.
  static engine::Dict by_slot(const engine::Dict& equipped_list);
  int64_t gold() const;
  int level() const;
  void equip(const std::string& item_id, const std::string& slot);
  void unequip(const std::string& slot);
  void use(const std::string& item_id);
  void link(const std::string& item_id);
  std::string discard(const std::string& item_id, int qty, const std::string& request_id = "");
  // "d", monotonic µs and a 32-bit random number, lower-case hexadecimal.
  static std::string make_discard_id();
  static std::string discard_reason_text(std::string_view reason);
  bool can_quick(const engine::Dict& item) const;
  bool assign_quick(int slot, const engine::Dict& item);
  void start();

 private:
  PresenterHost& _host;
  bool _started = false;
};

}  // namespace client
