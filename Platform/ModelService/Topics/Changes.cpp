/*
 * Carries out the requests by which other services add, replace and delete entities, add
 * properties, or close an operation with a commit. New entities arrive as parallel lists of IDs
 * and versions that are already in the database. `add` has `admit` check and read them all before
 * it places the first, so a bad one leaves the tree as it was. Data entities are entered only in
 * the model state, while topology entities become objects in the tree. Handlers that commit do so
 * last, so that a commit covers the whole request.
 */
#include "ModelService/Topics/Changes.h"

#include "ModelService/Topics/Properties.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCore/Text/EntityName.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace bv::modelService {

void Changes::Stored::readData(const Request& request)
{
    dataIDs = request.ids(keys::model::DataIDs);
    dataVersions = request.ids(keys::model::DataVersions);
    dataParents = request.ids(keys::model::DataParents);
}

Changes::Changes(Model& model) : Topic(model)
{
    model.onService(actions::model::AddEntities, this, &Changes::addEntities);
    model.onService(actions::model::UpdateTopology, this, &Changes::updateEntities);
    model.onService(actions::model::DeleteEntities, this, &Changes::deleteEntities);
    model.onService(actions::model::AddProperties, this, &Changes::addProperties);
    model.onService(actions::model::OperationCompleted, this, &Changes::completeOperation);
    model.onService(actions::model::StoreAllEntities, this, &Changes::storeAll);
}

/// Data entities can be large, so only their identity is fetched.
void Changes::requireStored(const std::vector<UID>& ids, const std::vector<UID>& versions) const
{
    if (ids.empty())
        return;
    constexpr char idKey[] = "EntityID";
    constexpr char versionKey[] = "Version";
    std::set<std::pair<UID, UID>> found;
    // The query goes by ID alone and can return other versions too, hence the pairs. If 5 is
    // stored in versions 1 and 2, a request for 5 in version 3 is refused.
    for (const bson::Document& document :
         DataBase::instance().getCollection().find(bson::document(idKey, bson::document("$in", ids)),
                                                   {.projection = bson::document(idKey, 1, versionKey, 1)}))
        found.emplace(document[idKey].getUInt64(), document[versionKey].getUInt64());

    for (size_t index = 0; index < ids.size(); ++index) {
        if (!found.contains({ids[index], versions[index]})) {
            throw std::invalid_argument("The data entity " + std::to_string(ids[index]) +
                                        " is not stored in the version " + std::to_string(versions[index]));
        }
    }
}

std::vector<std::unique_ptr<EntityBase>> Changes::read(const Stored& stored) const
{
    EntityVersions documents;
    for (size_t index = 0; index < stored.ids.size(); ++index)
        documents.emplace_back(stored.ids[index], stored.versions[index]);
    // The documents are fetched together, ahead of the loop that reads them one by one.
    DataBase::instance().prefetchDocumentsFromStorage(documents);

    const std::set<UID> listed(stored.ids.begin(), stored.ids.end());
    std::vector<std::unique_ptr<EntityBase>> entities;
    for (const auto& [id, version] : documents) {
        entities.push_back(m_model.tree().read(id, version, listed));
        const std::string& name = entities.back()->getName();
        // The root is refused here too, so that no request can put another entity in its place. Of
        // the names, "A/B" passes, while "/A", "A/" and "A//B" are refused below.
        if (name.empty() || id == m_model.tree().getRoot().getEntityID())
            throw std::invalid_argument("The entity " + std::to_string(id) + " has no name");
        // Each part names one level of the tree.
        if (name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos)
            throw std::invalid_argument("The name \"" + name + "\" of the entity " + std::to_string(id) +
                                        " has an empty part");
    }
    return entities;
}

std::vector<std::unique_ptr<EntityBase>> Changes::admit(const Stored& stored)
{
    // The loops below and in `read` use one index for parallel lists, so the lengths must agree
    // first.
    Request::requireSameLength(stored.ids, stored.versions);
    Request::requireSameLength(stored.dataIDs, stored.dataVersions, stored.dataParents);
    requireStored(stored.dataIDs, stored.dataVersions);

    // Some entities look their data up while they are read, so that goes first and is taken back on a failure.
    ModelState& state = m_model.state();
    // Unless `keep` is reached, the trial takes its records back, so an exception from `read`
    // leaves no data entities behind in the state.
    ModelState::Trial trial(state);
    for (size_t index = 0; index < stored.dataIDs.size(); ++index) {
        const UID id = stored.dataIDs[index];
        const auto known = state.getEntities().find(id);
        const ModelStateEntity record(stored.dataVersions[index], stored.dataParents[index], ModelStateEntity::DATA);
        // An ID that the tree holds is not overwritten with a data record, and a record that is
        // already the same is not stored again.
        if (!m_model.tree().find(id) && (known == state.getEntities().end() || known->second != record))
            trial.storeEntity(id, record);
    }
    auto entities = read(stored);
    trial.keep();
    return entities;
}

