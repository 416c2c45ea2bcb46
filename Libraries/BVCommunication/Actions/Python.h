#pragma once

// Orders to the service that runs a session's scripts. They are answered with a ReturnMessage.

namespace bv::actions::python {

/// With the parallel lists Scripts, EntryPoints and Parameters, and perhaps PortData and Environment.
inline constexpr char ExecuteScripts[] = "Python.Execute.Scripts";
/// With Command.
inline constexpr char ExecuteCommand[] = "Python.Execute.Command";

} // namespace bv::actions::python

namespace bv::keys::python {

inline constexpr char Scripts[] = "Python.Scripts";
inline constexpr char EntryPoints[] = "Python.EntryPoints";
inline constexpr char Parameters[] = "Python.Parameter";
/// The ID of the environment's manifest entity.
inline constexpr char Environment[] = "Python.Environment";
inline constexpr char Command[] = "Python.Command";

/// In an order and in its reply: the ID of a file in the project's GridFS bucket, which its reader deletes.
/// In the order's file: an array of objects with the three members below.
inline constexpr char PortData[] = "Python.Portdata";
inline constexpr char PortName[] = "Name";
inline constexpr char PortValue[] = "Data";
inline constexpr char PortMetadata[] = "Meta";

} // namespace bv::keys::python
