/*
 * Reads BSON bytes in place through libbson. An iterator keeps just its current element, from
 * which each step locates the library's iterator anew; past the last member the element is a
 * default one, which is what end() holds.
 */
#include "BVDataStorage/Bson/View.h"

#include "BVDataStorage/Bson/Native.h"

#include <algorithm>

namespace bv::bson {

namespace {

// Static storage, so a default View never dangles.
constexpr uint8_t c_emptyDocument[] = {5, 0, 0, 0, 0};

} // namespace

View::Iterator& View::Iterator::operator++()
{
    bson_iter_t iterator = Native::locate(m_element);
    Native::advance(iterator, m_element);
    return *this;
}

View::View() : m_bytes(c_emptyDocument)
{}

View::View(Binary bytes) : m_bytes(bytes)
{
    bson_t document;
    if (bytes.empty() || !bson_init_static(&document, bytes.data(), bytes.size()))
        throw Exception("The bytes are not a BSON document");
}

Element View::operator[](std::string_view key) const
{
    Element element;
    for (bson_iter_t iterator = Native::start(*this); Native::advance(iterator, element);) {
        if (element.getKey() == key)
            return element;
    }
    // Reached only once advance has reset the element to a missing one.
    element.m_missingKey = key;
    return element;
}

View::Iterator View::begin() const
{
    Element first;
    bson_iter_t iterator = Native::start(*this);
    Native::advance(iterator, first);
    return Iterator(std::move(first));
}

bool View::operator==(const View& other) const
{
    return std::ranges::equal(m_bytes, other.m_bytes);
}

size_t ArrayView::count() const
{
    return bson_count_keys(NativeView(m_entries));
}

Element ArrayView::operator[](size_t index) const
{
    // Looks the index up as a decimal key, so 10 finds "10".
    return m_entries[std::to_string(index)];
}

} // namespace bv::bson
