/*
 * Creates highlighting rules and converts them to and from JSON. Expression and font are ordinary
 * fields, but the painter is polymorphic, so it is written through its own virtual method and
 * recreated by a factory that picks the type.
 */
#include "BVGui/Text/SyntaxHighlighterRule.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"

namespace bv {

// A default rule has a painter from the start, with an empty expression and the default font.
SyntaxHighlighterRule::SyntaxHighlighterRule() : m_painter(std::make_unique<FillPainter2D>())
{}

// Takes over the painter. A null pointer is accepted and stays null until another painter is set.
SyntaxHighlighterRule::SyntaxHighlighterRule(std::string regularExpression, std::unique_ptr<Painter2D> painter,
                                             Font font)
    : m_regularExpression(std::move(regularExpression)), m_painter(std::move(painter)), m_font(std::move(font))
{}

template <>
struct json::FieldTable<SyntaxHighlighterRule> {
    // A rule without a painter is written with the default one.
    static constexpr std::tuple fields{Field{"Regex", &SyntaxHighlighterRule::m_regularExpression},
                                       CustomField{"Painter", &SyntaxHighlighterRule::m_painter,
                                                   [](Writer& writer, const char* key, const auto& painter) {
                                                       // The painter can be null after construction,
                                                       // `setPainter` or reading. Since the default is
                                                       // written in its place, such a rule comes back from
                                                       // a save with a `FillPainter2D`.
                                                       if (painter)
                                                           writer.add(key, *painter);
                                                       else
                                                           writer.add(key, FillPainter2D());
                                                   },
                                                   [](const ConstJsonObject& object, const char* key, auto& painter) {
                                                       // The earlier painter is replaced even when the
                                                       // factory yields nothing.
                                                       painter = Painter2DFactory::create(getObject(object, key));
                                                   }},
                                       Field{"Font", &SyntaxHighlighterRule::m_font}};
};

void SyntaxHighlighterRule::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SyntaxHighlighterRule::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
