#pragma once
// Temporary files as an interrupted write leaves them beside the file it was writing, and the ids
// of processes that run or have ended, to tell whose they are.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {

// The name of a write's temporary file beside `file` (a name, no folder): ".FILE.PID-N.tmp".
inline std::string TemporaryName(const std::string& file, pid_t pid, int n = 0) {
    return "." + file + "." + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
}

// The id of a process that has ended: a child that exits at once, waited for. No process has it
// until the system has gone round all its process ids.
inline pid_t EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A process that runs for as long as the test does: the one that started it.
inline pid_t RunningProcessId() { return ::getppid(); }

}  // namespace testsupport
