#pragma once

#include "BVCore/Types/UID.h"

#include <string>

namespace bv::pipeline {

/// The creation commands of the tool bar. Each makes one entity with a name that is free in its folder, stores it and
/// hands it to the model as one change.
class EntityCreator {
public:
    void createPipeline();
    void createSolver();
    void createPythonManifest();
    void createPythonScript();
    void createTextFile();

private:
    void createFile(const std::string& folder, const std::string& baseName, const std::string& fileType,
                    const std::string& description);

    UID m_dataProcessingFolderID = invalidUID;
};

} // namespace bv::pipeline
