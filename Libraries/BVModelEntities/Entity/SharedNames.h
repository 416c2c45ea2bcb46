#pragma once

/// Names in the project tree that several libraries and services rely on.
namespace bv::sharedNames {

inline constexpr char PythonFolder[] = "Python";
inline constexpr char PythonManifestsFolder[] = "Python/Manifests";
inline constexpr char PythonScriptsFolder[] = "Python/Scripts";
inline constexpr char TableContentClassification[] = "Table Content Classification";

} // namespace bv::sharedNames
