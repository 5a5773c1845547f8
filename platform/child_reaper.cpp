#include "platform/child_reaper.h"

#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

void ReapChildWhenItEnds(pid_t pid)
{
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
    }
}
