#include "BVGui/Types/ConnectionDirection.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* complaint = "Unknown connection direction";

constexpr auto texts = makeEnumTexts<ConnectionDirection>({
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
    if (const auto text = texts.findText(direction))
        return std::string(*text);
    refuseName(complaint);
}

ConnectionDirection stringToConnectionDirection(std::string_view text)
{
    if (const auto direction = texts.findValue(text))
        return *direction;
    refuseName(complaint, " " + inQuotes(text));
}

std::list<ConnectionDirection> getAllConnectionDirections()
{
    return listValues(texts);
}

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
    BV_LOG_ERROR(complaint);
    return Any;
}

} // namespace bv
