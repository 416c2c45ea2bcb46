#include "BVWidgets/Style/ColorStyleValue.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVWidgets/Conversion/QtFactory.h"

namespace bv {

ColorStyleValue::ColorStyleValue()
    : ColorStyleValue(ColorStyleValueEntry::WidgetBackground, std::make_unique<FillPainter2D>())
{}

ColorStyleValue::ColorStyleValue(ColorStyleValueEntry entry, std::unique_ptr<Painter2D> painter)
    : m_entry(entry), m_painter(std::move(painter))
{}

void ColorStyleValue::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer writer(object, allocator);
    writer.add("Name", toString(m_entry));
    if (m_painter)
        writer.add("Painter", *m_painter);
}

void ColorStyleValue::setFromJsonObject(const ConstJsonObject& object)
{
    m_entry = stringToColorStyleValueEntry(json::getString(object, "Name"));
    if (auto painter = Painter2DFactory::create(json::getObject(object, "Painter")))
        m_painter = std::move(painter);
    else
        BV_LOG_ERROR("Failed to create painter");
}

void ColorStyleValue::setColor(const Color& color)
{
    m_painter = std::make_unique<FillPainter2D>(color);
}

QBrush ColorStyleValue::toBrush() const
{
    return QtFactory::toQBrush(painter());
}

QColor ColorStyleValue::toColor() const
{
    return m_painter ? QtFactory::toQColor(m_painter->getDefaultColor()) : QColor();
}

QString ColorStyleValue::toQss() const
{
    return m_painter ? QString::fromStdString(m_painter->generateQss()) : QString();
}

QByteArray ColorStyleValue::toSvgColorString(const std::string& id) const
{
    return m_painter ? QByteArray::fromStdString(m_painter->generateSvgColorString(id)) : QByteArray();
}

} // namespace bv
