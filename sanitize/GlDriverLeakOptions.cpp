// Linked into the programs and tests that open an OpenGL ES context. Mesa's software driver
// keeps allocations past context teardown and is unloaded before the leak checker can name it
// (the checker's scan of its threads can even crash at exit), so every run of a sanitised build
// would end in a false report.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
