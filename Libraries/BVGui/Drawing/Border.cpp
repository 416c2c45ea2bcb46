#include "BVGui/Drawing/Border.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <typename Width>
void BasicBorder<Width>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Top", m_top).add("Left", m_left).add("Right", m_right).add("Bottom", m_bottom);
}

template <typename Width>
void BasicBorder<Width>::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Top", m_top).read("Left", m_left).read("Right", m_right).read("Bottom", m_bottom);
}

template <typename Width>
void BasicBorder<Width>::setColor(const Color& color)
{
    for (Pen* pen : {&m_left, &m_top, &m_right, &m_bottom})
        pen->setColor(color);
}

template <typename Width>
void BasicBorder<Width>::setWidth(Width width)
{
    for (Pen* pen : {&m_left, &m_top, &m_right, &m_bottom})
        pen->setWidth(width);
}

template class BasicBorder<int>;
template class BasicBorder<double>;

} // namespace bv
