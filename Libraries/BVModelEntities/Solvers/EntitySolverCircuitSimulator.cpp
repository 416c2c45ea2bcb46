/*
 * Defines the settings of a circuit analysis and keeps them consistent with each other.
 * createProperties adds the parameters of all three analyses at once, and switching the analysis
 * only changes which of them are visible. A later change passes through adaptProperties, which
 * points the element list at the chosen circuit and then shows the parameters of the chosen
 * analysis. Properties are looked up by their names, so a name in a definition must match the one
 * in the lookups.
 */
#include "BVModelEntities/Solvers/EntitySolverCircuitSimulator.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntitySolverCircuitSimulator);

void EntitySolverCircuitSimulator::createProperties(const std::string& circuitFolderName, bv::UID circuitFolderID,
                                                    const std::string&)
{
    const PropertyDefiner settings(getProperties(), "Settings", "default");
    settings.addSelection("Simulation Type", {".dc", ".TRAN", ".ac"}, ".dc");
    const auto& circuit = settings.addEntityList("Circuit", circuitFolderName, circuitFolderID);

    const PropertyDefiner dc = settings.inGroup("DC-Settings");
    // Elements are picked from below the circuit, so the circuit's value, not the circuit folder,
    // is the container of this list.
    dc.addEntityList("Element", circuit.getValueName(), circuit.getValueID());
    dc.addString("From", "0");
    dc.addString("To", "100");
    dc.addString("Step", "10");

    const PropertyDefiner transient = settings.inGroup("TRAN-Settings");
    transient.addString("Duration", "10ms");
    transient.addString("TimeSteps", "1ms");

    const PropertyDefiner ac = settings.inGroup("AC-Properties");
    ac.addSelection("Variation", {"dec", "oct", "lin"}, "lin");
    ac.addString("Number of Points", "100");
    ac.addString("Starting Frequency", "1");
    ac.addString("Final Frequency", "100HZ");

    // Matches the default of "Simulation Type", so only the four DC parameters start visible.
    showParametersOf(".dc");
    setModified();
}

void EntitySolverCircuitSimulator::setCircuitFolder(const std::string& circuitName, bv::UID circuitID)
{
    EntityPropertiesEntityList* circuit = PropertyHelper::getEntityListProperty(this, "Circuit");
    circuit->setValueName(circuitName);
    circuit->setValueID(circuitID);
    // Must follow the two setters, since it reads the circuit's new name and ID.
    offerElementsOfCircuit();
    setModified();
}

bool EntitySolverCircuitSimulator::adaptProperties()
{
    // Called before the return expression: inside it, || would skip this step whenever the
    // visibility had already changed.
    const bool hasOtherElements = offerElementsOfCircuit();
    return showParametersOf(PropertyHelper::getSelectionPropertyValue(this, "Simulation Type")) || hasOtherElements;
}

bool EntitySolverCircuitSimulator::offerElementsOfCircuit()
{
    const EntityPropertiesEntityList* circuit = PropertyHelper::getEntityListProperty(this, "Circuit");
    EntityPropertiesEntityList* element = PropertyHelper::getEntityListProperty(this, "Element");
    // Both must match. A circuit that keeps its ID under a new name still updates the list.
    if (element->getEntityContainerName() == circuit->getValueName() &&
        element->getEntityContainerID() == circuit->getValueID())
        return false;

    element->setEntityContainerName(circuit->getValueName());
    element->setEntityContainerID(circuit->getValueID());
    return true;
}

bool EntitySolverCircuitSimulator::showParametersOf(const std::string& analysis)
{
    const bool isDc = analysis == ".dc";
    const bool isTransient = analysis == ".TRAN";

    EntityProperties& properties = getProperties();
    // With |= each group is updated; || would stop at the first change and leave the later groups
    // as they were.
    bool changed = properties.updateVisibility({"Element", "From", "To", "Step"}, isDc);
    changed |= properties.updateVisibility({"Duration", "TimeSteps"}, isTransient);
    // Any text other than ".dc" and ".TRAN" counts as an AC analysis.
    changed |= properties.updateVisibility({"Variation", "Number of Points", "Starting Frequency", "Final Frequency"},
                                           !isDc && !isTransient);
    return changed;
}
