/*
 * Tests the reading of uploaded 1D results, shape materials and STL facets, the choice of units
 * and x axes for plots, and the hashes recorded for later comparison. The binary uploads are built
 * byte by byte by the helpers at the top: upload() joins the records that run() makes, and both
 * write their numbers and texts through appendUInt64 and appendString. Reading fills a
 * Result1DData, whose runs map leads from a run number to its files and parameters. Failures are
 * checked by their whole message and mostly also by the output being left empty.
 */
#include "BVCore/Metadata/MetadataSeries.h"
#include "BVModelEntities/Geometry/Geometry.h"
#include "CstLinkService/Application/Application.h"
#include "CstLinkService/Results/ParametricResult1DManager.h"
#include "CstLinkService/Results/Result1DData.h"
#include "CstLinkService/Shapes/InfoFileManager.h"
#include "CstLinkService/Shapes/InformationRecord.h"

#include <gtest/gtest.h>

using namespace bv::cstLink;
using namespace std::string_literals;

namespace {

// Writes the number in the byte order of the upload, lowest byte first, whatever the order of the
// machine: 258 becomes 02 01 and six zero bytes.
void appendUInt64(std::string& data, uint64_t value)
{
    // The shift binds tighter than the mask, so the wanted byte is first moved to the bottom and
    // then cut out.
    for (int byte = 0; byte < 8; ++byte)
        data += static_cast<char>(value >> (8 * byte) & 0xFF);
}

void appendString(std::string& data, const std::string& text)
{
    // The length counts the closing zero byte, so "A" is written as the number 2, the letter and
    // the zero, ten bytes in all. An empty text has the length 1, not 0.
    appendUInt64(data, text.size() + 1);
    data += text;
    data += '\0';
}

/// One run record with its files, each a name and a content; the hash of each is its name with "#".
std::string run(uint64_t id, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string data;
    // The order is fixed: run number, number of files, meta hash, then name, hash and content of
    // each file. Nothing but counts and lengths separates the items, so a field moved here shifts
    // all that follows.
    appendUInt64(data, id);
    appendUInt64(data, files.size());
    appendString(data, "meta" + std::to_string(id));
    for (const auto& [name, content] : files) {
        appendString(data, name);
        appendString(data, name + "#");
        appendString(data, content);
    }
    return data;
}

std::string upload(const std::vector<std::string>& runs)
{
    std::string data;
    appendUInt64(data, runs.size());
    for (const std::string& record : runs)
        data += record;
    return data;
}

} // namespace

TEST(Result1DData, RunsHoldTheirFilesParametersAndPoints)
{
    // Three header lines, the number of points on the fourth, then one point to a line. The points
    // cover a complex value in brackets, a purely imaginary one and one without brackets.
    const std::string sParameter =
        "S1,1\r\nFrequency / GHz\r\nS\r\n3\r\n(1.0, (0.5-2e-05j))\r\n(2.0, 3j)\r\n(3.0, 1+1j)\0";
    // Run 2 is uploaded before run 1 to show that the runs are held in the order of their numbers.
    // The parameters file alternates names and values; its second pair has an empty name and is
    // dropped, which leaves w = 2.5.
    const std::string data = upload({
        run(2, {{"1D Results\\S-Parameters\\S1,1", sParameter}, {"parameters.info", "w\n2.5\n\nignored\n"}}),
        run(1, {{"1D Results/A/X", "t\nTime\ny\n2\n(0, 4.5)\n(1e-3, -2)\n\n"}, {"1D Results/Empty", "t\nx\ny\n0\n"}}),
    });
    Result1DData result;
    result.read(data);
    ASSERT_EQ(result.runs.size(), 2u);
    EXPECT_EQ(result.runs.begin()->first, 1);

    const Result1DRunData& second = result.runs.at(2);
    EXPECT_EQ(second.parameters, (std::map<std::string, double>{{"w", 2.5}}));
    ASSERT_EQ(second.files.size(), 1u);
    // The name was uploaded with backslashes and is looked up with forward slashes, so reading
    // must have turned them round.
    const Result1DFileData& file = second.files.at("1D Results/S-Parameters/S1,1");
    EXPECT_EQ(file.xLabel, "Frequency / GHz");
    EXPECT_EQ(file.x, (std::vector<double>{1, 2, 3}));
    // 3j has no real part and reads as 0, so the three lists stay equally long and one index names
    // one point.
    EXPECT_EQ(file.real, (std::vector<double>{0.5, 0, 1}));
    EXPECT_EQ(file.imaginary, (std::vector<double>{-2e-5, 3, 1}));

    // Real curves have no imaginary part; a file without points is dropped.
    const Result1DRunData& first = result.runs.at(1);
    EXPECT_EQ(first.files.at("1D Results/A/X").x, (std::vector<double>{0, 1e-3}));
    EXPECT_EQ(first.files.at("1D Results/A/X").real, (std::vector<double>{4.5, -2}));
    EXPECT_TRUE(first.files.at("1D Results/A/X").imaginary.empty());
    EXPECT_FALSE(first.files.contains("1D Results/Empty"));
    EXPECT_EQ(second.getResultFolders(), (std::vector<std::string>{"1D Results/S-Parameters"}));
}

