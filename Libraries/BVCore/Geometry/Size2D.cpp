/*
 * Writes and reads a size as JSON through one table that gives both directions the keys "w" and
 * "h".
 */
#include "BVCore/Geometry/Size2D.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <typename T>
struct json::FieldTable<BasicSize2D<T>> {
    static constexpr std::tuple fields{json::Field{"w", &BasicSize2D<T>::m_width},
                                       json::Field{"h", &BasicSize2D<T>::m_height}};
};

template <typename T>
void BasicSize2D<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

template <typename T>
void BasicSize2D<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// The header declares these three extern and leaves the JSON methods without a body, so they must
// be instantiated here.
template class BasicSize2D<int32_t>;
template class BasicSize2D<double>;
template class BasicSize2D<float>;

} // namespace bv
