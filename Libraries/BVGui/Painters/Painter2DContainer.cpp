/*
 * Passes writing on to the held painter, but reads through the factory, since the stored kind may
 * differ from the held one. An empty container is written as a fill and therefore comes back as a
 * black fill, not as empty.
 */
#include "BVGui/Painters/Painter2DContainer.h"

#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"

#include <utility>

namespace bv {

Painter2DContainer::Painter2DContainer() : m_painter(std::make_unique<FillPainter2D>())
{}

Painter2DContainer::Painter2DContainer(const Painter2D* painter) : m_painter(painter ? painter->createCopy() : nullptr)
{}

Painter2DContainer::Painter2DContainer(Painter2DContainer&& other)
    : m_painter(std::exchange(other.m_painter, std::make_unique<FillPainter2D>()))
{}

Painter2DContainer& Painter2DContainer::operator=(Painter2DContainer&& other)
{
    // The replacement is created first, so if that throws, neither container has changed.
    // Self-assignment keeps the painter, because the old one is put back last.
    m_painter = std::exchange(other.m_painter, std::make_unique<FillPainter2D>());
    return *this;
}

void Painter2DContainer::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    if (m_painter)
        m_painter->addToJsonObject(object, allocator);
    else
        FillPainter2D().addToJsonObject(object, allocator);
}

void Painter2DContainer::setFromJsonObject(const ConstJsonObject& object)
{
    if (auto painter = Painter2DFactory::create(object))
        m_painter = std::move(painter);
}

} // namespace bv
