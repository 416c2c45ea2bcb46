/*
 * Checks when the handler runs a request at once, when it keeps it waiting and when it deletes it.
 * Requests write to a journal that belongs to the test, so one comparison covers the order of the
 * runs and of the deletions. A block is a bv::FunctionRAII object that takes back its own block
 * when it ends, and the end of the last one runs the queue inside that destructor.
 */
#include "DesktopClient/Application/QueueableObjectHandler.h"
#include "DesktopClient/Application/UIQueueableRequest.h"
#include "Support/Logging/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Reason = QueueableObjectHandler::BlockReason;

/// Writes its name to a journal when it runs and when it is deleted.
class Recorded : public UIQueueableRequest {
public:
    // The name is written before the work runs, so whatever the work adds to the journal comes
    // after it.
    Recorded(std::vector<std::string>& journal, std::string name, std::function<void()> work = {})
        : m_journal(journal), m_name(std::move(name)), m_work(std::move(work))
    {}
    ~Recorded() override { m_journal.push_back("~" + m_name); }
    std::string getQueueObjectName() const override { return "Recorded"; }
    int runQueueObject() override
    {
        m_journal.push_back(m_name);
        if (m_work)
            m_work();
        return 0;
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
    std::function<void()> m_work;
};

} // namespace

TEST(QueueableObjectHandler, AFreeHandlerRunsAndDeletesTheRequestBeforeReturning)
{
    QueueableObjectHandler handler;
    std::vector<std::string> journal;
    // The handler owns the request from here on, which is why nothing in the tests deletes one.
    handler.runOrQueue(new Recorded(journal, "a"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "~a"}));
    EXPECT_FALSE(handler.isBlocked());
}

TEST(QueueableObjectHandler, RequestsWaitUntilTheLastBlockOfAnyReasonEnds)
{
    struct Case {
        const char* name;
        std::vector<Reason> blocks;
    };
    const Case cases[] = {
        {"both reasons", {Reason::DocumentPrefetch, Reason::ViewClosing}},
        {"one reason twice", {Reason::DocumentPrefetch, Reason::DocumentPrefetch}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QueueableObjectHandler handler;
        std::vector<std::string> journal;
        // Each pop_back destroys the newest block and so ends it; the vector lets a case decide
        // how many there are.
        std::vector<bv::FunctionRAII> scopes;
        for (Reason reason : test.blocks)
            scopes.push_back(handler.block(reason));
        handler.runOrQueue(new Recorded(journal, "first"));
        handler.runOrQueue(new Recorded(journal, "second"));
        EXPECT_TRUE(journal.empty());

        // In the second case the same reason is still blocked once after this: blocks of a reason
        // are counted, not just switched on and off.
        scopes.pop_back();
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(handler.isBlocked());

        scopes.pop_back();
        // A request is deleted before the next one starts, not after the whole queue has run.
        EXPECT_EQ(journal, (std::vector<std::string>{"first", "~first", "second", "~second"}));
        EXPECT_FALSE(handler.isBlocked());
    }
}

TEST(QueueableObjectHandler, UnblockingAReasonThatIsNotBlockedIsLoggedAndRunsTheQueue)
{
    QueueableObjectHandler handler;
    std::vector<std::string> journal;
    {
        const bv::FunctionRAII prefetch = handler.block(Reason::DocumentPrefetch);
        handler.runOrQueue(new Recorded(journal, "waiting"));
        bv::test::LogCapture log;
        EXPECT_EQ(handler.unblock(Reason::ViewClosing), 0);
        EXPECT_TRUE(log.contains("Trying to unblock a reason that was not blocked."));
        // Another reason still blocks.
        EXPECT_TRUE(journal.empty());
    }
    // The end of the scope above destroyed prefetch, the last block, and so ran the waiting
    // request.
    EXPECT_EQ(journal, (std::vector<std::string>{"waiting", "~waiting"}));

    // Once free, a stray unblock leaves no negative count behind: a new block still blocks.
    EXPECT_EQ(handler.unblock(Reason::DocumentPrefetch), 0);
    const bv::FunctionRAII closing = handler.block(Reason::ViewClosing);
    EXPECT_TRUE(handler.isBlocked());
}

TEST(QueueableObjectHandler, ARequestMayBlockTheHandlerAndQueueFurtherWork)
{
    QueueableObjectHandler handler;
    std::vector<std::string> journal;
    // Holds the block that the request makes, so that it outlives the request and ends at a chosen
    // point.
    std::optional<bv::FunctionRAII> inner;
    {
        const bv::FunctionRAII outer = handler.block(Reason::ViewClosing);
        handler.runOrQueue(new Recorded(journal, "outer", [&] {
            inner.emplace(handler.block(Reason::DocumentPrefetch));
            handler.runOrQueue(new Recorded(journal, "inner"));
        }));
    }
    // The outer request blocked the handler while it ran, so it is finished and deleted, but the
    // inner one has to wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "~outer"}));
    inner.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "~outer", "inner", "~inner"}));
}

TEST(QueueableObjectHandler, RequestsStillWaitingAreDeletedWithTheHandler)
{
    // Declared outside the handler's scope, because the waiting request still writes to it when
    // the handler deletes it.
    std::vector<std::string> journal;
    {
        QueueableObjectHandler handler;
        bv::FunctionRAII block = handler.block(Reason::ViewClosing);
        handler.runOrQueue(new Recorded(journal, "never"));
        // The block would end before the handler and run the request. Dismissing it leaves the
        // handler blocked up to its destruction.
        block.dismiss();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"~never"}));
}
