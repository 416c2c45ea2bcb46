#pragma once

#include "BVDataStorage/Bson/Element.h"

#include <cstddef>
#include <iterator>

namespace bv::bson {

/// A read-only document in bytes that someone else owns. Pass it by value; keep a Document instead.
class BV_DATA_STORAGE_EXPORT View {
public:
    class BV_DATA_STORAGE_EXPORT Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = const Element*;
        using reference = const Element&;

        Iterator() = default;
        explicit Iterator(Element element) : m_element(std::move(element)) {}

        const Element& operator*() const { return m_element; }
        const Element* operator->() const { return &m_element; }
        Iterator& operator++();
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_element.m_offset == other.m_element.m_offset; }

    private:
        Element m_element;
    };

    /// The empty document.
    View();
    /// Throws when the bytes are not framed as one document. Damage further inside throws when it is reached.
    explicit View(Binary bytes);

    Binary getBytes() const { return m_bytes; }
    size_t getByteCount() const { return m_bytes.size(); }
    bool isEmpty() const { return begin() == end(); }

    /// The first member with exactly this key, or a missing one. Takes time in proportion to the members before it.
    Element operator[](std::string_view key) const;
    bool contains(std::string_view key) const { return static_cast<bool>((*this)[key]); }

    Iterator begin() const;
    Iterator end() const { return {}; }

    /// Equal bytes: the same members, of the same types, in the same order.
    bool operator==(const View& other) const;

private:
    Binary m_bytes;
};

/// A read-only array in bytes that someone else owns.
class BV_DATA_STORAGE_EXPORT ArrayView {
public:
    ArrayView() = default;
    /// Takes the members of a document whose keys are "0", "1" and so on.
    explicit ArrayView(View entries) : m_entries(entries) {}

    View asDocument() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    /// Both walk the array from its start: iterate instead of calling them in a loop.
    size_t count() const;
    Element operator[](size_t index) const;

    View::Iterator begin() const { return m_entries.begin(); }
    View::Iterator end() const { return {}; }

private:
    View m_entries;
};

} // namespace bv::bson
