#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

#include <stdexcept>

namespace {

/// One entry or an array of them.
template <typename Read>
void forOneOrMany(const bv::JsonValue& value, Read read)
{
    if (value.IsArray())
        for (const bv::JsonValue& entry : value.GetArray())
            read(entry);
    else
        read(value);
}

} // namespace

void ExternalServicesComponent::handleSetEntityName(bv::JsonDocument& action)
{
    ViewerAPI::setEntityName(bv::json::getUInt64(action, "Model.Item.ID"),
                             bv::json::getString(action, "Model.Item.Name"));
}

void ExternalServicesComponent::handleSetEntitySelected(bv::JsonDocument& action)
{
    PendingSelection selection;
    if (bv::json::exists(action, bv::keys::ui::ClearSelection))
        selection.clearOthers = bv::json::getBool(action, bv::keys::ui::ClearSelection);
    if (bv::json::exists(action, bv::keys::ui::ExpandParents))
        selection.expandParents = bv::json::getBool(action, bv::keys::ui::ExpandParents);

    std::list<bv::UID> entities;
    if (const bv::JsonValue* ids = bv::json::find(action, "Model.Item.ID")) {
        forOneOrMany(*ids, [&](const bv::JsonValue& id) {
            if (id.IsUint64())
                entities.push_back(id.GetUint64());
        });
    } else if (const bv::JsonValue* names = bv::json::find(action, "Name")) {
        forOneOrMany(*names, [&](const bv::JsonValue& name) {
            if (name.IsString())
                entities.push_back(ViewerAPI::getEntityID(name.GetString()));
        });
    } else {
        BV_LOG_ERROR("No entity ID or name provided to set navigation selection state");
        return;
    }
    for (bv::UID entity : entities) {
        try {
            selection.items.push_back(ViewerAPI::getTreeIDFromModelEntityID(entity));
        } catch (const std::exception& error) {
            // An entity that the tree does not show cannot be selected there.
            BV_LOG_WARNING(error.what());
        }
    }
    if (selection.items.empty())
        return;
    m_initialSelections.push_back(std::move(selection));
    if (allServicesSetupCompleted())
        applyInitialSelection();
}

void ExternalServicesComponent::applyInitialSelection()
{
    if (m_initialSelections.empty())
        return;
    BV_LOG_INFO("X: Applying initial selection");
    const PendingSelection selection = std::move(m_initialSelections.back());
    m_initialSelections.clear();
    m_owner.setNavigationTreeItemsSelected(selection.items, true, selection.clearOthers, selection.expandParents);
}

void ExternalServicesComponent::handleEnterEntitySelectionMode(bv::JsonDocument& action)
{
    const bv::JsonValue* model = bv::json::find(action, "Model.ID");
    const bv::JsonValue* multiple = bv::json::find(action, bv::keys::ui::SelectionAllowMultiple);
    viewer().enterEntitySelectionMode(model && model->IsUint64() ? model->GetUint64() : 0,
                                      static_cast<uint16_t>(bv::json::getUInt(action, bv::keys::ui::ReplyTo)),
                                      bv::json::getString(action, bv::keys::ui::SelectionType),
                                      multiple && multiple->IsBool() && multiple->GetBool(),
                                      bv::json::getString(action, bv::keys::ui::SelectionFilter),
                                      bv::json::getString(action, bv::keys::ui::SelectionAction),
                                      bv::json::getString(action, bv::keys::ui::SelectionMessage),
                                      bv::json::getStringList(action, bv::keys::ui::SelectionOptionNames),
                                      bv::json::getStringList(action, bv::keys::ui::SelectionOptionValues));
}
