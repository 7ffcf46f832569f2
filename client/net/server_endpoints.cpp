#include "client/net/server_endpoints.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/platform.h"

namespace client::server_endpoints {
namespace {

using engine::Dict;

Dict record(std::string host, int64_t port) {
  Dict d = Dict::object();
  d["host"] = std::move(host);
  d["port"] = port;
  return d;
}

// Digits with an optional sign, nothing else (no blanks).
std::optional<int64_t> strict_int(std::string_view t) {
  std::string_view digits = t;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  return engine::parse_int64(t);
}

std::optional<std::string> prefixed(const std::vector<std::string>& args, const std::string& prefix) {
  for (const auto& a : args)
    if (a.starts_with(prefix)) return a.substr(prefix.size());
  return std::nullopt;
}

Dict object_at(const Dict& list, std::string_view key) {
  const Dict& d = engine::dict_ref(list, key);
  return d.is_object() ? d : Dict::object();
}

bool has_host_text(const Dict& d) {
  const Dict* h = engine::find(d, "host");
  return h && h->is_string() && !h->get<std::string>().empty();
}

}  // namespace

Dict parse(std::string_view text) {
  const std::string t = engine::trim(text);
  if (t.empty()) return Dict::object();
  if (t.starts_with("wss://")) return record(t, 443);
  if (t.starts_with("ws://")) return record(t, 80);
  const size_t colon = t.rfind(':');
  if (colon == std::string::npos || colon == 0) return record(t, DEFAULT_PORT);
  const auto port = strict_int(std::string_view(t).substr(colon + 1));
  // A port no socket can use would only fail later, far from its cause.
  if (!port || *port < 1 || *port > 65535) return Dict::object();
  return record(t.substr(0, colon), *port);
}

std::optional<std::string> switch_value(std::string_view name) {
  const std::string prefix = "--" + std::string(name) + "=";
  const auto& line = engine::command_line();
  if (auto v = prefixed(line.arguments(), prefix)) return v;
  return prefixed(line.user_args(), prefix);
}

Dict server_list() {
  const auto text = engine::vfs::read(SERVERS_FILE);
  if (!text) return Dict::object();
  std::string error;
  auto parsed = engine::parse_json(*text, &error);
  if (!parsed) {
    engine::log_warning_once("server_list_parse", std::string("[ServerEndpoints] ") + SERVERS_FILE +
                                                      " ilegível: " + error);
    return Dict::object();
  }
  if (!parsed->is_object()) {
    engine::log_warning_once("server_list_shape", std::string("[ServerEndpoints] ") + SERVERS_FILE +
                                                      " não é um objeto");
    return Dict::object();
  }
  return *parsed;
}

Dict login() {
  if (auto s = switch_value("server")) {
    Dict r = parse(*s);
    if (!r.empty()) return r;
  }
  if (auto s = engine::env_str("MMORPG_SERVER")) {
    Dict r = parse(*s);
    if (!r.empty()) return r;
  }
  if (auto s = engine::env_str("MMORPG_PORT"); s && !engine::trim(*s).empty()) {
    if (auto port = engine::env_int("MMORPG_PORT"); port && *port >= 1 && *port <= 65535)
      return record(DEFAULT_HOST, *port);
  }
  if (engine::platform().is_dev_run() && engine::env_str("MMORPG_USE_VPS").value_or("") != "1")
    return record(DEFAULT_HOST, DEFAULT_PORT);

  const Dict list = server_list();
  const Dict login_obj = object_at(list, "login");
  if (has_host_text(login_obj))
    return record(engine::get_str(login_obj, "host"), engine::get_int(login_obj, "port", DEFAULT_PORT));
  const Dict& servers = engine::array_ref(list, "servers");
  if (servers.is_array() && !servers.empty()) {
    const Dict& first = servers.front();
    return record(engine::get_str(first, "host", DEFAULT_HOST), engine::get_int(first, "port", DEFAULT_PORT));
  }
  return record(DEFAULT_HOST, DEFAULT_PORT);
}

Dict character() {
  const Dict char_obj = object_at(server_list(), "character");
  if (has_host_text(char_obj))
    return record(engine::get_str(char_obj, "host"), engine::get_int(char_obj, "port", DEFAULT_PORT));
  if (auto s = switch_value("character")) {
    Dict r = parse(*s);
    if (!r.empty()) return r;
  }
  if (auto s = engine::env_str("MMORPG_CHARACTER")) return parse(*s);
  return Dict::object();
}

bool dev_enabled() { return switch_value("dev").value_or("") == "1"; }

}  // namespace client::server_endpoints
