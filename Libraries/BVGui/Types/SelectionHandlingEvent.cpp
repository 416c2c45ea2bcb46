#include "BVGui/Types/SelectionHandlingEvent.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto texts = makeEnumTexts<SelectionHandlingEvent>({
    {SelectionHandlingEvent::Default, "Default"},
    {SelectionHandlingEvent::NewViewRequested, "NewViewRequested"},
    {SelectionHandlingEvent::ActiveViewChanged, "ActiveViewChanged"},
    {SelectionHandlingEvent::ActiveViewChangeRequested, "ActiveViewChangeRequested"},
});
constexpr EnumNames names{texts, "Unknown selection result", SelectionHandlingEvent::Default};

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
    return listValues(texts, flags);
}

std::list<std::string> toStringList(SelectionHandlingResult flags)
{
    return listTexts(texts, flags);
}

} // namespace bv
