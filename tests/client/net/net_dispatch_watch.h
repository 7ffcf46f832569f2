#pragma once
// How the dispatcher tests' recorder hears one signal: a plain function per
// signal, kept in tables split so that no one file instantiates the
// connections of every signal type.
#include <span>

#include "client/net/net_dispatch_fixture.h"

namespace client::test::watching {

template <class T>
Dict arg_json(const T& v) {
  return Dict(v);
}
inline Dict arg_json(const ChestCell& c) { return Dict::array({c.x, c.y}); }

template <class... A>
Dict args_json(const A&... a) {
  return Dict::array({arg_json(a)...});
}
inline Dict args_json(const PlayerSpawn& p) {
  return Dict::array({p.username, p.charName, p.x, p.y, p.klass, p.level, p.subclassId, p.look});
}
inline Dict args_json(const Damage& d) {
  return Dict::array({d.target, d.attacker, d.amount, d.damageType, d.isCritical, d.evaded, d.targetHp, d.targetMaxHp,
                      d.targetId});
}

template <class... A>
void watch(Recorder& r, const char* name, engine::Signal<A...>& sig) {
  sig.connect([&r, name](const A&... a) { r.events.push_back(Dict::array({Dict(name), args_json(a...)})); });
}

struct Watched {
  const char* signal;
  void (*connect)(Recorder&, NetworkClient&);
};

#define QUINTARRA_WATCHED(sig) Watched{#sig, [](Recorder& r, NetworkClient& n) { watch(r, #sig, n.sig); }}

// The link, accounts and characters, players, the own hero, skills and
// casts.
std::span<const Watched> hero_signals();
// Monsters and combat, items and loot, chat, party, friends, trade, shops
// and the other families, places of the world, notices.
std::span<const Watched> world_signals();

}  // namespace client::test::watching
