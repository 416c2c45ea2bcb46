#pragma once

#include "BVGui/Dialogs/Painter2DDialogFilter.h"
#include "BVGui/Painters/Painter2D.h"
#include "BVGui/Painters/Painter2DContainer.h"
#include "BVGui/Properties/PropertyKind.h"

namespace bv {

/// A painter. There always is one: a default fill stands in for null. A painter given by plain pointer is copied.
class BV_GUI_EXPORT PropertyPainter2D : public PropertyKind<PropertyPainter2D> {
public:
    static std::string propertyTypeString() { return "Painter2D"; }

    explicit PropertyPainter2D(PropertyFlags flags = {}) : PropertyKind(std::string(), flags) {}
    explicit PropertyPainter2D(std::unique_ptr<Painter2D> painter, PropertyFlags flags = {})
        : PropertyPainter2D(std::string(), std::move(painter), flags)
    {}
    explicit PropertyPainter2D(const Painter2D* painter, PropertyFlags flags = {})
        : PropertyPainter2D(std::string(), painter, flags)
    {}
    PropertyPainter2D(std::string name, std::unique_ptr<Painter2D> painter, PropertyFlags flags = {});
    PropertyPainter2D(std::string name, const Painter2D* painter, PropertyFlags flags = {});
    explicit PropertyPainter2D(const PropertyBase& base) : PropertyKind(base) {}

    const Painter2D* getPainter() const { return m_painter.getPainter(); }
    void setPainter(std::unique_ptr<Painter2D> painter);

    /// What the dialog that edits the painter offers. A merge leaves it alone.
    const Painter2DDialogFilter& getFilter() const { return m_filter; }
    void setFilter(Painter2DDialogFilter filter) { m_filter = std::move(filter); }

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
    void takeValue(const PropertyPainter2D& other) override { m_painter = other.m_painter; }

private:
    Painter2DContainer m_painter;
    Painter2DDialogFilter m_filter;
};

} // namespace bv
