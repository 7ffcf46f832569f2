/*
 * Defines RemotePlayerEntity with methods that hold no logic: setup, look, movement, animation and
 * the frame callbacks leave the entity unchanged, and the queries answer with fixed values, apart
 * from the leap trail, which is read from a member.
 */
#include "client/world/remote_player_entity.h"

#include "client/player/leap_fx.h"

namespace client {

RemotePlayerEntity::RemotePlayerEntity() : Node2D("RemotePlayerEntity") {}
RemotePlayerEntity::~RemotePlayerEntity() = default;
std::unique_ptr<RemotePlayerEntity> RemotePlayerEntity::instantiate() { return std::make_unique<RemotePlayerEntity>(); }
void RemotePlayerEntity::setup(const std::string&, const std::string&, double, double, const std::string&, int) {}
void RemotePlayerEntity::set_look(const engine::Dict&) {}
void RemotePlayerEntity::update_position(double, double) {}
void RemotePlayerEntity::update_anim(const std::string&, const std::string&) {}
void RemotePlayerEntity::leap(engine::Vector2, engine::Vector2) {}
void RemotePlayerEntity::_refresh_visual() {}
// The entity keeps the trail; the pointer handed out is null while it holds none.
LeapFx* RemotePlayerEntity::leap_trail() const { return _trail.get(); }
bool RemotePlayerEntity::animating() const { return true; }
// An empty optional lets a caller tell "no value" from a height of 0.
std::optional<float> RemotePlayerEntity::bubble_sprite_top() const { return std::nullopt; }
std::optional<float> RemotePlayerEntity::bubble_name_y() const { return std::nullopt; }
void RemotePlayerEntity::_enter_tree() {}
void RemotePlayerEntity::_ready() {}
void RemotePlayerEntity::_process(double) {}
void RemotePlayerEntity::_on_click(engine::InputEvent*) {}

}  // namespace client
