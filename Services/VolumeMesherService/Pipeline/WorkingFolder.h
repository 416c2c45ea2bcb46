#pragma once

#include "BVSystem/Files/ScratchFolder.h"

#include <string>

namespace bv::tetMesher {

/// A private folder for the files that gmsh reads and writes, removed with them when the object ends. It lies in the
/// folder that TMP names, else TMPDIR, else the system's own, and is made atomically with mode 0700.
class WorkingFolder {
public:
    WorkingFolder();

    std::string getPath() const { return m_folder.getPath().string(); }

private:
    ScratchFolder m_folder;
};

} // namespace bv::tetMesher
