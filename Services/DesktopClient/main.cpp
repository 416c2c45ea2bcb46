/*
 * Starts the client, keeps it running until its event loop ends, and turns the outcome into an
 * exit code. The steps in run build on each other: logging and Qt come first, then arguments,
 * graphics, assets, widgets, a script if one was given, and the login. A checked step that fails
 * returns before the event loop starts.
 */
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVWidgets/Docking/WidgetViewComponentsFactory.h"
#include "BVWidgets/PropertyDialogs/ApplicationPropertiesManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "DesktopClient/Accounts/StartArgumentParser.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ClientSession.h"
#include "DesktopClient/StartUp/ClientStartUp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <cstdlib>

namespace {

int run(int argc, char** argv)
{
    // getenv gives null for an unset variable, and a string must not be built from null.
    const char* loggerUrl = std::getenv("BRAVINE_LOGGING_URL");
    bv::ServiceLogNotifier::initialize("UI", loggerUrl ? loggerUrl : "", false);

    // A relative script path means the folder that the client was started in, which start-up leaves next.
    const QString startFolder = QDir::currentPath();
    const auto application = ClientStartUp::initializeQt(argc, argv);

    StartArgumentParser arguments;
    arguments.parse();
    SessionInterface::setFactory(&ClientSession::create);
    AppBase& client = AppBase::instance();
    client.setSiteID(0);
    // The application object outlives the program's run, but what the scripts were given must end before Qt does.
    const auto endScripts = qScopeGuard([&client] { client.endScripts(); });

    if (!ClientStartUp::checkOpenGLVersion(arguments.isCheckGraphics()))
        return bv::AppExitCode::OpenGLError;
    // A pure graphics check ends here, before assets, scripts or login are touched.
    if (arguments.isCheckGraphics())
        return bv::AppExitCode::Success;
    if (!ClientStartUp::initializeAssets())
        return bv::AppExitCode::AssetError;
    ClientStartUp::initializeKeyStore();

    bv::ApplicationPropertiesManager::instance().setReplaceExistingPropertiesOnMerge(true);
    bv::WidgetViewComponentsFactory::initialize(&bv::GlobalWidgetViewManager::instance());
    bv::GlobalWidgetViewManager::instance().initialize();

    if (!client.initialize())
        return bv::AppExitCode::GeneralError;
    if (!arguments.getScriptFile().isEmpty())
        client.runJSScriptFromFile(QFileInfo(QDir(startFolder), arguments.getScriptFile()).absoluteFilePath());
    // A login that does not come about counts as a normal end, so the code is Success.
    if (!client.logIn())
        return bv::AppExitCode::Success;

    const int result = QApplication::exec();
    // The session is fetched only after the loop has ended, and may be null by then.
    if (SessionInterface* session = client.getSession())
        session->shutdown();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // When a handler below runs, run has already unwound its locals in reverse order: the scripts
    // ended first, then Qt.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        return bv::AppExitCode::GeneralError;
    } catch (...) {
        BV_LOG_ERROR("[FATAL] Unknown error");
        return bv::AppExitCode::UnknownError;
    }
}
