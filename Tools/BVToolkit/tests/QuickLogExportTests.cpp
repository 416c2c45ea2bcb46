/*
 * Tests the quick export dialog, which picks records by user and project and writes them to a
 * file. The dialog reaches the toolkit through a global interface, so the fixture installs a small
 * implementation of it that collects log lines and keeps settings in a scratch folder. Settings
 * carry the choices from one dialog to the next, and the interface must be installed before a
 * dialog is built.
 */
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkit/Logging/QuickLogExport.h"
#include "BVToolkitAPI/APIInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSettings>

#include <fstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Implements just enough of the interface for the dialog: logging and settings work, the rest does
// nothing.
class Toolkit : public bvtoolkit::APIInterface {
public:
    explicit Toolkit(QString settings) : m_settings(std::move(settings)) {}
    // Joins sender, type number and message with bars, so that one comparison covers all three, as
    // in "Quick Log Export|2|Failed to open file for writing."
    void log(const QString& sender, LogType type, const QString& message) override
    {
        lines.push_back(sender.toStdString() + "|" + std::to_string(type) + "|" + message.toStdString());
    }
    bool addTool(bvtoolkit::Tool*) override { return false; }
    void setCurrentStatus(const QString&) override {}
    void setErrorStatus(const QString&) override {}
    void reservedOperation1() override {}
    void reservedOperation2() override {}
    // Each call opens the same file anew, so a choice reaches the next dialog only if it was
    // really stored.
    std::shared_ptr<QSettings> createSettingsInstance() override
    {
        return std::make_shared<QSettings>(m_settings, QSettings::IniFormat);
    }
    QWidget* getRootWidget() override { return nullptr; }

    std::vector<std::string> lines;

private:
    QString m_settings;
};

// Service, function and flags are fixed because the tests select by user and project alone.
bv::LogMessage message(const std::string& text, const std::string& user, const std::string& project)
{
    bv::LogMessage result("S", "f", text, bv::INFORMATION_LOG);
    result.setUserName(user);
    result.setProjectName(project);
    return result;
}

class QuickLogExportTest : public bv::test::WidgetTest {
protected:
    // Members are ready before this body runs, so the address given out is that of a finished
    // object.
    QuickLogExportTest() { bvtoolkit::api::initialize(&toolkit); }

    QString path(const std::string& name) const { return QString::fromStdString((m_folder.getPath() / name).string()); }

    static std::vector<std::string> items(const QComboBox* box)
    {
        std::vector<std::string> result;
        for (int i = 0; i < box->count(); ++i) {
            result.push_back(box->itemText(i).toStdString());
        }
        return result;
    }

private:
    // Must stay declared before toolkit, whose initialiser calls path() and so reads this folder;
    // members are initialised in order of declaration.
    bv::ScratchFolder m_folder{"toolkit-quick-export"};

protected:
    Toolkit toolkit{path("settings.ini")};
};

TEST_F(QuickLogExportTest, TheBoxesSelectByExactNamesAndAnEmptyNameIsOne)
{
    const std::list<bv::LogMessage> records = {message("a", "ada", "Antenna"), message("b", "", "Antenna"),
                                               message("c", "Ada", "Filter"), message("d", "ada", "Filter")};
    QuickLogExport dialog(records, nullptr);
    // After the entry for all come the names in the order in which they first appear. Case
    // matters, and a record without a user adds an empty name that can be chosen like the others.
    EXPECT_THAT(items(dialog.getUserBox()), ElementsAre("< All >", "ada", "", "Ada"));
    EXPECT_THAT(items(dialog.getProjectBox()), ElementsAre("< All >", "Antenna", "Filter"));
    EXPECT_FALSE(dialog.getAutoClose());
    EXPECT_EQ(dialog.selectedMessages().size(), 4u);
    // Index 2 is the empty name. It must select only record "b" and not act as "no filter".
    dialog.getUserBox()->setCurrentIndex(2);
    ASSERT_EQ(dialog.selectedMessages().size(), 1u);
    EXPECT_EQ(dialog.selectedMessages().front().getText(), "b");
    dialog.getUserBox()->setCurrentIndex(1);
    // Both boxes apply together: "ada" has records a and d, "Filter" has c and d, so d remains.
    dialog.getProjectBox()->setCurrentIndex(2);
    ASSERT_EQ(dialog.selectedMessages().size(), 1u);
    EXPECT_EQ(dialog.selectedMessages().front().getText(), "d");

    // A successful export also stores the choices, which the next dialog takes up.
    ASSERT_TRUE(dialog.exportTo(path("ada.bvlog.json")));
    EXPECT_EQ(dialog.dialogResult(), bv::Dialog::Ok);
    QuickLogExport next(records, nullptr);
    EXPECT_EQ(next.getUserBox()->currentText(), "ada");
    // The stored user "ada" does not occur among these records, so the box falls back to all.
    QuickLogExport other({message("x", "bob", "")}, nullptr);
    EXPECT_EQ(other.getUserBox()->currentText(), "< All >");
}

TEST_F(QuickLogExportTest, AFailedExportKeepsTheDialogOpenSoAutoCloseNeverFollowsIt)
{
    const QString target = path("kept.bvlog.json");
    // Gives the later successful export an existing file to replace.
    std::ofstream(target.toStdString()) << "old";
    QuickLogExport dialog({message("a", "ada", "Antenna")}, nullptr);
    dialog.getAutoCloseBox()->setChecked(true);
    // A known result other than Ok, so that an Ok afterwards can come only from the export.
    dialog.setDialogResult(bv::Dialog::Cancel);
    // The folder "missing" does not exist, so the file cannot be opened.
    EXPECT_FALSE(dialog.exportTo(path("missing/records.bvlog.json")));
    EXPECT_NE(dialog.dialogResult(), bv::Dialog::Ok);
    EXPECT_THAT(toolkit.lines.back(), HasSubstr("Quick Log Export|2|Failed to open file for writing."));

    ASSERT_TRUE(dialog.exportTo(target));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    std::list<bv::LogMessage> read;
    // Parsing the whole file shows that nothing of the old content is left in it.
    ASSERT_TRUE(bv::importLogMessagesFromString(written.readAll().toStdString(), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front().getUserName(), "ada");
    EXPECT_EQ(dialog.dialogResult(), bv::Dialog::Ok);
}

} // namespace
