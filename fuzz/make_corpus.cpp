// Writes the seed corpus of net_fuzz: one line of every server message type
// the client knows, taken from its own table, so the seeds follow the table.
// Usage: make_corpus DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/net/network_client.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const std::string& type : client::NetworkClient::server_message_types()) {
    // The harness reads its first byte as the transport and read size:
    // 0xFE is a stream read in pieces of 128 bytes.
    std::ofstream out(dir / ("type_" + type), std::ios::binary);
    out << '\xFE' << R"({"type":")" << type << "\"}\n";
    ++n;
  }
  std::printf("%d seeds in %s\n", n, dir.c_str());
  return 0;
}
