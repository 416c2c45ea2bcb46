#include "BVCommunication/Actions/ClientRequests.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Dialogs/DialogCfg.h"
#include "BVGui/Dialogs/LibraryModel.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVGui/Dialogs/OnePropertyDialogCfg.h"
#include "BVGui/Dialogs/PropertyDialogCfg.h"
#include "BVWidgets/Dialogs/MessageDialog.h"
#include "BVWidgets/Dialogs/ModelLibraryDialog.h"
#include "BVWidgets/PropertyDialogs/OnePropertyDialog.h"
#include "BVWidgets/PropertyDialogs/PropertyDialog.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/ProjectCompareSetupDialog.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Projects/SelectProjectDialog.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/ServiceDataUi.h"

#include <stdexcept>

namespace keys = bv::keys::ui;

namespace {

/// The service that sent the action, by the identity that it carries.
bv::BasicServiceInformation senderIdentity(const bv::JsonDocument& action)
{
    bv::BasicServiceInformation sender;
    sender.setFromJsonObject(action.getConstObject());
    return sender;
}

} // namespace

void ExternalServicesComponent::handlePropertyDialog(bv::JsonDocument& action)
{
    m_actionProfiler.ignoreCurrent();
    bv::PropertyDialogCfg config;
    config.setFromJsonObject(bv::json::getObject(action, keys::Config));
    const std::string senderUrl = bv::json::getString(action, keys::SenderUrl);
    const std::string callback = bv::json::getString(action, keys::CallbackAction);

    bv::PropertyDialog dialog(config);
    if (dialog.showDialog() != bv::Dialog::Ok)
        return;
    bv::JsonDocument answer;
    answer.add(bv::keys::Action, callback).add(keys::Config, dialog.createConfiguration());
    std::string response;
    if (!sendRelayedRequest(EXECUTE, senderUrl, answer, response)) {
        BV_LOG_ERROR("Failed to send message to callback service at \"" + senderUrl + "\"");
        return;
    }
    const bv::ReturnMessage reply = bv::ReturnMessage::fromJson(response);
    if (!reply.isOk())
        BV_LOG_ERROR("Callback service returned error: " + reply.getWhat());
}

void ExternalServicesComponent::handleOnePropertyDialog(bv::JsonDocument& action)
{
    m_actionProfiler.ignoreCurrent();
    const bv::BasicServiceInformation sender = senderIdentity(action);
    bv::OnePropertyDialogCfg config;
    config.setFromJsonObject(bv::json::getObject(action, keys::Config));
    const std::string callback = bv::json::getString(action, keys::CallbackAction);

    bv::OnePropertyDialog dialog(config);
    if (dialog.showDialog() != bv::Dialog::Ok)
        return;
    bv::JsonDocument answer;
    answer.add(bv::keys::Action, callback);
    dialog.addPropertyInputValueToJson(answer, "Value", answer.GetAllocator());
    std::string ignored;
    sendRelayedRequest(EXECUTE, sender, answer, ignored);
}

void ExternalServicesComponent::handleMessageDialog(bv::JsonDocument& action)
{
    m_actionProfiler.ignoreCurrent();
    const bv::BasicServiceInformation sender = senderIdentity(action);
    bv::MessageDialogCfg config;
    config.setFromJsonObject(bv::json::getObject(action, keys::Config));

    const bv::MessageDialogCfg::BasicButton pressed = bv::MessageDialog::showDialog(config, m_owner.mainWindow());
    bv::JsonDocument answer;
    answer.add(bv::keys::Action, bv::clientRequests::MessageDialogValue)
        .add("ObjectName", config.getName())
        .add("Value", bv::MessageDialogCfg::toString(pressed));
    std::string ignored;
    sendRelayedRequest(EXECUTE, sender, answer, ignored);
}

void ExternalServicesComponent::handlePromptInformation(bv::JsonDocument& action)
{
    bv::MessageDialogCfg config;
    config.setFromJsonObject(bv::json::getObject(action, keys::Config));
    std::string url;
    if (bv::json::exists(action, keys::SenderUrl))
        url = bv::json::getString(action, keys::SenderUrl);
    else if (bv::json::exists(action, "Sender")) {
        const std::string name = bv::json::getString(action, "Sender");
        const ServiceDataUi* sender = getServiceFromNameType(name, name);
        if (!sender) {
            BV_LOG_ERROR("Failed to find service with name and type \"" + name + "\" for message prompt request");
            return;
        }
        url = sender->getServiceURL();
    } else {
        BV_LOG_ERROR("No sender information provided for message prompt request");
        return;
    }
    const std::string callback = bv::json::getString(action, keys::CallbackAction);
    const std::string info = bv::json::exists(action, keys::Info) ? bv::json::getString(action, keys::Info) : "";

    const bv::MessageDialogCfg::BasicButton pressed = m_owner.showPrompt(config, m_owner.mainWindow());
    bv::JsonDocument answer;
    answer.add(bv::keys::Action, callback).add("Result", bv::MessageDialogCfg::toString(pressed)).add(keys::Info, info);
    std::string ignored;
    if (!sendRelayedRequest(QUEUE, url, answer, ignored))
        throw std::runtime_error("Failed to send http request");
}

