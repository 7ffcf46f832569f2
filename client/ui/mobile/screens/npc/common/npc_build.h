#pragma once
// The small pieces the NPC service screens build again and again: a plain
// label that takes no touches, a state card filling its column, and a
// count as the presenters take it.
#include <cstdint>
#include <string>

#include "client/ui/mobile/kit/m_state.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace client::npc_build {

engine::Label* label(engine::Node& into, const char* name, const std::string& text, const char* look = "MLabel");
// A loading card reads `message` as what loads; the others show both lines.
MState* state(engine::Node& into, MState::Kind kind, const std::string& title, const std::string& message);
// 1 up to the largest int: the presenters send counts as int.
int as_count(int64_t n);

}  // namespace client::npc_build
