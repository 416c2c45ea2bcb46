#include "BVSystem/Files/ScratchFolder.h"
#include "BVWidgets/Base/SelectionInformation.h"
#include "BVWidgets/Base/TemporaryDir.h"
#include "BVWidgets/Base/ToolTipHandler.h"
#include "BVWidgets/Base/Widget.h"
#include "BVWidgets/Events/DelayedShowHideHandler.h"
#include "BVWidgets/Events/GlobalEventLogger.h"
#include "BVWidgets/Events/GlobalShortcutWrapper.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QtWidgets>

namespace bv {

using Foundation = test::WidgetTest;

TEST_F(Foundation, LocksAreCountedAndOnlyChangesAreReported)
{
    struct Recorder : Widget {
        QWidget* getQWidget() override { return nullptr; }
        const QWidget* getQWidget() const override { return nullptr; }
        void widgetEnabledStateChanged(bool disabled, bool locked) override
        {
            reports += {disabled ? 'D' : '-', locked ? 'L' : '-', ' '};
        }
        std::string reports;
    } widget;

    widget.lockWidget(LockType::ViewWrite | LockType::ModelRead);
    widget.unlockWidget(LockType::All | LockType::ViewWrite);
    widget.setWidgetEnabled(false, 2);
    widget.setWidgetEnabled(true);
    widget.unlockWidget(LockType::ModelRead);
    widget.lockWidget(LockType::All);
    widget.resetWidgetDisabledCounter();
    EXPECT_EQ(widget.reports, "-L DL D- -- ");
}

TEST_F(Foundation, SelectionsDropOnlyEqualNeighbours)
{
    SelectionInformation selection;
    selection.addSelectedNavigationItems({5, 5, 7, 5});
    selection.addSelectedNavigationItem(5);
    selection.removeSelectedNavigationItem(5);
    EXPECT_EQ(selection.toJson(), R"({"UIDs":[7,5]})");
}

TEST_F(Foundation, TemporaryFilesStayInTheirFolderAndChangesAreNoticed)
{
    const ScratchFolder base("files");
    TemporaryDir files((base.getPath() / "new").c_str());
    EXPECT_FALSE(files.addFile("Entity", "../outside", "x", true));
    EXPECT_FALSE(std::filesystem::exists(base.getPath() / "new/outside"));
    EXPECT_EQ(std::filesystem::status(base.getPath() / "new").permissions(), std::filesystem::perms::owner_all);

    EXPECT_TRUE(files.addFile("Entity", "a.txt", "first"));
    EXPECT_FALSE(files.addFile("Entity", "a.txt", "second"));
    EXPECT_TRUE(files.addFile("Entity", "a.txt", "third", true));
    EXPECT_TRUE(files.getModifiedFiles().empty());

    const std::filesystem::path path = files.getFileEntry("Entity").filePath.toStdString();
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
    EXPECT_EQ(files.getModifiedFiles().size(), 1u);
    EXPECT_EQ(files.readFileData("Entity", true), "third");
    EXPECT_TRUE(files.getModifiedFiles().empty());
    EXPECT_TRUE(files.removeFile("Entity"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Foundation, ADelayedCallIsAwaitedUntilItIsMadeOrStopped)
{
    DelayedCallHandler call(5);
    QSignalSpy calls(&call, &DelayedCallHandler::timeout);
    call.callDelayed();
    call.callDelayed(true);
    EXPECT_EQ(calls.size(), 1);

    call.setDelay(3'600'000);
    QTimer::singleShot(0, &call, &DelayedCallHandler::stop);
    call.callDelayed(true);
    EXPECT_EQ(calls.size(), 1);

    DelayedShowHideHandler visibility;
    QSignalSpy shown(&visibility, &DelayedShowHideHandler::showRequest);
    QSignalSpy hidden(&visibility, &DelayedShowHideHandler::hideRequest);
    visibility.setShowDelay(1);
    visibility.show();
    visibility.hide();
    EXPECT_EQ(hidden.size(), 1);
    DelayedCallHandler(10).callDelayed(true);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Foundation, AToolTipReplacesThePendingOne)
{
    ToolTipHandler::showToolTip({10, 10}, "first", 1);
    ToolTipHandler::showToolTip({20, 20}, "second", 5);
    ASSERT_TRUE(waitUntil(QToolTip::isVisible));
    EXPECT_EQ(QToolTip::text(), "second");
}

TEST_F(Foundation, AGlobalShortcutFiresInEveryWindowAndOutlivesThem)
{
    GlobalShortcutWrapper shortcut("Ctrl+K");
    QSignalSpy presses(&shortcut, &GlobalShortcutWrapper::shortcutActivated);
    for (const int count : {1, 2}) {
        QPushButton window;
        show(window);
        QTest::keyClick(window.windowHandle(), Qt::Key_K);
        QTest::keyClick(window.windowHandle(), Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(presses.size(), count);
    }
}

TEST_F(Foundation, TheEventLoggerRecordsChosenAndUserEvents)
{
    GlobalEventLogger::install({QEvent::WhatsThis});
    test::LogCapture log(TEST_LOG);
    QObject receiver;
    for (const int type : {int(QEvent::WhatsThis), int(QEvent::StatusTip), 1234}) {
        QEvent event(static_cast<QEvent::Type>(type));
        QCoreApplication::sendEvent(&receiver, &event);
    }
    EXPECT_THAT(log.takeTexts(),
                testing::ElementsAre("[BV][DBG][GLOBALEVENTS] QEvent::WhatsThis", testing::EndsWith("QEvent::User")));
}

} // namespace bv
