#include "client/util/natural_compare.h"

#include "engine/core/text.h"

namespace client {

// One natural order for the whole program: the engine's.
int natural_compare(std::string_view a, std::string_view b) { return engine::natural_compare_ignore_case(a, b); }

}  // namespace client
