/*
 * Stores a run's results and gathers what the model must be told about them. The gathered entries
 * live in two groups of parallel lists, one for topology entities and one for data entities; a
 * position in a group stands for one entity, so a method that appends must extend each list of
 * that group. The store methods write to the database first and append afterwards, which means
 * that a throw during the writes leaves the lists as they were. getResultEntities finally walks
 * both groups and builds one model change from them. The model component has to be set before
 * either store method is called.
 */
#include "TimeDomainService/Driver/MicroServiceSolver.h"

#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/Results/EntityResult3DData.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Vectors/EntityCompressedVector.h"
#include "BVModelEntities/Visualisations/EntityResult3D.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <stdexcept>

namespace bv::fittd {

MicroServiceSolver::MicroServiceSolver(std::string solverName) : m_solverName(std::move(solverName))
{}

MicroServiceSolver::~MicroServiceSolver() = default;

void MicroServiceSolver::displayMessage(const std::string& text) const
{
    // The UI component is optional; without one the text is dropped and the run goes on.
    if (m_ui)
        m_ui->displayMessage(text);
}

std::list<std::string> MicroServiceSolver::listRawData() const
{
    return ModelServiceAPI::getListOfFolderItems(m_solverName + "/RawData", false);
}

void MicroServiceSolver::storeDFTVectorResult(const std::string& name, const std::string&, const double* x,
                                              const double* y, const double* z, uint64_t count)
{
    // Tested before the first ID is drawn, so a run without a model stores nothing at all.
    if (!m_model)
        throw std::runtime_error("Model not connected");
    // The IDs are drawn before the entities exist because the entities refer to one another by ID.
    const UID ids[3] = {m_model->createEntityUID(), m_model->createEntityUID(), m_model->createEntityUID()};
    const UID dataID = m_model->createEntityUID(), resultID = m_model->createEntityUID();
    // The data names the result as its parent until it ends, so the result is made first and ends last.
    EntityResult3D result(resultID, nullptr, nullptr, nullptr);
    EntityResult3DData data(dataID, nullptr, nullptr, nullptr);
    result.registerCallbacks(EntityCallbackBase::ownerCallbacks, "VisualDataService");
    data.setName(m_solverName + "/RawData/3DResultData");
    data.setParent(&result);

    const char* names[3] = {"DFTVectorResultXComponent", "DFTVectorResultYComponent", "DFTVectorResultZComponent"};
    const double* values[3] = {x, y, z};
    UID versions[3] = {};
    // Each vector names the data entity as its parent and ends with its pass, before that parent
    // does. Its version is read after the store, since the data entity refers to an exact pair of
    // ID and version.
    for (int i = 0; i < 3; ++i) {
        EntityCompressedVector vector(ids[i], &data, nullptr, nullptr);
        vector.setName(names[i]);
        vector.setValues(values[i], count);
        vector.storeToDataBase();
        versions[i] = vector.getEntityStorageVersion();
    }
    // Storing runs from the bottom up: vectors, then data, then result, as each level records the
    // versions of the one below.
    data.SetVectorDataUIDs(ids[0], versions[0], ids[1], versions[1], ids[2], versions[2]);
    data.setMeshData(m_meshDataID, m_meshDataVersion);
    data.setTreeItemEditable(true);
    data.setResultType(EntityResultBase::CartesianNode);
    data.storeToDataBase();

    result.setName(name + "/Plot");
    result.setTreeItemEditable(true);
    result.setInitiallyHidden(true);
    result.setResultType(EntityResultBase::CartesianNode);
    result.createProperties();
    result.setSource(dataID, data.getEntityStorageVersion());
    result.storeToDataBase();

    // One call adds one topology entry and four data entries: three vectors below the data entity,
    // and the data entity below the result.
    m_topologyIDs.push_back(resultID);
    m_topologyVersions.push_back(result.getEntityStorageVersion());
    m_forceVisible.push_back(false);
    for (int i = 0; i < 3; ++i) {
        m_dataIDs.push_back(ids[i]);
        m_dataVersions.push_back(versions[i]);
        m_dataParents.push_back(dataID);
    }
    m_dataIDs.push_back(dataID);
    m_dataVersions.push_back(data.getEntityStorageVersion());
    m_dataParents.push_back(resultID);
}

void MicroServiceSolver::keepTopologyEntities(const NewModelStateInfo& entities)
{
    // Only the three topology lists are taken over; data entries in the argument are not copied.
    m_topologyIDs.insert(m_topologyIDs.end(), entities.getTopologyEntityIDs().begin(),
                         entities.getTopologyEntityIDs().end());
    m_topologyVersions.insert(m_topologyVersions.end(), entities.getTopologyEntityVersions().begin(),
                              entities.getTopologyEntityVersions().end());
    m_forceVisible.insert(m_forceVisible.end(), entities.getTopologyForceVisible().begin(),
                          entities.getTopologyForceVisible().end());
}

void MicroServiceSolver::storeOutputText(const std::string& text)
{
    if (!m_model)
        throw std::runtime_error("Model not connected");
    const std::unique_ptr<EntityResultText> output = m_model->addResultTextEntity(m_solverName + "/Output", text);
    m_topologyIDs.push_back(output->getEntityID());
    m_topologyVersions.push_back(output->getEntityStorageVersion());
    m_forceVisible.push_back(false);
    m_dataIDs.push_back(output->getTextDataStorageId());
    m_dataVersions.push_back(output->getTextDataStorageVersion());
    m_dataParents.push_back(output->getEntityID());
}

// The lists are read but not emptied, so a second call returns the same entities again, along with
// whatever was stored in between.
NewModelStateInfo MicroServiceSolver::getResultEntities() const
{
    NewModelStateInfo entities;
    auto version = m_topologyVersions.begin();
    auto visible = m_forceVisible.begin();
    for (const UID id : m_topologyIDs)
        entities.addTopologyEntity(id, *version++, *visible++);
    // The version iterator moves on to the data group, whose lists again advance together, one
    // step per ID.
    version = m_dataVersions.begin();
    auto parent = m_dataParents.begin();
    for (const UID id : m_dataIDs)
        entities.addDataEntity(*parent++, id, *version++);
    return entities;
}

} // namespace bv::fittd
