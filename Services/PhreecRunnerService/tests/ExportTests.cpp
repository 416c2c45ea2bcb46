/*
 * Checks the text, names and mesh records the exporter produces, and the launcher's argument list
 * and output reading. No solver or model is needed: mesh documents are built in memory and the
 * exporter gets a null pointer. Text is compared character by character, so line ends and number
 * format count, and the mesh readers' returned text is compared beside the lists they fill.
 */
#include "PhreecRunnerService/Export/PHREECMeshExport.h"
#include "PhreecRunnerService/Run/PHREECLauncher.h"

#include "BVDataStorage/Bson/Builder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <unistd.h>

using namespace bv::phreec;

TEST(ModelDescription, MatchesTheExampleByteForByte)
{
    // The names form one bracketed list without spaces, and each material takes its own line with
    // six decimals in exponent form, so 5.0e7 is written as 5.000000e+07.
    const std::string text = PHREECMeshExport::describeModel("model.msh", {"t1", "t2"}, {{"Box", 1.0, 1.0, 5.0e7}});
    EXPECT_EQ(text, "PHREEC CGNS Model\r\nmodel.msh\r\nmm\r\nelectric\r\n['t1','t2']\r\n"
                    "Box = 1.000000e+00, 1.000000e+00, 5.000000e+07\r\n");
    EXPECT_EQ(PHREECMeshExport::describeModel("m.msh", {}, {}),
              "PHREEC CGNS Model\r\nm.msh\r\nmm\r\nelectric\r\n[]\r\n");
}

TEST(ModelDescription, NamesCannotChangeItsMeaning)
{
    // Quotes, commas and line breaks delimit entries of the description, so each becomes one
    // underscore: say "x" turns into say _x_, with its blank kept.
    const std::pair<const char*, const char*> cases[] = {
        {"it's", "it_s"}, {"a,b", "a_b"}, {"two\nlines", "two_lines"}, {"say \"x\"", "say _x_"}, {"plain", "plain"}};
    for (const auto& [name, clean] : cases)
        EXPECT_EQ(PHREECMeshExport::cleanName(name), clean) << name;
}

TEST(VolumeMaterials, NamesAreUniqueAndUnmaterialisedVolumesConductUnlessBackground)
{
    // One exporter serves all the cases because it remembers the names it has given: "a b" takes
    // a_b first, so the later "a_b" has to become a_b_1.
    PHREECMeshExport exporter(nullptr);
    const std::string mesh = "Meshes/m1";
    struct Case {
        const char* item;
        const char* name;
        double conductivity;
    };
    // Background and what lies below Background/ get conductivity 0. BackgroundX merely shares the
    // first letters, so it gets 5e7 like the other volumes that have no material.
    const Case cases[] = {{"Meshes/m1/Mesh/Box 2=a", "Box_2-a", 5e7},
                          {"Meshes/m1/Mesh/a b", "a_b", 5e7},
                          {"Meshes/m1/Mesh/a_b", "a_b_1", 5e7},
                          {"Meshes/m1/Mesh/Group/part", "Group/part", 5e7},
                          {"Meshes/m1/Mesh/Background", "Background", 0},
                          {"Meshes/m1/Mesh/Background/inner", "Background/inner", 0},
                          {"Meshes/m1/Mesh/BackgroundX", "BackgroundX", 5e7}};
    for (const Case& c : cases) {
        const VolumeMaterial volume = exporter.makeVolumeMaterial(mesh, c.item, nullptr);
        EXPECT_EQ(volume.name, c.name) << c.item;
        EXPECT_EQ(volume.permittivity, 1.0);
        EXPECT_EQ(volume.conductivity, c.conductivity) << c.item;
    }
}

