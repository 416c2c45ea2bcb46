/*
 * Takes services into m_services as they report in, and takes them out when they leave. A plain
 * service is registered and passed to a hook, while the UI and the model, of which one each is
 * accepted, get a component, global setup and their own hook. m_services owns the components, and
 * m_uiComponent and m_modelComponent only point into it. On leaving, the hook runs while the
 * service is still registered, then the pointer is cleared, the entry removed and the buffered
 * messages dropped. Each of the two also passes its URL to the initial selection helper, if there
 * is one.
 */
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVGuiAPI/Requests/GuiAPIManager.h"
#include "BVModelAPI/ModelAPIManager.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "BVServiceFoundation/Application/MessageQueueHandler.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/InitialSelectionHelper.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv {

namespace {

std::string describeService(const ServiceBase& service)
{
    return "{ \"Name\": \"" + service.getServiceName() + "\", \"Type\": \"" + service.getServiceType() +
           "\", \"URL\": \"" + service.getServiceURL() + "\", \"ID\": " + std::to_string(service.getServiceID()) + " }";
}

} // namespace

void ApplicationBase::serviceConnectedPrivate(const ServiceBase& service)
{
    // An ID that is already known is logged and ignored, so a repeated report never runs a hook
    // twice.
    if (m_services.findByID(service.getServiceID()))
        BV_LOG_ERROR("Service already registered " + describeService(service));
    else if (service.getServiceType() == serviceNames::Ui)
        connectUi(service);
    else if (service.getServiceType() == serviceNames::Model)
        connectModel(service);
    else
        serviceConnected(*m_services.add(std::make_unique<ServiceBase>(service)));
}

void ApplicationBase::connectUi(const ServiceBase& service)
{
    if (isUiConnected()) {
        BV_LOG_ERROR("UI component already registered. Multiple UIs not supported");
        return;
    }
    BV_LOG_DETAILED("UI service connected " + describeService(service));

    // Registration has to come before the queuing scope below, because enableMessageQueuing looks
    // the service up by name and does nothing if it is not found.
    components::UiComponent* const ui = m_services.add(std::make_unique<components::UiComponent>(service, this));
    m_uiComponent = ui;
    GuiAPIManager::instance().frontendConnected(service);
    {
        // The client opens the project only after every service has reported, so a failure must not skip the report.
        const MessageQueuingScope queuing(*this, service.getServiceName());
        catchAll(BV_FUNCTION_NAME, [&] {
            TemplateDefaultManager::getTemplateDefaultManager().loadDefaults(TemplateDefaultManager::uiCategory);
            ui->sendSettingsData(createSettings());
            uiConnected(ui);
        });
        // Still inside the scope, so what these two calls send through sendMessage joins the same
        // compound request, behind whatever the block above has gathered.
        ui->sendUpdatedControlState();
        ui->notifyUiSetupCompleted();
    }

    // The scope has closed by now, so the gathered setup messages have left before the selection
    // starts, unless an outer scope is open.
    if (m_initialSelection) {
        m_initialSelection->setUiUrl(service.getServiceURL());
        m_initialSelection->runIfReady();
    }
    BV_LOG_DETAILED("Initial UI setup completed");
}

void ApplicationBase::connectModel(const ServiceBase& service)
{
    if (isModelConnected()) {
        BV_LOG_ERROR("Model component already registered. Multiple models not supported");
        return;
    }
    BV_LOG_DETAILED("Model service connected " + describeService(service));

    // The service URL, the component pointer and the uid generator are all set before
    // modelConnected runs, so the hook can count on them.
    ModelAPIManager::setModelServiceURL(service.getServiceURL());
    m_modelComponent = m_services.add(std::make_unique<components::ModelComponent>(service, this));
    // Only a raw pointer is handed over. m_uidGenerator keeps the ownership, and disconnectModel
    // takes the pointer back.
    EntityBase::setUidGenerator(m_uidGenerator.get());
    modelConnected(m_modelComponent);

    // The UI and the model may connect in either order, so both handlers pass on their URL and
    // then call runIfReady.
    if (m_initialSelection) {
        m_initialSelection->setModelUrl(service.getServiceURL());
        m_initialSelection->runIfReady();
    }
    BV_LOG_DETAILED("Initial model setup completed");
}

void ApplicationBase::serviceDisconnectedPrivate(ServiceID id)
{
    const ServiceBase* const service = m_services.findByID(id);
    if (!service)
        return;

    if (service == getUiComponent())
        disconnectUi();
    else if (service == getModelComponent())
        disconnectModel();
    else
        catchAll(BV_FUNCTION_NAME, [&] { serviceDisconnected(*service); });

    // Queuing ends only once no worker can find the service any more. If the name is still known, the messages that
    // wait under it are those of a successor.
    m_services.remove(*service);
    // Clearing also puts the queue level back to 0, which undoes the raise made in disconnectUi.
    if (!m_services.findByName(service->getServiceName()))
        MessageQueueHandler::instance().clearServiceBuffer(*service);
}

void ApplicationBase::disconnectUi()
{
    // Whatever the hook still sends, for instance by ending a modal command, is held back and then dropped. A transfer
    // to the client that has left would end the process.
    MessageQueueHandler::instance().adjustQueueLevel(1, *getUiComponent());
    catchAll(BV_FUNCTION_NAME, [&] { uiDisconnected(m_uiComponent); });

    m_uiComponent = nullptr;
    GuiAPIManager::instance().frontendDisconnected();
    if (m_initialSelection)
        m_initialSelection->setUiUrl({});
}

void ApplicationBase::disconnectModel()
{
    // The URL is withdrawn before the hook, but the component pointer and the uid generator stay
    // valid until the hook has returned, even if it throws.
    ModelAPIManager::setModelServiceURL({});
    catchAll(BV_FUNCTION_NAME, [&] { modelDisconnected(m_modelComponent); });

    m_modelComponent = nullptr;
    EntityBase::setUidGenerator(nullptr);
    if (m_initialSelection)
        m_initialSelection->setModelUrl({});
}

} // namespace bv
