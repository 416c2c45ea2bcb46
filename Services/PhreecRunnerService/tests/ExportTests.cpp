#include "PhreecRunnerService/Export/PHREECMeshExport.h"
#include "PhreecRunnerService/Run/PHREECLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace bv::phreec;

TEST(ModelDescription, MatchesTheExampleByteForByte)
{
    const std::string text =
        PHREECMeshExport::describeModel("model.msh", {"t1", "t2"}, {{"Box", 1.0, 1.0, 5.0e7}});
    EXPECT_EQ(text, "PHREEC CGNS Model\r\nmodel.msh\r\nmm\r\nelectric\r\n['t1','t2']\r\n"
                    "Box = 1.000000e+00, 1.000000e+00, 5.000000e+07\r\n");
    EXPECT_EQ(PHREECMeshExport::describeModel("m.msh", {}, {}), "PHREEC CGNS Model\r\nm.msh\r\nmm\r\nelectric\r\n[]\r\n");
}

TEST(ModelDescription, NamesCannotChangeItsMeaning)
{
    const std::pair<const char*, const char*> cases[] = {
        {"it's", "it_s"}, {"a,b", "a_b"}, {"two\nlines", "two_lines"}, {"say \"x\"", "say _x_"}, {"plain", "plain"}};
    for (const auto& [name, clean] : cases)
        EXPECT_EQ(PHREECMeshExport::cleanName(name), clean) << name;
}

TEST(VolumeMaterials, NamesAreUniqueAndUnmaterialisedVolumesConductUnlessBackground)
{
    PHREECMeshExport exporter(nullptr);
    const std::string mesh = "Meshes/m1";
    struct Case {
        const char* item;
        const char* name;
        double conductivity;
    };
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

    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("phreec-info-" + std::to_string(getpid()));
    std::ofstream(file, std::ios::binary) << "R = 1\r\nL = 2";
    EXPECT_EQ(PHREECLauncher::readOutputFile(file), "R = 1\nL = 2\n");
    std::filesystem::remove(file);
}
