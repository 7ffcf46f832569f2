#include "client/util/natural_compare.h"

namespace client {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

int natural_compare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  int tie = 0;  // the first difference of zero padding, used only when all else is equal
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      const size_t si = i, sj = j;
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      const size_t vi = i, vj = j;
      while (i < a.size() && digit(a[i])) ++i;
      while (j < b.size() && digit(b[j])) ++j;
      const size_t li = i - vi, lj = j - vj;
      if (li != lj) return li < lj ? -1 : 1;
      for (size_t k = 0; k < li; ++k)
        if (a[vi + k] != b[vj + k]) return a[vi + k] < b[vj + k] ? -1 : 1;
      if (!tie && i - si != j - sj) tie = i - si < j - sj ? -1 : 1;
      continue;
    }
    const char x = lower(a[i]), y = lower(b[j]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return tie;
}

}  // namespace client
