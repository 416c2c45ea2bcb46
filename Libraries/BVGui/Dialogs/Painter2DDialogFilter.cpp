/*
 * Converts the painter filter to and from JSON and builds the ready-made filter for plot curves.
 * Both the kinds of painter and the style references are written as lists of texts, so the JSON
 * does not depend on enumerator values. Reading replaces the defaults, which allow everything,
 * with what the lists name.
 */
#include "BVGui/Dialogs/Painter2DDialogFilter.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Type = Painter2DDialogFilter::PainterType;

// The texts are the JSON form of the kinds and serve both writing and reading. A kind without a
// row here could not be read back.
constexpr auto painterTexts = makeEnumTexts<Type>({
    {Type::Fill, "Fill"},
    {Type::StyleRef, "StyleRef"},
    {Type::LinearGradient, "LinearGradient"},
    {Type::RadialGradient, "RadialGradient"},
});

} // namespace

template <>
struct json::FieldTable<Painter2DDialogFilter> {
    using Filter = Painter2DDialogFilter;
    static constexpr auto writeTypes = [](Writer& writer, const char* key, Filter::PainterTypes types) {
        writer.add(key, listTexts(painterTexts, types));
    };
    // An unknown kind of painter is reported as the filter's own reading, and passed over.
    static constexpr auto readTypes = [](const ConstJsonObject& object, const char* key, Filter::PainterTypes& types) {
        // A new filter starts with all four kinds set, and the loop only adds kinds. Without the
        // clearing, reading ["Fill"] would leave the gradients allowed; with it, the result is
        // 0x1.
        types.clear();
        for (const std::string& text : getStringList(object, key)) {
            if (const auto type = painterTexts.findValue(text))
                types.set(*type);
            else
                BV_LOG_AS("bv::Painter2DDialogFilter::setFromJsonObject", ERROR_LOG,
                          "Unknown painter type \"" + text + "\"");
        }
    };
    static constexpr std::tuple fields{CustomField{"Painters", &Filter::m_painterTypes, writeTypes, readTypes},
                                       ConvertedField{"References", &Filter::m_styleReferences,
                                                      [](const std::list<ColorStyleValueEntry>& entries) {
                                                          std::list<std::string> texts;
                                                          for (const ColorStyleValueEntry entry : entries)
                                                              texts.push_back(toString(entry));
                                                          return texts;
                                                      },
                                                      [](const std::list<std::string>& texts) {
                                                          // Each text is converted in turn, so the order and
                                                          // any repeated entries are kept. Unlike the kinds
                                                          // above, no text is skipped here.
                                                          std::list<ColorStyleValueEntry> entries;
                                                          for (const std::string& text : texts)
                                                              entries.push_back(stringToColorStyleValueEntry(text));
                                                          return entries;
                                                      }}};
};

void Painter2DDialogFilter::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Painter2DDialogFilter::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

Painter2DDialogFilter Painter2DDialogFilterDefaults::plotCurve(bool allowTransparent)
{
    using Entry = ColorStyleValueEntry;

    // The two setters replace the defaults. If the style references were only added, they would
    // follow the complete default list and restrict nothing.
    Painter2DDialogFilter filter;
    filter.setPainterTypes(Type::Fill | Type::StyleRef);
    filter.setStyleReferences({Entry::PlotCurve, Entry::PlotCurveSymbol});
    // Counts through the underlying values, so Rainbow0 to Rainbow29 must stay consecutive in the
    // enumeration. They then give 30 entries, which makes 32 with the two curve entries and 33
    // with Transparent.
    for (int rainbow = static_cast<int>(Entry::Rainbow0); rainbow <= static_cast<int>(Entry::Rainbow29); ++rainbow)
        filter.addStyleReference(static_cast<Entry>(rainbow));
    if (allowTransparent)
        filter.addStyleReference(Entry::Transparent);
    return filter;
}

} // namespace bv
