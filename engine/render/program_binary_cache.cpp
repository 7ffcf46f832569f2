/*
 * Turns a driver name and two shader sources into a 64-bit hash, which names a file in the folder
 * and is also written inside it. Load, store and forget each recompute that hash, so they meet at
 * the same file only when given identical text and an unchanged driver string. Encode and decode
 * mirror each other byte for byte, so a change to one needs the same change in the other.
 */
#include "engine/render/program_binary_cache.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/user_dir.h"

namespace engine {

namespace {
constexpr char MAGIC[4] = {'Q', 'P', 'B', '1'};
// Bumped when the way programs are made changes (attribute slots, layout).
constexpr uint32_t LAYOUT = 1;
// magic, layout, key, format, length; then the bytes and their checksum.
constexpr size_t HEAD = 4 + 4 + 8 + 4 + 4;
constexpr size_t TAIL = 8;

// Passing an earlier result as h continues that hash, which lets key() chain several strings
// without joining them.
uint64_t fnv1a(std::string_view s, uint64_t h = 0xcbf29ce484222325ull) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Lowest byte first whatever the machine's own order: 0x0102 in 4 bytes becomes 02 01 00 00.
void put(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t get(std::string_view in, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + size_t(i)]);
  return v;
}
}  // namespace

uint64_t ProgramBinaryCache::key(std::string_view vertex, std::string_view fragment) const {
  // Lengths between the parts, so no two different triples hash the same text.
  std::string lengths;
  for (size_t n : {_driver.size(), vertex.size(), fragment.size()}) put(lengths, n, 8);
  uint64_t h = fnv1a(lengths);
  h = fnv1a(_driver, h);
  h = fnv1a(vertex, h);
  return fnv1a(fragment, h);
}

std::string ProgramBinaryCache::entry_path(uint64_t key) const {
  char name[32];
  // Sixteen digits, ".bin" and the terminator take 21 of the 32 bytes.
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
  return _folder + "/" + name;
}

std::string ProgramBinaryCache::encode(uint64_t key, const Binary& b) {
  std::string out(MAGIC, 4);
  put(out, LAYOUT, 4);
  put(out, key, 8);
  put(out, b.format, 4);
  put(out, b.bytes.size(), 4);
  out += b.bytes;
  put(out, fnv1a(b.bytes), 8);
  return out;
}

std::optional<ProgramBinaryCache::Binary> ProgramBinaryCache::decode(std::string_view file, uint64_t key) {
  // The size test comes first because get() does not check bounds; it covers every fixed offset
  // read below.
  if (file.size() < HEAD + TAIL || file.compare(0, 4, std::string_view(MAGIC, 4)) != 0) return std::nullopt;
  if (get(file, 4, 4) != LAYOUT || get(file, 8, 8) != key) return std::nullopt;
  const size_t length = get(file, 20, 4);
  // With a length of 100 the file must be exactly 24 + 100 + 8 = 132 bytes, so trailing bytes are
  // refused as well as missing ones.
  if (length == 0 || file.size() != HEAD + length + TAIL) return std::nullopt;
  Binary b;
  b.format = static_cast<uint32_t>(get(file, 16, 4));
  b.bytes.assign(file.substr(HEAD, length));
  if (get(file, HEAD + length, 8) != fnv1a(b.bytes)) return std::nullopt;
  return b;
}

std::optional<ProgramBinaryCache::Binary> ProgramBinaryCache::load(std::string_view vertex,
                                                                   std::string_view fragment) const {
  if (!enabled()) return std::nullopt;
  const uint64_t k = key(vertex, fragment);
  const std::string path = entry_path(k);
  if (!files::is_file(path)) return std::nullopt;
  auto text = files::read_all(path, nullptr, size_t(64) << 20);
  if (!text) return std::nullopt;
  auto b = decode(*text, k);
  // A missing file returned silently above; only one that was read and then refused is logged.
  if (!b) log_warning("[ProgramBinaryCache] entrada inválida, compilando de novo: " + path);
  return b;
}

bool ProgramBinaryCache::store(std::string_view vertex, std::string_view fragment, const Binary& binary) const {
  // An empty binary is refused here because decode() rejects a zero length.
  if (!enabled() || binary.bytes.empty()) return false;
  const uint64_t k = key(vertex, fragment);
  const IoResult r = files::write_atomic(entry_path(k), encode(k, binary));
  if (!r) log_warning_once("ProgramBinaryCache:" + _folder, "[ProgramBinaryCache] não gravou em " + _folder);
  return bool(r);
}

void ProgramBinaryCache::forget(std::string_view vertex, std::string_view fragment) const {
  if (enabled()) files::remove_file(entry_path(key(vertex, fragment)));
}

}  // namespace engine