TEST(Result1DData, TruncatedAndAbsurdUploadsThrow)
{
    // The last byte is the zero that closes the file's content; the first case cuts it off and
    // badEnd overwrites it.
    const std::string whole = upload({run(1, {{"1D Results/A/X", "t\nTime\ny\n1\n(1, 2)\n"}})});
    std::string badEnd = whole;
    badEnd.back() = 'x';
    // One run with the number 7, no files and a meta hash of length 0. Even an empty text needs
    // length 1 for its zero byte; taking 1 from 0 would wrap round to a huge unsigned number.
    std::string zeroCount;
    appendUInt64(zeroCount, 1);
    appendUInt64(zeroCount, 7);
    appendUInt64(zeroCount, 0);
    appendUInt64(zeroCount, 0);
    // Claims 2^64 - 1 runs and then ends, so reading must fail for want of data and not try to
    // make room for them.
    std::string hugeCount;
    appendUInt64(hugeCount, ~0ull);
    const std::pair<std::string, const char*> cases[] = {
        {whole.substr(0, whole.size() - 1), "buffer overflow when reading data"},
        {whole.substr(0, 5), "buffer overflow when reading data"},
        {badEnd, "error when reading string end character"},
        {zeroCount, "buffer overflow when reading data"},
        {hugeCount, "buffer overflow when reading data"},
    };
    for (const auto& [data, message] : cases) {
        Result1DData result;
        try {
            result.read(data);
            ADD_FAILURE() << "read " << data.size() << " bytes";
        } catch (const std::runtime_error& error) {
            // Both sides are char pointers, so EXPECT_EQ would compare addresses and not the
            // texts.
            EXPECT_STREQ(error.what(), message);
        }
        EXPECT_TRUE(result.runs.empty());
    }
}

