#pragma once

/// The names of the kinds of a Variable, as metadata and queries store them.
namespace bv::TypeNames {

inline constexpr char None[] = "NoN";
inline constexpr char Int32[] = "int32";
inline constexpr char Int64[] = "int64";
inline constexpr char Bool[] = "bool";
inline constexpr char Float[] = "float";
inline constexpr char Double[] = "double";
inline constexpr char String[] = "string";
inline constexpr char Complex[] = "complex";

} // namespace bv::TypeNames
