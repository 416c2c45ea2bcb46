#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Files/MeshFiles.h"
#include "VolumeMesherService/Gmsh/GmshLogMonitor.h"
#include "VolumeMesherService/Pipeline/GmshMeshCreation.h"

#include <gmock/gmock.h>

namespace bv::tetMesher {
namespace {

TEST(MeshNames, NewMeshesAndImportsTakeTheFirstFreeName)
{
    EXPECT_EQ(Application::chooseNewMeshName({"Meshes/Tet 1", "Meshes/Tet 3"}), "Meshes/Tet 2");
    EXPECT_EQ(Application::chooseNewMeshName({}), "Meshes/Tet 1");
    EXPECT_EQ(Application::chooseImportName("Meshes/part", {"Meshes/part", "Meshes/part 1"}), "Meshes/part 2");
    EXPECT_EQ(Application::reduceToMeshName("Meshes/Tet 1/Mesh/Box"), "Meshes/Tet 1");
    EXPECT_EQ(Application::reduceToMeshName("Meshes/Tet 1"), "Meshes/Tet 1");
}

TEST(MeshNames, ClientFileNamesSplitAtEitherSeparator)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {{"C:\\models\\part.msh", "part", ".msh"},
                                                                       {"/home/a.b/mesh", "mesh", ""},
                                                                       {"C:\\data.old\\mesh", "mesh", ""},
                                                                       {".hidden", ".hidden", ""},
                                                                       {"two.dots.vtk", "two.dots", ".vtk"}};
    for (const auto& [name, stem, extension] : cases) {
        EXPECT_EQ(getFileStem(name), stem) << name;
        EXPECT_EQ(getFileExtension(name), extension) << name;
    }
}

TEST(MeshFiles, OnlyRecognisedContentReachesGmsh)
{
    const std::tuple<const char*, std::string, bool> cases[] = {
        {".msh", "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n", true},
        // gmsh would run this as a script, and its first line starts a program on the server.
        {".msh", "SystemCall \"touch /tmp/owned\";\n", false},
        {".msh", "Merge \"other.geo\";", false},
        {".vtk", "# vtk DataFile Version 2.0\n", true},
        {".vtk", "SystemCall \"id\";", false},
        {".mesh", " MeshVersionFormatted 2\n", true},
        {".stl", "solid cube\n", true},
        {".geo", "Point(1) = {0, 0, 0};", false},
        {".txt", "$MeshFormat\n", false},
        {".MSH", "$MeshFormat\n2.2 0 8\n", true},
        {".ply2", "8\n12\n", true},
        {".ply2", "SystemCall \"id\";\n", false}};
    for (const auto& [extension, content, accepted] : cases)
        EXPECT_EQ(isAcceptedMeshFile(extension, content), accepted) << extension << " " << content;
}

TEST(GmshLogMonitor, WordsMatchOnlyWhenBothEndTogether)
{
    const std::string pattern =
        "Error: Invalid boundary mesh (segment-facet intersection) on surface %s intersection %s";
    std::vector<std::string> captures;
    EXPECT_TRUE(GmshLogMonitor::matchWords(
        "Error: Invalid boundary mesh (segment-facet intersection) on surface 12 intersection (1,2,3)", pattern,
        captures));
    EXPECT_EQ(captures, (std::vector<std::string>{"12", "(1,2,3)"}));
    EXPECT_FALSE(GmshLogMonitor::matchWords(
        "Error: Invalid boundary mesh (segment-facet intersection) on surface 12 intersection (1, 2, 3)", pattern,
        captures));
    EXPECT_FALSE(GmshLogMonitor::matchWords(
        "Error: Invalid boundary mesh (segment-facet intersection) on surface 12 intersection (1,2,3) ", pattern,
        captures));
}

TEST(GmshLogMonitor, SummariesRecordInvalidSurfaces)
{
    GmshLogMonitor monitor(nullptr);
    const std::string surface =
        monitor.summarizeSurfaceLog({"Info: Meshing surface 3", "Progress: 50%",
                                     "Warning: 2 elements remain invalid in surface 5", "Info: Done meshing 2D"});
    EXPECT_EQ(surface, "\tWarning: 2 elements remain invalid in surface 5\n");

    const std::string volume = monitor.summarizeVolumeLog(
        {"Error: Invalid boundary mesh (segment-facet intersection) on surface 12 intersection (1,2,3)",
         "Error: Invalid boundary mesh (segment-facet intersection) on surface 7 intersection (1, 2, 3)",
         "Info: 0.9 < quality < 1.0 : 100 elements"});
    EXPECT_THAT(volume, testing::HasSubstr("on surface 7"));
    EXPECT_THAT(monitor.getInvalidSurfaces(), testing::SizeIs(3));
    EXPECT_EQ(monitor.getIntersections(12), (std::vector<std::string>{"(1,2,3)"}));
    EXPECT_TRUE(monitor.getIntersections(7).empty());
}

TEST(GmshLogMonitor, SurfaceProgressMovesFromCurvesToSurfaces)
{
    int subPhase = 1;
    EXPECT_DOUBLE_EQ(GmshLogMonitor::surfaceProgress("Info: Meshing curve 7 (Line)", subPhase, 10, 12), 28);
    EXPECT_DOUBLE_EQ(GmshLogMonitor::surfaceProgress("Info: Meshing surface 3 (Plane)", subPhase, 10, 12), 55);
    EXPECT_EQ(subPhase, 2);
    EXPECT_LT(GmshLogMonitor::surfaceProgress("Info: Meshing curve 9 (Line)", subPhase, 10, 12), 0);
}

TEST(Dependencies, AreComparedAsSortedSetsOfPairs)
{
    EntityVersions inputs{{5, 2}, {1, 9}, {5, 2}, {1, 3}};
    GmshMeshCreation::normalize(inputs);
    EXPECT_EQ(inputs, (EntityVersions{{1, 3}, {1, 9}, {5, 2}}));
}

} // namespace
} // namespace bv::tetMesher