TEST(Launcher, TakesItsNineArgumentsAsTheyAreAndReadsOutputWithoutCarriageReturns)
{
    const auto arguments = PHREECLauncher::makeArguments("/work dir/it's/model.pmd", "/work dir/it's", "1000000.000000",
                                                         "127.0.0.1:8000\" && rm -rf /");
    ASSERT_EQ(arguments.size(), 9u);
    EXPECT_EQ(arguments[1], "['R','L']");
    EXPECT_EQ(arguments[5], "/work dir/it's");
    EXPECT_EQ(arguments[7], "127.0.0.1:8000\" && rm -rf /");

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("phreec-info-" + std::to_string(getpid()));
    // The temporary stream closes at the end of this statement, so the text is on file before it
    // is read. The carriage return is dropped, and the last line gains the line feed it lacks.
    std::ofstream(file, std::ios::binary) << "R = 1\r\nL = 2";
    EXPECT_EQ(PHREECLauncher::readOutputFile(file), "R = 1\nL = 2\n");
    std::filesystem::remove(file);
}

namespace {

std::vector<std::array<int32_t, 4>> corners(const std::list<BoundaryTriangle>& triangles)
{
    std::vector<std::array<int32_t, 4>> found;
    for (const BoundaryTriangle& t : triangles)
        found.push_back({t.node1, t.node2, t.node3, t.region});
    return found;
}

} // namespace

TEST(MeshReading, BothElementFormsGiveTheSameRecordsTurnedByTheTerminalsOrientation)
{
    using bv::bson::document;
    // The flat form starts with the element count 2 and puts the node count 3 before the nodes of
    // each element; the columns hold the same triangles, 4 7 9 and 0 1 2.
    const std::vector<int64_t> flat{2, 3, 4, 7, 9, 3, 0, 1, 2};
    const auto columns = document("Node1", std::vector<int64_t>{4, 0}, "Node2", std::vector<int64_t>{7, 1}, "Node3",
                                  std::vector<int64_t>{9, 2});
    for (const bool orientation : {true, false}) {
        // Stored nodes count from 0 and records from 1, so 4 7 9 becomes 5 8 10. The other
        // orientation swaps the second and third node, 5 10 8, which reverses the winding; the
        // last number is the region passed in.
        const std::vector<std::array<int32_t, 4>> expected =
            orientation ? std::vector<std::array<int32_t, 4>>{{5, 8, 10, 3}, {1, 2, 3, 3}}
                        : std::vector<std::array<int32_t, 4>>{{5, 10, 8, 3}, {1, 3, 2, 3}};
        for (const bv::bson::Document& stored : {document("Nodes", flat), columns}) {
            std::list<BoundaryTriangle> triangles;
            EXPECT_EQ(PHREECMeshExport::readTriangles(stored, orientation, 3, triangles), "");
            EXPECT_EQ(corners(triangles), expected) << orientation;
        }
    }

    std::list<VolumeTetrahedron> flatTets, columnTets;
    EXPECT_EQ(PHREECMeshExport::readTetrahedra(document("Nodes", std::vector<int64_t>{1, 4, 0, 5, 2, 8}), 2, flatTets),
              "");
    EXPECT_EQ(
        PHREECMeshExport::readTetrahedra(document("Node1", std::vector<int64_t>{0}, "Node2", std::vector<int64_t>{5},
                                                  "Node3", std::vector<int64_t>{2}, "Node4", std::vector<int64_t>{8}),
                                         2, columnTets),
        "");
    for (const auto* tets : {&flatTets, &columnTets}) {
        ASSERT_EQ(tets->size(), 1u);
        const VolumeTetrahedron& t = tets->front();
        EXPECT_EQ(std::tie(t.node1, t.node2, t.node3, t.node4, t.region), std::make_tuple(1, 6, 3, 9, 2));
    }

    // Second-order elements carry six or ten nodes.
    std::list<BoundaryTriangle> curved;
    EXPECT_EQ(PHREECMeshExport::readTriangles(document("Nodes", std::vector<int64_t>{1, 6, 0, 1, 2, 3, 4, 5}), true, 0,
                                              curved),
              "The solver currently supports first order meshes only.");
    std::list<VolumeTetrahedron> quadratic;
    EXPECT_EQ(PHREECMeshExport::readTetrahedra(
                  document("Nodes", std::vector<int64_t>{1, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 0, quadratic),
              "The solver currently supports first order meshes only.");
}
