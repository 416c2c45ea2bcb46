#include "BVGui/Text/SyntaxHighlighterRule.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"

namespace bv {

SyntaxHighlighterRule::SyntaxHighlighterRule() : m_painter(std::make_unique<FillPainter2D>())
{}

SyntaxHighlighterRule::SyntaxHighlighterRule(std::string regularExpression, std::unique_ptr<Painter2D> painter,
                                             Font font)
    : m_regularExpression(std::move(regularExpression)), m_painter(std::move(painter)), m_font(std::move(font))
{}

void SyntaxHighlighterRule::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    const FillPainter2D fallback;
    json::Writer(object, allocator)
        .add("Regex", m_regularExpression)
        .add("Painter", m_painter ? *m_painter : fallback)
        .add("Font", m_font);
}

void SyntaxHighlighterRule::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Regex", m_regularExpression);
    m_painter = Painter2DFactory::create(json::getObject(object, "Painter"));
    json::Reader(object).read("Font", m_font);
}

} // namespace bv
