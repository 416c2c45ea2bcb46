#pragma once

#include "BVCore/Text/EnumTexts.h"

// U and V span the working plane, and W is the height above it.
namespace rbeCore {

enum class eAxis { U, V, W };

/// What a reference selects of a point, and what a distance measures.
enum class eAxisDistance { All, U, V, W, UV, UW, VW, VU, WU, WV };

enum class AxisLimit { Umin, Umax, Vmin, Vmax, Wmin, Wmax };
enum class CircleOrientation { UV, UW, VW };

/// Where the pointer moves the current position: in the working plane, or along its normal.
enum class StepProjection { UV, W };

constexpr eAxis axisOf(AxisLimit limit)
{
    return static_cast<eAxis>(static_cast<int>(limit) / 2);
}

inline constexpr auto axisTexts = bv::makeEnumTexts<eAxis>({{eAxis::U, "U"}, {eAxis::V, "V"}, {eAxis::W, "W"}});

inline constexpr auto axisLimitTexts = bv::makeEnumTexts<AxisLimit>({
    {AxisLimit::Umin, "Umin"},
    {AxisLimit::Umax, "Umax"},
    {AxisLimit::Vmin, "Vmin"},
    {AxisLimit::Vmax, "Vmax"},
    {AxisLimit::Wmin, "Wmin"},
    {AxisLimit::Wmax, "Wmax"},
});

inline constexpr auto orientationTexts = bv::makeEnumTexts<CircleOrientation>(
    {{CircleOrientation::UV, "UV"}, {CircleOrientation::UW, "UW"}, {CircleOrientation::VW, "VW"}});

inline constexpr auto projectionTexts =
    bv::makeEnumTexts<StepProjection>({{StepProjection::UV, "UV"}, {StepProjection::W, "W"}});

} // namespace rbeCore
