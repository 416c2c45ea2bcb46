#include "BVCore/Geometry/Rect.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <typename T>
void BasicRect<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("TopLeft", m_topLeft).add("BottomRight", m_bottomRight);
}

template <typename T>
void BasicRect<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("TopLeft", m_topLeft).read("BottomRight", m_bottomRight);
}

template class BasicRect<int32_t>;
template class BasicRect<double>;
template class BasicRect<float>;

} // namespace bv
