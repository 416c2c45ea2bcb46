/*
 * Converts selection events to and from their names and lists the members of a combined result,
 * all from one table.
 */
#include "BVGui/Types/SelectionHandlingEvent.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

// The rows ascend by bit value, and the lists of set events come out in this order.
constexpr auto selectionHandlingEventTexts = makeEnumTexts<SelectionHandlingEvent>({
    {SelectionHandlingEvent::Default, "Default"},
    {SelectionHandlingEvent::NewViewRequested, "NewViewRequested"},
    {SelectionHandlingEvent::ActiveViewChanged, "ActiveViewChanged"},
    {SelectionHandlingEvent::ActiveViewChangeRequested, "ActiveViewChangeRequested"},
});
// Default is zero, so when stringListToSelectionHandlingResult combines the fallback for an
// unknown name, no bit is set. A fallback with a bit would report an event that was never named.
constexpr EnumNames selectionHandlingEventNames{selectionHandlingEventTexts, "Unknown selection result",
                                                SelectionHandlingEvent::Default};

} // namespace

std::string toString(SelectionHandlingEvent event)
{
    return selectionHandlingEventNames.toText(event);
}

SelectionHandlingEvent stringToSelectionHandlingEvent(std::string_view text)
{
    return selectionHandlingEventNames.toValue(text);
}

std::list<SelectionHandlingEvent> getAllSetEvents(SelectionHandlingResult flags)
{
    return listValues(selectionHandlingEventTexts, flags);
}

std::list<std::string> toStringList(SelectionHandlingResult flags)
{
    return listTexts(selectionHandlingEventTexts, flags);
}

} // namespace bv
