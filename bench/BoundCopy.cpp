/*
 * Add records piece sizes and grows both buffers with the running total; Run replays the pieces as
 * copies, moving through the buffers from front to back.
 */
#include "bench/BoundCopy.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>

namespace bench {

void BoundCopy::Add(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    m_pieces.push_back(bytes);
    m_total += bytes;
    const std::size_t size = std::clamp(m_total, m_from.size(), MaxBuffer);
    // Touched once here, so that the first run does not pay for page faults.
    m_from.resize(std::max(size, bytes), 1);
    m_to.resize(std::max(size, bytes), 2);
}

void BoundCopy::Add(std::size_t bytes, int count) {
    for (int i = 0; i < count; ++i) {
        Add(bytes);
    }
}

void BoundCopy::Run() {
    std::size_t offset = 0;
    for (const std::size_t bytes : m_pieces) {
        // Wraps before a piece that would not fit; Add keeps the buffers at least as large as the
        // largest piece.
        if (offset + bytes > m_from.size()) {
            offset = 0;
        }
        std::memcpy(m_to.data() + offset, m_from.data() + offset, bytes);
        offset += bytes;
    }
    benchmark::DoNotOptimize(m_to.data());
    benchmark::ClobberMemory();
}

} // namespace bench
