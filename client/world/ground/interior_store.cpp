/*
 * Turns an interior id into its JSON record by checking the id, building a path under DIR, then
 * reading and parsing the text.
 */
#include "client/world/ground/interior_store.h"

#include "engine/core/dict_value.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

bool InteriorStore::valid_id(std::string_view id) {
  // Accepts 1 to 64 characters; "../a" fails on its dot and slash.
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

engine::Dict InteriorStore::get_interior_data(const std::string& id) const {
  // Must precede building the path, since the id goes into it unescaped. An empty object thus
  // means failure or an empty record alike.
  if (!valid_id(id)) {
    engine::log_warning("[Interiores] id de interior recusado: " + id);
    return engine::Dict::object();
  }
  const std::string path = std::string(DIR) + id + ".json";
  const auto text = engine::vfs::read(path);
  if (!text) {
    engine::log_warning("[Interiores] arquivo de interior ausente: " + path);
    return engine::Dict::object();
  }
  auto parsed = engine::parse_object(*text);
  if (!parsed) {
    engine::log_warning("[Interiores] arquivo de interior inválido: " + path);
    return engine::Dict::object();
  }
  return *parsed;
}

}  // namespace client
