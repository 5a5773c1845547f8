#include "foundation/kernel_copy.h"

#include <cerrno>
#include <unistd.h>

namespace {

// Bytes the kernel copies per step: large enough to cost little, small enough that a cancel is
// noticed soon.
constexpr size_t kKernelChunkSize = size_t(4) << 20;

} // namespace

KernelCopyResult KernelCopy(int in, int out, uint64_t nSize,
                            const std::function<bool(uint64_t)>& onStep)
{
    // A source that claims no bytes may be a file whose contents the kernel makes up on reading.
    if (nSize == 0)
        return KernelCopyResult::Unsupported;
    bool bAny = false;
    for (;;) {
        ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, kKernelChunkSize, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const bool bUnsupported = errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                                      errno == EOPNOTSUPP || errno == EBADF;
            return bUnsupported ? KernelCopyResult::Unsupported : KernelCopyResult::Failed;
        }
        if (n == 0)
            return bAny ? KernelCopyResult::Copied : KernelCopyResult::Unsupported;
        bAny = true;
        if (!onStep(static_cast<uint64_t>(n)))
            return KernelCopyResult::Failed;
    }
}
