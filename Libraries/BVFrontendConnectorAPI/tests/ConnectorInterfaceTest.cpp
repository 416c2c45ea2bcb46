#include "BVCore/Service/BasicServiceInformation.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Connectors/RecordingClient.h"
#include "Support/Logging/LogCapture.h"

#include <QCoreApplication>
#include <future>
#include <gmock/gmock.h>
#include <optional>

namespace bv::test {
namespace {

using testing::ElementsAre;

class ConnectorInterface : public testing::Test {
protected:
    /// Processes events while the work runs on a thread of its own.
    static void runOnWorker(const std::function<void()>& work)
    {
        QEventLoop loop;
        const std::jthread worker([&] {
            work();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
    }

    int argumentCount = 1;
    char name[5] = "test";
    char* arguments[2] = {name, nullptr};
    QCoreApplication application{argumentCount, arguments};
    std::optional<RecordingClient> client{std::in_place};
};

TEST_F(ConnectorInterface, HasOneClientAtATime)
{
    LogCapture log;
    EXPECT_THROW(RecordingClient(), ObjectAlreadyExistsException);
    WindowAPI::lockUI(true);
    EXPECT_EQ(client->lockCount, 1);

    client.reset();
    EXPECT_THROW(WindowAPI::getRootWidget(), ObjectNotFoundException);
    EXPECT_THROW(CommunicationAPI::setDefaultConnectorServiceUrl("a"), ObjectNotFoundException);
    EXPECT_THROW(CurrentProjectAPI::activateModelVersion("1"), ObjectNotFoundException);
    EXPECT_THAT(log.takeTexts(),
                ElementsAre("WindowAPI instance already exists", "WindowAPI instance not available",
                            "CommunicationAPI instance not available", "CurrentProjectAPI instance not available"));
    EXPECT_NO_THROW(client.emplace());
}

TEST_F(ConnectorInterface, AWorkerDoesNotWaitForTheWindowAndItsCallsKeepTheirOrder)
{
    std::string styled;
    std::thread([&] {
        WindowAPI::lockSelectionAndModification(true);
        WindowAPI::setProgressBarVisibility("Reading", true, true);
        CurrentProjectAPI::activateModelVersion("7");
        WindowAPI::displayTemporaryStateMessage("Saved", 500);
        WindowAPI::showInfoPrompt("a", "b", "c");
        WindowAPI::showWarningPrompt("d", "e", "f");
        WindowAPI::showErrorPrompt("g", "h", "i");
        StyledTextBuilder text;
        text << "Done";
        styled = text.toJson();
        WindowAPI::appendOutputMessage(text);
    }).join();
    EXPECT_THAT(client->calls, ElementsAre());

    QCoreApplication::processEvents();
    EXPECT_THAT(client->calls, ElementsAre("lock selection", "show Reading (busy)", "activate 7", "state Saved for 500",
                                           "info a|b|c", "warning d|e|f", "error g|h|i", "styled " + styled));
}

TEST_F(ConnectorInterface, RequestsAreMadeOnTheMainThreadAndAnswerTheirCaller)
{
    const auto sendAll = [] {
        std::string response;
        CommunicationAPI::setDefaultConnectorServiceUrl("");
        EXPECT_THROW(CommunicationAPI::sendExecute("lost", response), InvalidArgumentException);
        EXPECT_THROW(CommunicationAPI::sendQueue("lost"), InvalidArgumentException);

        CommunicationAPI::setDefaultConnectorServiceUrl("link");
        EXPECT_TRUE(CommunicationAPI::sendExecute("a", response));
        EXPECT_EQ(response, "re: a");
        EXPECT_TRUE(CommunicationAPI::sendExecute("other", "b", response));
        EXPECT_TRUE(CommunicationAPI::sendExecuteToService(BasicServiceInformation("Model"), "c", response));
        EXPECT_EQ(response, "re: c");
        EXPECT_TRUE(CommunicationAPI::sendQueue("d"));
        EXPECT_TRUE(CommunicationAPI::sendQueue("other", "e"));
        EXPECT_TRUE(CommunicationAPI::sendQueueToService(BasicServiceInformation("Model"), "f"));
    };
    const auto allSent = ElementsAre("execute a at link", "execute b at other", "execute c at Model", "queue d at link",
                                     "queue e at other", "queue f at Model");
    sendAll();
    EXPECT_THAT(std::exchange(client->calls, {}), allSent);
    runOnWorker(sendAll);
    EXPECT_THAT(client->calls, allSent);
}

TEST_F(ConnectorInterface, AWaitingWorkerIsReleasedWhenTheClientEnds)
{
    // This thread processes no events, so the worker's request is either on its way or finds no client.
    std::string response = "unchanged";
    bool dropped = false;
    while (!dropped) {
        client.emplace();
        std::promise<void> started;
        auto sent = std::async(std::launch::async, [&] {
            started.set_value();
            return CommunicationAPI::sendExecute("link", "a", response);
        });
        started.get_future().wait();
        std::this_thread::yield();
        client.reset();
        try {
            EXPECT_FALSE(sent.get());
            dropped = true;
        } catch (const ObjectNotFoundException&) {
            continue;
        }
    }
    EXPECT_EQ(response, "unchanged");
}

} // namespace
} // namespace bv::test
