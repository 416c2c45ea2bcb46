#include "BVCore/Logging/Log.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVSystem/Processes/SystemProcess.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/StartUp/StartArgumentParser.h"

#include <QCoreApplication>

bool AppBase::openNewInstance(const bv::ProjectInformation& project, const std::string& version)
{
    if (!hasAppState(LoggedInState)) {
        BV_LOG_AS("AppBase::openNewInstance", bv::ERROR_LOG, "Can not open a new instance if not logged in");
        return false;
    }
    StartArgumentParser arguments;
    arguments.setLoginData(m_loginData);
    arguments.setProjectToOpen(project);
    arguments.setProjectVersion(QString::fromStdString(version));

    bv::StyledTextBuilder text;
    text << "Opening project \"" << bv::StyledText::BoldOn << project.getProjectName() << bv::StyledText::BoldOff
         << "\"";
    if (!version.empty())
        text << " (version: \"" << bv::StyledText::BoldOn << version << bv::StyledText::BoldOff << "\")";
    text << " in a new Bravine instance...";
    appendOutputMessageAPI(text);

    // The arguments go to the program as they are, so that no path or value needs quoting.
    bv::ProcessOptions options{.program = QCoreApplication::applicationFilePath().toStdString(), .detached = true};
    for (const QString& argument : arguments.toCommandLineArguments())
        options.arguments.push_back(argument.toStdString());
    bv::ChildProcess handle;
    const bv::RunResult started = bv::SystemProcess::runApplication(options, handle);
    handle.close();
    if (!started.isOk())
        BV_LOG_AS("AppBase::openNewInstance", bv::ERROR_LOG, started.getErrorMessage());
    return started.isOk();
}
