/*
 * Tests the way of an electrostatic problem through GetDP: the problem file, the mesh's
 * conversion, the result table, the solver process with its output, and the working folder. The
 * electrostatic cases build a problem in memory from mesh items, materials, physical names and a
 * small mesh text, then look for fragments in the written file or in the message of the exception.
 * The tests of the process and the folder work on the real system: they start a shell, create
 * files and lower a resource limit for a while.
 */
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Solvers/EntitySolverGetDP.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "GetdpRunnerService/Mesh/MshConversion.h"
#include "GetdpRunnerService/Problem/SolverElectrostatics.h"
#include "GetdpRunnerService/Results/PosTable.h"
#include "GetdpRunnerService/Run/GetDPLauncher.h"
#include "GetdpRunnerService/Run/SolverProcessRunner.h"

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <sys/resource.h>

using namespace bv::getdp;

namespace {

/// A mesh item of the solver's mesh, with its material and, when given, its potential.
void addItem(SolverElectrostatics& problem, bv::UID id, const std::string& name, const std::string& material,
             std::optional<double> potential = std::nullopt)
{
    bv::EntityInformation information;
    information.setEntityID(id);
    // The entity's name starts with the mesh's name, while the physical names leave it out:
    // "Meshes/Mesh1/Mesh/Parts/Loose" belongs to "#Parts/Loose". Therefore meshDataName has to be
    // set before the first call.
    information.setEntityName(problem.meshDataName + "/" + name);
    information.setEntityType("EntityMeshTetItem");
    problem.meshItemInfo[id] = information;
    EntityProperties& properties = problem.meshItemProperties[id];
    EntityPropertiesEntityList::createProperty("Solver", "Material", "Materials", 1, material, 2, "", properties);
    // Without a potential the property does not exist at all, which differs from 0 V: a metal item
    // without it floats or takes the potential of a neighbour.
    if (potential)
        EntityPropertiesDouble::createProperty("Solver", "Electrostatic Potential", *potential, "", properties);
}

void addMaterial(SolverElectrostatics& problem, const std::string& name, const std::string& type,
                 std::optional<double> permittivity)
{
    // The key is the name that an item's "Material" property holds; an item finds its material
    // through equal text.
    EntityProperties& properties = problem.materialProperties[name];
    EntityPropertiesSelection::createProperty("General", "Material type", {"Volumetric", "PEC"}, type, "", properties);
    if (permittivity)
        EntityPropertiesDouble::createProperty("Electromagnetic", "Permittivity (relative)", *permittivity, "",
                                               properties);
}

/// The material is the name that the item's property selects.
std::string selectedName(const EntityPropertiesEntityList& material)
{
    return material.getValueName();
}

} // namespace

/// A version 2.2 mesh file of surface triangles only: region tag and three node numbers each.
std::string surfaceMesh(std::initializer_list<std::pair<int, std::array<int, 3>>> triangles)
{
    // The text has no $Nodes section, since contact is judged by shared node numbers and not by
    // coordinates. For the first triangle {4, {4, 5, 6}} the line is "1 2 2 4 1 4 5 6": number,
    // triangle type, two tags of which the first is the region, then the nodes.
    std::string text = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Elements\n" + std::to_string(triangles.size()) + "\n";
    int number = 0;
    for (const auto& [tag, nodes] : triangles)
        text += std::to_string(++number) + " 2 2 " + std::to_string(tag) + " 1 " + std::to_string(nodes[0]) + " " +
                std::to_string(nodes[1]) + " " + std::to_string(nodes[2]) + "\n";
    return text + "$EndElements\n";
}

