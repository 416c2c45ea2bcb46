#pragma once

/// The connector names of circuit elements. Item files and netlists rely on them.
namespace bv::pins {

inline constexpr char Positive[] = "positivePole";
inline constexpr char Negative[] = "negativePole";
inline constexpr char Ground[] = "GNDPole";
inline constexpr char Label[] = "flagPole";
inline constexpr char Terminal[] = "pin";

// The two ports of a transmission line.
inline constexpr char Positive1[] = "PositivePole1";
inline constexpr char Negative1[] = "NegativePole1";
inline constexpr char Positive2[] = "PositivePole2";
inline constexpr char Negative2[] = "NegativePole2";

} // namespace bv::pins
