#pragma once

namespace bv {

/// The folder of a project's tree that holds the entities of its campaign and series.
inline constexpr char datasetFolder[] = "Dataset";

} // namespace bv
