#include "ModelService/Topics/Selection.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Hosting/Housekeeping.h"

namespace bv::modelService {

Selection::Selection(Model& model) : Topic(model)
{
    model.onClient(actions::model::SelectionChanged, this, &Selection::set);
}

Entities Selection::get() const
{
    Entities entities;
    for (const UID id : m_ids) {
        if (EntityBase* entity = m_model.tree().find(id))
            entities.push_back(entity);
    }
    return entities;
}

Entities Selection::getTopmost() const
{
    Entities entities = get();
    const std::set<const EntityBase*> selected(entities.begin(), entities.end());
    std::erase_if(entities, [&](const EntityBase* entity) {
        do
            entity = entity->getParent();
        while (entity && !selected.contains(entity));
        return entity != nullptr;
    });
    return entities;
}

void Selection::set(const Request& request)
{
    m_ids = request.ids(keys::modelSession::SelectedIDs);
    std::set<UID> seen;
    std::erase_if(m_ids, [&](UID id) { return !seen.insert(id).second; });
    m_checkedRevision.reset();
    m_model.tellTopics(&Topic::selectionChanged);
}

void Selection::requestFinished()
{
    const uint64_t revision = m_model.tree().getRevision();
    const std::optional<uint64_t> checked = std::exchange(m_checkedRevision, revision);
    if (checked == revision)
        return;

    std::vector<EntityInformation> current;
    for (const EntityBase* entity : get())
        current.emplace_back(entity);
    if (checked && current == m_announced)
        return;

    m_announced = std::move(current);
    m_model.events().broadcast(createEvent());
    if (checked)
        m_model.tellTopics(&Topic::selectedEntitiesChanged);
}

void Selection::serviceConnected(const std::string& name)
{
    if (!m_announced.empty())
        m_model.events().post(name, createEvent());
}

JsonDocument Selection::createEvent() const
{
    JsonDocument event = makeRequest(actions::model::SelectionChanged);
    event.add(keys::model::EntityInfo, m_announced);
    return event;
}

} // namespace bv::modelService