TEST(Result1DData, AFileThatIsNotWholePointsFailsTheUploadByNameAndLine)
{
    // The connector writes each point as Python prints a tuple of a float and a float or complex.
    const std::pair<std::string, std::string> cases[] = {
        {"2\n(1.0, 1.5abc)\n(2.0, 1)\n",
         "line 5 (\"(1.0, 1.5abc)\") has a y value that is no finite number: \"1.5abc\""},
        {"2\n(1.0, 1)\n(2.0, )\n", "line 6 (\"(2.0, )\") has a y value that is no finite number: \"\""},
        {"1\n4.5\n", "line 5 (\"4.5\") is no point \"(x, y)\""},
        {"1\n(1,5, 2)\n", "line 5 (\"(1,5, 2)\") has a y value that is no finite number: \"5,2\""},
        {"1\n(nan, 2)\n", "line 5 (\"(nan, 2)\") has an x value that is no finite number: \"nan\""},
        {"1\n(1.0, (nan+nanj))\n", "line 5 (\"(1.0, (nan+nanj))\") has a real part that is no finite number: \"nan\""},
        {"1\n(1.0, (1+2xj))\n", "line 5 (\"(1.0, (1+2xj))\") has an imaginary part that is no finite number: \"+2x\""},
        {"1\n(1.0, j)\n", "line 5 (\"(1.0, j)\") has an imaginary part that is no finite number: \"\""},
        {"3\n(1, 2)\n", "ends after 1 of its 3 data lines"},
        {"999999999999\n(1, 2)\n", "ends after 1 of its 999999999999 data lines"},
        {"1\n(1, 2)\n(2, 3)\n", "holds more than its 1 data lines, on line 6"},
        {"3x\n(1, 2)\n", "line 4 (\"3x\") is no count of data lines"},
        {"-1\n(1, 2)\n", "line 4 (\"-1\") is no count of data lines"},
        {"\n", "line 4 (\"\") is no count of data lines"},
    };
    const auto prefix = "The 1D result file \"1D Results/A/X\" of run 3 cannot be read: "s;
    const auto suffix = ". No 1D result of this upload is stored."s;
    for (const auto& [lines, message] : cases) {
        Result1DData result;
        try {
            // The name goes in with backslashes and must appear in the message with forward
            // slashes.
            result.read(upload({run(3, {{"1D Results\\A\\X", "t\nx / s\ny\n" + lines}})}));
            ADD_FAILURE() << lines;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), prefix + message + suffix) << lines;
        }
        EXPECT_TRUE(result.runs.empty());
    }

    Result1DData result;
    try {
        result.read(upload({run(4, {{"parameters.info", "w\n2.5\nh\n1.5mm\n"}})}));
        ADD_FAILURE() << "a parameter 1.5mm was read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The 1D result file \"parameters.info\" of run 4 cannot be read: line 4 gives the "
                                   "parameter \"h\" the value \"1.5mm\", which is no finite number. No 1D result of "
                                   "this upload is stored.");
    }

    // Python's forms of a point: exponents with signs, a negative zero, a purely imaginary value, CR LF line ends.
    Result1DFileData file;
    // In 1.5e+16+2E-3j only the second plus sign separates the two parts; the first belongs to the
    // exponent.
    file.read("t\r\nx\r\ny\r\n3\r\n(1e-05, (-0-1j))\r\n(2.5, 1e+20j)\r\n(3.0, (1.5e+16+2E-3j))\r\n\0");
    EXPECT_EQ(file.x, (std::vector<double>{1e-5, 2.5, 3.0}));
    // -0.0 and 0.0 compare as equal, so the sign of the zero plays no part in this check.
    EXPECT_EQ(file.real, (std::vector<double>{-0.0, 0, 1.5e16}));
    EXPECT_EQ(file.imaginary, (std::vector<double>{-1, 1e20, 2e-3}));
}

