#pragma once

#include "ModelService/Core/Model.h"

namespace bv::modelService {

/// The description and the picture by which users recognise a project before they open it.
class ProjectDescription : public Topic {
public:
    explicit ProjectDescription(Model& model);

private:
    void askForInformation();
    void storeInformation(const Request& request);
};

} // namespace bv::modelService
