#include "BVGui/Types/SelectionHandlingEvent.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto names = makeEnumNames<SelectionHandlingEvent>(
    "Unknown selection result", SelectionHandlingEvent::Default,
    {
        {SelectionHandlingEvent::Default, "Default"},
        {SelectionHandlingEvent::NewViewRequested, "NewViewRequested"},
        {SelectionHandlingEvent::ActiveViewChanged, "ActiveViewChanged"},
        {SelectionHandlingEvent::ActiveViewChangeRequested, "ActiveViewChangeRequested"},
    });

} // namespace

std::string toString(SelectionHandlingEvent event)
{
    return names.toText(event);
}

SelectionHandlingEvent stringToSelectionHandlingEvent(std::string_view text)
{
    return names.toValue(text);
}

std::list<SelectionHandlingEvent> getAllSetEvents(SelectionHandlingResult flags)
{
    return listValues(names.texts, flags);
}

std::list<std::string> toStringList(SelectionHandlingResult flags)
{
    return listTexts(names.texts, flags);
}

} // namespace bv
