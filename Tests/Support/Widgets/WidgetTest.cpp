/*
 * Starts one QApplication when the first widget test needs it and keeps it for the later ones,
 * until a global test environment deletes it after the last test. The helpers drive widgets
 * through the event loop; steps for a blocking dialog are set up before it opens and run from a
 * timer inside the dialog's own loop.
 */
#include "Support/Widgets/WidgetTest.h"

#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "Support/Sandbox/Folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

namespace bv::test {

namespace {

constexpr int widgetTestTimeLimit = 60'000;

class ApplicationEnd : public testing::Environment {
    // A test may have made a core application only, so the application is deleted through its base.
    void TearDown() override { delete QCoreApplication::instance(); }
};

[[maybe_unused]] const auto* const applicationEnd = testing::AddGlobalTestEnvironment(new ApplicationEnd);

// A stylesheet that does not parse only makes Qt print a warning, so that message is turned into a
// test failure.
void printQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.startsWith("Could not parse application stylesheet"))
        ADD_FAILURE() << text.toStdString();
    else if (!text.startsWith("This plugin does not support") && !text.contains("XDG_RUNTIME_DIR"))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

void startApplication()
{
    // QApplication keeps references to these, so they must last as long as it does.
    static char name[] = "WidgetTest";
    static char* arguments[] = {name, nullptr};
    static int argumentCount = 1;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("BRAVINE_TEST_PLATFORM", "offscreen").toUtf8());
    qInstallMessageHandler(printQtMessage);
    auto* application = new QApplication(argumentCount, arguments);
    QApplication::setQuitOnLastWindowClosed(false);
    // Comes after the application, whose constructor takes over the system's locale on Unix; a
    // decimal comma would otherwise reach functions such as strtod.
    std::setlocale(LC_NUMERIC, "C");

    const QString deployment = QString::fromStdString(binFolder().string());
    IconManager::addSearchPath(deployment + "/icons");
    GlobalColorStyle& styles = GlobalColorStyle::instance();
    styles.addStyleRootSearchPath(deployment + "/ColorStyles");
    styles.scanForStyleFiles();
    styles.setApplication(application);
}

} // namespace

WidgetTest::WidgetTest()
{
    if (!qApp)
        startApplication();
    // Set for every test, as one before may have chosen another style.
    useStyle("Bright");
}

void WidgetTest::useStyle(const std::string& name)
{
    EXPECT_TRUE(GlobalColorStyle::instance().setCurrentStyle(name)) << name;
}

void WidgetTest::show(QWidget& window)
{
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, widgetTestTimeLimit));
}

bool WidgetTest::waitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, widgetTestTimeLimit);
}

void WidgetTest::whenModal(std::function<void(QWidget&)> steps)
{
    // As a child of m_pendingSteps the timer dies with the test, so steps whose dialog never
    // opened cannot run in a later one.
    auto* timer = new QTimer(&m_pendingSteps);
    QObject::connect(timer, &QTimer::timeout, [timer, steps = std::move(steps)] {
        const QPointer<QWidget> modal =
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped first, because steps that run an event loop would let the timer fire again.
        timer->stop();
        steps(*modal);
        // The steps may have deleted the dialog, in which case the QPointer is null.
        if (modal && modal->isVisible())
            modal->close();
    });
    timer->start(1);
}

void WidgetTest::answerMessageBox(const QString& button, QString* text)
{
    whenModal([button, text](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        // A failed assertion leaves only this lambda; whenModal then closes the dialog, so the
        // test is not blocked.
        ASSERT_NE(box, nullptr) << dialog.metaObject()->className();
        if (text)
            *text = box->text();
        clickButton(*box, button);
    });
}

void WidgetTest::clickButton(QMessageBox& box, const QString& button)
{
    for (QAbstractButton* candidate : box.buttons())
        if (candidate->text().remove('&') == button) {
            candidate->click();
            return;
        }
    // Otherwise the box would close as if its Escape button had been pressed, and the test go on as though answered.
    ADD_FAILURE() << "The message box has no button \"" << button.toStdString() << "\": " << box.text().toStdString();
}

QImage WidgetTest::screenshot(QWidget& widget, const QString& name)
{
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    const QDir folder(QString::fromStdString((testsFolder() / "screenshots").string()));
    EXPECT_TRUE(folder.mkpath(".") && image.save(folder.filePath(name + ".png")));
    return image;
}

} // namespace bv::test
