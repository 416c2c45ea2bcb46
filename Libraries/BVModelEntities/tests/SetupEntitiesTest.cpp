/*
 * Tests setup and solver entities through their properties: units, materials, parameters,
 * coordinate systems and solver settings. A typical test creates the properties, edits them as a
 * user would, lets updateFromProperties react, and then checks visible names, values or the
 * messages that reached an observer. Where persistence matters, a TestProject stores and reloads
 * the entity, and the checks go on with the reloaded object. The edits look up existing properties
 * by name, so createProperties has to run before them.
 */
#include "BVCore/Json/Json.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Setup/EntityCoordinateSystem.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Setup/EntityParameter.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Solvers/EntitySolverCircuitSimulator.h"
#include "BVModelEntities/Solvers/EntitySolverGetDP.h"
#include "BVModelEntities/Solvers/EntitySolverMonitor.h"
#include "BVModelEntities/Solvers/EntitySolverOpenEMS.h"
#include "BVModelEntities/Solvers/EntitySolverPort.h"
#include "BVModelEntities/Solvers/EntitySolverPyrit.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Project/TestProject.h"
#include "UserEdits.h"

#include <gmock/gmock.h>

namespace bv::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(Units, ConvertWithTheirDefinedFactors)
{
    struct Case {
        const char* quantity;
        const char* unit;
        // A pointer to a member function lets one loop drive different conversions, which change
        // the value and the unit name in place.
        void (EntityUnits::*convert)(double&, std::string&) const;
        double value;
        double inSI;
    };
    // The expected numbers follow from the definitions: 5280 ft * 0.3048 = 1609.344 m, and 212
    // degF is (212 - 32) * 5 / 9 + 273.15 = 373.15 K.
    const Case cases[] = {
        {"Dimension", "mil", &EntityUnits::TurnToSIDimension, 1, 2.54e-5},
        {"Dimension", "in", &EntityUnits::TurnToSIDimension, 1, 0.0254},
        {"Dimension", "ft", &EntityUnits::TurnToSIDimension, 5280, 1609.344},
        {"Temperature", "degF", &EntityUnits::TurnToSITemperature, 212, 373.15},
        {"Temperature", "degC", &EntityUnits::TurnToSITemperature, 20, 293.15},
        {"Temperature", "K", &EntityUnits::TurnToSITemperature, 300, 300},
    };
    TestProject project;
    EntityUnits units;
    units.createProperties();
    // Each case is copied because the conversion overwrites its value.
    for (Case test : cases) {
        choose(units, test.quantity, test.unit);
        // Starts empty, so the check below proves that the conversion itself writes the name of
        // the chosen unit.
        std::string unit;
        (units.*test.convert)(test.value, unit);
        EXPECT_DOUBLE_EQ(test.value, test.inSI) << test.unit;
        EXPECT_EQ(unit, test.unit);
    }

