/*
 * Gives RemoteMotion fixed answers, its step handing the current position straight back, and
 * builds animation keys.
 */
#include "client/world/remote_player_model.h"

namespace client {

bool RemoteMotion::receive_position(uint64_t, engine::Vector2) { return false; }
void RemoteMotion::receive_anim(uint64_t, const std::string&, const std::string&) {}
void RemoteMotion::reset(uint64_t, engine::Vector2, const std::string&, const std::string&) {}
RemoteMotion::Frame RemoteMotion::step(uint64_t, engine::Vector2 current, bool) { return {current, {}, {}, false}; }
bool RemoteMotion::moving(uint64_t) const { return false; }
// The bar keeps the parts apart: "ab" with "c" gives "ab|c", while "a" with "bc" gives "a|bc".
std::string anim_key(const std::string& anim, const std::string& dir) { return anim + "|" + dir; }

}  // namespace client
