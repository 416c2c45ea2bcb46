#pragma once

// Requests to the mesher services.

namespace bv::actions::mesh {

/// Brings the mesh with the Name up to date, and is answered when that is done.
inline constexpr char UpdateSingleMesh[] = "Mesh.Update.SingleMesh";

} // namespace bv::actions::mesh

namespace bv::keys::mesh {

inline constexpr char Name[] = "Name";

} // namespace bv::keys::mesh
