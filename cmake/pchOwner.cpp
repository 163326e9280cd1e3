// The owner of a shared precompiled header (cmake/Jov.cmake): nothing of its own.
