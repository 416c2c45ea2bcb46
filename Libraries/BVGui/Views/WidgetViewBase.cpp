/*
 * Converts the enums of a view to texts and back, and with them reads and writes a view as JSON.
 * Three tables pair the values with their texts, and both directions use the same table, so a new
 * value needs one entry there. The field table then applies these conversions member by member,
 * after the members of the entity that the view extends. Texts that are not known are logged and
 * do not stop the reading.
 */
#include "BVGui/Views/WidgetViewBase.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Type = WidgetViewBase::ViewType;
using Flag = WidgetViewBase::ViewFlag;
using Location = WidgetViewBase::ViewDockLocation;

// The texts are part of the JSON form, so a renamed one would no longer be found when older JSON
// is read.
constexpr auto typeNames = makeEnumNames<Type>("Unknown view type", Type::Custom,
                                               {
                                                   {Type::View3D, "3D"},
                                                   {Type::View1D, "1D"},
                                                   {Type::Text, "Text"},
                                                   {Type::Table, "Table"},
                                                   {Type::Version, "Version"},
                                                   {Type::Graphics, "Graphics"},
                                                   {Type::GraphicsPicker, "GraphicsPicker"},
                                                   {Type::Properties, "Properties"},
                                                   {Type::Navigation, "Navigation"},
                                                   {Type::PDF, "PDF"},
                                                   {Type::Custom, "Custom"},
                                               });

// Holds single flags only. NoViewFlags has no text, so an empty set is written as an empty list.
constexpr auto flagTexts = makeEnumTexts<Flag>({
    {Flag::ViewIsCloseable, "ViewIsCloseable"},
    {Flag::ViewDefaultCloseHandling, "ViewDefaultCloseHandling"},
    {Flag::ViewIsPinnable, "ViewIsPinnable"},
    {Flag::ViewIsCentral, "ViewIsCentral"},
    {Flag::ViewIsSide, "ViewIsSide"},
    {Flag::ViewIsTool, "ViewIsTool"},
    {Flag::NameAsTitle, "NameAsTitle"},
    {Flag::ViewCloseOnEmptySelection, "ViewCloseOnEmptySelection"},
});

constexpr auto locationNames = makeEnumNames<Location>("Unknown view dock location", Location::Default,
                                                       {
                                                           {Location::Default, "Default"},
                                                           {Location::Left, "Left"},
                                                           {Location::Top, "Top"},
                                                           {Location::Right, "Right"},
                                                           {Location::Bottom, "Bottom"},
                                                       });

} // namespace

std::string WidgetViewBase::toString(ViewType type)
{
    // Numbers above Custom are brought down to it before the lookup, which knows only 1000: a type
    // of 1005 gives "Custom".
    return typeNames.toText(std::min(type, ViewType::Custom));
}

WidgetViewBase::ViewType WidgetViewBase::stringToViewType(std::string_view text)
{
    return typeNames.toValue(text);
}

std::string WidgetViewBase::toString(ViewFlag flag)
{
    // A combination of flags has no entry here; toStringList is the way to write those.
    if (const auto text = flagTexts.findText(flag))
        return std::string(*text);
    BV_LOG_ERROR("Unknown view flag (" << static_cast<uint64_t>(flag) << ")");
    return "<null>";
}

WidgetViewBase::ViewFlag WidgetViewBase::stringToViewFlag(std::string_view text)
{
    if (const auto flag = flagTexts.findValue(text))
        return *flag;
    logUnknownText("Unknown view flag", text);
    // The empty flag adds nothing when stringListToViewFlags joins it in, so an unknown name is
    // dropped and the others stay.
    return NoViewFlags;
}

std::list<std::string> WidgetViewBase::toStringList(ViewFlags flags)
{
    return listTexts(flagTexts, flags);
}

WidgetViewBase::ViewFlags WidgetViewBase::stringListToViewFlags(const std::list<std::string>& texts)
{
    ViewFlags flags;
    // Joining by or makes the order of the names and any repeated name irrelevant.
    for (const std::string& text : texts)
        flags |= stringToViewFlag(text);
    return flags;
}

std::string WidgetViewBase::toString(ViewDockLocation location)
{
    return locationNames.toText(location);
}

WidgetViewBase::ViewDockLocation WidgetViewBase::stringToDockLocation(std::string_view text)
{
    return locationNames.toValue(text);
}

// Leaves the dock location at Default and hands the rest to the constructor below.
WidgetViewBase::WidgetViewBase(const std::string& name, std::string title, ViewType type, ViewFlags flags)
    : WidgetViewBase(name, std::move(title), ViewDockLocation::Default, type, flags)
{}

WidgetViewBase::WidgetViewBase(const std::string& name, std::string title, ViewDockLocation location, ViewType type,
                               ViewFlags flags)
    : BasicEntityInformation(name, 0, 0), m_title(std::move(title)), m_viewFlags(flags), m_viewType(type),
      m_dockLocation(location)
{}

template <>
struct json::FieldTable<WidgetViewBase> {
    // The order here is the order in JSON, entity members first. The conversions are wrapped in
    // lambdas because toString is overloaded, and the type of the member then picks the overload.
    static constexpr std::tuple fields{
        BaseFields<BasicEntityInformation>{}, Field{"ViewTitle", &WidgetViewBase::m_title},
        ConvertedField{"ViewType", &WidgetViewBase::m_viewType,
                       [](const auto& value) { return WidgetViewBase::toString(value); },
                       [](const auto& form) { return WidgetViewBase::stringToViewType(form); }},
        ConvertedField{"ViewFlags", &WidgetViewBase::m_viewFlags,
                       [](const auto& value) { return WidgetViewBase::toStringList(value); },
                       [](const auto& form) { return WidgetViewBase::stringListToViewFlags(form); }},
        ConvertedField{"DockLocation", &WidgetViewBase::m_dockLocation,
                       [](const auto& value) { return WidgetViewBase::toString(value); },
                       [](const auto& form) { return WidgetViewBase::stringToDockLocation(form); }}};
};

void WidgetViewBase::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void WidgetViewBase::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool WidgetViewBase::operator==(const WidgetViewBase& other) const
{
    // The base operator is named in full, since a plain comparison of two views would come back to
    // this one.
    return BasicEntityInformation::operator==(other) && m_title == other.m_title && m_viewFlags == other.m_viewFlags &&
           m_viewType == other.m_viewType && m_dockLocation == other.m_dockLocation;
}

} // namespace bv
