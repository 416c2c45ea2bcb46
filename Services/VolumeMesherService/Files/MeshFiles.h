#pragma once

#include "BVCore/Types/UID.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bv::tetMesher {

class Application;
class WorkingFolder;

/// The text of the save dialog's filter, and that of the open dialog's.
std::string getExportFileFilter();
std::string getImportFileFilter();

/// The part of a file name from its last "." on, after the last "/" or "\", which both separate folders here.
std::string getFileExtension(const std::string& fileName);
std::string getFileStem(const std::string& fileName);

/// Whether the bytes begin as a file of that extension does. gmsh runs content that it does not recognise as a
/// script, which can start programs on the server, so nothing else reaches it.
bool isAcceptedMeshFile(const std::string& extension, const std::string& content);

/// Writes a stored mesh to one of gmsh's file formats, for the client to save.
class GmshMeshFileExport {
public:
    explicit GmshMeshFileExport(Application* application);
    ~GmshMeshFileExport();

    /// False when the mesh data has no stored gmsh file. Throws std::runtime_error, with the reason, for a stored file
    /// that gmsh cannot read.
    bool loadStoredMesh(UID meshDataID);
    /// The compressed content and the length of the file; none when it cannot be read back.
    std::optional<std::pair<std::string, uint64_t>> writeMeshFile(const std::string& extension);
    void close();

private:
    Application* m_application;
    std::unique_ptr<WorkingFolder> m_folder;
};

/// Builds a new tetrahedral mesh, one item per volume, from a file that the client uploaded.
class GmshMeshImport {
public:
    explicit GmshMeshImport(Application* application) : m_application(application) {}

    void importMesh(const std::string& meshName, const std::string& fileName, const std::string& content);

private:
    Application* m_application;
};

} // namespace bv::tetMesher
