#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVGui/Export.h"

#include <list>
#include <string_view>

namespace bv {

/// Lines and cubic Bezier curves, drawn one after the other from a current position.
template <typename T>
class BV_GUI_EXPORT BasicPath2D : public Serializable {
public:
    using Point = BasicPoint2D<T>;

    enum class PathEntryType { Line, Berzier };

    struct PathEntry {
        PathEntryType type = PathEntryType::Line;
        Point start;
        Point stop;
        Point control1; ///< Curves only.
        Point control2;
    };

    explicit BasicPath2D(const Point& position = {}) : m_position(position) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    void moveTo(const Point& position) { m_position = position; }
    void moveBy(const Point& offset) { m_position += offset; }

    /// Neither adds anything when it ends at the current position.
    void lineTo(const Point& end) { append({PathEntryType::Line, m_position, end, {}, {}}); }
    void berzierTo(const Point& control1, const Point& control2, const Point& end)
    {
        append({PathEntryType::Berzier, m_position, end, control1, control2});
    }

    /// Keeps the position.
    void clear() { m_entries.clear(); }

    /// Whether the entries form one loop without a gap.
    bool isClosed() const;

    const std::list<PathEntry>& getEntries() const { return m_entries; }

private:
    friend struct json::FieldTable<BasicPath2D>;

    static std::string toString(PathEntryType type);
    static PathEntryType toPathEntryType(std::string_view text);

    void append(const PathEntry& entry);

    Point m_position;
    std::list<PathEntry> m_entries;
};

using Path2D = BasicPath2D<int32_t>;
using Path2DF = BasicPath2D<double>;

extern template class BasicPath2D<int32_t>;
extern template class BasicPath2D<double>;

} // namespace bv
