#pragma once
// A start that died while it loaded a library, in a child process: the
// child puts the library's load marker down, as the loader does, then ends
// as asked: killed from outside, or by a crash of the loading thread.
#include "services/pluginFiles.h"

#include <QString>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace jovtest {

enum class LoadDeath { crash, kill };

// True when the child ended as asked.
inline bool dieWhileLoading(const QString &library, LoadDeath death)
{
    const pid_t child = fork();
    if (child == 0) {
        const TLibraryLoadMarker marker(library);
        if (death == LoadDeath::crash)
            std::abort();
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == (death == LoadDeath::crash ? SIGABRT : SIGKILL);
}

} // namespace jovtest
