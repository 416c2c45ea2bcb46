/*
 * Exercises the action dispatcher through its replies, a trace and the log. Handlers are connected
 * under action names, requests go in as JSON text, and traced handlers add to a shared string that
 * shows which of them ran and in what order. The cases cover admission by message type, shared
 * names, changes and exceptions during a dispatch, locking between threads, and lifetimes. The
 * last two tests turn to message type names and the profiler.
 */
#include "BVCommunication/Dispatch/ActionDispatchProfiler.h"
#include "BVCommunication/Dispatch/ActionHandleConnectorManager.h"
#include "BVCore/Json/Json.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>

namespace bv {
namespace {

using namespace testing;

constexpr auto Shared = ActionDispatcherBase::AllowMultipleHandlers;

std::string failure(const std::string& text)
{
    return ReturnMessage::failed(text).toJson();
}

class Dispatch : public Test {
protected:
    std::string ask(const std::string& action, MessageType type = MessageType::Execute)
    {
        return m_dispatcher.dispatch(JsonDocument().add("action", action).toJson(), type);
    }

    /// A handler that leaves its name in the trace and replies with it.
    ActionHandleConnector::Handler traced(const std::string& name)
    {
        return [this, name](JsonDocument&) {
            m_trace += name;
            return name;
        };
    }

