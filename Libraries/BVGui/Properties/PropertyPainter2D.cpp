#include "BVGui/Properties/PropertyPainter2D.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/FillPainter2D.h"

namespace bv {

PropertyPainter2D::PropertyPainter2D(std::string name, std::unique_ptr<Painter2D> painter, PropertyFlags flags)
    : PropertyKind(std::move(name), flags)
{
    setPainter(std::move(painter));
}

PropertyPainter2D::PropertyPainter2D(std::string name, const Painter2D* painter, PropertyFlags flags)
    : PropertyPainter2D(std::move(name), painter ? painter->createCopy() : nullptr, flags)
{}

void PropertyPainter2D::setPainter(std::unique_ptr<Painter2D> painter)
{
    m_painter.setPainter(painter ? std::move(painter) : std::make_unique<FillPainter2D>());
}

void PropertyPainter2D::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Value", m_painter).add("Filter", m_filter);
}

void PropertyPainter2D::setPropertyData(const ConstJsonObject& object)
{
    json::Reader(object).read("Value", m_painter).read("Filter", m_filter);
}

} // namespace bv
