#pragma once

#include <algorithm>
#include <cstddef>
#include <new>

namespace bv::fittd {

/// A zeroed array of floats whose start lies on the given power-of-two byte boundary.
class AlignedArray {
public:
    AlignedArray() = default;
    AlignedArray(size_t count, size_t alignment)
        : m_data(static_cast<float*>(::operator new[](std::max<size_t>(count, 1) * sizeof(float),
                                                       std::align_val_t(alignment)))),
          m_count(count), m_alignment(alignment)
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
        if (m_data)
            ::operator delete[](m_data, std::align_val_t(m_alignment));
        m_data = nullptr;
    }
    void swap(AlignedArray& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        std::swap(m_alignment, other.m_alignment);
    }

    float* m_data = nullptr;
    size_t m_count = 0;
    size_t m_alignment = 64;
};

} // namespace bv::fittd
