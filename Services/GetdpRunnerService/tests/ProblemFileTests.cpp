#include "GetdpRunnerService/Mesh/MshConversion.h"
#include "GetdpRunnerService/Problem/SolverElectrostatics.h"
#include "GetdpRunnerService/Results/PosTable.h"
#include "GetdpRunnerService/Run/SolverProcess.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace bv::getdp;

namespace {

SolverElectrostatics plateInAir()
{
    SolverElectrostatics problem;
    problem.meshDataName = "Meshes/Mesh1/Mesh";
    problem.physicalNames = {{"*Box", 1}, {"*Plate", 2}, {"#Box", 3}, {"#Plate", 4}, {"$BOUNDARY", 5}};
    problem.materialItems = {{"Materials/Air", {"Meshes/Mesh1/Mesh/Box"}},
                             {"Materials/Metal", {"Meshes/Mesh1/Mesh/Plate"}}};
    problem.itemPotentials = {{"Meshes/Mesh1/Mesh/Plate", 10}};
    problem.pecMaterials = {"Materials/Metal"};
    problem.permittivities = {{"Materials/Air", 1}};
    return problem;
}

} // namespace

TEST(SolverElectrostatics, PecMaterialsStayOutOfTheDomainButUseUpTheirNumber)
{
    SolverElectrostatics problem = plateInAir();
    problem.boundaryPotential = 2.5;
    std::ostringstream file;
    problem.writeProblemFile(file);
    const std::string text = file.str();
    EXPECT_TRUE(text.starts_with("Group{\n\n   material1 = Region[{1}]; \n\n   potential1 = Region[{4}]; \n\n"
                                 "   SurfInf = Region[{5}]; \n\n   DomainCC_Ele = Region[{material1}]; \n}\n\n"
                                 "Function {\n   epsr[material1] = 1; \n}\n\n"))
        << text;
    EXPECT_EQ(text.find("material2"), std::string::npos);
    EXPECT_NE(text.find("      { Region potential1; Value 10; }\n      { Region SurfInf; Value 2.5; }\n"),
              std::string::npos);
    EXPECT_NE(text.find("      { Region potential1; Value 0.0; }\n      { Region SurfInf; Value 0.0; }\n"),
              std::string::npos);
    // The edge functions are held on the electrodes' edges too.
    EXPECT_NE(text.find("{ NameOfCoef v2; EntityType EdgesOf;"), std::string::npos);
    EXPECT_NE(text.find("File \"potential#3.pos\"]; \n       Print[v, OnElementsOf Region[{4}], Format Table, File "
                        "\"potential#4.pos\"]; \n     } \n  } \n} \n"),
              std::string::npos);
}

TEST(SolverElectrostatics, GroupNamesFollowTheOrderOfTheNames)
{
    SolverElectrostatics problem;
    problem.meshDataName = "Meshes/Mesh1/Mesh";
    problem.materialItems = {{"Copper", {"a", "b"}}, {"Air", {"c"}}, {"", {"d"}}};
    problem.itemPotentials = {{"Meshes/Mesh1/Mesh/Top", 1}, {"Meshes/Mesh1/Mesh/Bottom", 0}};
    const auto materials = problem.assignMaterialGroupNames();
    EXPECT_EQ(materials.at(""), "material1");
    EXPECT_EQ(materials.at("Air"), "material2");
    EXPECT_EQ(materials.at("Copper"), "material3");
    EXPECT_EQ(problem.assignPotentialGroupNames().at("Meshes/Mesh1/Mesh/Bottom"), "potential1");

    problem.physicalNames = {{"*Box", 1}, {"*Plate", 2}, {"#Plate", 7}};
    EXPECT_EQ(joinTags(problem.getVolumeRegionTags({"Meshes/Mesh1/Mesh/Box", "Meshes/Mesh1/Mesh/Plate"})), "1,2");
    EXPECT_EQ(joinTags(problem.getSurfaceRegionTags({"Meshes/Mesh1/Mesh/Plate"})), "7");
    EXPECT_EQ(joinTags({}), "");
    EXPECT_THROW(problem.getSurfaceRegionTags({"Meshes/Mesh1/Mesh/Box"}), std::runtime_error);
}

