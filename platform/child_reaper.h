#pragma once
// The one reaper of child programs that nobody watches any more (an opener that outlives its
// wait, a process a job let go): a thread of its own waits for the child, so that it leaves no
// zombie behind when it ends.
#include <sys/types.h>

// Waits for the child pid on a detached thread. Without a thread to spare the ended child stays
// a zombie until we exit; nothing else suffers.
void ReapChildWhenItEnds(pid_t pid);
