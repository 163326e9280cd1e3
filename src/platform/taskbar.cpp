/*
 * Remembers the last progress reported and a program-wide pointer to the installed taskbar.
 */
#include "taskbar.h"

namespace jov::platform {

namespace {
TaskbarProgress *installedTaskbar = nullptr;
} // namespace

void StateKeepingTaskbarProgress::setProgressState(TaskbarProgressState state)
{
    FState = state;
}

void StateKeepingTaskbarProgress::setProgressValue(quint64 completed, quint64 total)
{
    FCompleted = completed;
    FTotal = total;
    ++FValueReports;
}

TaskbarProgress *taskbarList()
{
    return installedTaskbar;
}

void setTaskbarList(TaskbarProgress *taskbar)
{
    // Replace or clear the pointer before the taskbar is destroyed, since taskbarList keeps
    // returning it.
    installedTaskbar = taskbar;
}

} // namespace jov::platform
