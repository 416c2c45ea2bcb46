#include "BVCore/Geometry/Size2D.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <typename T>
void BasicSize2D<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("w", m_width).add("h", m_height);
}

template <typename T>
void BasicSize2D<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("w", m_width).read("h", m_height);
}

template class BasicSize2D<int32_t>;
template class BasicSize2D<double>;
template class BasicSize2D<float>;

} // namespace bv
