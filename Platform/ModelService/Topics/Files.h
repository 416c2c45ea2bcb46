#pragma once

#include "ModelService/Core/Model.h"

namespace bv::modelService {

/// Imports text, CSV and JSON files from the user's machine.
class Files : public Topic {
public:
    explicit Files(Model& model);

private:
    /// With a name, one file is asked for, which becomes that entity.
    void askForFiles(const std::string& title, const std::string& mask, const std::string& entityName = {});
    void askForTable(const Request& request);
    void import(const Request& request);
    void addFile(const std::string& path, const std::string& content, const Request& request);
};

} // namespace bv::modelService
