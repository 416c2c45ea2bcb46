#pragma once

#include "BVCore/Service/BasicServiceInformation.h"
#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"
#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "CircuitSolverService/Netlist/NodeAssigner.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class EntityFileText;

namespace bv {
class ApplicationBase;
}

namespace bv::circuits {

/// The circuit editor's side of the service: the element picker, the blocks, wires and circuit models of a circuit
/// as the model holds them, and the result curves of a run.
class BlockEntityHandler : public BusinessLogicHandler {
public:
    static GraphicsPickerCollectionPackage buildGraphicsPickerPackage();
    /// Sent in the name of the service, whose picker key the circuits carry.
    void fillGraphicsPicker(const BasicServiceInformation& service);

    /// Every block anywhere below the circuit, without its wires.
    BlockMap findAllBlockEntitiesByBlockID(const std::string& circuitName) const;
    /// The wires in the circuit's folder "Connections".
    ConnectionMap findAllEntityBlockConnections(const std::string& circuitName) const;
    /// The model "Circuit Models/<folder>/<name>", or null.
    std::shared_ptr<EntityFileText> getCircuitModel(const std::string& folder, const std::string& name) const;

    /// Stores a run's vectors as one series, and shows them in a voltage and a current plot below the solver. The
    /// element names map lower-case netlist names to the names that the user gave.
    void createResultCurves(std::map<std::string, std::vector<double>> vectors, const std::string& solverName,
                            const std::string& simulationType, const std::map<std::string, std::string>& elementNames,
                            ApplicationBase* application);

    static bool isCurrentVector(const std::string& name);
    /// Why the vectors of a run are no valid result of its analysis (no points, no vector beside the axis, vectors of
    /// other lengths, values that are not finite), or empty when they are. Each vector is told as `describeVector`
    /// tells it.
    static std::string checkResultVectors(const std::map<std::string, std::vector<double>>& vectors,
                                          const std::string& simulationType,
                                          const std::map<std::string, std::string>& elementNames = {});
    /// The element that a vector belongs to, as the user named it, or the vector's own name.
    static std::string displayNameOf(const std::string& vector, const std::map<std::string, std::string>& elements);
    /// The quantity of a vector as the user knows it: "the current through V1" for "v_v1#branch", "the voltage at
    /// node out" for "V(out)", "the voltage that VM1 measures" for its probe "vd_mid:0" (or, for a probe of no known
    /// meter, "the voltage from node mid to node 0").
    static std::string describeVector(const std::string& vector, const std::map<std::string, std::string>& elements);

private:
    const std::string m_connectionFolder = "Connections";
};

} // namespace bv::circuits
