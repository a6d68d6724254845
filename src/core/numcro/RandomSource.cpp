/*
 * Seeds from the system clock's nanosecond count, XOR-folding its upper 32 bits into the lower 32
 * before truncating.
 */
#include "numcro/RandomSource.h"

#include <chrono>

namespace kelvane {

RandomSource RandomSource::fromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return RandomSource(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

}  // namespace kelvane
