/*
 * Checks logging from the macro to the receiver: which function a record names, which flags let it
 * pass, how its text is bounded and its secrets masked, and how files are rotated. Records go
 * through one dispatcher shared by the process to the receivers registered with it; a test capture
 * is such a receiver, so it must be alive before the calls it is to hear. Further tests import and
 * export records, turn exceptions into logged sentences and time a step.
 */
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogNotifierFileWriter.h"
#include "BVCore/Logging/LoggedText.h"
#include "BVCore/Logging/RuntimeIntervalTestLog.h"
#include "BVCore/Logging/SecretMasking.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/DynamicLibrary.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace bv;
using testing::ElementsAre;

namespace sample {
namespace {

// Offers functions whose full signatures are awkward to shorten: a class template, a returned
// std::function, a lambda, and operators whose own names contain brackets or an angle sign.
template <typename T>
struct Table {
    static std::function<void(int)> make()
    {
        // Logs from within a lambda that is called at once; the record is expected to name the
        // enclosing make().
        [] { BV_LOG_ERROR(""); }();
        return {};
    }

    const char* operator()(int) const
    {
        BV_LOG_ERROR("");
        return nullptr;
    }

    void operator<(int) const { BV_LOG_ERROR(""); }
};

// Lies in an unnamed namespace, which shows in the name that is logged for it.
struct KernelFailure {};

// Runs the given function for each record it is handed through log() and ignores those for the
// user.
class Receiver : public AbstractLogNotifier {
public:
    explicit Receiver(std::function<void()> onLog) : m_onLog(std::move(onLog)) {}

    void log(const LogMessage&) override { m_onLog(); }
    void userLog(const LogMessage&) override {}

private:
    std::function<void()> m_onLog;
};

} // namespace
} // namespace sample

TEST(Log, RecordsNameTheCallingFunction)
{
    const test::LogCapture log;
    using Table = sample::Table<std::pair<int, int>>;
    Table::make();
    Table()(0);
    Table() < 0;

    std::vector<std::string> functions;
    for (const LogMessage& message : log.getMessages())
        functions.push_back(message.getFunctionName());
    // Neither the template arguments nor the lambda appear in the names.
    EXPECT_THAT(functions, ElementsAre("sample::Table::make", "sample::Table::operator()", "sample::Table::operator<"));
}

TEST(Log, OnlyRecordsForTheUserPassADisabledFlag)
{
    const test::LogCapture log(ERROR_LOG);
    int evaluations = 0;
    // The argument of a disabled macro is not evaluated, so it must not carry effects the program
    // relies on.
    BV_LOG_WARNING(++evaluations);
    // One enabled flag out of two is not enough: the record is dropped.
    LogDispatcher::instance().dispatch("half enabled", "f", ERROR_LOG | WARNING_LOG);
    // Passes although only errors are enabled. The text also fixes the formats: true as a word,
    // six significant digits for the float, and a null pointer as sixteen hexadecimal zeros.
    BV_USER_LOG_WARNING('c' << true << -1LL << ' ' << 1234567.0f << ' ' << nullptr);

    EXPECT_EQ(evaluations, 0);
    EXPECT_THAT(log.getTexts(), ElementsAre("ctrue-1 1.23457e+06 0x0000000000000000"));
}

TEST(Log, OneReceiverHearsEveryLibraryOfTheProcess)
{
    test::LogCapture log;
    // The library contains logging calls of its own; both records have to arrive at the one
    // capture registered by the program.
    const DynamicLibrary library(test::testsFolder() / "LogProbeService.so");
    const auto perform = library.findFunction<char*(const char*, const char*)>("performAction");
    const auto release = library.findFunction<void(char*)>("deallocateData");
    ASSERT_TRUE(perform && release);

    BV_LOG_ERROR("from the program");
    // The reply is allocated inside the library and is therefore handed back to the library's own
    // function for release.
    release(perform("from the library", ""));
    EXPECT_THAT(log.takeTexts(), ElementsAre("from the program", "from the library"));
}

