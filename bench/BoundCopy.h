// The physical bound of an operation: plain memcpy calls of the bytes the
// operation must move, piece by piece, through buffers as large as the
// operation's own traffic, so that caches help the bound no more than the game.
#pragma once

#include <cstddef>
#include <vector>

namespace bench {

class BoundCopy {
public:
    // One memcpy of this many bytes, after the pieces added before.
    void Add(std::size_t bytes);
    // The same piece count times.
    void Add(std::size_t bytes, int count);

    // Runs every copy once, in the order added.
    void Run();

    std::size_t Bytes() const { return m_total; }

private:
    // The buffers wrap around past this size; a piece never exceeds it.
    static constexpr std::size_t MaxBuffer = std::size_t{16} << 20;

    std::vector<std::size_t> m_pieces;
    std::size_t m_total = 0;
    std::vector<unsigned char> m_from;
    std::vector<unsigned char> m_to;
};

} // namespace bench