TEST(Result1DData, NestedFoldersHoldOnlyTheirOwnFiles)
{
    Result1DRunData run;
    // X and Q lie directly in A, Y lies one level deeper, and A-B only begins with the same
    // letters, so a plain prefix test on "1D Results/A" would collect too much. Z lies directly
    // under "1D Results", which is not listed as a folder.
    for (const char* name : {"1D Results/A/X", "1D Results/A/B/Y", "1D Results/A-B/W", "1D Results/A/Q", "1D Results/Z",
                             "Tasks/T/S-Parameters/S1,1"})
        run.files[name].x = {1};
    // The folders come sorted by character code: "-" stands before "/", which puts A-B between A
    // and A/B.
    EXPECT_EQ(run.getResultFolders(),
              (std::vector<std::string>{"1D Results/A", "1D Results/A-B", "1D Results/A/B", "Tasks/T/S-Parameters"}));
    EXPECT_EQ(run.getFilesInFolder("1D Results/A"), (std::vector<std::string>{"1D Results/A/Q", "1D Results/A/X"}));
    EXPECT_EQ(run.getFilesInFolder("1D Results/A-B"), (std::vector<std::string>{"1D Results/A-B/W"}));
    EXPECT_TRUE(run.getFilesInFolder("1D Results/Y").empty());
    // The parent is looked for among the plots in the second argument; a path that lies below none
    // of them gives an empty name.
    EXPECT_EQ(ParametricResult1DManager::findParentPlot("1D Results/A/B", {"1D Results/A"}), "1D Results/A");
    EXPECT_EQ(ParametricResult1DManager::findParentPlot("1D Results/C", {"1D Results/A"}), "");
    using Label = std::pair<std::string, std::string>;
    EXPECT_EQ(ParametricResult1DManager::splitLabel(" Frequency / GHz "), Label("Frequency", "GHz"));
    EXPECT_EQ(ParametricResult1DManager::splitLabel("Time"), Label("Time", ""));
}

TEST(ParametricResult1DManager, ACurveKeepsTheUnitOfItsYLabelWhereTheStoreCanHoldIt)
{
    // The connector writes the tool's y label as it stands; only its "name / unit" form names a unit.
    using Unit = ParametricResult1DManager::ValueUnit;
    // Real values keep the text after the first slash as it stands, even V/m. Complex values are
    // brought to Ohm or S by a factor: "Z / kOhm" gives Ohm with 1e3, so a value of 2 means 2000
    // Ohm. dBOhm is no multiple of Ohm and gives no unit.
    const std::tuple<const char*, bool, Unit> cases[] = {
        {"Z1,1 / Ohm", true, {"Ohm"}}, {"Y / mS", false, {"mS"}}, {"Voltage / V", false, {"V"}},
        {" Y1,1 / S ", true, {"S"}},   {"S", true, {}},           {"S1,1", false, {}},
        {"Field / V/m", false, {"V/m"}}, {"Gain /", false, {}},
        // Complex numbers are stored in ohms or siemens, or without a unit where they are neither.
        {"Z / kOhm", true, {"Ohm", 1e3}}, {"Y / mS", true, {"S", 1e-3}}, {"Voltage / V", true, {}},
        {"Z / dBOhm", true, {}}};
    for (const auto& [label, isComplex, unit] : cases) {
        const Unit stored = ParametricResult1DManager::valueUnit(label, isComplex);
        EXPECT_EQ(stored.name, unit.name) << label << " " << isComplex;
        EXPECT_DOUBLE_EQ(stored.factor, unit.factor) << label << " " << isComplex;
    }
}

TEST(InformationRecord, WritesAndReadsItsLines)
{
    InformationRecord record;
    record.shapeHashes = {{"A", "h1"}, {"B\\C", "h2"}};
    record.harnessHash = "x";
    // Line by line: 2 shapes, each with name and hash, then 0 runs, then 1 harness hash.
    EXPECT_EQ(record.toText(), "2\nA\nh1\nB\\C\nh2\n0\n1\nx\n");
    record.runHashes = {{3, "r"}};
    record.runFileHashes = {{3, {{"1D Results/A/X", "f"}}}};
    const InformationRecord read = InformationRecord::fromText(record.toText());
    EXPECT_EQ(read.shapeHashes, record.shapeHashes);
    EXPECT_EQ(read.runHashes, record.runHashes);
    EXPECT_EQ(read.runFileHashes, record.runFileHashes);
    EXPECT_EQ(read.harnessHash, "x");

    // Reading stops at the first missing item and keeps what came before.
    const InformationRecord cut = InformationRecord::fromText("2\nA\nh1\nB\n\n0\n");
    // The text announces two shapes, but the hash of B is empty, so B is left out and A is kept.
    EXPECT_EQ(cut.shapeHashes, (std::map<std::string, std::string>{{"A", "h1"}}));
    // With a 2 where the record above has its 1, the x that follows is not taken as the harness
    // hash.
    EXPECT_TRUE(InformationRecord::fromText("0\n0\n2\nx\n").harnessHash.empty());
}

