#pragma once
// Bytes the program holds on the heap now, from the allocator's own
// counters: the sanitizer's allocator under ASan, glibc's otherwise.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QUINTARRA_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINTARRA_HEAP_ASAN 1
#endif
#endif

#ifdef QUINTARRA_HEAP_ASAN
// The sanitizer runtime's own counter (its header is not installed with
// every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace engine::test {

inline size_t heap_in_use() {
#ifdef QUINTARRA_HEAP_ASAN
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

}  // namespace engine::test