    // Every other unit is an SI prefix before the default unit.
    const std::map<std::string, double> prefixes = {{"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6},
                                                    {"m", 1e-3},  {"c", 1e-2},  {"", 1},     {"k", 1e3},
                                                    {"M", 1e6},   {"G", 1e9},   {"T", 1e12}, {"P", 1e15}};
    const std::tuple<const char*, std::string, double (EntityUnits::*)() const> quantities[] = {
        {"Dimension", "m", &EntityUnits::getScaleToSIDimension},
        {"Frequency", "Hz", &EntityUnits::getScaleToSIFrequency},
        {"Time", "s", &EntityUnits::getScaleToSITime},
        {"Voltage", "V", &EntityUnits::getScaleToSIVoltage},
        {"Current", "A", &EntityUnits::getScaleToSICurrent},
        {"Conductance", "S", &EntityUnits::getScaleToSIConductance},
        {"Resistance", "Ohm", &EntityUnits::getScaleToSIResistance},
        {"Inductance", "H", &EntityUnits::getScaleToSIInductance},
        {"Capacitance", "F", &EntityUnits::getScaleToSICapacitance},
        {"Conductivity", "S/m", &EntityUnits::getScaleToSIConductivity}};
    for (const auto& [quantity, base, getScale] : quantities) {
        // The units come from the entity and not from a list in the test, so a newly offered unit
        // is checked too.
        for (const std::string& unit : getOptions(units, quantity)) {
            // These have no SI prefix; their factors are covered by the table of cases above.
            if (unit == "mil" || unit == "in" || unit == "ft")
                continue;
            // Asserted, not just expected: the prefix is cut off by length below, and that length
            // means nothing if the unit does not end with its base.
            ASSERT_THAT(unit, testing::EndsWith(base));
            choose(units, quantity, unit);
            // For "GHz" with the base "Hz" the first 3 - 2 = 1 character is the prefix "G", so the
            // scale has to be 1e9. A prefix that the map lacks makes at() throw and the test fail.
            EXPECT_EQ((units.*getScale)(), prefixes.at(unit.substr(0, unit.size() - base.size()))) << unit;
        }
    }

    // A unit without a known factor has to raise an exception instead of yielding some scale. This
    // comes last because it takes the regular options away from "Time".
    PropertyHelper::getSelectionProperty(&units, "Time")->resetOptions({"fortnight"});
    EXPECT_THROW(units.getScaleToSITime(), InvalidArgumentException);
}

TEST(Units, OfferOnlyTheQuantitiesThatServicesApply)
{
    // No solver reads temperatures, currents or conductances, so choosing their unit would change nothing.
    EntityUnits units;
    units.createProperties();
    EXPECT_THAT(getVisibleNames(units), UnorderedElementsAre("Dimension", "Frequency", "Time", "Voltage", "Resistance",
                                                             "Inductance", "Capacitance", "Conductivity"));
    // Hidden is not removed: the selection can still be found and keeps its options.
    EXPECT_EQ(getOptions(units, "Current").size(), 6u) << "a project may still hold them";
}

// Changing the type sets the mesh priority, to 100 for PEC and 0 for Volumetric, and decides which
// properties are visible. The priority is set just when the type changes, so a value entered
// afterwards has to survive further updates and a reload.
TEST(Material, AConductorHidesItsConstantsAndWinsTheMesh)
{
    TestProject project;
    auto material = project.create<EntityMaterial>("Materials/Copper");
    material->createProperties();

    choose(*material, "Material type", "PEC");
    EXPECT_TRUE(material->updateFromProperties());
    EXPECT_THAT(getVisibleNames(*material), UnorderedElementsAre("Material type", "Mesh priority"));
    EXPECT_EQ(PropertyHelper::getDoublePropertyValue(material.get(), "Mesh priority"), 100);

    // A user's own priority while the type stays PEC: the update has to report no change and must
    // not put 100 back.
    PropertyHelper::setDoublePropertyValue(7, material.get(), "Mesh priority");
    EXPECT_FALSE(material->updateFromProperties());
    // Continuing with the reloaded object shows that loading does not reset the priority either,
    // and that the next change of type works on a restored entity.
    material = project.storeAndReload(*material);
    EXPECT_EQ(PropertyHelper::getDoublePropertyValue(material.get(), "Mesh priority"), 7);

    choose(*material, "Material type", "Volumetric");
    EXPECT_TRUE(material->updateFromProperties());
    EXPECT_EQ(getVisibleNames(*material).size(), 5u);
    // The change of type replaces even the user's 7.
    EXPECT_EQ(PropertyHelper::getDoublePropertyValue(material.get(), "Mesh priority"), 0);
}

TEST(Parameter, KeepsItsDependenciesAsSortedPairs)
{
    TestProject project;
    auto parameter = project.create<EntityParameter>("Parameters/width");
    parameter->createProperties();
    // The expression and its numeric result are kept apart. The test writes the 6 into "#Value"
    // itself, so the check of getNumericValue does not rely on the text being evaluated.
    parameter->setValue("2 * 3");
    PropertyHelper::setDoublePropertyValue(6, parameter.get(), "#Value");
    // Added out of order, with UID 7 under two properties. The entry for 9 is taken out again,
    // which leaves (3, X), (7, X) and (7, Y).
    parameter->addDependency(7, "Y", "Origin");
    parameter->addDependency(3, "X", "Origin");
    parameter->addDependency(7, "X", "Origin");
    parameter->addDependency(9, "X", "Origin");
    parameter->removeDependency(9, "X", "Origin");

    const auto reloaded = project.storeAndReload(*parameter);
    EXPECT_EQ(reloaded->getValue(), "2 * 3");
    EXPECT_EQ(reloaded->getNumericValue(), 6);
    EXPECT_EQ(reloaded->getDependencies(), parameter->getDependencies());
    EXPECT_FALSE(reloaded->hasDependency(9));
    // The document holds one UID for each pair, in sorted order, so 7 appears twice.
    EXPECT_THAT(project.getDocument(*parameter)["dependUID"].get<std::vector<UID>>(), ElementsAre(3, 7, 7));

    // Shortens one of the two parallel arrays: dependUID still holds 3, 7, 7, but dependProp just
    // "A/B". Loading has to pair entries only as far as both arrays reach, which leaves UID 3 with
    // "A/B".
    project.updateDocument(*parameter, bson::document("$set", bson::document("dependProp", bson::array("A/B"))));
    EXPECT_EQ(project.reload(*parameter)->getDependencies(), (EntityParameter::Dependencies{{3, {{"A/B", true}}}}));
}

TEST(CoordinateSystem, SendsItsEvaluatedPositionAndKeepsItsRole)
{
    TestProject project;
    auto system = project.create<EntityCoordinateSystem>("Coordinate Systems/Global");
    system->createProperties();
    system->setGlobal(true);
    system->setActive(true);
    // The text in "X" is no number and must not disturb the position, which is read from the "#"
    // properties: X stays at 0 and Y becomes 2.5.
    PropertyHelper::setStringPropertyValue("not evaluated yet", system.get(), "X", "Origin");
    PropertyHelper::setDoublePropertyValue(2.5, system.get(), "#Y", "Origin");

    system = project.storeAndReload(*system);
    // Both checks use the reloaded system, so the global and active flags must have been stored:
    // the first makes the tree item read-only, and together they select the icon.
    EXPECT_FALSE(system->getTreeItemEditable());
    EXPECT_EQ(system->getTreeItemIcons().getHiddenIcon(), "Default/GlobalCoordinateSystemHiddenActive");

    system->addVisualizationNodes();
    system->updateVisualizationItem();
    // The node has to be added before it can be updated, so the order of the messages matters.
    EXPECT_THAT(project.observer.getActions(), ElementsAre("UI.View.Node.AddCS", "UI.View.Node.UpdateCS"));
    for (const auto& message : project.observer.messages) {
        // The first three numbers are the origin with the edited Y; the other six come from the
        // untouched defaults. The adding and the updating message must agree on all nine.
        EXPECT_THAT(json::getDoubleVector(message.content, "Position"), ElementsAre(0, 2.5, 0, 0, 0, 1, 1, 0, 0));
        EXPECT_TRUE(json::getBool(message.content, "Active"));
    }
}

TEST(SolverSettings, RunThroughTheirServicesButtonInGlobalCoordinates)
{
    // Pairs the class name known to the factory with the button that its "Run" entry should
    // trigger. An empty string means that no such entry is expected.
    const std::pair<const char*, const char*> kinds[] = {
        {"EntitySolverCircuitSimulator", "Circuit Simulator/Simulate/Run Simulation"},
        {"EntitySolverDataProcessing", "Data Processing/Pipeline Handling/Run"},
        {"EntitySolverElmerFEM", "ElmerFEM/Solver/Run Solver"},
        {"EntitySolverFDTD", "FDTD/Solver/Run Solver"},
        {"EntitySolverFITTD", "FIT-TD/Solver/Run Solver"},
        {"EntitySolverGetDP", "GetDP/Solver/Run Solver"},
        {"EntitySolverOpenEMS", "OpenEMS/Solver/Run Solver"},
        {"EntitySolverPHREEC", "PHREEC/Solver/Run Solver"},
        {"EntitySolverPyrit", "Pyrit/Solver/Run Solver"},
        {"EntitySolverKriging", ""}};
    for (const auto& [className, button] : kinds) {
        // Declared before the solver, so that it is destroyed after the solver that was given its
        // address.
        RecordingObserver observer;
        const std::unique_ptr<EntityBase> solver = EntityFactory::instance().create(className);
        solver->setName("Solvers/One");
        solver->setObserver(&observer);

        MenuCfg menu;
        solver->fillContextMenu(nullptr, menu);
        const MenuButtonCfg* run = menu.findMenuButton("Run");
        // The search gives null if the menu has no "Run", which is mapped to the empty string of
        // the table.
        EXPECT_EQ(run ? run->getTriggerButton() : "", button);

        solver->addVisualizationNodes();
        // at(0) throws if no message was sent, so a solver that stays silent fails here too.
        EXPECT_TRUE(json::getBool(observer.messages.at(0).content, "Model.Item.RequiresGlobalTransformation"));
    }
}

TEST(SolverSettings, ReloadWithTheirDefaultsAndTheirMesh)
{
    TestProject project;
    auto openEms = project.create<EntitySolverOpenEMS>("Solvers/FDTD");
    openEms->createProperties("Meshes", 5, "Meshes/Grid", 6);
    // Freshly created defaults must not look like pending edits.
    EXPECT_FALSE(openEms->getProperties().anyPropertyNeedsUpdate());
    openEms = project.storeAndReload(*openEms);
    EXPECT_EQ(openEms->getProperties().getNumberOfProperties(), 16u);
    EXPECT_EQ(PropertyHelper::getEntityListPropertyValueID(openEms.get(), "Mesh", "General"), 6u);
    EXPECT_EQ(PropertyHelper::getDoublePropertyValue(openEms.get(), "Energy stop level", "Simulation"), 1e-5);
    EXPECT_THAT(getOptions(*openEms, "Zmax", "Boundaries"), ElementsAre("PEC", "PMC", "MUR", "PML_8"));

    auto getDp = project.create<EntitySolverGetDP>("Solvers/GetDP");
    // No mesh is selected at the start: an empty name goes with invalidUID.
    getDp->createProperties("Meshes", 5, "", invalidUID);
    getDp = project.storeAndReload(*getDp);
    EXPECT_THAT(getVisibleNames(*getDp), UnorderedElementsAre("Mesh", "Problem type", "Boundary potential", "Debug"));
    // The visibility already fits the stored defaults, so the first update after loading has
    // nothing to change.
    EXPECT_FALSE(getDp->updateFromProperties());
}

TEST(SolverSettings, ShowWhatTheChosenKindOfRunNeeds)
{
    TestProject project;
    EntitySolverPyrit pyrit;
    pyrit.createProperties("Meshes", 1, "Meshes/A", 2, "Scripts", 3, "Scripts/B", 4);
    EntitySolverCircuitSimulator circuit;
    circuit.createProperties("Circuits", 1);
    EntitySolverMonitor monitor;
    monitor.createProperties();
    EntitySolverPort port;
    port.createProperties("Signals", 1, "Signals/Pulse", 2);

    using Names = std::set<std::string>;
    // Each row holds an entity, the property to edit, its new value, and the names that should
    // appear and disappear. The rows run in order on the same objects and build on each other:
    // "Timestep" appears when the monitor's domain becomes "Time", and the next monitor row hides
    // it again.
    const std::tuple<EntityBase*, const char*, const char*, Names, Names> edits[] = {
        {&pyrit, "Problem type", "Electrostatics", {"Mesh", "Boundary potential"}, {"Script"}},
        {&circuit, "Simulation Type", ".TRAN", {"Duration", "TimeSteps"}, {"Element", "From", "To", "Step"}},
        {&circuit,
         "Simulation Type",
         ".ac",
         {"Variation", "Number of Points", "Starting Frequency", "Final Frequency"},
         {"Duration", "TimeSteps"}},
        {&monitor, "Geometry", "Edge", {}, {}},
        {&monitor, "Domain", "Time", {"Timestep"}, {"Filter frequency", "Sampling rate"}},
        {&monitor, "Observed Volume", "Center-Point", {"Sampling rate"}, {"Timestep"}},
        {&port, "Location selection", "Free", {"X-Coordinate", "Y-Coordinate", "Z-Coordinate"}, {}},
    };
    for (const auto& [entity, property, value, shown, hidden] : edits) {
        // The expectation starts from what is visible before the edit, so names that a row does
        // not mention must stay as they are. The insert fails for a name that was already visible
        // and the erase for one that was not, which checks the starting state as well.
        Names expected = getVisibleNames(*entity);
        for (const std::string& name : shown)
            EXPECT_TRUE(expected.insert(name).second) << name;
        for (const std::string& name : hidden)
            EXPECT_TRUE(expected.erase(name)) << name;

        choose(*entity, property, value);
        // In this table an update reports a change exactly where new names appear. The "Edge" row
        // shows and hides nothing, so it has to return false.
        EXPECT_EQ(entity->updateFromProperties(), !shown.empty()) << value;
        EXPECT_EQ(getVisibleNames(*entity), expected) << value;
        EXPECT_FALSE(entity->getProperties().anyPropertyNeedsUpdate());
    }

    // Picking another circuit has to redirect the "Element" list to that circuit, whose ID 8
    // becomes its container.
    PropertyHelper::getEntityListProperty(&circuit, "Circuit")->setValueID(8);
    EXPECT_TRUE(circuit.updateFromProperties());
    EXPECT_EQ(PropertyHelper::getEntityListProperty(&circuit, "Element")->getEntityContainerID(), 8u);
}

} // namespace
} // namespace bv::test
