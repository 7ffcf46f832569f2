// The per-user files the client reads back, as a crash, a disk fault or a
// hand edit leaves them: the quest hints, a quick-use bar's slots and the
// updater's state. The first byte picks the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "client/hud/items/quick_use_model.h"
#include "client/quest/hint_book.h"
#include "client/update/update_core.h"
#include "engine/core/log.h"
#include "engine/io/user_dir.h"

namespace {
// The state file is read by path: one scratch file a process.
const std::string& state_path() {
  static const std::string path = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("user_files_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "state.json").string();
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::LogCapture quiet;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: {
      client::HintBook book;
      (void)book.load(bytes);
      // What is saved reads back as the same marks.
      client::HintBook again;
      if (again.load(book.save_text()) != 0 || again.save_text() != book.save_text()) __builtin_trap();
      break;
    }
    case 1: {
      const auto slots = client::QuickUseModel::parse_slots(bytes);
      if (client::QuickUseModel::parse_slots(client::QuickUseModel::write_slots(slots)) != slots) __builtin_trap();
      break;
    }
    default:
      if (engine::files::write_atomic(state_path(), bytes).ok) (void)client::update::load_state(state_path());
      break;
  }
  return 0;
}