TEST(Log, RecordsAreStampedMaskedAndOutliveAFailingReceiver)
{
    // Registered ahead of the capture; its exception must keep neither the caller nor the other
    // receiver from going on.
    sample::Receiver failing([] { throw std::runtime_error("broken"); });
    LogDispatcher::instance().addReceiver(&failing);
    const test::LogCapture log;
    // The message below brings no user name and gets this one from the dispatcher.
    LogDispatcher::instance().setUserName("user");
    LogDispatcher::instance().dispatch(LogMessage("Other", "f", R"({"Password":"1"})", ERROR_LOG));

    const LogMessage message = log.getMessages().at(0);
    EXPECT_EQ(message.getUserName(), "user");
    EXPECT_GT(message.getLocalSystemTime(), 0);
    EXPECT_THAT(message.toLine(), testing::EndsWith(R"(] [Other] [ERROR] [f] {"Password":"***"})"));
}

TEST(Log, AForgottenReceiverIsNoLongerCalledByAnyThread)
{
    const test::LogCapture flags(ERROR_LOG);
    // Repeated because the overlap of the two threads differs from round to round.
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> isRegistered = true;
        std::atomic<bool> wasCalled = false;
        sample::Receiver receiver([&] {
            wasCalled = true;
            wasCalled.notify_all();
            // Logging from inside a receiver must neither block nor call itself without end.
            BV_USER_LOG_INFO("receivers may log");
            // Gives the other thread a chance to forget the receiver while this call is still
            // running.
            std::this_thread::yield();
            // Fails if a call is still in progress after forgetReceiver() has returned, since the
            // flag falls right behind it.
            EXPECT_TRUE(isRegistered);
        });
        LogDispatcher::instance().addReceiver(&receiver);
        // Declared after the receiver and the flags, so it is joined before they are destroyed.
        const std::jthread logger([] {
            for (int count = 0; count < 20; ++count)
                BV_LOG_ERROR("");
        });
        // Waits for the first call, so that the receiver is removed while records are flowing and
        // not before they start.
        wasCalled.wait(false);
        LogDispatcher::instance().forgetReceiver(&receiver);
        isRegistered = false;
    }
}

TEST(Log, FileReceiverReportsAnUnwritablePathAndFindsFreshNames)
{
    const ScratchFolder folder("log");
    const std::string base = folder.getPath() / "run";
    // Takes the first free name; the next request for the same base has to move on to a numbered
    // one.
    const LogNotifierFileWriter first(LogNotifierFileWriter::generateFileName(base));
    EXPECT_EQ(LogNotifierFileWriter::generateFileName(base), base + "_log_1.txt");

    const test::LogCapture log;
    // The folder does not exist. The failure is told once, through the other receivers, and does
    // not throw.
    LogNotifierFileWriter(base + "/missing/file").log(LogMessage());
    EXPECT_THAT(log.getTexts(), ElementsAre("Unable to create file \"" + base + "/missing/file\""));
}

TEST(Log, FileReceiverKeepsTheRecordsOfEarlierRuns)
{
    const ScratchFolder folder("log");
    const std::filesystem::path current = folder.getPath() / "Service.bvlog";
    const auto earlier = [&](int run) { return folder.getPath() / ("Service." + std::to_string(run) + ".bvlog"); };
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream stream(path);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    };
    const auto run = [&](const std::string& text) {
        // Has to come before the writer opens the path, because it moves the former file aside. At
        // most three earlier files are kept.
        LogNotifierFileWriter::keepEarlierRuns(current.string(), 3);
        LogMessage message;
        message.setText(text);
        LogNotifierFileWriter(current.string()).log(message);
    };

    run("first");
    run("second");
    EXPECT_THAT(read(current), testing::HasSubstr("second"));
    EXPECT_THAT(read(earlier(1)), testing::HasSubstr("first"));
    EXPECT_FALSE(std::filesystem::exists(earlier(2)));

    // An empty run pushes nothing out.
    std::ofstream(current, std::ios::trunc).close();
    // The current file is empty now, so "first" stays at place 1 instead of moving to 2.
    LogNotifierFileWriter::keepEarlierRuns(current.string(), 3);
    EXPECT_THAT(read(earlier(1)), testing::HasSubstr("first"));

    // Each run shifts the files by one: before "sixth" the places 1 to 3 hold "fourth", "third"
    // and "first"; after it they hold "fifth", "fourth" and "third", and "first" has dropped out.
    for (const char* text : {"third", "fourth", "fifth", "sixth"})
        run(text);
    EXPECT_THAT(read(current), testing::HasSubstr("sixth"));
    EXPECT_THAT(read(earlier(1)), testing::HasSubstr("fifth"));
    EXPECT_THAT(read(earlier(3)), testing::HasSubstr("third"));
    EXPECT_FALSE(std::filesystem::exists(earlier(4)));
}

