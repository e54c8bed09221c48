// Mesa's drivers keep a few allocations for the life of the process (made while a context is
// set up and shaders compile); the leak checker of the sanitizer build must not count them as
// ours. Hold one of these around such driver calls; it does nothing in other builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine {

struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
#else
    ~DriverAllocations() {} // user-provided, so holders are not "unused variables"
#endif
};

} // namespace Engine
