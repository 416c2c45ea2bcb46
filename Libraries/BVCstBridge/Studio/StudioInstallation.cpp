#include "BVCstBridge/Studio/StudioInstallation.h"

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bv::cstBridge {

namespace {

/// The name of the design environment's program, with or without the extension it has elsewhere.
constexpr char designEnvironmentProgram[] = "CST DESIGN ENVIRONMENT_AMD64";

} // namespace

std::string StudioInstallation::getSettingsFile()
{
    if (const char* file = std::getenv("BRAVINE_CST_SETTINGS"); file && *file)
        return file;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/Bravine/CSTStudioSuite.ini";
}

std::string StudioInstallation::getInstallationPath(int32_t& version)
{
    QSettings settings(QString::fromStdString(getSettingsFile()), QSettings::IniFormat);
    version = 0;
    for (const QString& group : settings.childGroups())
        version = std::max(version, std::atoi(group.toStdString().c_str()));
    if (version == 0)
        throw std::runtime_error("CST Studio Suite is not installed on this computer.");
    if (version < oldestVersion)
        throw std::runtime_error("This version of CST Studio Suite is not supported: " + std::to_string(version));
    for (const QString& group : settings.childGroups()) {
        if (std::atoi(group.toStdString().c_str()) == version)
            return settings.value(group + "/INSTALLPATH").toString().toStdString();
    }
    return {};
}

std::vector<int64_t> StudioInstallation::getRunningProcessIds()
{
    std::vector<int64_t> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        std::string program;
        std::getline(file, program, '\0');
        program = program.substr(program.rfind('/') + 1);
        if (program == designEnvironmentProgram || program == std::string(designEnvironmentProgram) + ".exe")
            ids.push_back(std::stoll(name));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace bv::cstBridge
