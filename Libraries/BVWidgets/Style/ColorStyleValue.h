#pragma once

#include "BVCore/Color/Color.h"
#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Painters/Painter2D.h"
#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVWidgets/Export.h"

#include <QBrush>

namespace bv {

/// How one colour role of a style is painted: at first "Widget Background", in opaque black.
class BV_WIDGETS_EXPORT ColorStyleValue : public Serializable {
public:
    ColorStyleValue();
    ColorStyleValue(ColorStyleValueEntry entry, std::unique_ptr<Painter2D> painter);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    ColorStyleValueEntry getEntryKey() const { return m_entry; }
    void setEntryKey(ColorStyleValueEntry entry) { m_entry = entry; }

    /// May be null. The conversions below then give an empty or invalid result.
    const Painter2D* painter() const { return m_painter.get(); }
    void setPainter(std::unique_ptr<Painter2D> painter) { m_painter = std::move(painter); }

    /// Stores a copy.
    void setPainter(const Painter2D* painter) { m_painter = painter ? painter->createCopy() : nullptr; }

    void setColor(const Color& color);

    QBrush toBrush() const;
    QColor toColor() const;
    QString toQss() const;

    /// An SVG paint server with the given id.
    QByteArray toSvgColorString(const std::string& id) const;

private:
    friend struct json::FieldTable<ColorStyleValue>;

    ColorStyleValueEntry m_entry;
    ClonePtr<Painter2D> m_painter;
};

} // namespace bv
