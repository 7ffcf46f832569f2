/*
 * Compiles each pattern once through PCRE2 and keeps the result, together with its match buffer,
 * in a cache held by the service state. search() and valid() both go through that cache, so either
 * may be the call that compiles a pattern and logs its error.
 */
#include "engine/core/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/services.h"

namespace engine::regex {
namespace {

struct CodeFree {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct DataFree {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

struct Compiled {
  std::unique_ptr<pcre2_code, CodeFree> code;  // null: does not compile
  std::unique_ptr<pcre2_match_data, DataFree> data;
};

struct Cache {
  std::unordered_map<std::string, Compiled> by_text;
};

// The returned reference survives later insertions, since unordered_map does not move its
// elements, but not clear_cache().
Compiled& compiled(std::string_view pattern) {
  auto& cache = services::state<Cache>().by_text;
  auto it = cache.find(std::string(pattern));
  if (it != cache.end()) return it->second;
  Compiled c;
  int err = 0;
  PCRE2_SIZE at = 0;
  c.code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                             PCRE2_CASELESS | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &err, &at, nullptr));
  if (c.code) {
    // Rules are searched on every skill event; without JIT support the
    // interpreter answers the same.
    pcre2_jit_compile(c.code.get(), PCRE2_JIT_COMPLETE);
    // Sized for this pattern's groups and reused by each search, so a search allocates no new
    // match data here.
    c.data.reset(pcre2_match_data_create_from_pattern(c.code.get(), nullptr));
  } else {
    PCRE2_UCHAR msg[256];
    pcre2_get_error_message(err, msg, sizeof msg);
    log_error("regex: pattern \"" + std::string(pattern) + "\" does not compile at " + std::to_string(at) + ": " +
              reinterpret_cast<const char*>(msg));
  }
  // A failed pattern is stored too, with null code; that keeps it from being compiled and logged
  // again.
  return cache.emplace(std::string(pattern), std::move(c)).first->second;
}

}  // namespace

bool search(std::string_view pattern, std::string_view text) {
  Compiled& c = compiled(pattern);
  if (!c.code) return false;
  const int rc = pcre2_match(c.code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                             c.data.get(), nullptr);
  // Negative codes cover both "no match" and matching errors, such as an exceeded limit; both read
  // as false.
  return rc >= 0;
}

bool valid(std::string_view pattern) { return compiled(pattern).code != nullptr; }

void clear_cache() { services::state<Cache>().by_text.clear(); }

size_t cache_size() { return services::state<Cache>().by_text.size(); }

}  // namespace engine::regex
