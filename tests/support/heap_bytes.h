#pragma once
// Bytes the process holds in live heap blocks: what a backlog really costs.
// Under AddressSanitizer the allocator's own count (freed blocks waiting in
// its quarantine are not live); otherwise the C library's.
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINTARRA_HEAP_FROM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUINTARRA_HEAP_FROM_ASAN)
// The sanitizer runtime's own entry point (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
namespace engine::test {
inline size_t heap_bytes_in_use() { return __sanitizer_get_current_allocated_bytes(); }
}  // namespace engine::test
#else
#include <malloc.h>
namespace engine::test {
inline size_t heap_bytes_in_use() { return mallinfo2().uordblks + mallinfo2().hblkhd; }
}  // namespace engine::test
#endif
