/*
 * Builds a path entry by entry, tells whether it forms a loop, and stores it in JSON. Each entry
 * carries its own start and stop, and append moves the current position to the stop so that the
 * next entry begins there. A move between two entries therefore leaves a gap, which isClosed
 * detects. The entry type is stored as text through toString and toPathEntryType.
 */
#include "BVGui/Drawing/Path2D.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

template <typename T>
struct json::FieldTable<BasicPath2D<T>> {
    using Path = BasicPath2D<T>;
    using Entries = std::list<typename Path::PathEntry>;
    // Only curves have control points.
    static constexpr auto writeEntries = [](Writer& writer, const char* key, const Entries& entries) {
        writer.addObjects(key, entries, [](Writer& entry, const typename Path::PathEntry& source) {
            entry.add("Type", Path::toString(source.type)).add("Start", source.start).add("Stop", source.stop);
            if (source.type == Path::PathEntryType::Berzier)
                entry.add("C1", source.control1).add("C2", source.control2);
        });
    };
    static constexpr auto readEntries = [](const ConstJsonObject& object, const char* key, Entries& entries) {
        // Entries are appended below, so without this a path that already had some would keep them
        // in front of the ones it reads.
        entries.clear();
        const ConstJsonArray sources = getArray(object, key);
        for (size_t index = 0; index < sources.Size(); ++index) {
            const ConstJsonObject source = getObject(sources, index);
            typename Path::PathEntry& entry = entries.emplace_back();
            // The type has to be known first, because it decides whether control points are read.
            // An unknown type becomes a line, whose control points stay at their defaults.
            entry.type = Path::toPathEntryType(getString(source, "Type"));
            Reader(source).read("Start", entry.start).read("Stop", entry.stop);
            if (entry.type == Path::PathEntryType::Berzier)
                Reader(source).read("C1", entry.control1).read("C2", entry.control2);
        }
    };
    // The position is stored apart from the entries, because after a move it need not be the stop
    // of the last one.
    static constexpr std::tuple fields{Field{"Pos", &Path::m_position},
                                       CustomField{"Entries", &Path::m_entries, writeEntries, readEntries}};
};

template <typename T>
void BasicPath2D<T>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

template <typename T>
void BasicPath2D<T>::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

template <typename T>
bool BasicPath2D<T>::isClosed() const
{
    // Calling back on an empty list is undefined, so this test has to come first.
    if (m_entries.empty())
        return false;

    // Starting from the last stop lets the loop check the closing joint along with the others. For
    // (0,0) to (4,0), (4,0) to (4,4) and (4,4) to (0,0), it begins with (0,0), finds each start
    // equal to the stop before it, and returns true.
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
    // Reached only by a value outside the enum, as the switch returns for both enumerators. The
    // log names the alias that matches the coordinate type.
    const char* function = std::is_integral_v<T> ? "bv::Path2D::toString" : "bv::Path2DF::toString";
    BV_LOG_AS(function, ERROR_LOG, "Unknown path entry type (" + std::to_string(static_cast<int>(type)) + ")");
    return "Line";
}

template <typename T>
auto BasicPath2D<T>::toPathEntryType(std::string_view text) -> PathEntryType
{
    // Searching through toString keeps the texts in one place, so reading accepts exactly what
    // writing produces.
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
    // Both callers start the entry at the current position, so this drops entries whose start and
    // stop coincide.
    if (entry.stop == m_position)
        return;
    m_entries.push_back(entry);
    // After lineTo(5,0) and lineTo(5,5) from the origin, the second entry starts at (5,0) because
    // of this step.
    m_position = entry.stop;
}

template class BasicPath2D<int32_t>;
template class BasicPath2D<double>;

} // namespace bv
