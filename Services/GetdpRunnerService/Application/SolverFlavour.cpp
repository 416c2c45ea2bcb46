/*
 * Holds the two sets of names, texts and launcher choice that turn the shared application into a
 * GetDP or an Elmer service. Each set is built on the first call and handed out by reference,
 * which Application keeps for its whole life.
 */
#include "GetdpRunnerService/Application/SolverFlavour.h"

#include "GetdpRunnerService/Run/GetDPLauncher.h"

namespace bv::getdp {

const SolverFlavour& SolverFlavour::getdp()
{
    // The values are matched to the members by position alone. Most are strings, so two in the
    // wrong order still compile; a new member needs a value at the same place in both flavours.
    static const SolverFlavour flavour{"GetdpRunnerService",
                                       "GetDP",
                                       "GetDP:Solver:Create Solver",
                                       "GetDP:Solver:Run Solver",
                                       "GetDP:Sources:Define Electrostatic Potential",
                                       "CreateGetDPSolver",
                                       "RunGetDPSolver",
                                       "DefinePotential",
                                       "EntitySolverGetDP",
                                       "Solvers/GetDP",
                                       "GetDP",
                                       "\nGetDP solver started: ",
                                       "GETDP_WORK",
                                       "ERROR: Unable to run GETDP executable. Command line: ",
                                       [](Application& application) -> std::unique_ptr<GetDPLauncher> {
                                           // The lambda captures nothing, which is what lets it
                                           // become the plain function pointer createLauncher.
                                           return std::make_unique<GetDPLauncher>(application);
                                       }};
    return flavour;
}

const SolverFlavour& SolverFlavour::elmer()
{
    // The class name here is the one that makeSolverEntity compares with, so both have to change
    // together.
    static const SolverFlavour flavour{"ElmerRunnerService",
                                       "ElmerFEM",
                                       "ElmerFEM:Solver:Create Solver",
                                       "ElmerFEM:Solver:Run Solver",
                                       "ElmerFEM:Sources:Define Electrostatic Potential",
                                       "CreateElmerSolver",
                                       "RunElmerSolver",
                                       "DefineElmerPotential",
                                       "EntitySolverElmerFEM",
                                       "Solvers/ElmerFEM",
                                       "ElmerFEM",
                                       "\nElmer FEM solver started: ",
                                       "ELMERFEM_WORK",
                                       "ERROR: Unable to run ElmerFEM executable. Command line: ",
                                       [](Application& application) -> std::unique_ptr<GetDPLauncher> {
                                           // Returned as a pointer to the base launcher, so
                                           // runSingleSolver drives both programs in the same way.
                                           return std::make_unique<ElmerFEMLauncher>(application);
                                       }};
    return flavour;
}

} // namespace bv::getdp
