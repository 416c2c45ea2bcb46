#pragma once

#include <string>

namespace bv::getdp {

/// The names and texts by which the two builds of this service differ. Everything else they share.
struct SolverFlavour {
    std::string serviceName;
    std::string page;
    std::string solverClass;
    /// Followed by a number: "Solvers/GetDP1".
    std::string solverPrefix;
    std::string potentialCategory;
    std::string startMessage;
    std::string folderPrefix;
    std::string startFailure;

    static const SolverFlavour& getdp();
    static const SolverFlavour& elmer();
};

} // namespace bv::getdp
