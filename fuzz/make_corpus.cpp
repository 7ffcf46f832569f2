// Writes the seed corpus of net_fuzz: one well-formed line of every server
// message type the client dispatches, with every field its handler reads,
// so the fuzzer starts from messages that reach the listeners.
// Usage: make_corpus DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "client/net/network_client.h"
#include "support/message_samples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::filesystem::create_directories(dir);
  std::set<std::string> seeded;
  int n = 0;
  auto seed = [&](const std::string& type, const std::string& line) {
    // The harness reads its first byte as the transport and read size:
    // 0xFE is a stream read in pieces of 128 bytes.
    std::ofstream out(dir / ("type_" + type), std::ios::binary);
    out << '\xFE' << line << '\n';
    seeded.insert(type);
    ++n;
  };
  for (const auto& [type, line] : engine::test::message_samples()) seed(type, line);
  // A type the samples lack still gets its bare line, and is named.
  for (const std::string& type : client::NetworkClient::server_message_types())
    if (!seeded.contains(type)) {
      std::fprintf(stderr, "make_corpus: no sample of %s\n", type.c_str());
      seed(type, R"({"type":")" + type + "\"}");
    }
  std::printf("%d seeds in %s\n", n, dir.c_str());
  return 0;
}
