#pragma once

#include "ModelService/Core/Model.h"

namespace bv::modelService {

/// What the user does in the tree: delete, rename, create materials, parameters and groups, and ask for a menu.
class Editing : public Topic {
public:
    explicit Editing(Model& model);

private:
    Entities getDeletable() const;
    void deleteSelected();
    void rename(const Request& request);
    void checkName(EntityBase& entity, const std::string& shortName, const std::string& newName) const;
    void showName(const EntityBase& entity);
    ReturnMessage createMenu(const Request& request) const;

    template <class T>
    void createNumbered(const char* folder, const std::string& stem);
    /// The selected folder, or else that of the shapes. Null without either.
    const EntityBase* findPlaceForGroup() const;
};

} // namespace bv::modelService
