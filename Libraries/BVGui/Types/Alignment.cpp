/*
 * Converts alignments to and from their names using a single table for both directions and for the
 * list of names. There is no fallback value: input outside the table is refused with an exception.
 */
#include "BVGui/Types/Alignment.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* alignmentComplaint = "Unknown Alignment provided";

constexpr auto alignmentTexts = makeEnumTexts<Alignment>({
    {Alignment::Center, "AlignCenter"},
    {Alignment::Top, "AlignTop"},
    {Alignment::TopRight, "AlignTopRight"},
    {Alignment::Right, "AlignRight"},
    {Alignment::BottomRight, "AlignBottomRight"},
    {Alignment::Bottom, "AlignBottom"},
    {Alignment::BottomLeft, "AlignBottomLeft"},
    {Alignment::Left, "AlignLeft"},
    {Alignment::TopLeft, "AlignTopLeft"},
});

} // namespace

std::string toString(Alignment alignment)
{
    if (const auto text = alignmentTexts.findText(alignment))
        return std::string(*text);
    // Does not return, so no value follows it. The number is reported because such a value has no
    // name: 9, one past `TopLeft`, would appear quoted after the complaint.
    refuseName(alignmentComplaint, ": " + inQuotes(numberOf(alignment)));
}

Alignment stringToAlignment(std::string_view text)
{
    if (const auto alignment = alignmentTexts.findValue(text))
        return *alignment;
    refuseName(alignmentComplaint, ": " + inQuotes(text));
}

std::list<std::string> getAllAlignmentStringList()
{
    return listTexts(alignmentTexts);
}

} // namespace bv