TEST(SolverElectrostatics, NumbersReadBackEqual)
{
    const std::pair<double, const char*> cases[] = {
        {4.4, "4.4"}, {1e6, "1e+06"}, {0.5, "0.5"}, {1.2345678, "1.2345678"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatNumber(value), text);
}

TEST(MeshFile, RegionNamesAreReadWithTheirBlanksAndCrLf)
{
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
    const std::string converted = convertToMsh22(file);
    EXPECT_EQ(converted, "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$PhysicalNames\n3\n2 2 \"#Box\"\n2 3 \"$BOUNDARY\"\n"
                         "3 1 \"*Box\"\n$EndPhysicalNames\n$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n$EndNodes\n"
                         "$Elements\n3\n1 2 2 2 1 1 2 3\n2 2 2 3 1 1 2 3\n3 4 2 1 1 1 2 3 4\n$EndElements\n");

    std::string secondOrder = file;
    secondOrder.replace(secondOrder.find("3 1 4 1\n"), 8, "3 1 11 1\n");
    EXPECT_THROW(convertToMsh22(secondOrder), std::runtime_error);
    EXPECT_THROW(convertToMsh22("$MeshFormat\n4.1 1 8\n$EndMeshFormat\n"), std::runtime_error);
    EXPECT_THROW(convertToMsh22("no mesh"), std::runtime_error);
}

namespace {

/// One record as GetDP prints it: two tokens, the corners, three tokens, the values.
std::string record(const std::vector<std::string>& corners, const std::vector<std::string>& values)
{
    std::string text = "4 0";
    for (const std::string& corner : corners)
        text += " " + corner;
    text += " 0 0 0";
    for (const std::string& value : values)
        text += " " + value;
    return text + "\n";
}

} // namespace

TEST(PosTable, SharedNodesAreMergedByTheirTextAndFieldsAveraged)
{
    // Two tetrahedra sharing a face; "1" and "1.0" are different texts and therefore different nodes.
    const std::string first = record({"0 0 0", "1 0 0", "0 1 0", "0 0 1"}, {"1", "2", "3", "4"});
    const std::string second = record({"1 0 0", "0 1 0", "0 0 1", "1 1 1"}, {"9", "9", "9", "5"});
    const std::string third = record({"1.0 0 0", "0 1 0", "0 0 1", "1 1 1"}, {"7", "7", "7", "7"});
    const PosTable table = PosTable::read(first + second + third, 4, 1);
    ASSERT_EQ(table.cells.size(), 3u);
    EXPECT_EQ(table.nodes.size(), 6u);
    EXPECT_EQ(table.cells[1], (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(table.cells[2], (std::vector<uint32_t>{5, 2, 3, 4}));
    EXPECT_EQ(table.nodeValues, (std::vector<std::string>{"1", "2", "3", "4", "5", "7"}))
        << "a shared node keeps its first value";

    const std::string unfinished = first + second.substr(0, second.size() / 2);
    EXPECT_EQ(PosTable::read(unfinished, 4, 1).cells.size(), 1u) << "an unfinished record is dropped";
    EXPECT_TRUE(PosTable::read("", 4, 1).cells.empty());

    const std::string field =
        record({"0 0 0", "1 0 0", "0 1 0", "0 0 1"}, {"1", "2", "3", "3", "2", "1", "4e-7", "0", "0", "0", "0", "-4"});
    const PosTable vectors = PosTable::read(field, 4, 3);
    ASSERT_EQ(vectors.cellVectors.size(), 1u);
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
    for (const char* line : {"50 % : Solving", "50%", "Info : done", ""})
        EXPECT_FALSE(parseProgressLine(line)) << line;
}
