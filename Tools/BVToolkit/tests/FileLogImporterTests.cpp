#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkit/Logging/FileLogImporterDialog.h"
#include "BVToolkitAPI/APIInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QSettings>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FileLogImporterTest : public bv::test::WidgetTest {
protected:
    QString write(const std::string& name, const std::string& content)
    {
        const auto path = m_folder.getPath() / name;
        std::ofstream(path) << content;
        return QString::fromStdString(path.string());
    }

    static std::list<bv::LogMessage> import(FileLogImporterDialog& dialog, const QStringList& paths)
    {
        dialog.importFiles(paths);
        EXPECT_TRUE(waitUntil([&] { return !dialog.isImporting(); }));
        return dialog.grabImportedMessages();
    }

private:
    bv::ScratchFolder m_folder{"toolkit-import"};
};

TEST_F(FileLogImporterTest, LinesOfTheFileReceiverReadBackWithTheirTimesInAnyZone)
{
    // The receiver writes local wall-clock times; a zone away from UTC shows whether they are read as such.
    setenv("TZ", "America/Sao_Paulo", 1);
    tzset();
    bv::LogMessage warning("Mesher", "bv::Mesher::run", "Cells [3] are thin", bv::WARNING_LOG);
    warning.setGlobalSystemTime(1715000000123);
    bv::LogMessage empty("Modeler", "save", "", bv::ERROR_LOG);
    empty.setGlobalSystemTime(1715000001000);
    ASSERT_THAT(warning.toLine(), HasSubstr("[2024-05-06 09:53:20.123]"));
    const QString file = write("Service.bvlog", warning.toLine() + "\n" + empty.toLine() + "\n" +
                                                    "no record\n[2024-05-06 07:08:09.010] [S] [Fatal] [f] text\n");
    FileLogImporterDialog dialog(nullptr);
    const std::list<bv::LogMessage> records = import(dialog, {file});
    unsetenv("TZ");
    tzset();

    ASSERT_EQ(records.size(), 2u);
    const bv::LogMessage& first = records.front();
    EXPECT_EQ(first.getServiceName(), "Mesher");
    EXPECT_EQ(first.getFunctionName(), "bv::Mesher::run");
    EXPECT_EQ(first.getText(), "Cells [3] are thin");
    EXPECT_EQ(first.getFlags(), bv::WARNING_LOG);
    EXPECT_EQ(first.getGlobalSystemTime(), 1715000000123);
    EXPECT_EQ(records.back().getText(), "");
    const std::string output = dialog.getOutputText().toStdString();
    EXPECT_THAT(output, HasSubstr("Invalid syntax at line 3: Invalid starting character"));
    EXPECT_THAT(output, HasSubstr("Unknown log type at line 4: Fatal"));
    EXPECT_THAT(output, HasSubstr("Parsed 2 messages from file: \"" + file.toStdString() + "\""));
}

TEST_F(FileLogImporterTest, ABufferLineThatIsNoRecordCountsAsInvalidAndTheRestIsRead)
{
    const std::string good = R"({"Log.Service":"S","Log.Function":"f","Log.Message":"kept","Log.Time.Local":1,)"
                             R"("Log.Time.Global":20,"Log.Data.Version":"1.1","Log.User":"","Log.Project":"",)"
                             R"("Log.Flags":["Information"]})";
    const QString file = write("records.bvlogbuf", "\t" + good + "  \n\n{\"Valid\":\"json\"}\n[1,2]\n{not json}\n" +
                                                       R"({"Log.Data.Version":"7.0"})" + "\n");
    FileLogImporterDialog dialog(nullptr);
    const std::list<bv::LogMessage> records = import(dialog, {file});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().getText(), "kept");
    const std::string output = dialog.getOutputText().toStdString();
    EXPECT_THAT(output, HasSubstr("Invalid log buffer line syntax in line 3: Missing brackets"));
    EXPECT_THAT(output, HasSubstr("Invalid log buffer line syntax in line 4: Failed to parse JSON document"));
    EXPECT_THAT(output, HasSubstr("from file: \"" + file.toStdString() + "\".4 invalid lines detected."));
}

TEST_F(FileLogImporterTest, ImportsAddUpSortedByGlobalTime)
{
    auto exported = [](const std::string& text, std::int64_t time) {
        bv::LogMessage message("S", "f", text, bv::INFORMATION_LOG);
        message.setGlobalSystemTime(time);
        return bv::exportLogMessagesToString({message});
    };
    const QString later = write("later.bvlog.json", exported("later", 300) + "\n" + exported("latest", 400) + "\n");
    const QString earlier = write("earlier.bvlog.json", exported("earlier", 100) + "\nbroken\n");
    write("empty.bvlog", "");
    FileLogImporterDialog dialog(nullptr);
    dialog.importFiles({later, earlier, write("other.txt", "x\n")});
    ASSERT_TRUE(waitUntil([&] { return !dialog.isImporting(); }));
    EXPECT_EQ(dialog.getImportedCount(), 3u);
    std::vector<std::string> texts;
    for (const bv::LogMessage& message : dialog.grabImportedMessages()) {
        texts.push_back(message.getText());
    }
    EXPECT_THAT(texts, ElementsAre("earlier", "later", "latest"));
    const std::string output = dialog.getOutputText().toStdString();
    EXPECT_THAT(output, HasSubstr("Failed to parse line: broken"));
    EXPECT_THAT(output, HasSubstr("Unsupported file format: "));
}

} // namespace
