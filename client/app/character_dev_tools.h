#pragma once
// The character screens' developer tool: `--run=draft_check`.
namespace client::debug {
class DevTools;
}

namespace client {

void register_character_dev_tools(debug::DevTools& tools);

}  // namespace client
