/*
 * Checks the naming, validation, message and log-reading rules of the mesher on literal strings
 * and on meshes built in memory. Each test builds its own data, so the tests share no state and
 * can run in any order. The settings tests follow one path: construct a mesh, let createProperties
 * fill it, change single properties, then call TetMeshSettings::read, which reports a refused
 * value by throwing a std::string. Several expectations compare whole messages, so a change of
 * wording, punctuation or number format in them fails here.
 */
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Files/MeshFiles.h"
#include "VolumeMesherService/Gmsh/GmshLogMonitor.h"
#include "VolumeMesherService/Gmsh/MeshingProcess.h"
#include "VolumeMesherService/Pipeline/GmshMeshCreation.h"
#include "VolumeMesherService/Pipeline/TetMeshSettings.h"

#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"

#include <gmock/gmock.h>

namespace bv::tetMesher {
namespace {

TEST(MeshNames, NewMeshesAndImportsTakeTheFirstFreeName)
{
    // The gap counts as free: 1 and 3 are taken, so the result is 2 and not 4.
    EXPECT_EQ(Application::chooseNewMeshName({"Meshes/Tet 1", "Meshes/Tet 3"}), "Meshes/Tet 2");
    EXPECT_EQ(Application::chooseNewMeshName({}), "Meshes/Tet 1");
    // An import tries its own name before it adds a number; here "part" and "part 1" are both
    // taken, which leaves "part 2".
    EXPECT_EQ(Application::chooseImportName("Meshes/part", {"Meshes/part", "Meshes/part 1"}), "Meshes/part 2");
    // The first two parts of the path are kept, however deep the selected item lies below the
    // mesh.
    EXPECT_EQ(Application::reduceToMeshName("Meshes/Tet 1/Mesh/Box"), "Meshes/Tet 1");
    EXPECT_EQ(Application::reduceToMeshName("Meshes/Tet 1"), "Meshes/Tet 1");
}

TEST(MeshNames, ClientFileNamesSplitAtEitherSeparator)
{
    // A dot counts only after the last separator, so "a.b" and "data.old" yield no extension. A
    // leading dot belongs to the stem, and of several dots the last one splits.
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
    // Extension and content must both fit: "$MeshFormat" is accepted under .msh but refused under
    // .txt. The case of the extension does not matter, and the .mesh row shows that a leading
    // blank is tolerated.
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

TEST(TetMeshSettings, ASettingThatGmshWouldTakeForAnotherIsRefusedByItsName)
{
    // New meshes offer only the range; one stored before may hold anything, and 0 steps once meant no refinement.
    EntityMeshTet fresh(1, nullptr, nullptr, nullptr);
    fresh.createProperties("Materials", 2);
    EXPECT_EQ(fresh.getProperties().require<EntityPropertiesInteger>("Number of steps per circle").getMin(), 1);
    EXPECT_EQ(fresh.getProperties().require<EntityPropertiesDouble>("Bounding sphere radius").getMin(), 0);
    // The untouched defaults must pass their own checks; 6 is the default number of steps.
    EXPECT_EQ(TetMeshSettings::read(fresh).stepsPerCircle, 6);

    // The bounds differ by setting: at least 1, above 0, or at least 0, where 0 itself is allowed.
    // Values appear in the message in short form, so -1e-3 reads as -0.001 and -1e-6 as -1e-06.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"Number of steps per circle", 0, "\"Number of steps per circle\" of the mesh is 0; it must be at least 1."},
        {"Number of steps per circle", -3, "\"Number of steps per circle\" of the mesh is -3; it must be at least 1."},
        {"Maximum edge length", 0, "\"Maximum edge length\" of the mesh is 0; it must be above 0."},
        {"Number of steps along diagonal", -1,
         "\"Number of steps along diagonal\" of the mesh is -1; it must be at "
         "least 0."},
        {"Bounding sphere radius", -2.5, "\"Bounding sphere radius\" of the mesh is -2.5; it must be at least 0."},
        {"Maximum deviation of mesh from shape", -1e-3,
         "\"Maximum deviation of mesh from shape\" of the mesh is -0.001; it must be at least 0."},
        {"Minimum curvature refinement radius", -1,
         "\"Minimum curvature refinement radius\" of the mesh is -1; it must be at least 0."},
        {"Maximum edge length for refinements", -0.5,
         "\"Maximum edge length for refinements\" of the mesh is -0.5; it must be at least 0."},
        {"Radius for point refinements", -2,
         "\"Radius for point refinements\" of the mesh is -2; it must be at least 0."},
        {"Geometric tolerance", -1e-6, "\"Geometric tolerance\" of the mesh is -1e-06; it must be at least 0."},
        {"Steps on bounding sphere circumference", 0,
         "\"Steps on bounding sphere circumference\" of the mesh is 0; it "
         "must be above 0."},
    };
    for (const auto& [name, value, message] : cases) {
        EntityMeshTet mesh(1, nullptr, nullptr, nullptr);
        mesh.createProperties("Materials", 2);
        // A positive radius brings the sphere into use, without which the row for the steps on its
        // circumference would not be refused. It is set before the value under test, so the row
        // for the radius itself replaces 1.5 with -2.5.
        mesh.getProperties().require<EntityPropertiesDouble>("Bounding sphere radius").setValue(1.5);
        // The table holds every value as a double; a name that is not found as an integer property
        // is set as a double one instead.
        if (auto* count = mesh.getProperties().getProperty<EntityPropertiesInteger>(name))
            count->setValue(static_cast<int32_t>(value));
        else
            mesh.getProperties().require<EntityPropertiesDouble>(name).setValue(value);
        try {
            TetMeshSettings::read(mesh);
            // Reached only when the value was accepted; the failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << name;
        } catch (const std::string& text) {
            EXPECT_EQ(text, std::string("ERROR: ") + message + "\n");
        }
    }
    // Unused, the steps are not looked at.
    EntityMeshTet plain(1, nullptr, nullptr, nullptr);
    plain.createProperties("Materials", 2);
    // With this switch off, the 0 steps per circle refused above are accepted. The radius keeps
    // its default here, and so 0 steps on the circumference pass too.
    plain.getProperties().require<EntityPropertiesBoolean>("Curvature refinement").setValue(false);
    plain.getProperties().require<EntityPropertiesInteger>("Number of steps per circle").setValue(0);
    plain.getProperties().require<EntityPropertiesDouble>("Steps on bounding sphere circumference").setValue(0);
    EXPECT_NO_THROW(TetMeshSettings::read(plain));
}

TEST(MeshFailures, AFailedCopyIsOneSentenceWithTheStepThatFailed)
{
    // The second text ends in a full stop, which must go so that the sentence can continue with
    // "while generating".
    const std::pair<const char*, const char*> cases[] = {
        {"gmsh was ended by signal 9 (Killed)",
         "ERROR: gmsh was ended by signal 9 (Killed) while generating the surface mesh; "
         "no mesh was stored.\n"},
        {"its nodes do not fit the model.", "ERROR: its nodes do not fit the model while generating the surface mesh; "
                                            "no mesh was stored.\n"},
    };
    for (const auto& [crash, text] : cases)
        EXPECT_EQ(describeSurfaceFailure(std::make_exception_ptr(gmsh::GmshCrash(crash))), text);
}

TEST(TetMeshSettings, AnEntryOfTheRefinementListIsReadWholeOrRefusedByItsName)
{
    // Blank entries, such as the one between the two semicolons and the one after the last, are
    // skipped. Parentheses and commas are optional for a point, so "0 0 0" is one. Points keep
    // their order in the list.
    const RefinementList list = RefinementList::read(" 3;(1, -2.5, 1e-3) ; ;7 ;0 0 0;");
    EXPECT_EQ(list.surfaces, (std::set<int>{3, 7}));
    EXPECT_EQ(list.points, (std::vector<std::array<double, 3>>{{1, -2.5, 1e-3}, {0, 0, 0}}));

    // Covers a wrong count of coordinates, surface numbers below 1, trailing characters, an
    // unclosed parenthesis, and numbers too large for a double (1e400) or a 32-bit integer
    // (99999999999).
    for (const char* entry : {"nonsense", "1,2", "3.5", "-1", "0", "3x", "(1,2)", "(1,2,3,4)", "(1,2,3)x", "1e400 0 0",
                              "(1,2,3", "99999999999"}) {
        EntityMeshTet mesh(1, nullptr, nullptr, nullptr);
        mesh.createProperties("Materials", 2);
        // The valid "2" in front shows that one bad entry refuses the whole list and that the
        // message quotes just that entry, without the blank before it.
        mesh.getProperties()
            .require<EntityPropertiesString>("List of refinements")
            .setValue(std::string("2; ") + entry);
        try {
            TetMeshSettings::read(mesh);
            ADD_FAILURE() << entry;
        } catch (const std::string& text) {
            EXPECT_EQ(text, "ERROR: \"List of refinements\" of the mesh holds \"" + std::string(entry) +
                                "\", which is neither a surface number such as 3 nor a point such as (1, 2.5, 0); "
                                "separate the entries with \";\".\n");
        }
    }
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
    // Each %s takes one word, and blanks separate words: "(1, 2, 3)" is three words, so the
    // pattern ends while text is left over.
    EXPECT_FALSE(GmshLogMonitor::matchWords(
        "Error: Invalid boundary mesh (segment-facet intersection) on surface 12 intersection (1, 2, 3)", pattern,
        captures));
    // Even a single trailing blank prevents the match.
    EXPECT_FALSE(GmshLogMonitor::matchWords(
        "Error: Invalid boundary mesh (segment-facet intersection) on surface 12 intersection (1,2,3) ", pattern,
        captures));
}

TEST(GmshLogMonitor, SummariesRecordInvalidSurfaces)
{
    // One monitor reads both logs, because the invalid surfaces add up across the two calls.
    GmshLogMonitor monitor(nullptr);
    const std::string surface =
        monitor.summarizeSurfaceLog({"Info: Meshing surface 3", "Progress: 50%",
                                     "Warning: 2 elements remain invalid in surface 5", "Info: Done meshing 2D"});
    // Only the warning survives, indented by a tab; the info and progress lines are dropped.
    EXPECT_EQ(surface, "\tWarning: 2 elements remain invalid in surface 5\n");

    const std::string volume = monitor.summarizeVolumeLog(
        {"Error: Invalid boundary mesh (segment-facet intersection) on surface 12 intersection (1,2,3)",
         "Error: Invalid boundary mesh (segment-facet intersection) on surface 7 intersection (1, 2, 3)",
         "Info: 0.9 < quality < 1.0 : 100 elements"});
    EXPECT_THAT(volume, testing::HasSubstr("on surface 7"));
    // Surface 5 comes from the surface log, 12 and 7 from the volume log.
    EXPECT_THAT(monitor.getInvalidSurfaces(), testing::SizeIs(3));
    EXPECT_EQ(monitor.getIntersections(12), (std::vector<std::string>{"(1,2,3)"}));
    // The blanks in its point keep the line for surface 7 from matching in full, so the surface is
    // recorded without an intersection.
    EXPECT_TRUE(monitor.getIntersections(7).empty());
}

TEST(GmshLogMonitor, SurfaceProgressMovesFromCurvesToSurfaces)
{
    int subPhase = 1;
    // Curves fill the range up to 40: curve 7 of 10 gives 40 * 7 / 10 = 28.
    EXPECT_DOUBLE_EQ(GmshLogMonitor::surfaceProgress("Info: Meshing curve 7 (Line)", subPhase, 10, 12), 28);
    // Surfaces fill the remaining 60: surface 3 of 12 gives 40 + 60 * 3 / 12 = 55. The call also
    // moves subPhase on to 2.
    EXPECT_DOUBLE_EQ(GmshLogMonitor::surfaceProgress("Info: Meshing surface 3 (Plane)", subPhase, 10, 12), 55);
    EXPECT_EQ(subPhase, 2);
    // Once surfaces have begun, a curve line yields a negative value instead of moving the
    // progress back.
    EXPECT_LT(GmshLogMonitor::surfaceProgress("Info: Meshing curve 9 (Line)", subPhase, 10, 12), 0);
}

TEST(Dependencies, AreComparedAsSortedSetsOfPairs)
{
    // The repeated {5, 2} collapses into one, while {1, 3} and {1, 9} both stay, since a pair is a
    // duplicate only when both numbers agree.
    EntityVersions inputs{{5, 2}, {1, 9}, {5, 2}, {1, 3}};
    GmshMeshCreation::normalize(inputs);
    EXPECT_EQ(inputs, (EntityVersions{{1, 3}, {1, 9}, {5, 2}}));
}

} // namespace
} // namespace bv::tetMesher
