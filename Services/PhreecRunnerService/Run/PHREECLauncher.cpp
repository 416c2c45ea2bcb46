/*
 * Runs the solver once, from a stored mesh to the text it reports. The mesh is exported into a
 * fresh scratch folder, the solver is started there in a sandbox and waited for, and its ".info"
 * file is read back. The exporter, the argument list and the reading of the result share one base
 * path, "model" in that folder, so their file names must stay in step. Failures come back as text
 * in place of the output or appended to it.
 */
#include "PhreecRunnerService/Run/PHREECLauncher.h"

#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVSystem/Files/ConfinedFiles.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVSystem/Processes/ProcessOptions.h"
#include "PhreecRunnerService/Export/PHREECMeshExport.h"

#include <iostream>
#include <optional>
#include <sstream>

namespace bv::phreec {

namespace {

constexpr char folderError[] =
    "ERROR: Unable to create temporary working directory (TMP environment variable needs to be set)";
constexpr char meshError[] = "ERROR: The specified mesh is not a valid first order tetrahedral mesh";

/// TMP, else TMPDIR; empty lets the scratch folder take the system's own.
std::filesystem::path temporaryParent()
{
    // A variable that is set but empty is passed over like one that is not set.
    for (const char* variable : {"TMP", "TMPDIR"}) {
        if (std::string value = OperatingSystem::getEnvironmentVariableString(variable); !value.empty())
            return value;
    }
    return {};
}

} // namespace

std::filesystem::path PHREECLauncher::findProgram(const std::string& installation)
{
    return std::filesystem::path(installation) / "phreec2";
}

std::vector<std::string> PHREECLauncher::makeArguments(const std::string& modelFile, const std::string& folder,
                                                       const std::string& frequency, const std::string& uiURL)
{
    // Each option and its value are separate elements, so a folder name with spaces remains one
    // argument. The model file comes last, without an option of its own.
    return {"-e", "['R','L']", "-f", frequency, "-o", folder, "-ui", uiURL, modelFile};
}

// A failed read gives the same empty text as an empty file, which startSolver reports as missing
// output. The text "a\r\nb" becomes "a\nb\n": the last line gets a line feed even if the file has
// none.
std::string PHREECLauncher::readOutputFile(const std::filesystem::path& path)
{
    // PHREEC's run could have left a link or a FIFO in its place.
    std::istringstream file(ConfinedFiles::read(path.parent_path(), path).value_or(std::string()));
    std::string text;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line + "\n";
    }
    return text;
}

std::string PHREECLauncher::startSolver(const std::string& dataBaseURL, const std::string& frequency,
                                        const std::string& uiURL, const std::string& collection, UID meshID, bool debug,
                                        double metresPerUnit)
{
    // A folder made with a random name of its own, so that runs at the same time never share one.
    std::optional<ScratchFolder> folder;
    // The optional lets the folder be made inside the try block and still live until the end of
    // the run.
    try {
        folder.emplace("PHREEC_WORK", temporaryParent());
    } catch (...) {
        return folderError;
    }
    const std::filesystem::path path = folder->getPath();
    // Has no extension: ".pmd" and ".info" are appended below, and the exporter adds its own.
    const std::string base = (path / "model").string();
    // Whatever happens from here, a failed run leaves its folder for inspection.
    folder->keep();

    PHREECMeshExport exporter(application);
    if (const std::string error = exporter.exportMesh(dataBaseURL, collection, meshID, base, metresPerUnit);
        !error.empty())
        return std::string(meshError) + ": " + error;

    // Read after the export, so a run that stops here leaves the finished input files in the
    // folder.
    const std::string installation = OperatingSystem::getEnvironmentVariableString("PHREEC_PATH");
    if (installation.empty())
        return "ERROR: Unable to read PHREEC_PATH environment variable";
    ProcessOptions options;
    options.program = findProgram(installation);
    options.arguments = makeArguments(base + ".pmd", path.string(), frequency, uiURL);
    options.workingFolder = path;
    // For the log and the error text; the process takes its arguments from the vector. It is put
    // together before the sandbox receives the options, so it shows the solver's own command.
    std::string commandLine = options.program.string();
    for (const std::string& argument : options.arguments)
        commandLine += " " + argument;
    std::cout << commandLine << std::endl;
    // Declared outside the try block because it is waited for below. A solver that starts and then
    // fails shows up as an exit code, not as an exception here.
    ChildProcess process;
    try {
        // PHREEC reads the model that the user made, and reports to his client, whose address it is given.
        scripthost::Sandbox::confineSolver(options, {.network = true});
        process = scripthost::Sandbox::start(options);
    } catch (const std::exception& failure) {
        return "ERROR: Unable to run PHREEC executable. Command line: " + commandLine + " (" + failure.what() + ")";
    }
    // The output file must not be read before the solver has ended, or it could be cut short.
    const int exitCode = process.wait();
    const std::string end = exitCode != 0 ? scripthost::Sandbox::describeEndOf(process, exitCode) : std::string();

    // Read whatever the exit code, so that the text of a solver that failed midway still reaches
    // the caller.
    std::string output = readOutputFile(base + ".info");
    if (output.empty())
        return "ERROR: Unable to read solver output from file: " + base + ".info" +
               (exitCode != 0 ? " (PHREEC ended with " + end + ")" : "");
    if (exitCode != 0)
        output += "\nERROR: PHREEC ended with " + end + "; its output may be incomplete.";
    // Returns before the removal below, so the folder stays and its path is reported.
    if (debug)
        return output + "\n\nWARNING: The working folder has not been deleted for debugging purposes: " + path.string();
    // After keep(), the folder has to be removed explicitly. The error_code form reports a failure
    // without throwing, so the solver's output is still returned, with a note added.
    std::error_code failure;
    std::filesystem::remove_all(path, failure);
    if (failure)
        output += "\nERROR: Unable to remove the temporary working directory: " + path.string();
    return output;
}

} // namespace bv::phreec
