#pragma once
// Copying between two open files inside the kernel, for every file copy of the program.
#include <cstdint>
#include <functional>

enum class KernelCopyResult { Copied, Unsupported, Failed };

// The kernel copies the rest of the source (sharing its blocks where the file system can).
// Unsupported: not between these files or not on this kernel; the file offsets then stand where
// the copy stopped, so that reading and writing go on from there. onStep gets each step's bytes
// and answers false to stop.
KernelCopyResult KernelCopy(int in, int out, uint64_t nSize,
                            const std::function<bool(uint64_t)>& onStep);
