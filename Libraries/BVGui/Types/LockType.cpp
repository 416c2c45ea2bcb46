/*
 * Converts lock types to and from their names and splits a set of flags into its members, all from
 * one table.
 */
#include "BVGui/Types/LockType.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

// Kept in ascending order of the bits, because the lists of set flags follow the rows.
constexpr auto lockTypeTexts = makeEnumTexts<LockType>({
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
constexpr EnumNames lockTypeNames{lockTypeTexts, "Unknown lock type", LockType::None};

} // namespace

std::string toString(LockType type)
{
    return lockTypeNames.toText(type);
}

LockType stringToLockType(std::string_view text)
{
    if (const auto type = lockTypeTexts.findValue(text))
        return *type;
    // Logged here rather than through toValue, as the complaint differs from that of toString. The
    // fallback None is zero, so stringListToLockTypes can combine it without setting a bit.
    logUnknownText("Unknown lock type flag", text);
    return lockTypeNames.fallback;
}

std::list<LockType> getAllLockTypes()
{
    std::list<LockType> types = listValues(lockTypeTexts);
    // The table holds None for the conversions, so it has to be taken out here.
    types.remove(LockType::None);
    return types;
}

std::list<LockType> getAllSetFlags(LockTypes flags)
{
    return listValues(lockTypeTexts, flags);
}

std::list<std::string> toStringList(LockTypes flags)
{
    return listTexts(lockTypeTexts, flags);
}

} // namespace bv