TEST(ShapeMaterials, LinesEndedByCarriageReturnsNameTheSameShapesAndMaterials)
{
    // A "\r" kept in a shape's name would mark the recorded shape as gone, and the commit would delete it.
    const std::vector<std::pair<std::string, std::string>> expected = {{"Component1\\Solid1", "Copper"},
                                                                       {"Component1\\Solid2", "PEC"}};
    // The third text has a pair with an empty name, which is left out together with its material,
    // and no line end after its last line.
    for (const char* text : {"Component1\\Solid1\nCopper\nComponent1\\Solid2\nPEC\n",
                             "Component1\\Solid1\r\nCopper\r\nComponent1\\Solid2\r\nPEC\r\n",
                             "Component1\\Solid1\r\nCopper\r\n\r\nVacuum\r\nComponent1\\Solid2\r\nPEC"})
        EXPECT_EQ(Application::readShapeMaterials(text), expected) << text;
}

TEST(ShapeFacets, EachTriangleHasItsOwnNodesAndTheNormalOfItsPlane)
{
    // The stated normal 0 0 0 is not used: for the first triangle (1,0,0) x (0,1,0) gives (0,0,1).
    // The second triangle has only its vertex lines, so vertices are grouped by threes whatever
    // stands around them.
    const std::string stl = "solid s\nfacet normal 0 0 0\nouter loop\nVERTEX 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                            "endloop\nendfacet\nvertex 0 0 0\nvertex 1 1 1\nvertex 2 2 2\nendsolid\n";
    std::vector<Geometry::Node> nodes;
    std::list<Geometry::Triangle> triangles;
    Application::readFacets(stl, nodes, triangles);
    // The point 0 0 0 occurs in both triangles and still gets two nodes, since a node carries the
    // normal of its own triangle.
    ASSERT_EQ(nodes.size(), 6u);
    ASSERT_EQ(triangles.size(), 2u);
    // The first three numbers are positions in the node list, counted from 0, so the second
    // triangle starts at 3.
    EXPECT_EQ(triangles.back(), Geometry::Triangle(3, 4, 5, 0));
    for (int corner = 0; corner < 3; ++corner) {
        EXPECT_EQ(nodes[corner].getNormal(2), 1.0);
        // A triangle on a line has no plane: its normal is zero, not NaN.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(nodes[3 + corner].getNormal(axis), 0.0);
    }
    EXPECT_EQ(nodes[4].getCoord(0), 1.0);
}

TEST(ShapeFacets, ACoordinateThatIsNoNumberOrACutTriangleIsRefusedByItsLine)
{
    const std::string head = "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n";
    const std::pair<std::string, std::string> cases[] = {
        {head + "vertex 0 1.5abc 0\n",
         "line 6 (\"vertex 0 1.5abc 0\") has the coordinate \"1.5abc\", which is no finite number"},
        {head + "vertex 0 1\n", "line 6 (\"vertex 0 1\") has the coordinate \"\", which is no finite number"},
        {head + "vertex 0 1,5 0\n",
         "line 6 (\"vertex 0 1,5 0\") has the coordinate \"1,5\", which is no finite number"},
        {head + "vertex nan 0 0\n",
         "line 6 (\"vertex nan 0 0\") has the coordinate \"nan\", which is no finite number"},
        {head, "it ends within a triangle, after 2 of its vertices"},
    };
    for (const auto& [stl, message] : cases) {
        std::vector<Geometry::Node> nodes;
        std::list<Geometry::Triangle> triangles;
        try {
            Application::readFacets(stl, nodes, triangles);
            ADD_FAILURE() << stl;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message);
        }
        // Two good vertices came before the fault, yet a refused file must hand out no nodes.
        EXPECT_TRUE(nodes.empty());
    }
    // The exponent of three digits that Windows' printf writes.
    std::vector<Geometry::Node> nodes;
    std::list<Geometry::Triangle> triangles;
    Application::readFacets(head + "vertex 0.000000e+000 1.500000e+001 -2.5E-003\nendloop\n", nodes, triangles);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2].getCoord(1), 15.0);
    EXPECT_EQ(nodes[2].getCoord(2), -2.5e-3);
}

