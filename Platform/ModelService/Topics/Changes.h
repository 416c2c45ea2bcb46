#pragma once

#include "ModelService/Core/Model.h"

namespace bv::modelService {

/// Takes what services have stored into the model, and deletes what they name. A request is checked and read whole
/// before anything changes.
class Changes : public Topic {
public:
    /// Stored entities. The lists of each kind run in parallel.
    struct Stored {
        std::vector<UID> ids{};
        std::vector<UID> versions{};
        std::vector<UID> dataIDs{};
        std::vector<UID> dataVersions{};
        std::vector<UID> dataParents{};

        void readData(const Request& request);
    };

    explicit Changes(Model& model);

    /// Enters the data entities into the model state, and reads the others, for the caller to place. Nothing has
    /// changed when it throws.
    std::vector<std::unique_ptr<EntityBase>> admit(const Stored& stored);
    /// Admits the entities and places them, parents first.
    void add(const Stored& stored, bool redraw = true);

private:
    void addEntities(const Request& request);
    void updateEntities(const Request& request);
    void deleteEntities(const Request& request);
    void addProperties(const Request& request);
    void completeOperation(const Request& request);
    void storeAll() { m_model.store(); }

    void requireStored(const std::vector<UID>& ids, const std::vector<UID>& versions) const;
    std::vector<std::unique_ptr<EntityBase>> read(const Stored& stored) const;
};

} // namespace bv::modelService
