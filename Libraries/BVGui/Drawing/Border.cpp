/*
 * Stores a border as four pens in JSON and gives all sides a common colour or width. Writing and
 * reading walk the same field table, so each key is spelled in one place and the two directions
 * cannot drift apart.
 */
#include "BVGui/Drawing/Border.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"

namespace bv {

template <typename Width>
struct json::FieldTable<BasicBorder<Width>> {
    static constexpr std::tuple fields{
        Field{"Top", &BasicBorder<Width>::m_top}, Field{"Left", &BasicBorder<Width>::m_left},
        Field{"Right", &BasicBorder<Width>::m_right}, Field{"Bottom", &BasicBorder<Width>::m_bottom}};
};

template <typename Width>
void BasicBorder<Width>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

template <typename Width>
void BasicBorder<Width>::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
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

// These instantiations supply the code that the extern declarations in the header refer to.
// Another width type needs a line in both places.
template class BasicBorder<int>;
template class BasicBorder<double>;

} // namespace bv
