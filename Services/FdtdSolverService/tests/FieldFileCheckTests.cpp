/*
 * Checks that a field file is accepted only when it can be read, holds a grid with field values
 * and has no value that is not finite. The answer is an empty string for a good file and otherwise
 * the reason in words. checkFieldFile takes the bytes of one file; checkFieldFiles takes paths and
 * the folder they must lie in, and answers in the order of the paths. The files are written by VTK
 * into scratch folders, with a few broken ones typed by hand.
 */
#include "FdtdSolverService/Results/FieldFileCheck.h"

#include "BVSystem/Files/ScratchFolder.h"

#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkRectilinearGrid.h>
#include <vtkXMLRectilinearGridWriter.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

namespace bv::fdtd {

namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

/// A field file as the field solver writes it, with VTK's own writer: a 3 x 2 x 1 grid with one vector of E per
/// point, the sixth of which is `last`.
std::string writeField(const std::filesystem::path& path, float last, bool isAscii)
{
    vtkNew<vtkRectilinearGrid> grid;
    // The three coordinate arrays must hold 3, 2 and 1 values to match, which makes the 6 points
    // filled below.
    grid->SetDimensions(3, 2, 1);
    vtkNew<vtkDoubleArray> x, y, z;
    for (const double value : {0.0, 0.001, 0.003})
        x->InsertNextValue(value);
    for (const double value : {0.0, 0.002})
        y->InsertNextValue(value);
    z->InsertNextValue(0.0);
    grid->SetXCoordinates(x);
    grid->SetYCoordinates(y);
    grid->SetZCoordinates(z);
    vtkNew<vtkFloatArray> field;
    field->SetName("E-Field");
    field->SetNumberOfComponents(3);
    for (int point = 0; point < 6; ++point) {
        // Only the third component of the last point varies, so a check that looked at first
        // components alone, or stopped one point early, would miss the bad value.
        const float values[] = {float(point), 0.5f, point == 5 ? last : -1.0f};
        field->InsertNextTuple(values);
    }
    grid->GetPointData()->AddArray(field);
    vtkNew<vtkXMLRectilinearGridWriter> writer;
    writer->SetInputData(grid);
    writer->SetFileName(path.c_str());
    if (isAscii)
        writer->SetDataModeToAscii();
    writer->Write();
    return path.string();
}

std::vector<char> bytesOf(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // One zero byte follows the content, so the bytes can also be read as a C string; the typed
    // texts in the test below are passed without one.
    bytes.push_back(0);
    return bytes;
}

/// Sets a variable of the environment for as long as it lives.
class Setting {
public:
    Setting(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
    // Removes the variable; a value it had before is not brought back.
    ~Setting() { ::unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
};

} // namespace

TEST(FieldFileCheck, AFieldIsStoredOnlyWhenEveryValueIsFinite)
{
    const ScratchFolder folder("fdtd-field-check");
    // The count is of points, each with its vector, and starts at 1; the 18 single components are
    // not counted.
    const std::string last = "value 6 of 6 of its field \"E-Field\" is not a finite number";
    // VTK's reader takes no infinite range in the text form's array information, so such a file is unreadable.
    const std::string unreadable = "it cannot be read (";
    struct Case {
        float value;
        bool isAscii;
        std::string reason;
    };
    // 3e38 is finite but close to the largest float, about 3.4e38. A check that squared it in
    // single precision would get infinity and refuse a good file.
    const Case cases[] = {{2.5f, false, ""},  {-1e-30f, true, ""}, {3e38f, false, ""}, {nan, false, last},
                          {inf, false, last}, {-inf, false, last}, {nan, true, last},  {-inf, true, unreadable}};
    int index = 0;
    for (const Case& test : cases) {
        const std::filesystem::path path = folder.getPath() / ("E_" + std::to_string(index++) + ".vtr");
        writeField(path, test.value, test.isAscii);
        const std::string reason = checkFieldFile(bytesOf(path));
        // The unreadable case is compared only up to its bracket, because what follows is VTK's
        // own wording; npos keeps the whole text for the others.
        EXPECT_EQ(reason.substr(0, test.reason == unreadable ? unreadable.size() : std::string::npos), test.reason)
            << test.value << (test.isAscii ? " ascii" : " binary");
    }

    const auto text = [](const std::string& content) { return std::vector<char>(content.begin(), content.end()); };
    EXPECT_EQ(checkFieldFile({}), "it is empty or cannot be opened");
    EXPECT_EQ(checkFieldFile(text("<VTKFile type=\"RectilinearGrid\">")),
              "it cannot be read (Error parsing input file.  ReadXMLInformation aborting.)");
    // A well-formed grid of a single point without any array: reading succeeds, and the refusal is
    // for having nothing to check.
    EXPECT_EQ(checkFieldFile(text("<?xml version=\"1.0\"?><VTKFile type=\"RectilinearGrid\" version=\"0.1\">"
                                  "<RectilinearGrid WholeExtent=\"0 0 0 0 0 0\"><Piece Extent=\"0 0 0 0 0 0\">"
                                  "<PointData></PointData><CellData></CellData><Coordinates>"
                                  "<DataArray type=\"Float64\" format=\"ascii\">0</DataArray>"
                                  "<DataArray type=\"Float64\" format=\"ascii\">0</DataArray>"
                                  "<DataArray type=\"Float64\" format=\"ascii\">0</DataArray>"
                                  "</Coordinates></Piece></RectilinearGrid></VTKFile>")),
              "it holds no field values");
}

TEST(FieldFileCheck, FilesAreReadInACopyAndOnlyBelowTheRunFolder)
{
    const ScratchFolder folder("fdtd-field-files");
    const std::filesystem::path run = folder.getPath() / "run_1";
    std::filesystem::create_directory(run);
    const std::filesystem::path good = writeField(run / "E_1.vtr", 1, false);
    const std::filesystem::path bad = writeField(run / "E_2.vtr", nan, false);
    const std::filesystem::path outside = writeField(folder.getPath() / "outside.vtr", 1, false);
    // The link lies in the run folder and leads to a good file outside it, so its refusal cannot
    // be due to the content.
    std::filesystem::create_symlink(outside, run / "E_3.vtr");
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the check reads it.
    std::ofstream(run / "E_4.vtr") << "not a field";

    // E_5.vtr is never created. One bad path does not end the check: each gets its own answer.
    const std::vector<std::string> reasons =
        checkFieldFiles({good, bad, run / "E_3.vtr", run / "E_4.vtr", run / "E_5.vtr"}, run);
    ASSERT_EQ(reasons.size(), 5u);
    EXPECT_EQ(reasons[0], "");
    EXPECT_EQ(reasons[1], "value 6 of 6 of its field \"E-Field\" is not a finite number");
    EXPECT_EQ(reasons[2], "it is empty or cannot be opened") << "a link";
    EXPECT_EQ(reasons[3], "it holds no grid");
    EXPECT_EQ(reasons[4], "it is empty or cannot be opened") << "no file";
    EXPECT_TRUE(checkFieldFiles({}, run).empty());
}

TEST(FieldFileCheck, AFieldBeyondTheMemoryOfARunIsRefusedNamingTheSetting)
{
    const ScratchFolder folder("fdtd-field-files");
    // 200^3 points of one vector of floats, 92 MiB once read, compressed to a file of far less.
    vtkNew<vtkRectilinearGrid> grid;
    // 200 * 200 * 200 points of 3 floats of 4 bytes are 96000000 bytes, about twice the 48 MiB
    // allowed below.
    grid->SetDimensions(200, 200, 200);
    vtkNew<vtkDoubleArray> axes[3];
    for (vtkNew<vtkDoubleArray>& axis : axes) {
        for (int line = 0; line < 200; ++line)
            axis->InsertNextValue(0.001 * line);
    }
    grid->SetXCoordinates(axes[0]);
    grid->SetYCoordinates(axes[1]);
    grid->SetZCoordinates(axes[2]);
    vtkNew<vtkFloatArray> field;
    field->SetName("E-Field");
    field->SetNumberOfComponents(3);
    field->SetNumberOfTuples(200 * 200 * 200);
    // One constant value compresses very well, so it is the field once read, not the size of the
    // file, that exceeds the limit.
    field->Fill(1.0f);
    grid->GetPointData()->AddArray(field);
    vtkNew<vtkXMLRectilinearGridWriter> writer;
    writer->SetInputData(grid);
    writer->SetFileName((folder.getPath() / "E_1.vtr").c_str());
    writer->SetCompressorTypeToZLib();
    // Write returns 1 on success. Without this check a file that failed to be written would show
    // up below as a wrong reason.
    ASSERT_EQ(writer->Write(), 1);

    // A named object, so the limit holds until the end of the test; a temporary would remove it
    // before the check ran.
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "48");
    EXPECT_EQ(checkFieldFiles({folder.getPath() / "E_1.vtr"}, folder.getPath()),
              std::vector<std::string>{"reading the field files needed more memory than a run may hold, 48 MiB "
                                       "(BRAVINE_RUN_MEMORY_MIB)"});
}

} // namespace bv::fdtd
