#pragma once

#include "ModelService/Core/Model.h"

namespace bv {
class CopyEntityInformation;
class CopyInformation;
} // namespace bv

namespace bv::modelService {

/// Copy and paste of entities, also between projects. The clipboard holds them whole, as text.
class Clipboard : public Topic {
public:
    explicit Clipboard(Model& model);

private:
    struct Pasted {
        std::unique_ptr<EntityBase> entity;
        /// It and all that it has brought along, data entities too.
        EntityMap parts;
    };

    ReturnMessage copy(const Request& request) const;
    void paste(const Request& request);

    Pasted restore(const CopyEntityInformation& copied, const CopyInformation& clipboard) const;
    /// For an entity whose parent was not copied with it. Throws a Refusal where it doesn't fit.
    std::string chooseFolder(const EntityBase& entity, const CopyInformation& clipboard) const;
    static void arrangeBlocks(const std::vector<Pasted>& pasted, const CopyInformation& clipboard);
};

} // namespace bv::modelService
