#pragma once
// Mesa keeps allocations made while a context lives that the leak checker
// cannot trace once the driver is unloaded: what is allocated between
// GL_DRIVER_ALLOCS_BEGIN and GL_DRIVER_ALLOCS_END (a window's life, on the
// thread that owns its context) stays out of the leak report.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define GL_DRIVER_ALLOCS_BEGIN __lsan_disable()
#define GL_DRIVER_ALLOCS_END __lsan_enable()
#else
#define GL_DRIVER_ALLOCS_BEGIN (void)0
#define GL_DRIVER_ALLOCS_END (void)0
#endif
