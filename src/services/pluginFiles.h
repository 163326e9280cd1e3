#pragma once
// Checks a plug-in library passes before it is loaded: loading runs its
// constructors, and the dynamic loader trusts the file it maps.
#include <QString>

// True when only root or the user running the program can write the file
// and every folder above it: each is owned by root or by the user, and none
// is writable by the group (unless it is root's group or the user's own
// private group) or by others (a folder above the plug-in's own may be
// writable by others when its sticky bit keeps them off our entries).
// Symbolic links are checked along the path as given and along the path
// they lead to.  why receives the reason of a refusal.
bool isTrustedPluginFile(const QString &path, QString *why = nullptr);

// True when the file is a complete ELF shared object of this machine: its
// identification, class, byte order and machine are those of the running
// program, and its program headers and every segment they describe lie
// inside the file.  A truncated, empty or foreign file is refused.
bool isCompleteSharedObject(const QString &path, QString *why = nullptr);
