// The figures both first-frame programs print beside their own: the time
// since the launcher's stamp (so the dynamic loader and the static
// constructors count, which main() cannot see) and the resident memory.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace first_frame {

// QUINTARRA_LAUNCH_NS: the launcher's wall clock (`date +%s%N`) just before
// it started the program. Negative when unset or unreadable.
inline double ms_since_launch() {
  const char* stamp = std::getenv("QUINTARRA_LAUNCH_NS");
  if (!stamp || !*stamp) return -1;
  char* end = nullptr;
  const long long launched = std::strtoll(stamp, &end, 10);
  if (*end != '\0' || launched <= 0) return -1;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec - launched;
  return ns < 0 ? -1 : static_cast<double>(ns) / 1e6;
}

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM"); negative when absent.
inline double status_mib(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  double mib = -1;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
      mib = std::strtod(line + n + 1, nullptr) / 1024.0;
      break;
    }
  }
  std::fclose(f);
  return mib;
}

// The lines the measuring script reads: "launch_ms", "rss_mib", "hwm_mib".
// `launch_ms`: ms_since_launch() as taken at the swap the figures are for.
inline void print_launch_and_memory(double launch_ms = ms_since_launch()) {
  if (launch_ms >= 0) std::printf("launch_ms %.1f\n", launch_ms);
  std::printf("rss_mib %.1f\nhwm_mib %.1f\n", status_mib("VmRSS"), status_mib("VmHWM"));
}

}  // namespace first_frame
