/*
 * Reads and writes points as JSON objects with the members x and y, and instantiates the template
 * for its coordinate types.
 */
#include "BVCore/Geometry/Point2D.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <typename T>
struct json::FieldTable<BasicPoint2D<T>> {
    static constexpr std::tuple fields{json::Field{"x", &BasicPoint2D<T>::m_x},
                                       json::Field{"y", &BasicPoint2D<T>::m_y}};
};

template <typename T>
void BasicPoint2D<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

template <typename T>
void BasicPoint2D<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// The bodies of the JSON methods are visible only here, so a further coordinate type needs a line
// here too.
template class BasicPoint2D<int32_t>;
template class BasicPoint2D<double>;
template class BasicPoint2D<float>;

} // namespace bv
