/*
 * Forks, runs the work in the child, and returns once the child has ended, with the child's
 * coverage counters in place of the parent's.
 */
#include "support/isolated.hpp"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// The bounds of the coverage counters that -fsanitize=fuzzer-no-link puts into every instrumented file.
extern "C" std::uint8_t __start___sancov_cntrs[]; // NOLINT(bugprone-reserved-identifier)
extern "C" std::uint8_t __stop___sancov_cntrs[];  // NOLINT(bugprone-reserved-identifier)

namespace tamblor::fuzz {

void runIsolated(const std::function<void()>& work) {
    const std::size_t size = static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs);
    // Mapped shared, so that what the child writes can be read here; made at the first call and
    // reused by later ones.
    static void* const shared = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::abort();
    }
    const pid_t child = fork();
    if (child < 0) {
        std::abort();
    }
    if (child == 0) {
        work();
        std::memcpy(shared, __start___sancov_cntrs, size);
        // Unlike `exit`, this runs no exit handlers or static destructors inherited from the
        // parent.
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::abort();
    }
    // The child began with a copy of these counters, so its values replace them and are not added.
    std::memcpy(__start___sancov_cntrs, shared, size);
}

} // namespace tamblor::fuzz
