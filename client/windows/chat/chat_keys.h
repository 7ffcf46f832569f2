#pragma once
// The layout keys the chat surfaces read (SDL keycode numbering).
#include "client/faces/chat_face.h"

namespace client::chat_keys {
inline constexpr int ENTER = 13;
inline constexpr int KP_ENTER = 0x40000058;
inline constexpr int ESCAPE = 27;
inline constexpr int TAB = 9;
inline constexpr int UP = 0x40000052;
inline constexpr int DOWN = 0x40000051;
// A text field whose window gives Enter its own action carries this meta
// (true); Enter then stays with it instead of going to the chat.
inline constexpr const char* ACTS_ON_ENTER = "acts_on_enter";
// The dialogue box's group: while one is shown it takes Enter and Escape first.
inline constexpr const char* DIALOGUE_GROUP = ChatFace::DIALOGUE_GROUP;
}  // namespace client::chat_keys
