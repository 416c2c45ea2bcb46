#include "BVCore/Logging/Log.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVSystem/Processes/SystemProcess.h"
#include "DesktopClient/Accounts/StartArgumentParser.h"
#include "DesktopClient/Application/AppBase.h"

#include <QCoreApplication>
#include <filesystem>

bool AppBase::openNewInstance(const bv::ProjectInformation& project, const std::string& version)
{
    if (!hasAppState(LoggedInState)) {
        BV_LOG_AS("AppBase::openNewInstance", bv::ERROR_LOG, "Can not open a new instance if not logged in");
        return false;
    }
    StartArgumentParser arguments;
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
    QString loginFile;
    try {
        loginFile = StartArgumentParser::writeLoginFile(m_loginData);
    } catch (const std::exception& failure) {
        BV_LOG_AS("AppBase::openNewInstance", bv::ERROR_LOG, failure.what());
        return false;
    }
    options.arguments.push_back(StartArgumentParser::toCommandLineOption(StartArgumentParser::Login).toStdString());
    options.arguments.push_back(loginFile.toStdString());
    bv::ChildProcess handle;
    const bv::RunResult started = bv::SystemProcess::runApplication(options, handle);
    handle.close();
    if (!started.isOk()) {
        BV_LOG_AS("AppBase::openNewInstance", bv::ERROR_LOG, started.getErrorMessage());
        std::error_code ignored;
        std::filesystem::remove(loginFile.mid(1).toStdString(), ignored);
    }
    return started.isOk();
}