TEST(Log, ALongTextIsCutOnACharactersBoundaryAndSaysHowMuchIsLeftOut)
{
    // "ä" is two bytes, "€" three.
    const std::tuple<std::string, size_t, std::string> cases[] = {
        {"", 0, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc ... (1 more bytes left out)"},
        {"aä", 2, "a ... (2 more bytes left out)"},
        {"a€b", 3, "a ... (4 more bytes left out)"},
        {"a€b", 4, "a€ ... (1 more bytes left out)"},
        {"€", 0, " ... (3 more bytes left out)"},
    };
    // In "a€b" the euro sign fills the bytes 1 to 3. A limit of 3 would split it, so only "a"
    // stays and 4 of 5 bytes are left out; a limit of 4 keeps it whole and leaves out 1.
    for (const auto& [text, most, expected] : cases)
        EXPECT_EQ(boundedForLog(text, most), expected) << text << " " << most;
}

TEST(Log, ARecordHoldsABoundedPartOfItsTextWithItsSecretsMasked)
{
    const test::LogCapture log;
    // Longer than the bound before masking and short after it. The expected text has no note of a
    // cut, so masking has to come before cutting.
    const std::string secret = R"({"Password":")" + std::string(MostLoggedTextBytes, 's') + R"("})";
    const std::string huge(100 * MostLoggedTextBytes, 'x');
    LogDispatcher::instance().dispatch(LogMessage("Other", "f", huge, ERROR_LOG));
    LogDispatcher::instance().dispatch(LogMessage("Other", "f", secret, ERROR_LOG));
    // A quoted part has its own bound, so the words around it survive whole.
    BV_LOG_ERROR("Request for '" << boundedForLog(huge) << "' failed");

    const std::vector<std::string> texts = log.getTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], huge.substr(0, MostLoggedTextBytes) + " ... (" +
                            std::to_string(huge.size() - MostLoggedTextBytes) + " more bytes left out)");
    EXPECT_EQ(texts[1], R"({"Password":"***"})");
    EXPECT_EQ(texts[2], "Request for '" + std::string(MostQuotedBytes, 'x') + " ... (" +
                            std::to_string(huge.size() - MostQuotedBytes) + " more bytes left out)' failed");
}

TEST(Log, AFileThatReachesItsBoundMovesAsideAsThoseOfEarlierRunsDo)
{
    const ScratchFolder folder("log");
    const std::filesystem::path current = folder.getPath() / "Service.bvlog";
    // Piece 0 is the current file; higher numbers are older.
    const auto file = [&](int piece) {
        return piece == 0 ? current : folder.getPath() / ("Service." + std::to_string(piece) + ".bvlog");
    };
    const auto lines = [](const std::filesystem::path& path) {
        std::ifstream stream(path);
        std::vector<std::string> read;
        for (std::string line; std::getline(stream, line);)
            read.push_back(line);
        return read;
    };
    // A record is longer than 200 bytes, so one file holds at most 20 of them.
    constexpr uintmax_t bound = 4096;
    {
        // The writer is destroyed before the files are read, so nothing it still holds back can be
        // missed.
        LogNotifierFileWriter writer(current.string(), bound);
        for (int number = 0; number < 20 * LogNotifierFileWriter::KeptFiles; ++number) {
            LogMessage message;
            message.setText("record " + std::to_string(number) + " " + std::string(200, 'x'));
            writer.log(message);
        }
    }
    // The newest records are in the current file, the older ones in the files before it; the oldest are gone.
    int newest = INT32_MAX;
    for (int piece = 0; piece <= LogNotifierFileWriter::KeptFiles; ++piece) {
        ASSERT_TRUE(std::filesystem::exists(file(piece))) << piece;
        EXPECT_LE(std::filesystem::file_size(file(piece)), bound) << piece;
        const std::vector<std::string> read = lines(file(piece));
        ASSERT_FALSE(read.empty());
        // A record that ends in all its 200 letters was not torn apart by the change of files.
        for (const std::string& line : read)
            EXPECT_THAT(line, testing::EndsWith(std::string(200, 'x')));
        // Skips the seven characters of "record "; the conversion then stops at the space behind
        // the number.
        const int last = std::stoi(read.back().substr(read.back().find("record ") + 7));
        // Going from the current file to older ones, the last number in each has to fall.
        EXPECT_LT(last, newest) << piece;
        newest = last;
    }
    EXPECT_THAT(lines(current).back(),
                testing::HasSubstr("record " + std::to_string(20 * LogNotifierFileWriter::KeptFiles - 1) + " "));
    EXPECT_FALSE(std::filesystem::exists(file(LogNotifierFileWriter::KeptFiles + 1)));
}