void ExternalServicesComponent::handleProjectSelectDialog(bv::JsonDocument& action)
{
    m_actionProfiler.ignoreCurrent();
    bv::DialogCfg config;
    config.setFromJsonObject(bv::json::getObject(action, keys::Config));
    const std::string callback = bv::json::getString(action, keys::CallbackAction);
    const std::string senderUrl = bv::json::getString(action, keys::SenderUrl);

    SelectProjectDialog dialog(config, m_owner.mainWindow());
    if (dialog.showDialog() != bv::Dialog::Ok)
        return;
    bv::ProjectInformation project = dialog.getSelectedProject();
    ProjectManagement projects(m_owner.getLoginData());
    project.setCollectionName(projects.getProjectCollection(project.getProjectName()));
    bv::JsonDocument answer;
    answer.add(bv::keys::Action, callback).add(keys::Config, project);
    std::string ignored;
    sendRelayedRequest(EXECUTE, senderUrl, answer, ignored);
}

void ExternalServicesComponent::handleProjectCompareSetupDialog(bv::JsonDocument& action)
{
    m_actionProfiler.ignoreCurrent();
    bv::DialogCfg config;
    config.setFromJsonObject(bv::json::getObject(action, keys::Config));
    const std::string callback = bv::json::getString(action, keys::CallbackAction);
    const std::string senderUrl = bv::json::getString(action, keys::SenderUrl);

    ProjectCompareSetupDialog dialog(config, m_owner.mainWindow());
    if (dialog.showDialog() != bv::Dialog::Ok)
        return;
    bv::JsonDocument answer;
    answer.add(bv::keys::Action, callback).add(keys::Config, dialog.createConfig());
    std::string ignored;
    sendRelayedRequest(EXECUTE, senderUrl, answer, ignored);
}

void ExternalServicesComponent::handleModelLibraryDialog(bv::JsonDocument& action)
{
    m_actionProfiler.ignoreCurrent();
    bv::ModelLibraryDialogCfg config;
    config.setFromJsonObject(bv::json::getObject(action, keys::Config));
    const std::string senderUrl = bv::json::getString(action, keys::SenderUrl);
    // The answer carries the request's members back as they came, so that the service can match it.
    bv::JsonDocument answer;
    answer.add("Model.Entity.ID", bv::json::getUInt64(action, "Model.Entity.ID", 0))
        .add("Collection.Name", bv::json::getString(action, "Collection.Name"))
        .add(keys::Info, bv::json::getString(action, keys::Info))
        .add("DB.Username", bv::json::getString(action, "DB.Username"))
        .add("DB.Password", bv::json::getString(action, "DB.Password"))
        .add("Database.URL", bv::json::getString(action, "Database.URL"))
        .add("PropertyName", bv::json::getString(action, "PropertyName"));

    bv::ModelLibraryDialog dialog(config, m_owner.mainWindow());
    if (dialog.showDialog() != bv::Dialog::Ok)
        answer.add(bv::keys::Action, bv::clientRequests::ModelDialogCanceled);
    else {
        answer.add(bv::keys::Action, bv::clientRequests::ModelDialogConfirmed)
            .add("Value", dialog.getSelectedName())
            .add("Version", dialog.getSelectedVersion());
        if (const bv::LibraryModel* model = dialog.getSelectedModel(); !model)
            BV_LOG_WARNING("Failed to get selected model");
        else if (model->getCollectionName().empty())
            BV_LOG_WARNING("Selected model has no collection name");
        else {
            // The chosen model's collection, which may be the users' one, takes the echoed value's place: the answer
            // names one collection, once.
            const std::string& chosen = model->getCollectionName();
            answer.getRoot()["Collection.Name"].SetString(
                chosen.c_str(), static_cast<rapidjson::SizeType>(chosen.size()), answer.GetAllocator());
        }
    }
    std::string ignored;
    if (!sendRelayedRequest(EXECUTE, senderUrl, answer, ignored))
        BV_LOG_ERROR("Failed to send message to SFS at \"" + senderUrl + "\"");
}

void ExternalServicesComponent::handleEditProjectInformation(bv::JsonDocument& action)
{
    m_actionProfiler.ignoreCurrent();
    const std::string senderUrl = bv::json::getString(action, keys::SenderUrl);
    const std::string callback = bv::json::getString(action, keys::CallbackAction);
    // The dialog answers the service itself.
    if (AccountsInterface* accounts = AccountsInterface::instance())
        accounts->showEditProjectInformationDialog(m_owner.getLoginData(),
                                                   m_owner.getCurrentProjectInfo().getProjectName(), senderUrl,
                                                   callback, m_owner.mainWindow());
}
