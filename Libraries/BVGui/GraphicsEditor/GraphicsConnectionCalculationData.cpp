#include "BVGui/GraphicsEditor/GraphicsConnectionCalculationData.h"

namespace bv {

std::list<GraphicsConnectionCalculationData> GraphicsConnectionCalculationData::getAllYXLines()
{
    using enum ConnectionDirection;
    constexpr Alignment topLeft = Alignment::TopLeft;
    constexpr Alignment topRight = Alignment::TopRight;
    constexpr Alignment bottomLeft = Alignment::BottomLeft;
    constexpr Alignment bottomRight = Alignment::BottomRight;

    return {
        {Left, Left, topRight},    {Left, Left, bottomRight}, {Right, Right, topLeft},    {Right, Right, bottomLeft},
        {Up, Up, topLeft},         {Up, Up, topRight},        {Down, Down, bottomLeft},   {Down, Down, bottomRight},
        {Left, Up, topLeft},       {Left, Up, topRight},      {Left, Up, bottomRight},    {Left, Down, topRight},
        {Left, Down, bottomRight}, {Left, Down, bottomLeft},  {Right, Up, topLeft},       {Right, Up, topRight},
        {Right, Up, bottomLeft},   {Right, Down, topLeft},    {Right, Down, bottomRight}, {Right, Down, bottomLeft},
        {Up, Left, topRight},      {Up, Right, topLeft},      {Down, Left, bottomRight},  {Down, Right, bottomLeft},
    };
}

} // namespace bv
