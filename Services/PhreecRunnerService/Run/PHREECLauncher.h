#pragma once

#include "BVCore/Types/UID.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bv {
class ApplicationBase;
}

namespace bv::phreec {

/// One run of the outside solver: the input files in a private working folder, the solver started from an argument
/// vector and waited for, and its text output read back.
class PHREECLauncher {
public:
    explicit PHREECLauncher(ApplicationBase* application) : application(application) {}
    virtual ~PHREECLauncher() = default;

    /// The solver's output, or an error text; it never throws for the failures of a run.
    std::string startSolver(const std::string& dataBaseURL, const std::string& frequency, const std::string& uiURL,
                            const std::string& collection, UID meshID, bool debug, double metresPerUnit);

    /// The program "phreec2" in the folder that PHREEC_PATH names, and the nine arguments it receives.
    static std::filesystem::path findProgram(const std::string& installation);
    static std::vector<std::string> makeArguments(const std::string& modelFile, const std::string& folder,
                                                  const std::string& frequency, const std::string& uiURL);
    /// The file's lines, each ended by one line feed; the carriage returns of Windows line ends are dropped.
    static std::string readOutputFile(const std::filesystem::path& path);

private:
    ApplicationBase* application;
};

} // namespace bv::phreec
