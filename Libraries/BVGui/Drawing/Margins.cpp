/*
 * Stores the four margins in JSON under one-letter keys, using the same field table for writing
 * and reading.
 */
#include "BVGui/Drawing/Margins.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"

namespace bv {

template <typename T>
struct json::FieldTable<BasicMargins<T>> {
    static constexpr std::tuple fields{Field{"l", &BasicMargins<T>::m_left}, Field{"t", &BasicMargins<T>::m_top},
                                       Field{"r", &BasicMargins<T>::m_right}, Field{"b", &BasicMargins<T>::m_bottom}};
};

template <typename T>
void BasicMargins<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

template <typename T>
void BasicMargins<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// The member definitions are visible only in this source file, so each number type in use has to
// be instantiated here.
template class BasicMargins<int>;
template class BasicMargins<float>;
template class BasicMargins<double>;

} // namespace bv
