#include "GetdpRunnerService/Application/SolverFlavour.h"

namespace bv::getdp {

const SolverFlavour& SolverFlavour::getdp()
{
    static const SolverFlavour flavour{"GetdpRunnerService",
                                       "GetDP",
                                       "EntitySolverGetDP",
                                       "Solvers/GetDP",
                                       "GetDP",
                                       "\nGetDP solver started: ",
                                       "GETDP_WORK",
                                       "ERROR: Unable to run GETDP executable. Command line: "};
    return flavour;
}

const SolverFlavour& SolverFlavour::elmer()
{
    static const SolverFlavour flavour{"ElmerRunnerService",
                                       "ElmerFEM",
                                       "EntitySolverElmerFEM",
                                       "Solvers/ElmerFEM",
                                       "ElmerFEM",
                                       "\nElmer FEM solver started: ",
                                       "ELMERFEM_WORK",
                                       "ERROR: Unable to run ElmerFEM executable. Command line: "};
    return flavour;
}

} // namespace bv::getdp
