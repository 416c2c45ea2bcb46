/*
 * Pairs a colour role with the painter that draws it, and turns that painter into what Qt, style
 * sheets and SVG pictures need. Reading and writing JSON both follow one field table, so the two
 * directions share their member names. The painter may be null, and the conversions allow for
 * that.
 */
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

// Must stand before the two methods below, since a specialisation has to be declared before the
// first use that would instantiate it. The class names it as a friend, which opens the private
// members to it.
template <>
struct json::FieldTable<ColorStyleValue> {
    static constexpr std::tuple fields{
        ConvertedField{"Name", &ColorStyleValue::m_entry, [](ColorStyleValueEntry entry) { return toString(entry); },
                       [](const std::string& text) { return stringToColorStyleValueEntry(text); }},
        // Made by the painters' factory; one that cannot be made leaves the painter as it was.
        CustomField{"Painter", &ColorStyleValue::m_painter,
                    [](json::Writer& writer, const char* key, const ClonePtr<Painter2D>& painter) {
                        // A null painter is left out of the object.
                        if (painter)
                            writer.add(key, *painter);
                    },
                    [](const ConstJsonObject& object, const char* key, ClonePtr<Painter2D>& painter) {
                        if (auto made = Painter2DFactory::create(json::getObject(object, key)))
                            painter = std::move(made);
                        else
                            BV_LOG_AS("bv::ColorStyleValue::setFromJsonObject", ERROR_LOG, "Failed to create painter");
                    }}};
};

void ColorStyleValue::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ColorStyleValue::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// Replaces a painter of any kind, gradients included, by a plain fill. The role stays.
void ColorStyleValue::setColor(const Color& color)
{
    m_painter = std::make_unique<FillPainter2D>(color);
}

QBrush ColorStyleValue::toBrush() const
{
    // Passes the pointer on even when it is null, whereas the other conversions test it
    // themselves.
    return QtFactory::toQBrush(painter());
}

QColor ColorStyleValue::toColor() const
{
    // Reduces the painter to its one default colour. A default QColor is invalid, which callers
    // can tell from black.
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
