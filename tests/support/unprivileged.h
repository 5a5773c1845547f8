#pragma once
// Permission checks bind a superuser only once it has given up its capabilities. Tests of
// unreadable files run their reading code here: in a forked child that drops every capability
// first, so the kernel refuses it what the file's mode refuses, even when the tests run as root.
// The child gives up its capability bounding set too, so a program it starts (a build run as its
// own process) does not take the capabilities back as root's programs otherwise do.
#include <functional>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The value `body` returned in the child (0 to 255), or -1 when the child could not drop its
// capabilities or did not end normally.
inline int RunUnprivileged(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // Refused without the right to drop them: a user other than root gets no capability
        // from the programs it starts anyway.
        for (int cap = 0; ::prctl(PR_CAPBSET_READ, cap, 0, 0, 0) >= 0; ++cap)
            ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capset, &header, none) != 0)
            ::_exit(255);
        // _exit: the child must not run the parent's exit handlers or flush its test output.
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}
