/*
 * Converts connection directions to and from names, lists them and finds the opposite of each.
 * Names and list come from one table, while the opposites are a separate switch, so a new
 * direction has to be added to both.
 */
#include "BVGui/Types/ConnectionDirection.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* connectionDirectionComplaint = "Unknown connection direction";

constexpr auto connectionDirectionTexts = makeEnumTexts<ConnectionDirection>({
    {ConnectionDirection::Any, "Any"},
    {ConnectionDirection::Left, "Left"},
    {ConnectionDirection::Up, "Up"},
    {ConnectionDirection::Right, "Right"},
    {ConnectionDirection::Down, "Down"},
    {ConnectionDirection::Out, "Out"},
    {ConnectionDirection::In, "In"},
});

} // namespace

std::string toString(ConnectionDirection direction)
{
    if (const auto text = connectionDirectionTexts.findText(direction))
        return std::string(*text);
    // Throws, so control does not reach the end of the function.
    refuseName(connectionDirectionComplaint);
}

ConnectionDirection stringToConnectionDirection(std::string_view text)
{
    if (const auto direction = connectionDirectionTexts.findValue(text))
        return *direction;
    refuseName(connectionDirectionComplaint, " " + inQuotes(text));
}

std::list<ConnectionDirection> getAllConnectionDirections()
{
    return listValues(connectionDirectionTexts);
}

// Applying this twice gives the direction back: `Left` becomes `Right` and then `Left` again.
// `Any` has no opposite and maps to itself.
ConnectionDirection inversedConnectionDirection(ConnectionDirection direction)
{
    using enum ConnectionDirection;
    switch (direction) {
    case Any: return Any;
    case Left: return Right;
    case Up: return Down;
    case Right: return Left;
    case Down: return Up;
    case Out: return In;
    case In: return Out;
    }
    // Reached just for a value outside the enum. Unlike the conversions above, this logs and
    // carries on with `Any` instead of throwing.
    BV_LOG_ERROR(connectionDirectionComplaint);
    return Any;
}

} // namespace bv
