/*
 * Lays out a zip archive in memory. Each entry's local header, name and raw data go straight to
 * the output while its central directory record is gathered aside, to be appended after the last
 * entry with the end record. Entries keep the order they were added in, and a repeated path is
 * stored again, not replaced. Nothing is encoded until bytes() runs, so a builder can be extended
 * and built again.
 */
#include "tests/support/pack_builder.h"

#include <array>
#include <fstream>

namespace engine::test {

namespace {

// The remainder for each byte value in the bit-reversed CRC-32 that zip uses, worked out on first
// use.
const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// Low byte first, as zip wants: 0x0800 goes out as 00 08.
void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}

void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// 2024-01-01 00:00 in MS-DOS form.
constexpr uint32_t DOS_TIME = 0;
// Years since 1980 from bit 9, month from bit 5, day below: 44, 1 and 1 give 0x5821.
constexpr uint32_t DOS_DATE = ((2024 - 1980) << 9) | (1 << 5) | 1;
// Flag bit 11 marks the entry names as UTF-8.
constexpr uint32_t UTF8_NAMES = 0x0800;

}  // namespace

uint32_t PackBuilder::crc32(std::string_view data) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : data) c = crc_table()[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

PackBuilder& PackBuilder::add(std::string path, std::string bytes) {
  _entries.emplace_back(std::move(path), std::move(bytes));
  return *this;
}

std::string PackBuilder::bytes() const {
  std::string out, central;
  for (const auto& [name, data] : _entries) {
    // Taken before the local header is written, because the directory record must point at that
    // header's first byte.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint32_t crc = crc32(data);
    const uint32_t size = static_cast<uint32_t>(data.size());
    put32(out, 0x04034b50);
    put16(out, 20);
    put16(out, UTF8_NAMES);
    put16(out, 0);  // stored
    put16(out, DOS_TIME);
    put16(out, DOS_DATE);
    put32(out, crc);
    // Compressed and uncompressed size are the same for stored data.
    put32(out, size);
    put32(out, size);
    put16(out, static_cast<uint32_t>(name.size()));
    put16(out, 0);
    out += name;
    out += data;

    put32(central, 0x02014b50);
    put16(central, 20);
    put16(central, 20);
    put16(central, UTF8_NAMES);
    put16(central, 0);
    put16(central, DOS_TIME);
    put16(central, DOS_DATE);
    put32(central, crc);
    put32(central, size);
    put32(central, size);
    put16(central, static_cast<uint32_t>(name.size()));
    put16(central, 0);  // extra
    put16(central, 0);  // comment
    put16(central, 0);  // disk
    put16(central, 0);  // internal attributes
    put32(central, 0);  // external attributes
    put32(central, offset);
    central += name;
  }
  const uint32_t cd_offset = static_cast<uint32_t>(out.size());
  out += central;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<uint32_t>(_entries.size()));
  put16(out, static_cast<uint32_t>(_entries.size()));
  put32(out, static_cast<uint32_t>(central.size()));
  put32(out, cd_offset);
  put16(out, 0);
  return out;
}

bool PackBuilder::write(const std::string& disk_path) const {
  std::ofstream f(disk_path, std::ios::binary | std::ios::trunc);
  const std::string data = bytes();
  f.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(f);
}

}  // namespace engine::test
