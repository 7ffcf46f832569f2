#pragma once
// The field reads of the protocol code: the engine's never-throwing record
// getters (a missing key, a null and a wrong type all read as the default;
// numbers clamp, decimals truncate toward zero), by their short names, plus
// the cleaning of server text for log lines.
#include <string>
#include <string_view>

#include "engine/io/dict.h"
#include "engine/io/json_view.h"

namespace client::netf {

using engine::as_int64;
using engine::Dict;
using engine::get_array;
using engine::get_bool;
using engine::get_dict;
using engine::get_float;
using engine::get_int;
using engine::get_int64;
using engine::get_str;
using engine::has;
using engine::to_compact;

inline const Dict* field(const Dict& d, std::string_view key) { return engine::find(d, key); }

// Server text fit for a log line: at most `max_chars` code points, each
// invalid UTF-8 byte as U+FFFD and control characters escaped ("\\n",
// "\\x1B"), so quoted text can neither break nor forge a log line.
std::string log_safe(std::string_view text, size_t max_chars = 200);

// A line that failed to parse, with the string values of token-like and
// password-like keys replaced by "***" (a cut reply may still carry them).
std::string mask_secrets(std::string_view line);

// What a server message may carry, checked once as it arrives: a name is
// cut to NAME_MAX_CHARS code points, any other text to TEXT_MAX_CHARS, and a
// position ("x" or "y", at any depth) beyond POSITION_LIMIT either way
// refuses the whole message, so no later cell or layout sees it.
inline constexpr size_t NAME_MAX_CHARS = 64;
inline constexpr size_t TEXT_MAX_CHARS = 4096;
// Two world sides (65536 px each) either way: the outdoor world, the
// interiors left of it and any offset between them.
inline constexpr double POSITION_LIMIT = 2.0 * 65536.0;

// Arrays are kept to a number of elements by their key, at any depth, as
// texts are: the bag and the equipment to BAG_MAX_ITEMS, a party's members
// to PARTY_MAX_MEMBERS, every other list to LIST_MAX_ITEMS; the rest of a
// longer one is dropped before any listener sees it.
inline constexpr size_t BAG_MAX_ITEMS = 500;
inline constexpr size_t PARTY_MAX_MEMBERS = 50;
inline constexpr size_t LIST_MAX_ITEMS = 5000;
// The elements kept of the array under `key` in a message of `type`.
size_t array_cap(std::string_view type, std::string_view key);

enum class MessageVerdict { Clean, Trimmed, Refused };
struct MessageCheck {
  MessageVerdict verdict = MessageVerdict::Clean;
  std::string field;  // the first field cut or refused
  // The first array over its cap (a Trimmed verdict), and its length.
  std::string list;
  size_t list_size = 0;
};
// Reads without copying; a clean message needs nothing more.
MessageCheck check_message(const Dict& msg);
// The same on a line read in place, up to the first fault. It walks every
// value the text holds, those of a key given twice too, so it is never
// Clean where the record of the text would not be; a fault sends the line
// to its record and check_message(const Dict&).
MessageCheck check_message(const engine::JsonView& msg);
// The same verdict's cleanness, without the walk where the reader's facts
// of the line settle it (no text long enough to cut, every coordinate
// within reach, a line of `line_bytes` too short to hold an array over its
// cap): true exactly when check_message(msg) is Clean. `type` is the
// message's type, as the caller found it.
bool clean_message(const engine::JsonView& msg, std::string_view type, const engine::JsonLineFacts& facts,
                   size_t line_bytes);
// A copy of `msg` with every over-long text cut and every array kept to its
// cap (after a Trimmed verdict); what is dropped is never copied.
Dict trimmed_message(const Dict& msg);
// Whether `key` names a player, monster, item or group.
bool is_name_key(std::string_view key);

}  // namespace client::netf
