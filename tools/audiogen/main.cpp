// Writes the placeholder sounds below ROOT/assets/audio/ (a git-ignored
// folder): audiogen ROOT. A file already holding the same bytes is left
// alone, so a second run changes nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "client/audio/audio_tables.h"
#include "tools/audiogen/placeholder_sounds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: audiogen PASTA_RAIZ\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = fs::path(argv[1]) / client::audio::AUDIO_DIR;
  int written = 0;
  for (std::string_view name : client::audio::all_sound_names()) {
    const fs::path file = root / (std::string(name) + ".wav");
    const std::string bytes = audiogen::placeholder_wav(name);
    {
      std::ifstream in(file, std::ios::binary);
      if (in && std::string(std::istreambuf_iterator<char>(in), {}) == bytes) continue;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "audiogen: não foi possível gravar %s\n", file.string().c_str());
      return 1;
    }
    ++written;
  }
  std::printf("audiogen: %d de %zu sons gravados em %s\n", written, client::audio::all_sound_names().size(),
              root.string().c_str());
  return 0;
}
