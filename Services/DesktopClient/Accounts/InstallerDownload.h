#pragma once

#include <string>

class QWidget;

/// Fetches the client installer from a hub session service into a new private folder "TMP..." below the temporary
/// path, while a modal dialog shows that the transfer runs. False with the error text when anything fails; the
/// installer must still be verified before it is started.
bool downloadFrontendInstaller(const std::string& hubSessionServiceUrl, const std::string& fileName,
                               std::string& folder, std::string& error, int timeout);
