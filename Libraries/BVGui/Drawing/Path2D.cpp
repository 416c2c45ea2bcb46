#include "BVGui/Drawing/Path2D.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

template <typename T>
void BasicPath2D<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    const auto writeEntry = [](json::Writer& writer, const PathEntry& entry) {
        writer.add("Type", toString(entry.type)).add("Start", entry.start).add("Stop", entry.stop);
        if (entry.type == PathEntryType::Berzier)
            writer.add("C1", entry.control1).add("C2", entry.control2);
    };
    json::Writer(object, allocator).add("Pos", m_position).addObjects("Entries", m_entries, writeEntry);
}

template <typename T>
void BasicPath2D<T>::setFromJsonObject(const ConstJsonObject& object)
{
    clear();
    json::Reader(object).read("Pos", m_position);

    const ConstJsonArray entries = json::getArray(object, "Entries");
    for (size_t index = 0; index < entries.Size(); ++index) {
        const ConstJsonObject source = json::getObject(entries, index);
        PathEntry& entry = m_entries.emplace_back();
        entry.type = toPathEntryType(json::getString(source, "Type"));
        json::Reader(source).read("Start", entry.start).read("Stop", entry.stop);
        if (entry.type == PathEntryType::Berzier)
            json::Reader(source).read("C1", entry.control1).read("C2", entry.control2);
    }
}

template <typename T>
bool BasicPath2D<T>::isClosed() const
{
    if (m_entries.empty())
        return false;

    Point reached = m_entries.back().stop;
    for (const PathEntry& entry : m_entries) {
        if (entry.start != reached)
            return false;
        reached = entry.stop;
    }
    return true;
}

template <typename T>
std::string BasicPath2D<T>::toString(PathEntryType type)
{
    switch (type) {
    case PathEntryType::Line: return "Line";
    case PathEntryType::Berzier: return "Berzier";
    }
    const char* function = std::is_integral_v<T> ? "bv::Path2D::toString" : "bv::Path2DF::toString";
    BV_LOG_AS(function, ERROR_LOG, "Unknown path entry type (" + std::to_string(static_cast<int>(type)) + ")");
    return "Line";
}

template <typename T>
auto BasicPath2D<T>::toPathEntryType(std::string_view text) -> PathEntryType
{
    for (const PathEntryType type : {PathEntryType::Line, PathEntryType::Berzier}) {
        if (text == toString(type))
            return type;
    }
    const char* function = std::is_integral_v<T> ? "bv::Path2D::toPathEntryType" : "bv::Path2DF::toPathEntryType";
    BV_LOG_AS(function, ERROR_LOG, "Unknown path entry type " + inQuotes(text));
    return PathEntryType::Line;
}

template <typename T>
void BasicPath2D<T>::append(const PathEntry& entry)
{
    if (entry.stop == m_position)
        return;
    m_entries.push_back(entry);
    m_position = entry.stop;
}

template class BasicPath2D<int32_t>;
template class BasicPath2D<double>;

} // namespace bv
