#pragma once

#include "BVCore/Types/UID.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class EntityUnits;

namespace bv {
class NewModelStateInfo;
}

namespace bv::components {
class UiComponent;
class ModelComponent;
} // namespace bv::components

namespace bv::fittd {

/// What a solver run inside a service needs of the model: messages, result entities collected for one request, and
/// the text of the run.
class MicroServiceSolver {
public:
    explicit MicroServiceSolver(std::string solverName);
    virtual ~MicroServiceSolver();

    void setUiComponent(const components::UiComponent* ui) { m_ui = ui; }
    void setModelComponent(components::ModelComponent* model) { m_model = model; }
    void setDataBaseURL(std::string url) { m_dataBaseURL = std::move(url); }
    void setCollectionName(std::string name) { m_collectionName = std::move(name); }

    void displayMessage(const std::string& text) const;

    /// What the previous run left below "<solver>/RawData", which gives way to this run's results.
    std::list<std::string> listRawData() const;
    /// Stores the first `count` values of each component (the real parts) as a 3D result "<name>/Plot" on the run's
    /// mesh, and collects its entities. A failure is thrown.
    void storeDFTVectorResult(const std::string& name, const std::string& title, const double* x, const double* y,
                              const double* z, uint64_t count);
    /// "<solver>/Output".
    void storeOutputText(const std::string& text);
    /// Collects entities stored elsewhere, such as plots.
    void keepTopologyEntities(const NewModelStateInfo& entities);
    /// The entities collected, for the change that adds them to the model.
    NewModelStateInfo getResultEntities() const;

protected:
    const components::UiComponent* m_ui = nullptr;
    components::ModelComponent* m_model = nullptr;
    UID m_meshDataID = 0;
    UID m_meshDataVersion = 0;
    std::string m_solverName;
    std::string m_dataBaseURL;
    std::string m_collectionName;
    UIDList m_topologyIDs, m_topologyVersions;
    std::list<bool> m_forceVisible;
    UIDList m_dataIDs, m_dataVersions, m_dataParents;
    std::unique_ptr<EntityUnits> m_units;
};

} // namespace bv::fittd
