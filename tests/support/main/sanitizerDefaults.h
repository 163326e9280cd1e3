#pragma once
// The sanitizers' settings of every test program, built in so that they
// hold however the program is started (ctest, by hand, a debugger).
// Included once per program, by its main.

extern "C" {

// Allocations that system libraries keep for the process's life. Qt Gui
// needs none: the widget tests run clean without it, so a leak there shows.
// QPdfView keeps its scroller and its page renderer thread until the end of
// the process.
const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n"
           "leak:QScroller::grabGesture\n"
           "leak:QPdfPageRenderer\n";
}

// Freed memory stays with the allocator for the process's life instead of
// going back to the system every few seconds: the widget tests paint and
// free large pictures all the time, and each page given back was faulted
// in again at the next (about a sixth of a page sweep's processor time).
// The checks are the same.
const char *__asan_default_options()
{
    return "allocator_release_to_os_interval_ms=-1";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}

} // extern "C"
