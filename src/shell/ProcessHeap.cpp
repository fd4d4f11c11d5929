#include "shell/ProcessHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace ProcessHeap {

void prepare()
{
    // Address space only: pages are taken as they are touched.
    constexpr std::size_t kStep = 256u << 20;
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20); // big buffers come from the heap too
    ::mallopt(M_TOP_PAD, int(kStep));
    ::mallopt(M_TRIM_THRESHOLD, int(2 * kStep));
    auto *const start = static_cast<char *>(::sbrk(0));
    // A block larger than what is left on top makes the heap grow by the step now.
    const std::size_t free = ::mallinfo2().keepcost;
    void *volatile grow = ::malloc(free + 4096);
    ::free(grow);
    auto *const end = static_cast<char *>(::sbrk(0));
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    auto *const aligned = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1));
    if (end > aligned)
        ::madvise(aligned, std::size_t(end - aligned), MADV_HUGEPAGE);
}

} // namespace ProcessHeap