TEST(LogMessage, ImportKeepsWhatItReadAndReportsADefect)
{
    const std::string record = R"({"Log.Service":"S","Log.Function":"f","Log.Message":"m","Log.Time.Local":1,)"
                               R"("Log.Time.Global":2,"Log.Data.Version":"1.1","Log.User":"u","Log.Project":"p",)"
                               R"("Log.Flags":["Warning","OneWayTLSMessage","Test"]})";
    std::list<LogMessage> messages;
    // A lone record is refused, since the text has to be an array of records.
    EXPECT_FALSE(importLogMessagesFromString(record, messages));
    EXPECT_FALSE(
        importLogMessagesFromString("[" + record + R"(,{"Log.Data.Version":"2.0"},)" + record + "]", messages));
    // A single record is in the list after both calls, although the second text has two sound ones
    // around the entry of version 2.0.
    EXPECT_EQ(exportLogMessagesToString(messages), "[" + record + "]");
    // Three flags, three bits: 0x100, 0x40 and 0x4.
    EXPECT_EQ(messages.front().getFlags().toUnderlying(), 0x144u);

    const test::LogCapture log;
    EXPECT_TRUE(importLogMessagesFromString(
        R"([{"Log.Data.Version":"1.0","Log.Time.Local":1,"Log.Flags":["Error","error"]}])", messages));
    // The time 1 of a record of version 1.0 is not taken over.
    EXPECT_EQ(messages.back().getLocalSystemTime(), 0);
    // An unknown flag, here one that differs only in case, is logged and skipped; the import still
    // succeeds.
    EXPECT_EQ(messages.back().getFlags(), ERROR_LOG);
    EXPECT_TRUE(log.contains(R"(Unknown log flag "error")"));
}

TEST(SecretMasking, HidesSecretMembersAtEveryLevelOfQuoting)
{
    // Covers escaped quotes, a secret that is an object with a brace inside a text, a number, and
    // a value cut off at the end. In the last case the word stands in a value or before a boolean,
    // and nothing is hidden.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"DB.Password":"a\"b\\","User":"u"})", R"({"DB.Password":"***","User":"u"})"},
        {R"(sent "{"AuthToken" : {"a":["}"]},"n":1}")", R"(sent "{"AuthToken" : "***","n":1}")"},
        {R"({"AdminPsw":1234,"token":"cut sho)", R"({"AdminPsw":"***","token":"***")"},
        {R"({"action":"ChangePassword","SavePassword":true})", R"({"action":"ChangePassword","SavePassword":true})"},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(maskSecrets(text), expected);

    auto [text, expected] = cases[0];
    // Each level stores the text as a string in another document, so a quote becomes \" and then
    // \\\". Masking the wrapped text has to equal wrapping the masked one.
    for (int level = 1; level <= 3; ++level) {
        text = JsonDocument().add("What", text).toJson();
        expected = JsonDocument().add("What", expected).toJson();
        EXPECT_EQ(maskSecrets(text), expected);
    }
}

TEST(CatchAll, ReportsWhateverIsThrown)
{
    const test::LogCapture log;
    // No value means that nothing was thrown; otherwise the description is returned as well as
    // logged.
    EXPECT_EQ(catchAll("run", [] {}), std::nullopt);
    EXPECT_EQ(catchAll("run", [] { throw std::runtime_error("standard"); }), "standard");
    catchAll("run", [] { throw "bare"; });
    catchAll("run", [] { throw sample::KernelFailure(); });
    EXPECT_THAT(log.getTexts(),
                ElementsAre("standard", "bare",
                            "An internal fault stopped the task (sample::(anonymous namespace)::KernelFailure)"));
}

TEST(RuntimeIntervalTestLog, ReportsOnceEvenWhenMoved)
{
    const test::LogCapture log(TEST_LOG);
    {
        RuntimeIntervalTestLog first("step took ", "!");
        // Both objects end with this block, but only the one moved to may report.
        const RuntimeIntervalTestLog second(std::move(first));
    }
    EXPECT_THAT(log.getTexts(), ElementsAre(testing::MatchesRegex("step took .+!")));
    EXPECT_EQ(log.getMessages().at(0).getFunctionName(), "bv::RuntimeIntervalTestLog::execute");
}
