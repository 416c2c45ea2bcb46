/*
 * Gives the builder and the debug texts one spelling for each JSON member and connection type.
 */
#pragma once

// The members of a rubberband's description, which the builder writes and the engine reads.
namespace rbeCore::keys {

// The one constant here whose text differs from its name.
inline constexpr char Steps[] = "RubberBandSteps";

// Used twice: for a step's own number, and in a history connection for the number of the step it
// refers to.
inline constexpr char Step[] = "Step";
inline constexpr char MayEndWithout[] = "MayEndWithout";
inline constexpr char Projection[] = "Projection";
inline constexpr char Limits[] = "Limits";
inline constexpr char Points[] = "Points";
inline constexpr char Connections[] = "Connections";

inline constexpr char Axis[] = "Axis";
inline constexpr char Value[] = "Value";

inline constexpr char ID[] = "ID";
inline constexpr char U[] = "U";
inline constexpr char V[] = "V";
inline constexpr char W[] = "W";

inline constexpr char Type[] = "Type";
inline constexpr char IgnoreInHistory[] = "IgnoreInHistory";
inline constexpr char From[] = "From";
inline constexpr char To[] = "To";
inline constexpr char Midpoint[] = "Midpoint";
inline constexpr char Orientation[] = "Orientation";
inline constexpr char Radius[] = "Radius";

/// The values of Type.
inline constexpr char Line[] = "Line";
// AbstractConnection has enumerators with the same names as these three values, so its derived
// classes reach the texts through keys::.
inline constexpr char Circle[] = "Circle";
inline constexpr char History[] = "History";

} // namespace rbeCore::keys
