// Model: how a request is served.

#include "ModelService/Core/Model.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <thread>

namespace bv::modelService {

namespace {

/// A button that is pressed right after a selection must find its service informed. But a service that is busy must
/// not make every click wait.
constexpr std::chrono::seconds patienceWithServices(3);

} // namespace

// Serves each request against the one open project. An action registered here runs through serve
// into run, which holds the model's mutex while the handler works and while its changes are stored
// and shown. Steps left in m_afterwards and the wait for services come after the mutex is
// released. serve then turns the outcome into the reply's text, so no exception of a handler
// passes it.
Model::Model(ApplicationBase& application)
    : m_application(application), m_tree(*m_state, *this, *this), m_client(application, m_tree)
{
    onClient(actions::modelSession::GetViewsForType, this, &Model::describeViews);
    onClient(actions::modelSession::SetVisualizationModel, this, &Model::showProject);
    onService(actions::model::CheckProjectOpen, this, &Model::isProjectShown);
    onService(actions::model::QueueMessages, this, &Model::queueMessages);
}

void Model::connect(const char* action, Sender sender, Handler handler)
{
    m_actions.insert(action);
    m_actionHandler.connectAction(
        action,
        [this, sender, handler = std::move(handler)](JsonDocument& document) {
            return serve(sender, handler, document);
        },
        SecureMessageTypes);
}

std::string Model::serve(Sender sender, const Handler& handler, const JsonDocument& document)
{
    try {
        std::string reply;
        run(sender, [&] { reply = handler(Request(document)); });
        return reply;
    } catch (const Refusal& refusal) {
        if (components::UiComponent* ui = m_application.getUiComponent())
            ui->displayErrorPrompt(refusal.what());
        return std::string("ERROR: ") + refusal.what();
    } catch (...) {
        const std::string reason = describeCurrentException();
        BV_LOG_ERROR(json::getString(document, keys::Action) + " failed: " + reason);
        return "ERROR: " + reason;
    }
}

// The mutex is not recursive, so work must not call run again. What needs another run goes through
// afterwards.
void Model::run(Sender sender, const std::function<void()>& work)
{
    std::exception_ptr failure;
    std::vector<std::function<void()>> remaining;
    {
        const std::lock_guard lock(m_mutex);
        // Outside the try below: when the project could not be opened, the exception leaves at
        // once and nothing is stored or shown.
        ensureOpen();
        const MessageQueuingScope oneRequestToTheClient(m_application);
        try {
            work();
        } catch (...) {
            // Held back until the end, because what the work changed before it threw must still be
            // stored, shown and followed by its remaining steps.
            failure = std::current_exception();
        }
        // Collected twice, since topics may leave steps while the request finishes. If the work
        // left A and B and a topic adds C, they are started as A, B, C, and the next request finds
        // the list empty.
        remaining = std::exchange(m_afterwards, {});
        finishRequest();
        std::ranges::move(std::exchange(m_afterwards, {}), std::back_inserter(remaining));
    }

    for (std::function<void()>& step : remaining) {
        if (sender == Sender::Client)
            step();
        else
            std::thread([step = std::move(step)] { catchAll("Model::afterwards", step); }).detach();
    }
    if (sender == Sender::Client)
        m_events.waitForDelivery(patienceWithServices);
    if (failure)
        std::rethrow_exception(failure);
}

void Model::finishRequest()
{
    // Storing comes first, so that the client is told of versions that have been written.
    store();
    m_client.updateTree();
    tellTopics(&Topic::requestFinished);
    // Entities may have changed themselves in order to be shown.
    m_tree.storeChanges();
}

void Model::store()
{
    // Topics may still change entities in this hook, and the next call writes those changes too.
    // The hook can come several times in one request, as commit and activate also store.
    tellTopics(&Topic::requestFinishing);
    m_tree.storeChanges();
}

void Model::commit(const std::string& description)
{
    store();
    if (!m_state->isModified())
        return;
    if (!m_state->saveModelState(false, false, description.empty() ? "Project changed" : description))
        throw Refusal("The project could not be saved. Its changes are kept, so that saving can be repeated.");
    for (const std::string& taken : m_state->getVersionsTakenMeanwhile()) {
        m_client.print("WARNING: version " + taken + " has been stored meanwhile by another writer of the project; " +
                       "this change is version " + m_state->getModelStateVersion() + ".");
    }
    // Makes close leave the project at its new version.
    m_hasAddedVersions = true;
    tellTopics(&Topic::versionAdded);
}

void Model::gone(UID id)
{
    m_client.remove(id);
    tellTopics(&Topic::entityGone, id);
}

} // namespace bv::modelService
