/*
 * Derives the four file paths of an installation from its folder name and publishes them as
 * environment variables. The paths are only put together here; a missing file shows up when
 * something opens it.
 */
#include "Support/Certificates/Certificates.h"

#include "Support/Sandbox/Folders.h"

#include <cstdlib>

namespace bv::test {
namespace {

Certificates ofInstallation(const char* name)
{
    const std::filesystem::path folder = testsFolder() / "certificates" / name;
    return {folder / "ca.pem", folder / "server.pem", folder / "server-key.pem", folder / "certificateKeyFile.pem"};
}

} // namespace

Certificates Certificates::trusted()
{
    return ofInstallation("trusted");
}

Certificates Certificates::foreign()
{
    return ofInstallation("foreign");
}

std::map<std::string, std::string> Certificates::getVariables() const
{
    return {{"BRAVINE_CA_CERT", ca},
            {"BRAVINE_SERVER_CERT", certificate},
            {"BRAVINE_SERVER_CERT_KEY", key},
            {"BRAVINE_CERT_KEY", certificateAndKey}};
}

void Certificates::setVariables() const
{
    // The last argument replaces a value that is already set. Child processes inherit the
    // environment when they start, so set the variables before starting them.
    for (const auto& [name, value] : getVariables())
        setenv(name.c_str(), value.c_str(), 1);
}

} // namespace bv::test
