/*
 * Checks the pieces that turn an ngspice run into messages and tables, without running a
 * simulation. The table and the text helpers are tested on values of their own, whereas the link
 * test feeds bytes to the shared ConnectionManager and watches the log flags that its messages
 * change.
 */
#include "BVCore/Logging/LogDispatcher.h"
#include "SpiceExecutor/Link/ConnectionManager.h"
#include "SpiceExecutor/Runner/NGSpice.h"
#include "SpiceExecutor/Runner/ResultTable.h"

#include <gtest/gtest.h>

namespace bv::spice {

TEST(ResultTable, RecordsTheAnnouncedVectorsByPositionAndLeavesOutHelpers)
{
    ResultTable table;
    // The lower-case "voltagemeterconnection" and the "#branch" vector are the helpers here. The
    // capitalised "Voltagemeterconnection" is kept, so the match depends on case.
    table.announce({"time", "voltagemeterconnection", "V(1)", "ediff1_nodes#branch", "Voltagemeterconnection"});
    table.append({0, 9, 1, 9, 2});
    // The sixth value has no announced vector and is dropped.
    table.append({1, 9, 3, 9, 4, 5});
    EXPECT_EQ(table.copy(), (VectorTable{{"time", {0, 1}}, {"V(1)", {1, 3}}, {"Voltagemeterconnection", {2, 4}}}));

    // A second analysis starts its own vectors again and keeps the others.
    table.announce({"time"});
    table.append({7});
    EXPECT_EQ(table.copy(), (VectorTable{{"time", {7}}, {"V(1)", {1, 3}}, {"Voltagemeterconnection", {2, 4}}}));
    table.clear();
    EXPECT_TRUE(table.empty());
}

TEST(NGSpice, OutputAndExitsBecomeTheMessagesOfTheLink)
{
    using Message = std::pair<std::string, std::string>;
    // The text behind the prefix is kept as it stands, with or without a space. "Stdout" with a
    // capital matches no prefix and gives an empty pair.
    const std::pair<const char*, Message> lines[] = {{"stdout", {"Message", ""}},
                                                     {"stdoutx", {"Message", "x"}},
                                                     {"stderr Note: can't find the initialization file spinit.",
                                                      {"Error", " Note: can't find the initialization file spinit."}},
                                                     {"Stdout x", {}}};
    for (const auto& [line, message] : lines)
        EXPECT_EQ(NGSpice::classifyOutput(line), message) << line;

    const Message fatal = {"UnrecoverableError", "NGSpice fatal error, check Circuit and try again"};
    const Message unexpected = {"UnrecoverableError", "Unexpected exit condition, restarting ngspice"};
    // Columns are status, immediate, quit and the expected message. Of these rows, only status 1
    // with quit and without immediate is a normal end.
    const std::tuple<int, bool, bool, Message> exits[] = {
        {1, true, true, fatal},
        {0, false, true, unexpected},
        {1, false, false, fatal},
        {2, false, true, unexpected},
        {1, false, true, {"Message", "Simulation ended normally without error"}}};
    for (const auto& [status, immediate, quit, message] : exits)
        EXPECT_EQ(NGSpice::describeExit(status, immediate, quit), message) << status << immediate << quit;
}

TEST(NGSpice, StatusesOfOneWholePercentAreOne)
{
    // The fraction is ignored, so 12.3 and 12.9 compare equal while 13.0 starts a new status.
    EXPECT_EQ(NGSpice::wholePercentOf("tran: 12.3%"), NGSpice::wholePercentOf("tran: 12.9%"));
    EXPECT_NE(NGSpice::wholePercentOf("tran: 12.9%"), NGSpice::wholePercentOf("tran: 13.0%"));
    EXPECT_EQ(NGSpice::wholePercentOf("--ready--"), "--ready--");
    EXPECT_EQ(NGSpice::wholePercentOf("tran: 7%"), "tran: 7%");
}

TEST(ConnectionManager, AMessageSplitOverReadsIsActedOnOnceComplete)
{
    // The dispatcher is shared by the whole process, so its flags are put back at the end.
    const LogFlags before = LogDispatcher::instance().getLogFlags();
    ConnectionManager& manager = ConnectionManager::instance();
    manager.receiveBytes("\n{\"type\":\"SetLogFlags\",\"data\":[\"1");
    EXPECT_EQ(LogDispatcher::instance().getLogFlags(), before);
    // Completes "1" + "2" to 12 and already begins the next message, which must wait for its own
    // line end.
    manager.receiveBytes("2\"]}\n\n{\"type\":\"SetLog");
    EXPECT_EQ(LogDispatcher::instance().getLogFlags().toUnderlying(), 12u);
    manager.receiveBytes("Flags\",\"data\":[],\"results\":\"4\"}\n");
    EXPECT_EQ(LogDispatcher::instance().getLogFlags().toUnderlying(), 4u);
    LogDispatcher::instance().setLogFlags(before);
}

} // namespace bv::spice
