#include "BVGui/Types/LockType.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto texts = makeEnumTexts<LockType>({
    {LockType::None, "None"},
    {LockType::ViewWrite, "ViewWrite"},
    {LockType::ViewRead, "ViewRead"},
    {LockType::ModelWrite, "ModelWrite"},
    {LockType::ModelRead, "ModelRead"},
    {LockType::Properties, "Properties"},
    {LockType::NavigationWrite, "NavigationWrite"},
    {LockType::NavigationAll, "NavigationAll"},
    {LockType::All, "All"},
});
constexpr EnumNames names{texts, "Unknown lock type", LockType::None};

} // namespace

std::string toString(LockType type)
{
    return names.toText(type);
}

LockType stringToLockType(std::string_view text)
{
    if (const auto type = texts.findValue(text))
        return *type;
    logUnknownText("Unknown lock type flag", text);
    return names.fallback;
}

std::list<LockType> getAllLockTypes()
{
    std::list<LockType> types = listValues(texts);
    types.remove(LockType::None);
    return types;
}

std::list<LockType> getAllSetFlags(LockTypes flags)
{
    return listValues(texts, flags);
}

std::list<std::string> toStringList(LockTypes flags)
{
    return listTexts(texts, flags);
}

} // namespace bv
