#include "BVCore/Geometry/Point2D.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <typename T>
void BasicPoint2D<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("x", m_x).add("y", m_y);
}

template <typename T>
void BasicPoint2D<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("x", m_x).read("y", m_y);
}

template class BasicPoint2D<int32_t>;
template class BasicPoint2D<double>;
template class BasicPoint2D<float>;

} // namespace bv
