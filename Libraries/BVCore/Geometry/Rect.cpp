/*
 * Writes and reads a rectangle as JSON through one table of its two corners, so that both
 * directions share the same keys and order.
 */
#include "BVCore/Geometry/Rect.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <typename T>
struct json::FieldTable<BasicRect<T>> {
    static constexpr std::tuple fields{json::Field{"TopLeft", &BasicRect<T>::m_topLeft},
                                       json::Field{"BottomRight", &BasicRect<T>::m_bottomRight}};
};

template <typename T>
void BasicRect<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

template <typename T>
void BasicRect<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// The two JSON methods are defined only here, so another element type needs its own line.
template class BasicRect<int32_t>;
template class BasicRect<double>;
template class BasicRect<float>;

} // namespace bv
