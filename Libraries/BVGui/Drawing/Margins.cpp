#include "BVGui/Drawing/Margins.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <typename T>
void BasicMargins<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("l", m_left).add("t", m_top).add("r", m_right).add("b", m_bottom);
}

template <typename T>
void BasicMargins<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("l", m_left).read("t", m_top).read("r", m_right).read("b", m_bottom);
}

template class BasicMargins<int>;
template class BasicMargins<float>;
template class BasicMargins<double>;

} // namespace bv
