#pragma once

#include <string>

namespace bv::hubSession {

/// The desktop client's installer in Base64, from beside the host program or else from the deployment below
/// BRAVINE_DEV_ROOT. Empty when there is none. Throws when it cannot be read.
std::string loadFrontendInstallerFile();

} // namespace bv::hubSession