    // Declared before the handler that points to it, and so destroyed after it.
    ActionDispatcherBase m_dispatcher;
    ActionHandler m_handler{&m_dispatcher};
    std::string m_trace;
    test::LogCapture m_log;
};

TEST_F(Dispatch, MembersOfEveryShapeGiveTheirReply)
{
    struct Service {
        void silent() {}
        std::string empty() const { return ""; }
        ReturnMessage echo(JsonDocument& request) { return {ReturnMessage::True, json::getString(request, "action")}; }
    } service;
    m_handler.connectAction({"a", "b"}, &service, &Service::silent);
    m_handler.connectAction("empty", &service, &Service::empty);
    {
        // Connections made through the manager end with this block, which is why the same request
        // is unknown just after it.
        ActionHandleConnectorManager<Service> manager(&service, &m_dispatcher);
        manager.connect(&Service::echo, "echo");
        EXPECT_EQ(ask("echo"), ReturnMessage::toJson(ReturnMessage::True, "echo"));
    }
    EXPECT_EQ(ask("echo"), failure("Unknown action received: \"echo\""));
    EXPECT_EQ(ask("b"), ReturnMessage::ok().toJson());
    EXPECT_EQ(ask("empty"), "");
}

TEST_F(Dispatch, RequestsWithoutAnActionFail)
{
    for (const char* request : {"{}", R"({"action":""})", R"({"action":5})", "[1]", "7", "{", ""}) {
        // The reply is a char array that the caller must free with delete[]. Text that is no JSON,
        // is no object or has no usable action gets the same answer.
        const std::unique_ptr<char[]> reply(m_dispatcher.dispatchWrapper(request, nullptr, MessageType::Execute));
        EXPECT_EQ(reply.get(), failure("Provided action is empty")) << request;
    }
}

TEST_F(Dispatch, CallersWithoutACertificateReachOnlyHandlersThatAdmitThem)
{
    m_handler.connectAction("closed", traced("closed"));
    m_dispatcher.setDefaultMessageTypes(AllMessageTypes);
    // Handlers take the default types that hold when they are connected, so "closed" stays closed.
    // The empty set takes nothing away: "open", connected after it, still admits ExecuteOneWayTls.
    m_dispatcher.setDefaultMessageTypes({});
    m_handler.connectAction("open", traced("open"));

    EXPECT_EQ(ask("closed", MessageType::ExecuteOneWayTls), failure("Unknown action received: \"closed\""));
    EXPECT_EQ(ask("closed", MessageType::Queue), "closed");
    EXPECT_EQ(ask("open", MessageType::ExecuteOneWayTls), "open");
}

TEST_F(Dispatch, AnActionIsSharedOnlyIfAllAgree)
{
    EXPECT_TRUE(m_handler.connectAction("own", traced("x")));
    EXPECT_TRUE(m_handler.connectAction("shared", traced("1"), {}, Shared));
    // One refusal cancels the whole list: "own" was connected without Shared, so "shared" does not
    // get this handler either, and no x reaches the trace.
    EXPECT_FALSE(m_handler.connectAction({"shared", "own"}, traced("x"), {}, Shared));
    EXPECT_FALSE(m_handler.connectAction("shared", traced("x")));
    EXPECT_FALSE(m_handler.connectAction(std::list<std::string>(), traced("x")));
    // The repeated name connects once, or else the trace would be 122. Both handlers run, but the
    // reply is the first one's.
    EXPECT_TRUE(m_handler.connectAction({"shared", "other", "shared"}, traced("2"), {}, Shared));

    EXPECT_EQ(ask("shared"), "1");
    EXPECT_EQ(m_trace, "12");
    EXPECT_THAT(m_log.getTexts(),
                ElementsAre(HasSubstr("\"own\" already exist, multiple handlers are not expected"),
                            HasSubstr("not allowed by insert flags"), "No action names provided. Cancelling add..."));
}

TEST_F(Dispatch, HandlersMayAddRemoveAndDispatchWhileTheyRun)
{
    auto removed = std::make_unique<ActionHandler>(&m_dispatcher);
    const auto rearrange = [&](JsonDocument& request) {
        // Destroys the owner of this handler while it runs, so the dispatcher has to keep the
        // function alive until it returns; its captures are still used below.
        removed.reset();
        m_handler.connectAction("outer", traced("late "), {}, Shared);
        bool handled = false;
        // The running dispatch already holds the lock, so the nested one has to go through
        // dispatchLocked.
        return m_dispatcher.dispatchLocked("inner", request, handled, MessageType::Execute);
    };
    removed->connectAction("outer", rearrange, {}, Shared);
    removed->connectAction("outer", traced("removed "), {}, Shared);
    m_handler.connectAction("outer", traced("last"), {}, Shared);
    m_handler.connectAction("inner", traced("inner "));

    // "removed " is skipped because its owner is gone, and "late " because it was connected after
    // the dispatch began. "last" still runs, but the first reply counts.
    EXPECT_EQ(ask("outer"), "inner ");
    EXPECT_EQ(m_trace, "inner last");
}

TEST_F(Dispatch, AThrowingHandlerHasHandledItsRequest)
{
    m_handler.connectAction(
        "standard", [](JsonDocument&) -> std::string { throw std::runtime_error("why"); }, {}, Shared);
    m_handler.connectAction("standard", traced("never"), {}, Shared);
    m_handler.connectAction("other", [](JsonDocument&) -> std::string { throw 1; });

    JsonDocument request;
    bool handled = false;
    EXPECT_EQ(m_dispatcher.dispatch("standard", request, handled, MessageType::Execute), failure("why"));
    EXPECT_TRUE(handled);
    // An exception ends the dispatch, so the second handler of the shared name does not run.
    EXPECT_EQ(m_trace, "");
    EXPECT_EQ(ask("other"), failure("Unknown error occured"));
}

TEST_F(Dispatch, ANestedLockingDispatchFailsInsteadOfHanging)
{
    m_handler.connectAction("outer", [&](JsonDocument&) { return ask("inner"); });
    m_handler.connectAction("inner", traced("inner"));
    EXPECT_THAT(ask("outer"), AllOf(HasSubstr("Failed"), HasSubstr("deadlock")));
    EXPECT_EQ(ask("inner"), "inner");
}

TEST_F(Dispatch, OnlyPingPassesARunningHandler)
{
    std::latch entered(1), released(1);
    m_handler.connectAction("block", [&](JsonDocument& request) {
        entered.count_down();
        released.wait();
        return traced("1")(request);
    });
    m_handler.connectAction({"next", "Ping"}, traced("2"));

    const auto first = std::async(std::launch::async, [&] { ask("block"); });
    entered.wait();
    const auto second = std::async(std::launch::async, [&] { ask("next"); });
    // This reply does not come from the connected handler, which would answer "2". That handler
    // leaves no trace either, as the final 12 shows.
    EXPECT_EQ(ask("Ping"), "Ping");
    // "next" has to wait for "block", which writes its 1 only after the release. That puts the 1
    // first in the trace.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    released.count_down();
    second.wait();
    EXPECT_EQ(m_trace, "12");
}

TEST_F(Dispatch, AConnectorMayOutliveItsDispatcherOrItsContainer)
{
    auto shortLived = std::make_unique<ActionDispatcherBase>();
    // Destroyed at the end of the test, after its dispatcher, which it must not touch by then.
    const ActionHandleConnector orphan("a", traced("a"), shortLived.get());
    shortLived.reset();

    const auto held = std::make_shared<ActionHandleConnector>("b", traced("b"), &m_dispatcher);
    ActionHandleConnectorContainer container;
    container.store(held);
    EXPECT_EQ(ask("b"), "b");
    // Emptying the container disconnects the action, although `held` keeps the connector itself
    // alive.
    container = {};
    EXPECT_THAT(ask("b"), HasSubstr("Unknown action"));
}

TEST_F(Dispatch, ASecretInAReplyIsNotLogged)
{
    const test::LogCapture log(ALL_LOG_FLAGS);
    m_handler.connectAction(
        "new", [](JsonDocument&) { return ReturnMessage::ok(R"({"DatabasePassword":"hunter2"})").toJson(); });
    EXPECT_THAT(ask("new"), HasSubstr("hunter2"));
    // Shows that the record of the reply was captured, without which the missing password would
    // prove nothing.
    EXPECT_TRUE(log.contains("..... Completed: Dispatching: \"new\". Returning: "));
    EXPECT_FALSE(log.contains("hunter2"));
}

TEST(MessageType, UnknownNamesAndSetsAreLoggedAndTakenForExecute)
{
    const test::LogCapture log;
    EXPECT_EQ(stringToMessageTypeFlag(toString(MessageType::Queue)), MessageType::Queue);
    EXPECT_EQ(stringToMessageTypeFlag("queue"), MessageType::Execute);
    EXPECT_EQ(toString(SecureMessageTypes.toEnum()), "Execute");
    EXPECT_THAT(log.getTexts(), ElementsAre("Unknown message type", "Not supported message type"));
}

TEST(ActionDispatchProfiler, AnExcuseHoldsForTheInnermostActionOnly)
{
    // Any duration exceeds a limit of -1, so only an excuse makes endAction return false. The
    // outer action has none and returns true.
    ActionDispatchProfiler strict(-1), lenient(3'600'000);
    strict.startAction();
    strict.startAction();
    strict.ignoreCurrent();
    EXPECT_FALSE(strict.endAction());
    EXPECT_TRUE(strict.endAction());

    lenient.startAction();
    EXPECT_FALSE(lenient.endAction());
}

} // namespace
} // namespace bv
