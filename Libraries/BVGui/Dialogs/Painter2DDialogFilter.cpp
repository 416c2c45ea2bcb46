#include "BVGui/Dialogs/Painter2DDialogFilter.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Type = Painter2DDialogFilter::PainterType;

constexpr auto painterTexts = makeEnumTexts<Type>({
    {Type::Fill, "Fill"},
    {Type::StyleRef, "StyleRef"},
    {Type::LinearGradient, "LinearGradient"},
    {Type::RadialGradient, "RadialGradient"},
});

} // namespace

void Painter2DDialogFilter::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    std::vector<std::string> references;
    for (const ColorStyleValueEntry entry : m_styleReferences)
        references.push_back(toString(entry));
    json::Writer(object, allocator)
        .add("Painters", listTexts(painterTexts, m_painterTypes))
        .add("References", references);
}

void Painter2DDialogFilter::setFromJsonObject(const ConstJsonObject& object)
{
    m_painterTypes.clear();
    for (const std::string& text : json::getStringList(object, "Painters")) {
        if (const auto type = painterTexts.findValue(text))
            m_painterTypes.set(*type);
        else
            BV_LOG_ERROR("Unknown painter type \"" + text + "\"");
    }

    m_styleReferences.clear();
    for (const std::string& text : json::getStringList(object, "References"))
        addStyleReference(stringToColorStyleValueEntry(text));
}

Painter2DDialogFilter Painter2DDialogFilterDefaults::plotCurve(bool allowTransparent)
{
    using Entry = ColorStyleValueEntry;

    Painter2DDialogFilter filter;
    filter.setPainterTypes(Type::Fill | Type::StyleRef);
    filter.setStyleReferences({Entry::PlotCurve, Entry::PlotCurveSymbol});
    for (int rainbow = static_cast<int>(Entry::Rainbow0); rainbow <= static_cast<int>(Entry::Rainbow29); ++rainbow)
        filter.addStyleReference(static_cast<Entry>(rainbow));
    if (allowTransparent)
        filter.addStyleReference(Entry::Transparent);
    return filter;
}

} // namespace bv
