/*
 * Keeps the tools in a vector searched by exact name, and turns a tool's finish into the app's
 * quit request.
 */
#include "client/debug/dev_tools.h"

#include <algorithm>

#include "engine/app/app.h"

namespace client::debug {

void DevToolRun::finish(int code) { _app.request_quit(exit_status(code)); }

void DevTools::add(DevTool tool) {
  for (DevTool& t : _tools)
    if (t.name == tool.name) {
      t = std::move(tool);
      return;
    }
  _tools.push_back(std::move(tool));
}

// The pointer leads into the vector, so a later add may invalidate it.
const DevTool* DevTools::find(std::string_view name) const {
  for (const DevTool& t : _tools)
    if (t.name == name) return &t;
  return nullptr;
}

std::vector<std::string> DevTools::names() const {
  std::vector<std::string> out;
  for (const DevTool& t : _tools) out.push_back(t.name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace client::debug
