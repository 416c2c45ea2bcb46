#include "BVGui/Properties/PropertyPath.h"

#include "BVCore/Json/Json.h"

namespace bv {

void PropertyPath::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    const auto writeFilter = [](json::Writer& writer, const FilterInfo& filter) {
        writer.add("Ext", filter.extension).add("Txt", filter.text);
    };
    json::Writer(object, allocator)
        .add("Path", m_path)
        .add("Mode", bv::toString(m_browseMode))
        .addObjects("Filters", m_filters, writeFilter);
}

void PropertyPath::setPropertyData(const ConstJsonObject& object)
{
    m_path = json::getString(object, "Path");
    m_browseMode = stringToPathBrowseMode(json::getString(object, "Mode"));
    for (const ConstJsonObject& filter : json::getObjectVector(object, "Filters"))
        addFilter({json::getString(filter, "Ext"), json::getString(filter, "Txt")});
}

void PropertyPath::takeSettings(const PropertyPath& other)
{
    m_browseMode = other.m_browseMode;
    m_filters = other.m_filters;
}

} // namespace bv
