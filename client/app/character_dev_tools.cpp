/*
 * Adds the draft check to the developer tools. Running it puts a DraftCheck node under the tree's
 * root, which gets its output and its way to end the run through the options.
 */
#include "client/app/character_dev_tools.h"

#include <cstdio>
#include <memory>

#include "client/debug/dev_tools.h"
#include "client/ui/mobile/screens/character/personagem/draft_check.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"

namespace client {

void register_character_dev_tools(debug::DevTools& tools) {
  tools.add({DraftCheck::TOOL, DraftCheck::SCRIPT, false, [](debug::DevToolRun& run) {
               DraftCheck::Options o;
               o.print = [](const std::string& line) {
                 std::fputs((line + "\n").c_str(), stdout);
                 // Flushed on each line so that piped output shows up at once.
                 std::fflush(stdout);
               };
               // The run is captured by reference, so it must still exist when the check finishes.
               o.finish = [&run](int code) { run.finish(code); };
               run.app().tree().get_root()->add_child(std::make_unique<DraftCheck>(std::move(o)));
             }});
}

}  // namespace client
