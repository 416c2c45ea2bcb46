#include "BVToolkit/Application/GuiThread.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVToolkit/Application/AppBase.h"
#include "BVWidgets/Docking/WidgetViewComponentsFactory.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>
#include <thread>

namespace toolkit {
namespace {

std::mutex readyMutex;
std::condition_variable readyChanged;
bool isReady = false;

void setReady()
{
    {
        std::lock_guard lock(readyMutex);
        isReady = true;
    }
    readyChanged.notify_all();
}

/// Ends the process without static destructors: the host's request threads still use those objects. Everything
/// that must last, the settings above all, is written by then.
[[noreturn]] void endProcess(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

/// On standard error always; in a message box too where someone can see it.
void reportFatal(const QString& title, const QString& text)
{
    std::cerr << title.toStdString() << ": " << text.toStdString() << std::endl;
    if (QApplication::instance() && QGuiApplication::platformName() != "offscreen") {
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    }
}

int runApplication(const std::string& url, const std::string& startArguments)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The application keeps a reference to the count and wants a program name.
    static int argumentCount = 1;
    static char programName[] = "BVToolkit";
    static char* arguments[] = {programName, nullptr};
    QApplication application(argumentCount, arguments);
    // The user's locale would write decimal commas into numbers that other programs read.
    std::setlocale(LC_NUMERIC, "C");

    bv::LogDispatcher::initialize("Toolkit", false);
    bv::LogDispatcher::instance().setLogFlags(bv::INFORMATION_LOG | bv::DETAILED_LOG | bv::WARNING_LOG | bv::ERROR_LOG |
                                              bv::TEST_LOG);
    bv::GlobalColorStyle::instance().setApplication(&application);

    const bool hasIcons = bv::IconManager::addSearchPath(QDir::currentPath() + "/icons/");
    const bool hasStyles =
        bv::GlobalColorStyle::instance().addStyleRootSearchPath(QDir::currentPath() + "/ColorStyles/");
    if (!hasIcons) {
        BV_LOG_AS("mainApplicationThread", bv::ERROR_LOG, "No icon path found");
        reportFatal("Error", "No icon path was found. Try to reinstall the application");
        return -1;
    }
    if (!hasStyles) {
        BV_LOG_AS("mainApplicationThread", bv::ERROR_LOG, "No color style path found");
        reportFatal("Error", "No color style path was found. Try to reinstall the application");
        return -2;
    }
    bv::IconManager::setApplicationIcon(bv::IconManager::getIcon("Toolkit/BVToolkit.png"));
    bv::GlobalColorStyle::instance().scanForStyleFiles();
    bv::WidgetViewComponentsFactory::initialize(&bv::GlobalWidgetViewManager::instance());

    AppBase* window = AppBase::instance();
    QObject::connect(window, &AppBase::toolsRegistered, [] { setReady(); });
    window->initialize(QString::fromStdString(url));
    window->setUseTransparencyCheckerboard(true);
    window->parseStartArgs(startArguments);
    return application.exec();
}

void mainApplicationThread(std::string url, std::string startArguments)
{
    int code = 0;
    try {
        code = runApplication(url, startArguments);
    } catch (const std::exception& error) {
        reportFatal("Fatal Error", QString::fromStdString(error.what()));
        code = 2;
    } catch (...) {
        reportFatal("Fatal Error", "Unknown error occured");
        code = 1;
    }
    endProcess(code);
}

} // namespace

void startGuiThread(std::string url, std::string startArguments)
{
    std::thread(mainApplicationThread, std::move(url), std::move(startArguments)).detach();
}

void waitUntilReady()
{
    std::unique_lock lock(readyMutex);
    readyChanged.wait(lock, [] { return isReady; });
}

std::string handleRequest(const char* message)
{
    waitUntilReady();
    bv::JsonDocument document;
    if (!message || !document.fromJson(message) || !document.IsObject()) {
        return {};
    }
    const std::string action = bv::json::getString(document, "action", "");
    if (action == "Ping") {
        return "Ping";
    }
    const QString text = QString::fromUtf8(message);
    QMetaObject::invokeMethod(AppBase::existingInstance(), "slotProcessMessage", Qt::QueuedConnection,
                              Q_ARG(QString, text));
    return bv::ReturnMessage::toJson(bv::ReturnMessage::Ok);
}

std::string handleRequestWithoutCertificate(const char* message)
{
    waitUntilReady();
    bv::JsonDocument document;
    if (!message || !document.fromJson(message) || !document.IsObject()) {
        return {};
    }
    if (bv::json::getString(document, "action", "") == "Ping") {
        return "Ping";
    }
    return "ERROR: The toolkit takes messages only from the back end's services, with their certificate";
}

} // namespace toolkit
