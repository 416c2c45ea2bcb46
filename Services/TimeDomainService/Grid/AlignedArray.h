#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>

namespace bv::fittd {

/// A zeroed array of floats whose start lies on the given power-of-two byte boundary.
class AlignedArray {
public:
    AlignedArray() = default;
    /// Large arrays start at staggered offsets within their pages: arrays that the update loops walk together would
    /// otherwise map the same elements to the same cache sets.
    AlignedArray(size_t count, size_t alignment)
        : m_skew(nextSkew(count, alignment)),
          m_block(static_cast<float*>(
              ::operator new[]((std::max<size_t>(count, 1) + m_skew) * sizeof(float), std::align_val_t(alignment)))),
          m_data(m_block + m_skew), m_count(count), m_alignment(alignment)
    {
        std::fill_n(m_data, count, 0.0f);
    }
    ~AlignedArray() { release(); }

    AlignedArray(const AlignedArray&) = delete;
    AlignedArray& operator=(const AlignedArray&) = delete;
    AlignedArray(AlignedArray&& other) noexcept { swap(other); }
    AlignedArray& operator=(AlignedArray&& other) noexcept
    {
        AlignedArray moved(std::move(other));
        swap(moved);
        return *this;
    }

    float* data() { return m_data; }
    const float* data() const { return m_data; }
    size_t size() const { return m_count; }
    float& operator[](size_t i) { return m_data[i]; }
    float operator[](size_t i) const { return m_data[i]; }
    explicit operator bool() const { return m_data != nullptr; }

private:
    void release()
    {
        if (m_block)
            ::operator delete[](m_block, std::align_val_t(m_alignment));
        m_block = m_data = nullptr;
    }
    void swap(AlignedArray& other) noexcept
    {
        std::swap(m_skew, other.m_skew);
        std::swap(m_block, other.m_block);
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        std::swap(m_alignment, other.m_alignment);
    }

    static size_t nextSkew(size_t count, size_t alignment)
    {
        if (count * sizeof(float) < 65536)
            return 0;
        static std::atomic<size_t> arrays{0};
        // Steps of 17 cache lines, whole multiples of the alignment, spread over the 4 KiB of a page.
        const size_t step = std::max<size_t>(alignment, 1088) / sizeof(float);
        return (arrays++ % 15 + 1) * step % 1024 / (alignment / sizeof(float)) * (alignment / sizeof(float));
    }

    size_t m_skew = 0;
    float* m_block = nullptr;
    float* m_data = nullptr;
    size_t m_count = 0;
    size_t m_alignment = 64;
};

} // namespace bv::fittd