// Writes the same four items with three meshes, so that the node numbers alone decide whether
// Loose and Other float or take a potential. The expected fragments span several lines and thereby
// also fix the order of neighbouring entries.
TEST(SolverElectrostatics, AMetalBodyWithoutPotentialFloatsOrTakesThePotentialOfWhatItTouches)
{
    // Held carries 10 V, the outer boundary 2.5 V; Loose and Other are metal without a potential. Bodies touch where
    // their surfaces share a node.
    struct Case {
        const char* what;
        std::string mesh;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    const std::array<int, 3> held = {1, 2, 3}, boundary = {20, 21, 22};
    // In the second case Other {6, 8, 3} shares node 3 with Held and node 6 with Loose {4, 5, 6},
    // so the 10 V pass through Other to a body that does not touch Held itself. In the third,
    // Loose shares node 20 with the boundary and takes 2.5 V, while Other, with nodes of its own,
    // still floats and is numbered floating1.
    const Case cases[] = {
        {"apart: both float, each with its own potential and no charge",
         surfaceMesh({{3, held}, {4, {4, 5, 6}}, {5, {7, 8, 9}}, {6, boundary}}),
         {"   potential1 = Region[{3}]; \n   floating1 = Region[{4}]; \n   floating2 = Region[{5}]; \n\n",
          "   DomainCC_Ele = Region[{material1}]; \n   Floating_Ele = Region[{floating1,floating2}]; \n}\n",
          "      { Region potential1; Value 0.0; }\n      { Region floating1; Value 0.0; }\n      { Region floating2; "
          "Value 0.0; }\n      { Region SurfInf; Value 0.0; }\n",
          "  { Name FloatingCharge; Type Assign;\n    Case {\n      { Region floating1; Value 0.0; }\n      { Region "
          "floating2; Value 0.0; }\n    }\n  }\n}\n",
          "Entity NodesOf[All, Not Floating_Ele]; }", "Entity GroupsOfNodesOf[Floating_Ele]; }",
          "GlobalTerm { [ -Dof{Q} , {U} ]; In Floating_Ele; }"},
         {}},
        {"touching the held one through the other: both take its potential",
         surfaceMesh({{3, held}, {4, {4, 5, 6}}, {5, {6, 8, 3}}, {6, boundary}}),
         {"{ Region potential1; Value 10; }\n      { Region potential2; Value 10; }\n      { Region potential3; Value "
          "10; }\n      { Region SurfInf; Value 2.5; }\n",
          "   potential1 = Region[{3}]; \n   potential2 = Region[{4}]; \n   potential3 = Region[{5}]; \n\n"},
         {"Floating", "floating"}},
        {"touching the outer boundary: they take its potential",
         surfaceMesh({{3, held}, {4, {4, 5, 20}}, {5, {7, 8, 9}}, {6, boundary}}),
         {"{ Region potential1; Value 10; }\n      { Region potential2; Value 2.5; }\n",
          "   floating1 = Region[{5}]; "},
         {}},
    };
    for (const Case& test : cases) {
        EntitySolverGetDP solver(7, nullptr, nullptr, nullptr);
        EntityPropertiesDouble::createProperty("Solver", "Boundary potential", 2.5, "", solver.getProperties());
        SolverElectrostatics problem;
        // The problem holds the address of a local object, which has to live as long as the file
        // is being written.
        problem.solverEntity = &solver;
        problem.meshDataName = "Meshes/Mesh1/Mesh";
        // The numbers are the region tags of the mesh text. '*' marks a volume and '#' the surface
        // of an item; tag 7 has no triangle in these meshes, because Air is no conductor.
        problem.physicalNames = {{"*Air", 1},         {"#Held", 3},     {"#Parts/Loose", 4},
                                 {"#Parts/Other", 5}, {"$BOUNDARY", 6}, {"#Air", 7}};
        addItem(problem, 10, "Air", "Materials/Air");
        addItem(problem, 11, "Held", "Materials/Metal", 10.0);
        addItem(problem, 12, "Parts/Loose", "Materials/Metal");
        addItem(problem, 13, "Parts/Other", "Materials/Metal");
        addMaterial(problem, "Materials/Air", "Volumetric", 1.0);
        // The metal has no permittivity, and the file has to be written all the same.
        addMaterial(problem, "Materials/Metal", "PEC", std::nullopt);
        problem.meshFile = test.mesh;
        std::ostringstream file;
        problem.writeProblemFile(file, selectedName);
        // A failed search prints the whole problem file after the fragment, so that the difference
        // can be seen without a debugger.
        for (const std::string& part : test.expected)
            EXPECT_NE(file.str().find(part), std::string::npos) << test.what << ": " << part << "\n" << file.str();
        // Neither spelling may occur in the case where both bodies have got a potential:
        // "Floating" would come from the sets and constraints, "floating" from the region names.
        for (const std::string& part : test.absent)
            EXPECT_EQ(file.str().find(part), std::string::npos) << test.what << ": " << part << "\n" << file.str();
    }
}

TEST(SolverElectrostatics, MetalBodiesWithoutPotentialAreRefusedByNameWhereTheyCannotBeSolvedAlone)
{
    // In the first mesh Loose {3, 5, 20} shares node 3 with Held {1, 2, 3} and node 20 with the
    // boundary {20, 21, 22}. In the second, Loose and Other share node 6 and touch nothing that
    // has a potential to pass on.
    const std::pair<std::string, const char*> cases[] = {
        // Between the held body at 10 V and the boundary at 0 V, Loose would short-circuit them.
        {surfaceMesh({{3, {1, 2, 3}}, {4, {3, 5, 20}}, {5, {7, 8, 9}}, {6, {20, 21, 22}}}),
         "Parts/Loose is a perfect conductor without an \"Electrostatic Potential\" that touches conductors of "
         "different potentials (Held at 10 V, the outer boundary at 0 V), which it would short-circuit; no results "
         "are stored."},
        // Two floating bodies that touch are one conductor of two regions.
        {surfaceMesh({{3, {1, 2, 3}}, {4, {4, 5, 6}}, {5, {6, 8, 9}}, {6, {20, 21, 22}}}),
         "Parts/Loose and Parts/Other are perfect conductors without an \"Electrostatic Potential\" that touch"},
    };
    for (const auto& [mesh, message] : cases) {
        // No solver entity is set here, and the expected message gives the outer boundary 0 V in
        // that case.
        SolverElectrostatics problem;
        problem.meshDataName = "Meshes/Mesh1/Mesh";
        problem.physicalNames = {{"*Air", 1}, {"#Held", 3}, {"#Parts/Loose", 4}, {"#Parts/Other", 5}, {"$BOUNDARY", 6}};
        addItem(problem, 10, "Air", "Materials/Air");
        addItem(problem, 11, "Held", "Materials/Metal", 10.0);
        addItem(problem, 12, "Parts/Loose", "Materials/Metal");
        addItem(problem, 13, "Parts/Other", "Materials/Metal");
        addMaterial(problem, "Materials/Air", "Volumetric", 1.0);
        addMaterial(problem, "Materials/Metal", "PEC", std::nullopt);
        problem.meshFile = mesh;
        std::ostringstream file;
        try {
            problem.writeProblemFile(file, selectedName);
            // Reached when nothing was thrown, which would mean that a problem without a solution
            // had been accepted.
            ADD_FAILURE() << message << ": taken";
        } catch (const std::runtime_error& error) {
            // A search instead of a comparison, since the second expectation is just the part of
            // the message that names the two bodies.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

// Checks a dielectric box around a metal plate: the file must give the box a material region and a
// permittivity, and the plate a potential region alone.
TEST(SolverElectrostatics, PecMaterialsStayOutOfTheDomainButUseUpTheirNumber)
{
    EntitySolverGetDP solver(7, nullptr, nullptr, nullptr);
    EntityPropertiesDouble::createProperty("Solver", "Boundary potential", 2.5, "", solver.getProperties());
    SolverElectrostatics problem;
    problem.solverEntity = &solver;
    problem.meshDataName = "Meshes/Mesh1/Mesh";
    problem.physicalNames = {{"*Box", 1}, {"*Plate", 2}, {"#Box", 3}, {"#Plate", 4}, {"$BOUNDARY", 5}};
    // The plate lies inside the box, apart from its outer boundary.
    problem.meshFile = surfaceMesh({{3, {1, 2, 3}}, {4, {1, 2, 3}}, {3, {20, 21, 22}}, {5, {20, 21, 22}}});
    // Box shares nodes with the plate and with the outer boundary, yet this is no conflict,
    // because it is a dielectric without a potential. Plate and boundary share none and can
    // therefore stand at 10 V and 2.5 V.
    addItem(problem, 11, "Box", "Materials/Air");
    addItem(problem, 12, "Plate", "Materials/Metal", 10.0);
    addMaterial(problem, "Materials/Air", "Volumetric", 1.0);
    // Here the metal does have a permittivity, and still the expected Function block holds nothing
    // but epsr[material1].
    addMaterial(problem, "Materials/Metal", "PEC", 1.0);
    EXPECT_TRUE(problem.isPECMaterial("Materials/Metal"));
    EXPECT_FALSE(problem.isPECMaterial("Materials/Air"));
    // A name that no material has is answered with false and not with an exception.
    EXPECT_FALSE(problem.isPECMaterial("Materials/Unknown"));

    std::ostringstream file;
    problem.writeProblemFile(file, selectedName);
    const std::string text = file.str();
    // The comparison from the first character fixes the order of the groups and their blanks.
    // Plate appears by its surface tag 4 as potential1; its volume tag 2 occurs in no region.
    EXPECT_TRUE(text.starts_with("Group{\n\n   material1 = Region[{1}]; \n\n   potential1 = Region[{4}]; \n\n"
                                 "   SurfInf = Region[{5}]; \n\n   DomainCC_Ele = Region[{material1}]; \n}\n\n"
                                 "Function {\n   epsr[material1] = 1; \n}\n\n"))
        << text;
    EXPECT_EQ(text.find("material2"), std::string::npos);
    // The constraint with the real values is followed by a second one over the same regions whose
    // values are zero; both must list each electrode and the boundary.
    EXPECT_NE(text.find("      { Region potential1; Value 10; }\n      { Region SurfInf; Value 2.5; }\n"),
              std::string::npos);
    EXPECT_NE(text.find("      { Region potential1; Value 0.0; }\n      { Region SurfInf; Value 0.0; }\n"),
              std::string::npos);
    // The edge functions are held on the electrodes' edges too.
    EXPECT_NE(text.find("{ NameOfCoef v2; EntityType EdgesOf;"), std::string::npos);
    // The results are printed region by region, and the file's name ends in the tag of its region,
    // such as 4 in "potential#4.pos".
    EXPECT_NE(text.find("File \"potential#3.pos\"]; \n       Print[v, OnElementsOf Region[{4}], Format Table, File "
                        "\"potential#4.pos\"]; \n     } \n  } \n} \n"),
              std::string::npos);
}

// Writes one plate and one boundary value with four voltage units and expects the product with
// voltsPerUnit in the file.
TEST(SolverElectrostatics, PotentialsReachGetDPInVoltsWhateverTheVoltageUnit)
{
    // Typed values and the project's voltage unit, against the volts that the problem file holds.
    const std::tuple<double, double, double, const char*, const char*> cases[] = {
        {10, 2.5, 1, "Value 10;", "Value 2.5;"},
        {10, 2.5, 1e3, "Value 10000;", "Value 2500;"},
        {1500, -3000, 1e-3, "Value 1.5;", "Value -3;"},
        {0.25, 0, 1e6, "Value 250000;", "Value 0;"}};
    for (const auto& [typed, boundary, voltsPerUnit, item, outer] : cases) {
        EntitySolverGetDP solver(7, nullptr, nullptr, nullptr);
        EntityPropertiesDouble::createProperty("Solver", "Boundary potential", boundary, "", solver.getProperties());
        SolverElectrostatics problem;
        problem.solverEntity = &solver;
        problem.voltsPerUnit = voltsPerUnit;
        problem.meshDataName = "Meshes/Mesh1/Mesh";
        problem.physicalNames = {{"*Box", 1}, {"*Plate", 2}, {"#Box", 3}, {"#Plate", 4}, {"$BOUNDARY", 5}};
        problem.meshFile = surfaceMesh({{3, {1, 2, 3}}, {4, {1, 2, 3}}, {3, {20, 21, 22}}, {5, {20, 21, 22}}});
        addItem(problem, 11, "Box", "Materials/Air");
        addItem(problem, 12, "Plate", "Materials/Metal", typed);
        addMaterial(problem, "Materials/Air", "Volumetric", 1.0);
        addMaterial(problem, "Materials/Metal", "PEC", 1.0);
        std::ostringstream file;
        problem.writeProblemFile(file, selectedName);
        // One fragment for both values makes sure that the plate and the boundary are converted in
        // the same constraint.
        EXPECT_NE(file.str().find(std::string("{ Region potential1; ") + item + " }\n      { Region SurfInf; " + outer +
                                  " }"),
                  std::string::npos)
            << typed << " at " << voltsPerUnit;
    }
}

TEST(SolverElectrostatics, PotentialsBeyondTheRangeOfNumbersInVoltsAreRefusedByName)
{
    // 1e303 MV and -1e303 MV are 1e309 V: finite as typed, infinite once in volts.
    const std::tuple<double, double, const char*> cases[] = {
        {1e303, 0, "\"Electrostatic Potential\" of Meshes/Mesh1/Mesh/Plate is 1e+303 MV"},
        {10, -1e303, "\"Boundary potential\" of Solvers/GetDP is -1e+303 MV"}};
    for (const auto& [typed, boundary, message] : cases) {
        EntitySolverGetDP solver(7, nullptr, nullptr, nullptr);
        // The message for the boundary value gives the solver's name, so this test has to set one.
        solver.setName("Solvers/GetDP");
        EntityPropertiesDouble::createProperty("Solver", "Boundary potential", boundary, "", solver.getProperties());
        SolverElectrostatics problem;
        problem.solverEntity = &solver;
        problem.voltsPerUnit = 1e6;
        // The unit is there for the message, which repeats the value as typed, "1e+303 MV", since
        // the value in volts would merely read as infinite.
        problem.voltageUnit = "MV";
        problem.meshDataName = "Meshes/Mesh1/Mesh";
        problem.physicalNames = {{"*Box", 1}, {"*Plate", 2}, {"#Box", 3}, {"#Plate", 4}, {"$BOUNDARY", 5}};
        problem.meshFile = surfaceMesh({{3, {1, 2, 3}}, {4, {1, 2, 3}}, {3, {20, 21, 22}}, {5, {20, 21, 22}}});
        addItem(problem, 11, "Box", "Materials/Air");
        addItem(problem, 12, "Plate", "Materials/Metal", typed);
        addMaterial(problem, "Materials/Air", "Volumetric", 1.0);
        addMaterial(problem, "Materials/Metal", "PEC", 1.0);
        std::ostringstream file;
        try {
            problem.writeProblemFile(file, selectedName);
            ADD_FAILURE() << message << ": taken";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(SolverElectrostatics, ItemsAtDifferentPotentialsThatTouchAreRefusedByName)
{
    // A rod inside a tube, whose surfaces share node 3 where the dielectric between them was lost, and a plate
    // apart from both whose surface shares two nodes with the outer boundary.
    struct Case {
        double rod, tube, plate, boundary;
        const char* refused;
    };
    // A null message marks potentials with which the contact is allowed, because both sides are
    // equal. The first two rows swap the values of Rod and Tube and expect the names in the same
    // order. The last row keeps Rod and Tube equal, so that the conflict of Plate and boundary is
    // the one reported.
    const Case cases[] = {
        {10, 0, 0, 0, "Parts/Rod at 10 kV and Tube at 0 kV touch (their surfaces share 1 node of the mesh)"},
        {0, 10, 0, 0, "Parts/Rod at 0 kV and Tube at 10 kV touch"},
        {10, 10, 0, 0, nullptr},
        {10, 10, 0.5, 0.5, nullptr},
        {10, 10, 5, 0,
         "Plate at 5 kV and the outer boundary of the mesh, held at the solver's \"Boundary potential\" of 0 kV, touch "
         "(their surfaces share 2 nodes of the mesh)"},
    };
    // The fourth triangle belongs to Glass and shares nodes 4 and 5 with Tube. Glass is a
    // dielectric without a potential, so this contact must not be reported in any row.
    const std::string mesh =
        surfaceMesh({{5, {1, 2, 3}}, {6, {3, 4, 5}}, {7, {20, 21, 22}}, {8, {4, 5, 6}}, {9, {21, 22, 30}}});
    for (const auto& [rod, tube, plate, boundary, refused] : cases) {
        EntitySolverGetDP solver(7, nullptr, nullptr, nullptr);
        EntityPropertiesDouble::createProperty("Solver", "Boundary potential", boundary, "", solver.getProperties());
        SolverElectrostatics problem;
        problem.solverEntity = &solver;
        problem.meshDataName = "Meshes/Mesh1/Mesh";
        problem.voltsPerUnit = 1e3;
        problem.voltageUnit = "kV";
        addItem(problem, 11, "Parts/Rod", "Materials/PEC", rod);
        addItem(problem, 12, "Tube", "Materials/PEC", tube);
        addItem(problem, 13, "Plate", "Materials/PEC", plate);
        addItem(problem, 14, "Glass", "Materials/Glass");
        addMaterial(problem, "Materials/PEC", "PEC", std::nullopt);
        addMaterial(problem, "Materials/Glass", "Volumetric", 4.0);
        problem.physicalNames = {{"#Parts/Rod", 5}, {"#Tube", 6},     {"#Plate", 7},
                                 {"#Glass", 8},     {"$BOUNDARY", 9}, {"*Glass", 1}};
        problem.meshFile = mesh;
        // The three potentials label a failure, since the rows have no name of their own.
        const std::string trace = std::to_string(rod) + " " + std::to_string(tube) + " " + std::to_string(plate);
        std::ostringstream file;
        if (!refused) {
            EXPECT_NO_THROW(problem.writeProblemFile(file, selectedName)) << trace;
            continue;
        }
        try {
            problem.writeProblemFile(file, selectedName);
            ADD_FAILURE() << trace;
        } catch (const std::runtime_error& error) {
            // The message must open with the two items in contact, so the text before them is
            // checked too; the note on the results may stand anywhere after it.
            EXPECT_THAT(error.what(), testing::StartsWith(refused)) << trace;
            EXPECT_THAT(error.what(), testing::HasSubstr("no results are stored")) << trace;
        }
    }
}

// Follows the steps that lead to the region names: items are collected by material, materials and
// potentials are numbered, and item names are turned into region tags.
TEST(SolverElectrostatics, ItemsAreGroupedByMaterialAndNamedInTheOrderOfTheNames)
{
    SolverElectrostatics problem;
    problem.meshDataName = "Meshes/Mesh1/Mesh";
    // The items are added out of the order of their ids, so that the expected lists cannot come
    // from the order of these calls.
    addItem(problem, 3, "b", "Copper");
    addItem(problem, 1, "a", "Copper", 0.0);
    addItem(problem, 2, "c", "Air");
    addItem(problem, 4, "d", "", 1.0);
    addItem(problem, 5, "Top", "Air", 1.0);
    // Not a tetrahedral mesh item: it has a potential, but no material group.
    addItem(problem, 6, "Face", "Air", 2.0);
    problem.meshItemInfo[6].setEntityType("EntityAnnotation");

    std::map<std::string, std::list<std::string>> materialItems;
    problem.collectMaterialItems(selectedName, materialItems);
    // Within a material the items follow their ids: a (1) comes before b (3), and c (2) before Top
    // (5), although "Top" would sort first as text. Face is missing from Air because of its type.
    const std::map<std::string, std::list<std::string>> expectedItems = {
        {"", {"Meshes/Mesh1/Mesh/d"}},
        {"Air", {"Meshes/Mesh1/Mesh/c", "Meshes/Mesh1/Mesh/Top"}},
        {"Copper", {"Meshes/Mesh1/Mesh/a", "Meshes/Mesh1/Mesh/b"}}};
    EXPECT_EQ(materialItems, expectedItems);
    std::map<std::string, std::string> materials;
    // The numbers count up from 1 in the order of the map's keys, so adding a material can
    // renumber those that sort after it.
    SolverElectrostatics::assignMaterialGroupNames(materialItems, materials);
    EXPECT_EQ(materials,
              (std::map<std::string, std::string>{{"", "material1"}, {"Air", "material2"}, {"Copper", "material3"}}));

    std::map<std::string, double> potentials;
    problem.collectItemPotentials(potentials);
    // The 0.0 of item a is kept, because 0 V is a potential that was set; b and c have no such
    // property and are left out. Face is listed, since the type of the item plays no part here.
    EXPECT_EQ(potentials, (std::map<std::string, double>{{"Meshes/Mesh1/Mesh/Face", 2.0},
                                                         {"Meshes/Mesh1/Mesh/Top", 1.0},
                                                         {"Meshes/Mesh1/Mesh/a", 0.0},
                                                         {"Meshes/Mesh1/Mesh/d", 1.0}}));
    std::map<std::string, std::string> potentialGroups;
    SolverElectrostatics::assignPotentialGroupNames(potentials, potentialGroups);
    // The map sorts capitals before small letters: Face, Top, a, d become potential1 to
    // potential4.
    EXPECT_EQ(potentialGroups.at("Meshes/Mesh1/Mesh/Face"), "potential1");
    EXPECT_EQ(potentialGroups.at("Meshes/Mesh1/Mesh/d"), "potential4");

    // Plate has two groups under one name, its volume with tag 2 and its surface with tag 7; the
    // leading character decides which one a lookup returns.
    problem.physicalNames = {{"*Box", 1}, {"*Plate", 2}, {"#Plate", 7}};
    EXPECT_EQ(joinTags(problem.getVolumeRegionTags({"Meshes/Mesh1/Mesh/Box", "Meshes/Mesh1/Mesh/Plate"})), "1,2");
    EXPECT_EQ(joinTags(problem.getSurfaceRegionTags({"Meshes/Mesh1/Mesh/Plate"})), "7");
    EXPECT_EQ(joinTags({}), "");
    // Box has a volume group but no surface group. The lookup throws instead of returning an empty
    // list, which would quietly leave the item out of the region.
    EXPECT_THROW(problem.getSurfaceRegionTags({"Meshes/Mesh1/Mesh/Box"}), std::runtime_error);
}

TEST(SolverElectrostatics, NumbersReadBackEqual)
{
    // 1.2345678 has more digits than the six that a stream prints by default, so plain streaming
    // would lose some of them; 4.4 must still come out without a tail of digits.
    const std::pair<double, const char*> cases[] = {
        {4.4, "4.4"}, {1e6, "1e+06"}, {0.5, "0.5"}, {1.2345678, "1.2345678"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatNumber(value), text);
}

TEST(MeshFile, RegionNamesAreReadWithTheirBlanksAndCrLf)
{
    // In a line such as 2 7 "#Two words" the name follows the dimension and the tag. It has to be
    // taken up to its closing quote, as cutting at blanks would split it, and the CR must not
    // stick to it.
    const std::string file = "$MeshFormat\r\n4.1 0 8\r\n$EndMeshFormat\r\n$PhysicalNames\r\n3\r\n3 1 \"*Box\"\r\n"
                             "2 7 \"#Two words\"\r\n2 9 \"$BOUNDARY\"\r\n$EndPhysicalNames\r\n";
    const auto names = readPhysicalNames(file);
    EXPECT_EQ(names, (std::map<std::string, uint64_t>{{"#Two words", 7}, {"$BOUNDARY", 9}, {"*Box", 1}}));
}

TEST(MeshFile, Version41BecomesOneElementPerPhysicalGroup)
{
    // One tetrahedron in volume 1, whose face lies in surface 1, which two groups share.
    const std::string file = "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$PhysicalNames\n3\n2 2 \"#Box\"\n2 3 "
                             "\"$BOUNDARY\"\n3 1 \"*Box\"\n$EndPhysicalNames\n$Entities\n0 0 1 1\n"
                             "1 0 0 0 1 1 0 2 2 3 0\n1 0 0 0 1 1 1 1 1 1 1\n$EndEntities\n"
                             "$Nodes\n2 4 1 4\n2 1 0 3\n1\n2\n3\n0 0 0\n1 0 0\n0 1 0\n3 1 0 1\n4\n0 0 1\n$EndNodes\n"
                             "$Elements\n2 2 1 2\n2 1 2 1\n1 1 2 3\n3 1 4 1\n2 1 2 3 4\n$EndElements\n";
    // The 4.1 file refers to groups through its entities, whereas 2.2 writes the group into each
    // element. The triangle therefore appears twice, as element 1 for group 2 and element 2 for
    // group 3, and the two elements of the input become three. Nodes change from numbers followed
    // by coordinates to one line each.
    const std::string converted = convertToMsh22(file);
    EXPECT_EQ(converted, "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$PhysicalNames\n3\n2 2 \"#Box\"\n2 3 \"$BOUNDARY\"\n"
                         "3 1 \"*Box\"\n$EndPhysicalNames\n$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n$EndNodes\n"
                         "$Elements\n3\n1 2 2 2 1 1 2 3\n2 2 2 3 1 1 2 3\n3 4 2 1 1 1 2 3 4\n$EndElements\n");
    // The triangle's nodes belong to both of its surface groups; the tetrahedron's to none.
    EXPECT_EQ(readSurfaceNodes(converted, {2, 3}),
              (std::map<uint64_t, std::vector<uint64_t>>{{2, {1, 2, 3}}, {3, {1, 2, 3}}}));

    // A higher order is named as the mesh's choice names it.
    const std::pair<const char*, const char*> refused[] = {
        {"3 1 11 1\n",
         "The mesh is of \"Element order\" \"Medium (2)\", and GetDP solves on meshes of order \"Low (1)\" "
         "only: set the mesh's \"Element order\" to \"Low (1)\" and mesh again"},
        {"3 1 29 1\n", "The mesh is of \"Element order\" \"High (3)\""},
        {"3 1 17 1\n", "cannot be read: it holds elements of a kind that GetDP does not solve on (gmsh type 17)"},
    };
    for (const auto& [block, text] : refused) {
        std::string other = file;
        // Exchanges the eight characters of the tetrahedra's block header and leaves the element
        // line with its four nodes. The expected messages speak of the kind of element, so the
        // type has to be judged before the nodes are counted.
        other.replace(other.find("3 1 4 1\n"), 8, block);
        try {
            convertToMsh22(other);
            ADD_FAILURE() << block;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(text));
        }
    }
    // The second field of the format line is 1 for a binary file, which the text reader cannot
    // take; the next line has no format section at all.
    EXPECT_THROW(convertToMsh22("$MeshFormat\n4.1 1 8\n$EndMeshFormat\n"), std::runtime_error);
    EXPECT_THROW(convertToMsh22("no mesh"), std::runtime_error);
}

TEST(MeshFile, Version2IsPassedOnOnlyWithElementsThatGetDPSolvesOn)
{
    // The converted tetrahedron of the test above, as a 2.2 file.
    const std::string file = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"
                             "$EndNodes\n$Elements\n2\n1 2 2 2 1 1 2 3\n2 4 2 1 1 1 2 3 4\n$EndElements\n";
    // A file that is already in version 2.2 has to come back unchanged, character by character.
    EXPECT_EQ(convertToMsh22(file), file);

    // The replaced line is the second of two elements. Three or five nodes are both wrong for a
    // tetrahedron, and with the line removed the section ends before the two elements that it
    // announces.
    const std::pair<const char*, const char*> refused[] = {
        // A 10-node tetrahedron, and a 4-node quadrangle.
        {"2 11 2 1 1 1 2 3 4 5 6 7 8 9 10\n", "The mesh is of \"Element order\" \"Medium (2)\""},
        {"2 3 2 1 1 1 2 3 4\n", "holds elements of a kind that GetDP does not solve on (gmsh type 3)"},
        {"2 4 2 1 1 1 2 3\n", "element 2 of $Elements does not list the 4 nodes of its type"},
        {"2 4 2 1 1 1 2 3 4 5\n", "element 2 of $Elements does not list the 4 nodes of its type"},
        {"", "it ends early in $Elements"},
    };
    for (const auto& [line, text] : refused) {
        std::string other = file;
        // The 18 characters are the tetrahedron's line with its LF, so an empty replacement leaves
        // no blank line behind.
        other.replace(other.find("2 4 2 1 1 1 2 3 4\n"), 18, line);
        try {
            convertToMsh22(other);
            ADD_FAILURE() << line;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(text)) << line;
        }
    }
}

namespace {

/// One record as GetDP prints it: two tokens, the corners, three tokens, the values.
std::string record(const std::vector<std::string>& corners, const std::vector<std::string>& values)
{
    // Corners are passed as text such as "1.0 0 0" and go out as they are spelled, which the
    // merging of nodes depends on.
    std::string text = "4 0";
    for (const std::string& corner : corners)
        text += " " + corner;
    text += " 0 0 0";
    for (const std::string& value : values)
        text += " " + value;
    return text + "\n";
}

} // namespace

// Reads three records that share corners and follows how nodes are numbered, then damages
// coordinates, values and the length of the text in turn.
TEST(PosTable, SharedNodesAreMergedByTheirTextAndFieldsAveraged)
{
    // Two tetrahedra sharing a face; "1" and "1.0" are different texts and therefore different nodes.
    const std::string first = record({"0 0 0", "1 0 0", "0 1 0", "0 0 1"}, {"1", "2", "3", "4"});
    const std::string second = record({"1 0 0", "0 1 0", "0 0 1", "1 1 1"}, {"9", "9", "9", "5"});
    const std::string third = record({"1.0 0 0", "0 1 0", "0 0 1", "1 1 1"}, {"7", "7", "7", "7"});
    // Four corners per record and one value per corner.
    const PosTable table = PosTable::read(first + second + third, 4, 1);
    ASSERT_EQ(table.cells.size(), 3u);
    EXPECT_EQ(table.nodes.size(), 6u);
    // Nodes are numbered in the order in which they first appear: the first record takes 0 to 3,
    // the second adds "1 1 1" as 4, and the third adds "1.0 0 0" as 5, which makes six nodes for
    // three cells.
    EXPECT_EQ(table.cells[1], (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(table.cells[2], (std::vector<uint32_t>{5, 2, 3, 4}));
    // The 9s of the second record are dropped because nodes 1 to 3 have their values already; of
    // the third record one 7 remains, for its new node 5.
    EXPECT_EQ(table.nodeValues, (std::vector<std::string>{"1", "2", "3", "4", "5", "7"}))
        << "a shared node keeps its first value";

    EXPECT_EQ(table.coordinates[4], (std::array<double, 3>{1, 1, 1}));
    // Node 5 has the same coordinates as node 1 once read as numbers: merging goes by the text,
    // and the conversion to double comes on top of it.
    EXPECT_EQ(table.coordinates[5], (std::array<double, 3>{1, 0, 0}));
    // "1.5abc" and "1,5" begin with a valid number, and "nan" and "-inf" are accepted by many
    // number readers, so the whole token has to be checked and the value has to be finite. The
    // message must quote the damaged text.
    for (const char* damaged : {"1.5abc", "nan", "1,5", "-inf"}) {
        try {
            PosTable::read(
                first + record({"0 " + std::string(damaged) + " 0", "0 1 0", "0 0 1", "1 1 1"}, {"7", "7", "7", "7"}),
                4, 1);
            ADD_FAILURE() << damaged;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(damaged), std::string::npos) << error.what();
        }
    }

    // The first record is complete, yet it is not returned on its own: a partial table could pass
    // for a full result.
    const std::string unfinished = first + second.substr(0, second.size() / 2);
    EXPECT_THROW(PosTable::read(unfinished, 4, 1), std::runtime_error) << "an unfinished record fails the whole file";
    EXPECT_TRUE(PosTable::read("", 4, 1).cells.empty());

    // Three values per corner, corner after corner: (1, 2, 3), (3, 2, 1), (4e-7, 0, 0) and (0, 0,
    // -4).
    const std::string field =
        record({"0 0 0", "1 0 0", "0 1 0", "0 0 1"}, {"1", "2", "3", "3", "2", "1", "4e-7", "0", "0", "0", "0", "-4"});
    const PosTable vectors = PosTable::read(field, 4, 3);
    ASSERT_EQ(vectors.cellVectors.size(), 1u);
    // The damaged text takes the place of 4e-7, the first component of the third corner.
    // Hexadecimal "0x10" is refused as well, although some readers would take it for 16.
    for (const char* damaged : {"abc", "4e-7x", "", "0x10"}) {
        const std::string text = record({"0 0 0", "1 0 0", "0 1 0", "0 0 1"},
                                        {"1", "2", "3", "3", "2", "1", damaged, "0", "0", "0", "0", "-4"});
        EXPECT_THROW(PosTable::read(text, 4, 3), std::runtime_error) << "\"" << damaged << "\" is no number";
    }
    // A cell's vector is the mean over its four corners: y is (2 + 2 + 0 + 0) / 4 = 1 and z is (3
    // + 1 + 0 - 4) / 4 = 0.
    EXPECT_DOUBLE_EQ(vectors.cellVectors[0][0], (1 + 3 + 4e-7) / 4);
    EXPECT_DOUBLE_EQ(vectors.cellVectors[0][1], 1.0);
    EXPECT_DOUBLE_EQ(vectors.cellVectors[0][2], 0.0);
}

TEST(SolverProcess, ProgressLinesAreRecognised)
{
    const auto progress = parseProgressLine(" 50% : Solving");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->percentage, 50);
    EXPECT_EQ(progress->message, "Solving");
    // Each line misses one part: the blank in "50 % : Solving" separates the number from its '%',
    // "50%" has no colon, and "Info : done" has no number.
    for (const char* line : {"50 % : Solving", "50%", "Info : done", ""})
        EXPECT_FALSE(parseProgressLine(line)) << line;

    // "\r\r\n" is a lone CR followed by a CR LF and gives two line ends, not three and not one.
    const std::pair<std::string, std::string> lineEnds[] = {
        {"a\r\nb\rc\n\r\n", "a\nb\nc\n\n"}, {"\r\r\n", "\n\n"}, {"plain", "plain"}};
    // The pair is copied, because normalizeLineEnds changes its text in place.
    for (auto [text, expected] : lineEnds) {
        normalizeLineEnds(text);
        EXPECT_EQ(text, expected);
    }
}

TEST(SolverProcess, TheLinearSolvesResidualsAreReadWholeAndShownAsProgressNotOutput)
{
    // The three forms are the line with GetDP's prefix, the library's own line with a blank at its
    // end, and a residual of exactly 0, which is valid.
    const std::tuple<const char*, int, double> residuals[] = {
        {"Info    :   12 KSP Residual norm 3.520567243678e+00", 12, 3.520567243678},
        {"  0 KSP Residual norm 1.009091950360e+01 ", 0, 10.09091950360},
        {"105 KSP Residual norm 0", 105, 0.0}};
    for (const auto& [line, iteration, residual] : residuals) {
        const auto parsed = parseResidualLine(line);
        ASSERT_TRUE(parsed) << line;
        EXPECT_EQ(parsed->iteration, iteration) << line;
        EXPECT_DOUBLE_EQ(parsed->residual, residual) << line;
    }
    // "Info    : 106 iterations" starts with a number like a real residual line and fails at the
    // text after it; "1e-3 and more" fails at what follows the residual. Lines refused here stay
    // in the output that the user sees.
    for (const char* line : {"KSP Residual norm 1", "12 KSP Residual norm abc", "Info    : 106 iterations",
                             "12 KSP Residual norm 1e-3 and more", "-1 KSP Residual norm 1", "12 KSP Residual norm nan",
                             "Info    : N: 13149 - cg icc (null)", ""})
        EXPECT_FALSE(parseResidualLine(line)) << line;

    SolverElectrostatics problem;
    std::string lastProgressText;
    // There is no client here, so this also checks that the progress state is kept up without one.
    // The residual falls from 10 to 1e-4 while iteration 0 is printed in both of its forms.
    processOutputChunk(problem,
                       "Info    : N: 13149 - cg icc (null)\nInfo    :   0 KSP Residual norm 1e+01\n"
                       "  0 KSP Residual norm 1e+01 \nInfo    :   1 KSP Residual norm 1e-04\nInfo    : 1 iterations\n",
                       nullptr, lastProgressText);
    // The three residual lines are gone, and the two other Info lines remain in their order.
    EXPECT_EQ(problem.output.str(), "Info    : N: 13149 - cg icc (null)\nInfo    : 1 iterations\n");
    EXPECT_EQ(lastProgressText, "Solving the linear system");
    EXPECT_EQ(problem.initialResidual, 10.0);
}

// Runs a shell in place of GetDP, since SolverProcessRunner takes the program from the command
// line and is not tied to GetDP itself.
TEST(SolverProcess, OutputIsKeptInWholeLinesWithoutItsProgressAndTheExitCodeIsKept)
{
    // The pauses make the pipe deliver a line in two pieces and a CR apart from its LF.
    const CommandLine commandLine{
        "sh",
        {"-c",
         "printf 'one\\r\\ntw'; sleep 0.2; printf 'o\\r'; sleep 0.2; printf '\\n 50%% : Solving\\n\\nthree'; exit 3"}};
    // A folder of its own, as a run has: the sandbox makes the folder that a solver works in the sandbox's.
    const bv::ScratchFolder folder("solver-process");
    SolverElectrostatics problem;
    ASSERT_TRUE(SolverProcessRunner(problem, commandLine, folder.getPath(), nullptr));
    // "tw" and "o" are joined, and the CR and LF around the second pause count as one line end.
    // The progress line vanishes while the blank line after it stays, and "three" gets an LF that
    // the shell did not print.
    EXPECT_EQ(problem.output.str(), "one\ntwo\n\nthree\n");
    // The run counts as started and returns true although it ended with 3; the code is the sole
    // sign of the failure.
    EXPECT_EQ(problem.exitCode, 3);

    SolverElectrostatics missing;
    // A program that does not exist gives false and no exception at this level; GetdpCommandLine
    // is the one that turns false into ProgramStartFailure.
    EXPECT_FALSE(SolverProcessRunner(missing, {"/nonexistent/getdp", {"model"}}, folder.getPath(), nullptr));
    EXPECT_EQ(missing.output.str(), "");
}

TEST(WorkingFolder, IsPrivateAndGoesWithItsContentButNothingThatItLinksTo)
{
    // The argument is the beginning of the folder's name, not the whole of it: a second call with
    // the same argument has to give another folder, so that runs at the same time do not mix their
    // files.
    const std::filesystem::path folder = GetDPLauncher::getTemporaryWorkingFolder("GETDP_WORK");
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.filename().string().starts_with("GETDP_WORK"));
    // The mask drops the special bits, such as set-group-ID, that a parent folder may pass on;
    // what is compared are the rights of owner, group and others.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_NE(GetDPLauncher::getTemporaryWorkingFolder("GETDP_WORK"), folder);

    // The target lies beside the working folder and not in it, so that it can outlive the folder
    // and show whether the deletion went through the link.
    const std::filesystem::path outside = folder.parent_path() / (folder.filename().string() + "-outside");
    std::ofstream(outside) << "kept";
    std::filesystem::create_directory(folder / "sub");
    // One file lies in a subfolder, as the deletion has to descend into it before it can remove
    // the folder.
    for (const char* name : {"model.msh", "model.pro", "sub/potential.pos"})
        std::ofstream(folder / name) << "x";
    std::filesystem::create_symlink(outside, folder / "link");
    EXPECT_TRUE(GetDPLauncher::deleteWorkingFolder(folder));
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::filesystem::remove(outside);
    // Deleting a folder that is already gone reports false and does not throw.
    EXPECT_FALSE(GetDPLauncher::deleteWorkingFolder(folder));
}

// Checks a normal write, a write into a folder that does not exist, and one that breaks off in the
// middle, which must leave no file under either name.
TEST(WorkingFolder, AnInputFileIsWrittenWholeOrTheRunEndsWithAnErrorAndNothingOfIt)
{
    const std::filesystem::path folder = GetDPLauncher::getTemporaryWorkingFolder("GETDP_WORK");
    ASSERT_FALSE(folder.empty());
    GetDPLauncher::writeInputFile(folder / "model.pro", "Group {\n}\n");
    EXPECT_EQ((std::stringstream() << std::ifstream(folder / "model.pro").rdbuf()).str(), "Group {\n}\n");

    // Returns the message of the failure, or "written" when there was none, so that the checks
    // below compare plain text. The content of 1 MiB is far above the limit of 4096 bytes set
    // later.
    const auto refused = [](const std::filesystem::path& path) {
        try {
            GetDPLauncher::writeInputFile(path, std::string(1 << 20, 'x'));
        } catch (const std::runtime_error& failure) {
            return std::string(failure.what());
        }
        return std::string("written");
    };
    // The missing folder "gone" is not created on the way; the error names the full path of the
    // file.
    EXPECT_EQ(refused(folder / "gone" / "model.msh"),
              "ERROR: Unable to write the file " + (folder / "gone" / "model.msh").string());
    // As on a full disk: the first kilobytes go out, the rest fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    // With SIGXFSZ ignored, a write beyond the file size limit fails with an error, whereas the
    // signal's default action would end the test program.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // The soft limit alone is lowered. The hard limit stays, because a process without privileges
    // could not raise it again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit applies to all files that this process writes, so the result is stored and the old
    // limit restored before the checks, which may have to write a report themselves.
    const std::string full = refused(folder / "model.msh");
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(full, "ERROR: Unable to write the file " + (folder / "model.msh").string());
    // Neither the final name nor the ".partial" one may remain; otherwise a mesh cut off after the
    // first kilobytes could be taken for a whole one.
    EXPECT_FALSE(std::filesystem::exists(folder / "model.msh"));
    EXPECT_FALSE(std::filesystem::exists(folder / "model.msh.partial"));
    EXPECT_TRUE(GetDPLauncher::deleteWorkingFolder(folder));
}
