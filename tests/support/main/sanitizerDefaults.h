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

const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}

} // extern "C"
