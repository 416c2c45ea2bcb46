/*
 * Checks two things that come before a simulation: that the socket path made for a session is its
 * own and short enough for a socket address, and that starting an executor that does not exist
 * fails soon, with a reason that names it.
 */
#include "CircuitSolverService/Application/Application.h"
#include "CircuitSolverService/Link/SubprocessHandler.h"

#include <gtest/gtest.h>

#include <chrono>

namespace bv::circuits {

TEST(Application, EachSessionHasASocketWhosePathFitsASocketAddress)
{
    const std::filesystem::path folder = "/tmp";
    const std::string first = Application::makeSocketPath("Session 1 of \"Filter\"/ä", folder).filename();
    const std::string second = Application::makeSocketPath("Session 2 of \"Filter\"/ä", folder).filename();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.starts_with("CircuitSolverService_"));
    EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);

    // The folder "deep" has 65 characters, so a limit of 100 leaves 35 for the separator and the
    // file name, far fewer than the 300 of the session.
    const std::string longSession(300, 'x');
    const std::filesystem::path deep = "/tmp/" + std::string(60, 'd');
    for (const std::filesystem::path& where : {folder, deep}) {
        const std::filesystem::path hashed = Application::makeSocketPath(longSession, where);
        EXPECT_LE(hashed.string().size(), 100u) << hashed;
        // One more character at the end must still change the path, which a name merely cut to
        // length would not do.
        EXPECT_NE(hashed, Application::makeSocketPath(longSession + "y", where));
    }
    EXPECT_EQ(Application::makeSocketPath(longSession, folder).parent_path(), folder);
}

TEST(SubprocessHandler, AMissingExecutorFailsTheRunAtOnceAndSaysWhy)
{
    SubprocessHandler handler("server", "/no/such/folder/SpiceExecutor");
    std::string reason;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(handler.RunSubprocess(reason));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(reason.find("/no/such/folder/SpiceExecutor could not be started"), std::string::npos) << reason;
    EXPECT_EQ(handler.getProcessID(), 0u);
}

} // namespace bv::circuits