void Changes::add(const Stored& stored, bool redraw)
{
    auto entities = admit(stored);
    // Parents come before children, "A" before "A/B", whatever the order in the request. Within a
    // level the order of the request is kept.
    std::ranges::stable_sort(entities, {},
                             [](const auto& entity) { return EntityName::getTopologyLevel(entity->getName()); });

    Parameters::Expressions rewritten;
    for (std::unique_ptr<EntityBase>& entity : entities) {
        EntityBase* const former = m_model.tree().find(entity->getEntityID());
        // The tree already has this very version, so the entity read for it is dropped.
        if (former && former->getEntityStorageVersion() == entity->getEntityStorageVersion())
            continue;
        // The former properties must be compared before `place`, which takes the new entity over
        // and puts it where the former one was.
        if (former)
            Parameters::collectUnevaluated(entity->getEntityID(), former->getProperties(), entity->getProperties(),
                                           rewritten);
        m_model.tree().place(std::move(entity), redraw);
    }
    // Expressions are followed only when all entities are in place, so that none is evaluated
    // against a half-replaced tree.
    m_model.topic<Properties>().followExpressions(rewritten);
}

void Changes::addEntities(const Request& request)
{
    Stored stored{request.ids(keys::model::TopologyIDs), request.ids(keys::model::TopologyVersions)};
    stored.readData(request);
    const std::vector<bool> forceVisible = request.flags(keys::model::TopologyForceShow);
    Request::requireSameLength(stored.ids, forceVisible);
    // The fields are read ahead of `add`, so that a failure to read one comes before any change.
    const std::string description = request.text(keys::model::ItemDescription);
    const bool save = request.flagOr(keys::model::SaveModel, true);

    add(stored, request.flagOr(keys::model::ConsiderVisualization, true));
    for (size_t index = 0; index < stored.ids.size(); ++index) {
        if (forceVisible[index])
            m_model.client().makeVisible(stored.ids[index]);
    }
    if (save)
        m_model.commit(description);
}

void Changes::updateEntities(const Request& request)
{
    const Stored stored{request.ids(keys::model::TopologyIDs), request.ids(keys::model::TopologyVersions)};
    const std::string description = request.text(keys::model::ItemDescription);
    const bool updateSelfDependencies = request.flagOr(keys::model::UpdateSelfDependencies, false);
    // An update is only for entities that the tree has. An unknown ID throws here, before anything
    // is replaced.
    for (const UID id : stored.ids)
        m_model.tree().require(id);

    add(stored, request.flagOr(keys::model::ConsiderVisualization, true));
    for (const UID id : stored.ids) {
        // The entity is looked up again, because `add` may have put a new object in the place of
        // the former one.
        if (EntityBase* entity = m_model.tree().find(id); entity && updateSelfDependencies) {
            entity->setUpdateSelfDependency(true);
            entity->setModified();
        }
    }
    m_model.commit(description);
}

void Changes::deleteEntities(const Request& request)
{
    EntityTree& tree = m_model.tree();
    const bool save = request.flagOr(keys::model::SaveModel, true);
    std::vector<UID> ids;
    if (request.has(keys::model::NameList)) {
        for (const std::string& name : request.texts(keys::model::NameList)) {
            // Names that the tree does not know are passed over, and so is an empty one. Unknown
            // IDs, in contrast, make the request fail below.
            if (const EntityBase* entity = tree.find(name); entity && !name.empty())
                ids.push_back(entity->getEntityID());
        }
    } else {
        ids = request.ids(keys::model::IDList);
    }
    // All IDs are checked before the first removal, so a wrong one deletes nothing.
    for (const UID id : ids) {
        if (!m_model.state().getEntities().contains(id) || id == tree.getRoot().getEntityID())
            throw std::invalid_argument("The model has no entity with the ID " + std::to_string(id));
    }

    for (const UID id : ids) {
        if (EntityBase* entity = tree.find(id))
            tree.remove(*entity);
        else
            m_model.state().removeEntity(id);
    }
    if (save)
        m_model.commit("Entities deleted");
}

void Changes::addProperties(const Request& request)
{
    // All entities are looked up first, so an unknown ID throws before any of them has got a
    // property.
    Entities entities;
    for (const UID id : request.ids(keys::model::IDList))
        entities.push_back(&m_model.tree().require(id));
    EntityProperties added;
    added.buildFromConfiguration(request.record<PropertyGridCfg>(keys::model::Config), &m_model.tree().getRoot());
    added.setAllPropertiesNonProtected();

    for (EntityBase* entity : entities) {
        const size_t formerCount = entity->getProperties().getNumberOfProperties();
        // `merge` takes its argument by non-const reference, so each entity gets a fresh copy of
        // the set.
        EntityProperties copy = added;
        entity->getProperties().merge(copy);
        // A higher count shows that something was added. An entity that already had these
        // properties is not marked as modified.
        if (entity->getProperties().getNumberOfProperties() != formerCount) {
            entity->setModified();
            // The entity is in the tree already, so `Parameters` is told directly to look at its
            // new properties.
            m_model.topic<Parameters>().entityPlaced(*entity);
        }
    }
}

void Changes::completeOperation(const Request& request)
{
    // Takes in what earlier requests left uncommitted, such as additions sent with `SaveModel`
    // off.
    m_model.commit(request.text(keys::model::OperationDescription));
}

} // namespace bv::modelService
