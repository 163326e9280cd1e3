#pragma once
// Progress shown on the main window's taskbar button. Linux desktops have no
// common interface for it, so the program's taskbar keeps the state it was
// given (tests read it back) and shows nothing. The main window installs one
// once it is up; until then there is none, and callers report nothing.
#include <QtGlobal>

namespace jov::platform {

// The progress states a taskbar button can show.
enum class TaskbarProgressState {
    NoProgress = 0,   // no progress shown
    Indeterminate = 1,
    Normal = 2,       // a gauge at the last value given
    Error = 4,
    Paused = 8,
};

class TaskbarProgress
{
public:
    virtual ~TaskbarProgress() = default;
    virtual void setProgressState(TaskbarProgressState state) = 0;
    virtual void setProgressValue(quint64 completed, quint64 total) = 0;
};

// The taskbar of this platform: remembers what it was told.
class StateKeepingTaskbarProgress : public TaskbarProgress
{
public:
    void setProgressState(TaskbarProgressState state) override;
    void setProgressValue(quint64 completed, quint64 total) override;

    TaskbarProgressState state() const { return FState; }
    quint64 completed() const { return FCompleted; }
    quint64 total() const { return FTotal; }
    // How many values were reported since creation.
    int valueReports() const { return FValueReports; }

private:
    TaskbarProgressState FState = TaskbarProgressState::NoProgress;
    quint64 FCompleted = 0;
    quint64 FTotal = 0;
    int FValueReports = 0;
};

// The program-wide taskbar progress of the main window; nullptr until the
// main window installs one (not owned).
TaskbarProgress *taskbarList();
void setTaskbarList(TaskbarProgress *taskbar);

} // namespace jov::platform
