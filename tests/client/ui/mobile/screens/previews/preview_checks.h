#pragma once
// What each touch-screen preview scene shows, by path: the state of its
// screen's model, checked on the built scene. A table of its own file, as
// its checks compile to more than the tests that walk it.
#include <functional>
#include <map>
#include <string>

#include "client/ui/mobile/screens/common/preview_frame.h"

namespace client::test {

using Check = std::function<void(PreviewFrame&)>;

std::map<std::string, Check> checks();

}  // namespace client::test
