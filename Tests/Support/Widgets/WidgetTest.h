#pragma once

#include <QImage>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <functional>
#include <gmock/gmock.h>

namespace bv::test {

/// Gives a test the process's QApplication, with the deployed icons and the style "Bright".
///
/// Windows are off-screen, unless BRAVINE_TEST_PLATFORM names another Qt platform such as "xcb".
class WidgetTest : public testing::Test {
public:
    WidgetTest();

    static void useStyle(const std::string& name);

    /// Shows a window and waits until it is active and takes keys.
    static void show(QWidget& window);

    /// Processes events until the condition holds. False when it has not within a minute.
    [[nodiscard]] static bool waitUntil(const std::function<bool()>& condition);

    /// Runs the steps inside the next popup or modal dialog that opens, and closes it if they have not.
    /// Call it before whatever blocks.
    void whenModal(std::function<void(QWidget&)> steps);
    /// Presses the button of that text in the next dialog that opens, which must be a message box, and keeps the
    /// box's text where given.
    void answerMessageBox(const QString& button, QString* text = nullptr);
    /// Presses the box's button of that text, without the "&" of its shortcut; a failure of the test when it has none.
    static void clickButton(QMessageBox& box, const QString& button);

    /// What the widget shows. Also saved as "screenshots/<name>.png" beside the test programs.
    static QImage screenshot(QWidget& widget, const QString& name);

private:
    QObject m_pendingSteps;
};

} // namespace bv::test
