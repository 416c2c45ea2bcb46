/*
 * Tests the link to a script process at three levels: the framing of messages, the naming of
 * sockets, and whole exchanges with a runner. In the fixture a Python script takes the runner's
 * place and writes what it receives to a record file, while output for the user arrives through a
 * callback in a list guarded by a mutex. Most tests send commands through SubprocessManager, whose
 * first request starts the runner and its handshake, and then compare the reply, the record and
 * the list. Runners that follow one another in a test share the record, so it shows the order
 * across restarts.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVScriptHostLink/Framing/Frame.h"
#include "BVScriptHostLink/Link/CommunicationHandler.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Network/LocalSocket.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <optional>
#include <thread>

using namespace bv;
using namespace bv::scripthost;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

TEST(Frame, SplitAndJoinedFramesGiveOneMessageEach)
{
    // A frame is four bytes of length and then the text: 11, 4 and 13 bytes here, 28 in all, so
    // the loop tries 29 cuts. Some fall inside a length, and one between the two bytes of é.
    const std::string stream = encodeFrame("{\"a\":1}") + encodeFrame("") + encodeFrame("OUTPUT:é");
    // Every way of cutting the stream in two gives the same three messages.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameDecoder decoder;
        std::vector<std::string> messages;
        decoder.append(stream.substr(0, cut));
        // Drained before the second part arrives, so a frame cut in two must wait in the decoder.
        // The empty message is an optional with a value and does not end the loop.
        while (auto message = decoder.next())
            messages.push_back(*message);
        decoder.append(stream.substr(cut));
        while (auto message = decoder.next())
            messages.push_back(*message);
        EXPECT_THAT(messages, ElementsAre("{\"a\":1}", "", "OUTPUT:é")) << cut;
    }
    // The length is big-endian; the explicit size is needed because the literal holds zero bytes.
    EXPECT_EQ(encodeFrame("ab").substr(0, 4), std::string("\0\0\0\2", 4));
}

TEST(Frame, NegativeLengthBreaksTheStream)
{
    FrameDecoder decoder;
    // As a signed big-endian number these bytes are -2. The good frame behind them must not be
    // read, as nothing tells where it would begin.
    decoder.append(std::string("\xff\xff\xff\xfe", 4) + encodeFrame("x"));
    EXPECT_FALSE(decoder.next());
    EXPECT_TRUE(decoder.isBroken());
}

TEST(Frame, ALengthAboveTheLimitBreaksTheStreamAndTheLimitItselfIsRead)
{
    // The limit counts the text without its four bytes of length: abcd fills it exactly, abcde is
    // one over.
    FrameDecoder decoder(4);
    decoder.append(encodeFrame("abcd") + encodeFrame("abcde"));
    EXPECT_EQ(decoder.next(), "abcd");
    EXPECT_FALSE(decoder.next());
    EXPECT_TRUE(decoder.isBroken());
}

TEST(ServerName, LongSessionsAreHashedToFitTheSocketAddress)
{
    // The last argument is the room for the name in bytes. The 23 characters of this name fit in
    // 80; the sessions of 302 characters below cannot fit in 60.
    EXPECT_EQ(SubprocessManager::makeServerName("PyritRunnerService", "A:b", 80), "PyritRunnerService_QTpi");
    const std::string longProject(300, 'p');
    // The two sessions differ in their last character, which a name that was merely cut off would
    // lose. The repeated call at the end shows that the same arguments give the same name again.
    const std::string first = SubprocessManager::makeServerName("FdtdSolverService", longProject + ":1", 60);
    const std::string second = SubprocessManager::makeServerName("FdtdSolverService", longProject + ":2", 60);
    EXPECT_LE(first.size(), 60u);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, SubprocessManager::makeServerName("FdtdSolverService", longProject + ":1", 60));
}

/// A link whose ScriptHost is the imitation, which writes every message it receives to a record file.
class Link : public testing::Test {
protected:
    // Options for a link to the imitation. The callback holds this fixture, so a link must end
    // before the fixture does, as a local of the test body will.
    LinkOptions makeOptions()
    {
        LinkOptions options;
        options.serviceName = "FdtdSolverService";
        options.packageEnvironment = "OpenEMS-packages";
        options.sessionID = "Antenna:project_17";
        options.sessionCount = 12;
        options.serviceID = 7;
        options.program = "/usr/bin/python3";
        options.leadingArguments = {(test::sourceFolder() / "Libraries/BVScriptHostLink/tests/fixtures/imitation.py"),
                                    m_record.string()};
        options.socketFolder = m_folder.getPath() / "sockets";
        // The imitation is no ScriptHost; the sandbox has tests of its own.
        options.confined = false;
        options.connectionLimit = std::chrono::seconds(20);
        options.display = [this](const std::string& text) {
            // The text can come on another thread than the one that reads the list, as when a
            // request runs in std::async.
            const std::lock_guard lock(m_mutex);
            m_shown.push_back(text);
        };
        return options;
    }

    /// The messages that the imitations have received, in order.
    std::vector<std::string> received() const
    {
        std::vector<std::string> messages;
        std::ifstream file(m_record);
        // Each line is one message as a JSON string, so a line feed inside a message does not
        // split it. Without a record file the result is empty.
        for (std::string line; std::getline(file, line);) {
            JsonDocument text;
            text.parse(line);
            messages.push_back(text.GetString());
        }
        return messages;
    }

    // Initialize messages share one action, so the service's name is added to tell them apart:
    // Service.Name Model gives "Initialize Model".
    static std::string actionOf(const std::string& message)
    {
        JsonDocument document;
        document.parse(message);
        const std::string action = json::getString(document.getConstObject(), "action");
        return action == "Initialize" ? "Initialize " + json::getString(document.getConstObject(), "Service.Name")
                                      : action;
    }

    std::vector<std::string> receivedActions() const
    {
        std::vector<std::string> actions;
        for (const std::string& message : received())
            actions.push_back(actionOf(message));
        return actions;
    }

    static JsonDocument command(const std::string& text)
    {
        JsonDocument request;
        request.add("action", "Python.Execute.Command").add("Python.Command", text);
        return request;
    }

    // Brings two ways to fail into one type: no answer at all becomes the Cancel made here, while
    // a failure told in an answer keeps its own status and text.
    static ReturnMessage send(SubprocessManager& link, const std::string& text)
    {
        std::string answer;
        if (!link.sendRequest(command(text), answer))
            return ReturnMessage(ReturnMessage::Cancel, "no answer");
        return ReturnMessage::fromJson(answer);
    }

    std::vector<std::string> shown()
    {
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }

    ScratchFolder m_folder{"link"};
    std::filesystem::path m_record = m_folder.getPath() / "received.txt";
    std::mutex m_mutex;
    std::vector<std::string> m_shown;
};

TEST_F(Link, FirstRequestWaitsForTheWholeHandshake)
{
    // Detailed messages are captured too: the check for "Writing to client" shows that writing is
    // logged, which gives the check for the password its meaning.
    test::LogCapture log(DETAILED_LOG | ERROR_LOG | WARNING_LOG);
    SubprocessManager link(makeOptions());
    link.setModelUrl("127.0.0.1:9001");
    link.setFrontendUrl("127.0.0.1:9002");
    link.setDataBaseInfo({"127.0.0.1:27017", "1", "project_17", "ada", "her \"secret\" word"});

    EXPECT_TRUE(send(link, "say hello").isOk());
    const std::vector<std::string> messages = received();
    // Ends the test if the number is wrong, as the indices below would go past the end.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_THAT(receivedActions(), ElementsAre("Ping", "Initialize Model", "Initialize UI", "Initialize Database",
                                               "Initialize FdtdSolverService", "Python.Execute.Command"));
    // The ping alone has no line feed.
    EXPECT_EQ(messages[0], "{\"action\":\"Ping\"}");
    for (size_t index = 1; index < messages.size(); ++index)
        EXPECT_TRUE(messages[index].ends_with("}\n")) << messages[index];
    EXPECT_EQ(messages[3],
              "{\"action\":\"Initialize\",\"Service.Name\":\"Database\",\"Service.URL\":\"127.0.0.1:27017\","
              "\"Site.ID\":\"1\",\"Collection.Name\":\"project_17\",\"Username\":\"ada\","
              "\"Password\":\"her \\\"secret\\\" word\"}\n");
    EXPECT_THAT(messages[4], HasSubstr("\"Session.Count\":12,\"Service.ID\":7,\"LogFlags\":["));
    EXPECT_TRUE(log.contains("Writing to client"));
    EXPECT_FALSE(log.contains("secret"));
    EXPECT_THAT(shown(), ElementsAre("hello"));
}

TEST_F(Link, OnlyTheConfigurationThatIsKnownIsSent)
{
    SubprocessManager link(makeOptions());
    link.setDataBaseInfo({"127.0.0.1:27017", "1", "project_17", "ada", ""});
    EXPECT_TRUE(send(link, "").isOk());
    EXPECT_THAT(receivedActions(), ElementsAre("Ping", "Initialize FdtdSolverService", "Python.Execute.Command"));
}

TEST_F(Link, OutputIsShownAndCapturedWhileTheRequestWaits)
{
    SubprocessManager link(makeOptions());
    link.beginOutputCapture();
    // Runs on another thread, so that the test can look while the request waits; the script's
    // sleep of 2 s is the time in which it must see the first piece.
    auto running = std::async(std::launch::async, [&] { return send(link, "say first;sleep 2;say second"); });
    // The first piece is shown while the script still sleeps.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (shown().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_THAT(shown(), ElementsAre("first"));
    // A wait of zero asks without blocking: timeout means that the request was still running after
    // its first output had been shown.
    EXPECT_EQ(running.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_TRUE(running.get().isOk());

    link.addOutput("closing", true);
    // Taking the output joins the pieces with nothing between them and ends the capture, so the
    // second call gives nothing.
    EXPECT_EQ(link.takeOutput(), "firstsecondclosing");
    EXPECT_EQ(link.takeOutput(), "");
    EXPECT_THAT(shown(), ElementsAre("first", "second", "closing"));
    // Nothing is stored outside a capture.
    send(link, "say late");
    EXPECT_EQ(link.takeOutput(), "");
}

TEST_F(Link, OutputBeyondTheBoundIsLeftOutWithItsCountAndTheNextRequestIsShownAgain)
{
    LinkOptions options = makeOptions();
    // Odd, so that the bound falls inside a character of two bytes.
    options.outputLimit = 100'001;
    SubprocessManager link(options);
    link.beginOutputCapture();
    // The script prints a million bytes of é. A cut at 100001 would halve the 50001st character,
    // so 100000 bytes are kept and 1000000 - 100000 = 900000 are reported as left out.
    EXPECT_TRUE(send(link, "print 1000000").isOk());

    std::string expected;
    for (int character = 0; character < 50'000; ++character)
        expected += "é";
    expected += "\n... (900000 more bytes of the script's output left out; a run shows at most 100001 bytes)\n";
    EXPECT_EQ(link.takeOutput(), expected);
    std::string shownText;
    for (const std::string& piece : shown())
        shownText += piece;
    EXPECT_EQ(shownText, expected);

    {
        // In a block of its own, as the callback takes the same mutex during the next request and
        // would wait for it forever.
        const std::lock_guard lock(m_mutex);
        m_shown.clear();
    }
    // 100000 bytes and the exclamation mark are exactly the bound, so nothing is cut: the count
    // began anew with this request.
    EXPECT_TRUE(send(link, "print 100000;say !").isOk());
    shownText.clear();
    for (const std::string& piece : shown())
        shownText += piece;
    EXPECT_EQ(shownText.size(), 100'001u);
    EXPECT_TRUE(shownText.ends_with("é!"));
}

TEST_F(Link, FailedInitializationFailsTheRequestWithItsText)
{
    // Set before the request, as the runner inherits the environment when it is started, and
    // cleared after it, so that runners of later tests do not refuse.
    setenv("IMITATION_REFUSE", "FdtdSolverService", 1);
    SubprocessManager link(makeOptions());
    const ReturnMessage reply = send(link, "say never");
    unsetenv("IMITATION_REFUSE");
    EXPECT_TRUE(reply.isFailed());
    EXPECT_EQ(reply.getWhat(), "cannot initialise FdtdSolverService");
    EXPECT_THAT(receivedActions(), ElementsAre("Ping", "Initialize FdtdSolverService"));
}

TEST_F(Link, InvalidPingFailsWithoutWaitingForTheLimit)
{
    setenv("IMITATION_PING", "Pong", 1);
    test::LogCapture log;
    SubprocessManager link(makeOptions());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(send(link, "").getStatus(), ReturnMessage::Cancel);
    unsetenv("IMITATION_PING");
    // Less than 10 s, where the options allow 20 for connecting, shows that the failure came from
    // the answer and not from a limit that ran out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(log.contains("Invalid client ping response"));
}

TEST_F(Link, RunnerThatEndsFailsTheRequestAndTheNextOneStartsAfresh)
{
    test::LogCapture log;
    SubprocessManager link(makeOptions());
    link.setModelUrl("127.0.0.1:9001");
    EXPECT_TRUE(send(link, "").isOk());
    // The runner takes the command and ends without answering, so the request counts as written
    // although it is cancelled; a caller can thus tell that it may have run.
    EXPECT_EQ(send(link, "say bye;exit").getStatus(), ReturnMessage::Cancel);
    EXPECT_TRUE(link.wasLastRequestWritten());
    EXPECT_TRUE(log.waitFor("Client process stopped working"));
    EXPECT_TRUE(send(link, "").isOk());
    // The address set once is kept in the link and sent to the second runner too. The request that
    // ended the first runner is not sent again.
    EXPECT_THAT(receivedActions(),
                ElementsAre("Ping", "Initialize Model", "Initialize FdtdSolverService", "Python.Execute.Command",
                            "Python.Execute.Command", "Ping", "Initialize Model", "Initialize FdtdSolverService",
                            "Python.Execute.Command"));
}

TEST_F(Link, AnAnswerLongerThanTheLimitIsRefusedUnreadWithTheReasonAndTheNextRequestGetsANewRunner)
{
    // A bare length that is never followed, the largest that a frame allows, and 600 MiB that are all sent.
    for (const char* attack : {"announce 2147483647", "stream 629145600"}) {
        SubprocessManager link(makeOptions());
        EXPECT_TRUE(send(link, "pad 15000000").isOk()) << "an answer of normal use";
        // Failed and not Cancel: sendRequest still returns true and hands over an answer that
        // carries the reason, though the runner's own answer was not taken.
        const ReturnMessage refused = send(link, attack);
        EXPECT_EQ(refused.getStatus(), ReturnMessage::Failed) << attack;
        EXPECT_TRUE(refused.getWhat().starts_with("ERROR: ")) << refused.getWhat();
        EXPECT_THAT(refused.getWhat(), HasSubstr("more than the 16777216 bytes allowed")) << attack;
        // The request reached the runner: it is the answer that failed, not the start.
        EXPECT_TRUE(link.wasLastRequestWritten());
        EXPECT_TRUE(send(link, "").isOk()) << attack;
    }
}

TEST_F(Link, RequestAfterARunnerEndedNeverMeetsItsRemains)
{
    // The loss of the link can be seen before the end of the process is; the next request must not wait for it.
    SubprocessManager link(makeOptions());
    // Which of the two is seen first can vary from one time to the next; ten rounds give both
    // orders a chance.
    for (int round = 0; round < 10; ++round) {
        EXPECT_EQ(send(link, "exit").getStatus(), ReturnMessage::Cancel) << round;
        EXPECT_TRUE(send(link, "").isOk()) << round;
    }
}

TEST_F(Link, ShutdownGivesTheNextRequestANewRunnerWithTheNewValues)
{
    SubprocessManager link(makeOptions());
    link.setModelUrl("first");
    const ReturnMessage firstReply = send(link, "");
    const auto firstProcess = link.getProcessID();
    ASSERT_TRUE(firstProcess);
    // A value set while a runner is configured reaches only the next one.
    link.setModelUrl("second");
    // The runner in use is not told of the new address: the list at the end has "first" and
    // "second" once each, though three requests were sent.
    EXPECT_TRUE(send(link, "").isOk());
    link.shutdownSubprocess();
    EXPECT_FALSE(link.getProcessID());
    EXPECT_FALSE(link.isConnected());
    const ReturnMessage secondReply = send(link, "");
    EXPECT_NE(firstReply.getWhat(), secondReply.getWhat()); // the imitation answers with its process ID

    std::vector<std::string> modelUrls;
    for (const std::string& message : received())
        if (actionOf(message) == "Initialize Model") {
            JsonDocument document;
            document.parse(message);
            modelUrls.push_back(json::getString(document.getConstObject(), "Service.URL"));
        }
    EXPECT_THAT(modelUrls, ElementsAre("first", "second"));
}

TEST_F(Link, RestartAnswerStartsARunnerForTheRequestedEnvironment)
{
    LinkOptions options = makeOptions();
    options.serviceName = "ScriptHostService";
    options.restartWhenAsked = true;
    SubprocessManager link(options);
    link.setDataBaseInfo({"127.0.0.1:27017", "1", "project_17", "ada", "word"});
    JsonDocument request = command("restart");
    request.add("Python.Environment", uint64_t(4242));
    std::string answer;
    // One call covers both runners: the first asks for the restart, the link starts another and
    // sends the same command again, and the caller gets the second answer.
    ASSERT_TRUE(link.sendRequest(request, answer));
    EXPECT_THAT(ReturnMessage::fromJson(answer).getWhat(), HasSubstr("done"));
    const std::vector<std::string> messages = received();
    EXPECT_THAT(receivedActions(),
                ElementsAre("Ping", "Initialize Database", "Initialize ScriptHostService", "Python.Execute.Command",
                            "Ping", "Initialize Database", "Initialize ScriptHostService", "Python.Execute.Command"));
    // Index 1 is the first runner's Initialize Database and index 5 the second's, four messages
    // later; the environment asked for travels in the latter.
    EXPECT_THAT(messages[1], Not(HasSubstr("Python.Environment")));
    EXPECT_THAT(messages[5], HasSubstr("\"Python.Environment\":4242"));
}

/// Plays the runner inside this process, whose connections the handler accepts as its started process's: answers the
/// ping with "Ping" and every other message with "done", until the connection closes.
void answerAsTheRunner(const std::filesystem::path& socket)
{
    const net::LocalConnection connection = net::LocalConnection::connect(socket);
    FrameDecoder decoder;
    char buffer[4096];
    // A read of zero bytes is the end of the connection and ends the loop. One read can bring part
    // of a frame or several, hence the decoder and the inner loop.
    while (const size_t received = connection.readSome(buffer, sizeof(buffer))) {
        decoder.append(std::string_view(buffer, received));
        while (const std::optional<std::string> message = decoder.next()) {
            const bool ping = message->find("\"Ping\"") != std::string::npos;
            connection.writeAll(encodeFrame(ReturnMessage::toJson(ReturnMessage::Ok, ping ? "Ping" : "done")));
        }
    }
}

TEST_F(Link, OnlyTheEndOfTheConnectedRunnerClosesItsConnection)
{
    const LinkOptions options = makeOptions();
    std::jthread runner; // ends when the handler, which goes first, closes the connection
    CommunicationHandler handler(options, [](const std::string&) {});
    // Listening comes first: the thread connects at once and needs the socket to be there.
    ASSERT_TRUE(handler.listen());
    runner = std::jthread([socket = std::filesystem::path(handler.getServerName())] { answerAsTheRunner(socket); });
    // The runner is a thread of this process, so the process at the other end of the connection is
    // this one.
    const int64_t current = ::getpid();
    const auto running = [] { return true; };
    std::string answer;
    ASSERT_EQ(handler.waitForClient(current, running, answer), CommunicationHandler::Readiness::Ready);

    // The end of the runner that this one replaced arrives late.
    handler.processEnded(current + 1, true);
    std::string response;
    ASSERT_TRUE(handler.sendToClient("{\"action\":\"Python.Execute.Command\"}\n", response));
    EXPECT_EQ(ReturnMessage::fromJson(response).getWhat(), "done");

    handler.processEnded(current, true);
    EXPECT_FALSE(handler.sendToClient("{\"action\":\"Python.Execute.Command\"}\n", response));
    EXPECT_TRUE(handler.hasLostClientOf(current));
}

TEST_F(Link, ConnectionsOfOtherProcessesGetNothing)
{
    SubprocessManager link(makeOptions());
    const std::filesystem::path socket = link.getServerName();
    struct stat status {};
    ASSERT_EQ(::stat(socket.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(socket.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // Connects before a runner is started, from a process that the link did not start. The request
    // must still reach the real runner, and the stranger reads the end of its connection.
    const net::LocalConnection stranger = net::LocalConnection::connect(socket);
    EXPECT_TRUE(send(link, "").isOk());
    char byte;
    EXPECT_EQ(stranger.readSome(&byte, 1), 0u); // closed without a ping
}

TEST_F(Link, LinksOfTheSameSessionIDOnOneMachineEachReachTheirOwnRunner)
{
    // Two sites of one user may run sessions of the same ID; each service's ScriptHost must reach that service.
    std::optional<SubprocessManager> first(std::in_place, makeOptions());
    SubprocessManager second(makeOptions());
    EXPECT_NE(first->getServerName(), second.getServerName());
    EXPECT_TRUE(send(second, "").isOk());
    EXPECT_TRUE(send(*first, "").isOk());

    // The runner that starts after the other link has ended still finds its own.
    first.reset();
    // Makes the next request start a runner after the first link has ended, whose clean-up must
    // not have taken away this link's socket.
    second.shutdownSubprocess();
    EXPECT_TRUE(send(second, "").isOk());
}

TEST_F(Link, RequestsOfSeveralThreadsAreAnsweredOneAfterTheOther)
{
    SubprocessManager link(makeOptions());
    std::vector<std::future<ReturnMessage>> replies;
    for (int index = 0; index < 4; ++index)
        replies.push_back(std::async(std::launch::async, [&, index] {
            return send(link, "say " + std::to_string(index) + ";sleep 0.05;say " + std::to_string(index));
        }));
    for (auto& reply : replies)
        EXPECT_TRUE(reply.get().isOk());
    const std::vector<std::string> pieces = shown();
    ASSERT_EQ(pieces.size(), 8u);
    // Each request prints its number twice with a pause between. Served one at a time the pairs
    // stay together, as in 2 2 0 0; mixed they could read 0 1 0 1. Which request goes first is not
    // fixed, so just the pairs are compared.
    for (size_t index = 0; index < pieces.size(); index += 2)
        EXPECT_EQ(pieces[index], pieces[index + 1]);
}

TEST_F(Link, RunnerThatEndsBeforeItConnectsIsNotWaitedFor)
{
    LinkOptions options = makeOptions();
    options.program = "/bin/true";
    options.leadingArguments.clear();
    // Far above the 10 s checked below, so a quick return comes from noticing that the program has
    // ended.
    options.connectionLimit = std::chrono::seconds(60);
    SubprocessManager link(options);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(send(link, "").getStatus(), ReturnMessage::Cancel);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(link.wasLastRequestWritten());
}

TEST_F(Link, ProgramThatCannotStartFailsTheRequest)
{
    LinkOptions options = makeOptions();
    options.program = m_folder.getPath() / "missing";
    SubprocessManager link(options);
    EXPECT_EQ(send(link, "").getStatus(), ReturnMessage::Cancel);
}

} // namespace
