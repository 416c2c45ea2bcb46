#pragma once

#include <memory>
#include <string>

namespace bv::getdp {

class Application;
class GetDPLauncher;

/// The names and texts by which the two builds of this service differ. Everything else they share.
struct SolverFlavour {
    std::string serviceName;
    std::string page;
    /// The buttons' full paths: page, group and text joined by ":".
    std::string createSolverPath;
    std::string runSolverPath;
    std::string definePotentialPath;
    /// The buttons' icons below the folder "Default", in the order of the paths.
    std::string createSolverIcon;
    std::string runSolverIcon;
    std::string definePotentialIcon;
    std::string solverClass;
    /// Followed by a number: "Solvers/GetDP1".
    std::string solverPrefix;
    std::string potentialCategory;
    std::string startMessage;
    std::string folderPrefix;
    std::string startFailure;
    /// The run driver of one solver's run.
    std::unique_ptr<GetDPLauncher> (*createLauncher)(Application& application);

    static const SolverFlavour& getdp();
    static const SolverFlavour& elmer();
};

} // namespace bv::getdp
