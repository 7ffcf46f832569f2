// The dispatcher tests' recorder and row makers, compiled once for the folder.
#include "client/net/net_dispatch_fixture.h"

#include "client/net/net_dispatch_watch.h"

namespace client::test {

// Connects a recorder to a client's signals, all of them or one by name, and makes table rows
// whose expected events are built from the very line sent, so the two cannot drift apart.
void watch_all(Recorder& r, NetworkClient& n) {
  for (const auto& table : {watching::hero_signals(), watching::world_signals()})
    for (const watching::Watched& w : table) w.connect(r, n);
}

bool watch_one(Recorder& r, NetworkClient& n, const std::string& signal) {
  for (const auto& table : {watching::hero_signals(), watching::world_signals()})
    for (const watching::Watched& w : table) {
      if (signal != w.signal) continue;
      w.connect(r, n);
      return true;
    }
  return false;
}

// Expects two arguments, the type and then the whole message; the nested null must come through
// too.
Row family(const std::string& type, const std::string& signal) {
  const std::string line = R"({"type":")" + type + R"(","k":[1,{"a":null}]})";
  return {line, R"([[")" + signal + R"(",[")" + type + R"(",)" + line + "]]]"};
}

// Expects the message as the only argument, with no type before it.
Row whole(const std::string& type, const std::string& signal) {
  const std::string line = R"({"type":")" + type + R"(","n":7})";
  return {line, R"([[")" + signal + R"(",[)" + line + "]]]"};
}

}  // namespace client::test
