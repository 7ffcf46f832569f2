#pragma once
// Text order as a player reads it: letters compared without case, runs of
// digits by their value ("Lobo 2" before "Lobo 10"); equal runs of
// different length ("007" and "7") fall back to the shorter run first.
#include <string_view>

namespace client {

// Below 0 when a comes first, 0 when equal, above 0 when b comes first.
int natural_compare(std::string_view a, std::string_view b);

}  // namespace client
