/*
 * Sends the desktop client its messages and gathers what has to change in its tree. During a
 * request, entities are only noted by ID in four lists; `updateTree` empties them and sends
 * removals, new nodes, visibility and selection in that order. What it sends itself goes through
 * `send`, which adds the IDs of the model and the service, or drops the message when there is
 * nobody to show it to.
 */
#include "ModelService/Core/Client.h"

#include "ModelService/Core/EntityTree.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <ranges>

namespace bv::modelService {

void Client::setModelID(UID id)
{
    // The notes were made for the former model, so they are dropped; otherwise the next
    // `updateTree` would send them to the new one.
    m_modelID = id;
    m_toDraw.clear();
    m_toRemove.clear();
    m_toMakeVisible.clear();
    m_toSelect.clear();
}

void Client::send(JsonDocument& message, const EntityVersions& prefetch)
{
    // A dropped message is not reported, and the caller's document is then left without the two
    // IDs.
    if (m_modelID == 0 || isMuted || !m_application.isUiConnected())
        return;
    message.getWriter().set(keys::ui::ModelID, m_modelID).set(keys::service::ID, m_application.getServiceID());
    std::string reply;
    m_application.sendMessage(true, serviceNames::Ui, message, prefetch, reply);
}

JsonDocument Client::createDialogRequest(const char* action, const char* callbackAction) const
{
    JsonDocument request = makeRequest(action);
    request.add(keys::ui::SenderUrl, m_application.getServiceURL()).add(keys::ui::CallbackAction, callbackAction);
    return request;
}

void Client::print(const std::string& line)
{
    if (components::UiComponent* ui = m_application.getUiComponent())
        ui->displayMessage(line + '\n');
}

void Client::redraw(UID id)
{
    m_toDraw.push_back(id);
}

void Client::remove(UID id)
{
    m_toRemove.push_back(id);
}

void Client::makeVisible(UID id)
{
    m_toMakeVisible.push_back(id);
}

void Client::select(UID id)
{
    m_toSelect.push_back(id);
}

void Client::updateTree()
{
    // The lists are emptied before anything else, even if no model exists yet. Whatever is noted
    // while the entities draw themselves waits for the next update.
    const std::vector<UID> toDraw = std::exchange(m_toDraw, {});
    std::vector<UID> toRemove = std::exchange(m_toRemove, {});
    const std::vector<UID> toMakeVisible = std::exchange(m_toMakeVisible, {});
    const std::vector<UID> toSelect = std::exchange(m_toSelect, {});
    if (m_modelID == 0)
        return;

    // An entity draws its descendants after itself, so only the topmost ones are asked.
    const std::set<UID> marked(toDraw.begin(), toDraw.end());
    std::set<UID> taken;
    Entities topmost;
    // If 5 is a child of 3 and the list is 5, 3, 3, then 5 is skipped because its ancestor is
    // marked, the second 3 is refused by `taken`, and 3 alone is drawn. IDs that have left the
    // tree are skipped too.
    for (const UID id : toDraw) {
        EntityBase* const entity = m_tree.find(id);
        const EntityBase* ancestor = entity ? entity->getParent() : nullptr;
        while (ancestor && !marked.contains(ancestor->getEntityID()))
            ancestor = ancestor->getParent();
        if (!entity || ancestor || !taken.insert(id).second)
            continue;
        topmost.push_back(entity);
        const Entities subtree = EntityTree::getSubtree(*entity);
        // A subtree lists parents first; reversed, each child's node is removed before that of its
        // parent.
        for (const EntityBase* member : std::views::reverse(subtree))
            toRemove.push_back(member->getEntityID());
    }

    // Each entity to be drawn has added at least its own ID to `toRemove`, so this covers
    // redrawing as well as plain removal.
    if (!toRemove.empty()) {
        recordTreeState(true);
        removeNodes(toRemove);
        for (EntityBase* entity : topmost)
            entity->addVisualizationNodes();
        recordTreeState(false);
    }
    if (!toMakeVisible.empty()) {
        send(makeRequest(actions::modelSession::SetShapeVisibility)
                 .add(keys::modelSession::VisibleIDs, toMakeVisible)
                 .add(keys::modelSession::HiddenIDs, std::vector<UID>()));
    }
    if (!toSelect.empty()) {
        send(makeRequest(actions::ui::SetEntitySelected)
                 .add(keys::model::ItemID, toSelect)
                 .add(keys::ui::IsSelected, true)
                 .add(keys::ui::ClearSelection, true)
                 .add(keys::ui::ExpandParents, true));
    }
    if (!toRemove.empty())
        send(makeRequest(actions::ui::RefreshViews));
}

void Client::removeNodes(const std::vector<UID>& ids)
{
    send(makeRequest(actions::modelSession::RemoveShapes).add(keys::model::ItemID, ids));
}

/// Items that are removed and added again in between keep their selection and expansion.
void Client::recordTreeState(bool isRecording)
{
    send(makeRequest(actions::modelSession::RecordTreeState).add(keys::modelSession::IsRecording, isRecording));
}

} // namespace bv::modelService