TEST(InfoFileManager, OnlyChangedHashesMarkTheRecordForStoring)
{
    InfoFileManager record;
    record.setShapeHash("A", "h1");
    EXPECT_TRUE(record.isChanged());

    InfoFileManager unchanged;
    // The harness hash of a new record is already empty, so setting it to "" is no change, and
    // neither is removing a shape that was not recorded.
    unchanged.setHarnessHash("");
    unchanged.removeShape("unknown");
    EXPECT_FALSE(unchanged.isChanged());
    // A new harness must reach the stored record, or a harness changed back would never be sent again.
    unchanged.setHarnessHash("harness-2");
    EXPECT_TRUE(unchanged.isChanged());
}

TEST(InfoFileManager, FailedResultFilesAndTheirRunsKeepNoHash)
{
    Result1DData data;
    data.runs[1].metaHash = "m1";
    data.runs[1].files["1D Results/A/X"].hash = "x1";
    data.runs[1].files["1D Results/A/Y"].hash = "y1";
    data.runs[2].metaHash = "m2";
    data.runs[2].files["1D Results/A/X"].hash = "x2";
    InfoFileManager record;
    ParametricResult1DManager::updateInformation(data, {{1, "1D Results/A/Y"}}, record);
    // Run 1 loses its own hash because Y failed; a kept hash would mark the run as completely
    // stored. Run 2 has no failed file and keeps its hash.
    EXPECT_EQ(record.getRecord().runHashes, (std::map<int32_t, std::string>{{2, "m2"}}));
    // X of run 1 was stored and keeps its hash; the failed Y is the only file of that run without
    // one.
    EXPECT_EQ(record.getRecord().runFileHashes.at(1), (std::map<std::string, std::string>{{"1D Results/A/X", "x1"}}));
}

TEST(ParametricResult1DManager, APlotsXAxisIsTheSeriesFirstFrequencyOrTimeThatItsQuantityDependsOn)
{
    MetadataSeries series;
    const std::pair<uint64_t, const char*> parameters[] = {{7, "Run ID"}, {8, "Time"}, {9, "Frequency"}, {10, "w"}};
    for (const auto& [id, name] : parameters) {
        MetadataParameter parameter;
        parameter.parameterUID = id;
        parameter.parameterName = name;
        series.addParameter(parameter);
    }
    // "Both" lists 9 before 8 and still gets Time, because the order of the series decides and not
    // that of the list. No parameter has the id 42 and no quantity is called Absent; both give an
    // empty name.
    const std::pair<const char*, std::vector<uint64_t>> quantities[] = {
        {"S1,1", {9, 7, 10}}, {"Both", {9, 8}}, {"Plain", {7, 10}}, {"Unknown", {42}}};
    for (const auto& [name, depends] : quantities) {
        MetadataQuantity quantity;
        quantity.quantityName = name;
        quantity.dependingParameterIds = depends;
        series.addQuantity(quantity);
    }
    const ParametricResult1DManager::SeriesIndex lookup(series);
    const std::pair<const char*, const char*> expected[] = {
        {"S1,1", "Frequency"}, {"Both", "Time"}, {"Plain", ""}, {"Unknown", ""}, {"Absent", ""}};
    for (const auto& [quantity, axis] : expected)
        EXPECT_EQ(ParametricResult1DManager::getXAxisParameter(lookup, quantity), axis) << quantity;
}
