#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kivo::test {

// Runs `work` as a user who is not root and returns its result (0 to 63),
// for tests where permission bits must count. As root, a child process
// takes the identity of "nobody" (uid 65534) first; -1 when it cannot.
// Otherwise `work` runs in this process.
inline int runUnprivileged(const std::function<int()> &work)
{
    constexpr uid_t NobodyId = 65534;
    constexpr int CannotDropPrivileges = 77;
    if (geteuid() != 0)
        return work();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NobodyId) != 0 || setuid(NobodyId) != 0)
            _exit(CannotDropPrivileges);
        _exit(work());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == CannotDropPrivileges ? -1 : WEXITSTATUS(status);
}

inline constexpr const char *CannotRunUnprivileged =
    "needs a user who is not root: cannot take the identity of nobody (uid 65534)";

} // namespace kivo::test
#endif
