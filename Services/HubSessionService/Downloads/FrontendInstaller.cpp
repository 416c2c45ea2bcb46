#include "HubSessionService/Downloads/FrontendInstaller.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <openssl/evp.h>

#include <limits>

namespace bv::hubSession {
namespace {

constexpr char InstallerPath[] = "/FrontendInstaller/Install_Bravine_Frontend.exe";

std::string readFileContent(const std::string& path)
{
    BV_LOG_DETAILED("Reading content of file: \"" + path + '"');
    const std::string bytes = FileSystem::readFile(path);
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    if (text.size() >= std::numeric_limits<int>::max())
        throw FileReadException("The installer is too large: " + path);
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

} // namespace

std::string loadFrontendInstallerFile()
{
    const std::string besideProgram = OperatingSystem::getCurrentExecutableDirectory() + InstallerPath;
    if (std::filesystem::exists(besideProgram))
        return readFileContent(besideProgram);
    BV_LOG_DETAILED("Could not find installer relative to current path. Trying environment... Tested path: \"" +
                    besideProgram + '"');

    const std::string inDeployment =
        OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT") + "/Deployment" + InstallerPath;
    if (std::filesystem::exists(inDeployment))
        return readFileContent(inDeployment);
    BV_LOG_ERROR("Could not find installer file. Tried relative and env paths... Tested: { \"Rel-Path\": \"" +
                 besideProgram + "\", \"Env-Path\": \"" + inDeployment + "\" }");
    return {};
}

} // namespace bv::hubSession
