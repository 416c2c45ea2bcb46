/*
 * Checks how the properties of field dumps, far-field dumps and the solver entity turn into the
 * numbers and texts a run is set up from, and that a value which cannot be used is refused in
 * words naming the property and its owner. The tests build entities in memory, set properties by
 * name and call the reading functions directly, so no field solver runs. Where the wording of a
 * refusal matters, ADD_FAILURE stands right after the call and is reached only if nothing was
 * thrown. The expected texts quote the entity's full name, so the names set here and the messages
 * must change together.
 */
#include "FdtdSolverService/Run/DumpSettings.h"
#include "FdtdSolverService/Run/PropertyReading.h"

#include "BVCADEntities/Annotations/EntityFarfieldDump.h"
#include "BVCADEntities/Annotations/EntityFieldDump.h"
#include "BVModelEntities/Solvers/EntitySolverOpenEMS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace bv::fdtd::dumpSettings {

namespace {

// The name places the dump below Solvers/S, which getDumpName needs to shorten it and which the
// expected messages quote. The frequencies go in as raw text, so a malformed list gets as far as
// the function that reads it. The other properties keep the values of a new dump, and several
// tests rely on those.
std::unique_ptr<EntityFieldDump> fieldDump(const std::string& frequencies)
{
    auto dump = std::make_unique<EntityFieldDump>(1);
    dump->setName("Solvers/S/Field Dumps/E plane");
    dump->getProperties().require<EntityPropertiesString>("Frequencies").setValue(frequencies);
    return dump;
}

} // namespace

TEST(DumpSettings, ReadsAFrequencyListWholeOrRefusesItByName)
{
    // One trailing comma ends the list instead of opening an empty entry, and an empty text is an
    // empty list, not a fault. In the two pairs written without a blank, the left number has a
    // point or an exponent, so it cannot be the whole part of a number with a decimal comma; that
    // is what sets "2.4,5" apart from the refused "1,5e9".
    const std::pair<const char*, std::vector<double>> read[] = {
        {"1, 2,", {1, 2}},           {" 3", {3}},         {" 1 , 2 ", {1, 2}}, {"", {}},
        {"10e9,20e9", {10e9, 20e9}}, {"2.4,5", {2.4, 5}}, {"+5", {5}},         {"1e-3", {1e-3}}};
    for (const auto& [text, values] : read)
        EXPECT_EQ(readFrequencies(*fieldDump(text)), values) << text;

    const std::string list = "; write the frequencies as numbers separated by commas, such as 2.4, 5.";
    // 1e400 is beyond the largest double, about 1.8e308, and is told apart from text that is no
    // number. inf and nan do read as numbers, so they are refused by the rule that a frequency
    // lies above 0. In "2.4, 1,5" only the piece "1,5" is quoted, since the first comma is
    // followed by a blank. "1,000" gets advice of its own because it may mean one or a thousand.
    const std::pair<const char*, std::string> refused[] = {
        {"abc", "\"abc\" is not a number" + list},
        {"1 GHz", "\"1 GHz\" is not a number" + list},
        {"1e400", "\"1e400\" lies outside the range of numbers" + list},
        {"1, inf", "\"inf\" is no frequency, which must lie above 0" + list},
        {"nan", "\"nan\" is no frequency, which must lie above 0" + list},
        {"2, -2.4", "\"-2.4\" is no frequency, which must lie above 0" + list},
        {"0", "\"0\" is no frequency, which must lie above 0" + list},
        {"1,,2", "a frequency is missing between two commas" + list},
        {"1, ,2", "a frequency is missing between two commas" + list},
        {"0x10", "\"0x10\" is not a number" + list},
        {"1,5e9", "\"1,5e9\" uses a decimal comma; write 1.5e9, or, for two frequencies, 1, 5e9."},
        {"2.4, 1,5", "\"1,5\" uses a decimal comma; write 1.5, or, for two frequencies, 1, 5."},
        {"1,000", "\"1,000\" uses a comma; write 1.000 or 1000, or, for two frequencies, 1, 000."}};
    for (const auto& [text, why] : refused) {
        try {
            readFrequencies(*fieldDump(text));
            ADD_FAILURE() << text << " was read";
        } catch (const std::runtime_error& error) {
            // One side is a std::string, so EXPECT_EQ compares the text and not the pointers.
            EXPECT_EQ(error.what(),
                      "\"Frequencies\" of Solvers/S/Field Dumps/E plane is \"" + std::string(text) + "\": " + why);
        }
    }

    // A frequency that is a number in the model's unit need not be one in hertz.
    const std::vector<double> hertz = readFrequenciesInHertz(*fieldDump("2.4, 1e299"), 1e9);
    // The size is asserted because the next lines index the vector, which would be undefined for a
    // shorter one.
    ASSERT_EQ(hertz.size(), 2u);
    EXPECT_DOUBLE_EQ(hertz[0], 2.4e9);
    // 1e299 times 1e9 is 1e308, still a double; the 1e300 tried next would give 1e309, which is
    // not.
    EXPECT_DOUBLE_EQ(hertz[1], 1e308);
    try {
        readFrequenciesInHertz(*fieldDump("2.4, 1e300"), 1e9);
        ADD_FAILURE() << "1e300 GHz was read";
    } catch (const std::runtime_error& error) {
        // Both sides are C strings here, so EXPECT_STREQ is needed to compare their characters.
        EXPECT_STREQ(error.what(), "\"Frequencies\" of Solvers/S/Field Dumps/E plane holds 1e+300, which in hertz lies "
                                   "outside the range of numbers.");
    }

    // The texts stay in the model's unit although the factor to hertz is passed in.
    EXPECT_EQ(getDumpFrequencyList(*fieldDump("2.4, 5"), 1e9), (std::vector<std::string>{"2.4", "5"}));
    // The far field's results are selected by these texts, which must give back the frequencies of its table in the
    // model's unit exactly: those were written in hertz at full precision.
    for (const double scale : {1.0, 1e6, 1e9}) {
        // Two of these values have eight significant digits. A text cut to six, the default of a
        // stream, would read back as 1.23457 and 2 and fail below.
        const std::vector<std::string> texts = getDumpFrequencyList(*fieldDump("1.2345678, 2.0000001, 0.3"), scale);
        ASSERT_EQ(texts.size(), 3u);
        // Multiplying by the scale and dividing again can change the last bit of a double, so the
        // expected value takes the same two steps instead of being the typed number.
        for (const auto& [text, value] : {std::pair{texts[0], 1.2345678}, {texts[1], 2.0000001}, {texts[2], 0.3}})
            EXPECT_EQ(std::stod(text), value * scale / scale) << text;
    }
}

TEST(DumpSettings, ClipsTheBoxToTheSubrangeAndLeavesTheLastCell)
{
    const auto dump = fieldDump("1");
    EntityProperties& properties = dump->getProperties();
    const std::array<std::vector<double>, 3> lines{std::vector<double>{0, 1, 2, 3}, {0, 1}, {-1, 0, 1}};
    // Without a subrange the box ends one line before the last: x at 2 of 0 to 3 and z at 0 of -1
    // to 1. The single cell along y leaves only the plane y = 0.
    EXPECT_EQ(getDumpBox(properties, lines, 2),
              std::make_pair(std::array<double, 3>{0, 0, -1}, std::array<double, 3>{2, 0, 0}));
    properties.require<EntityPropertiesBoolean>("Subrange").setValue(true);
    properties.require<EntityPropertiesDouble>("Xmin").setValue(0.5);
    properties.require<EntityPropertiesDouble>("Xmax").setValue(10);
    properties.require<EntityPropertiesDouble>("Zmin").setValue(-5);
    // A limit inside the mesh is kept as typed and not moved onto a line, so 0.5 stays 0.5. Xmax
    // of 10 is cut to 2, the same end as without a subrange.
    EXPECT_EQ(getDumpBox(properties, lines, 2).first[0], 0.5);
    EXPECT_EQ(getDumpBox(properties, lines, 2).second[0], 2);
}

TEST(DumpSettings, ASubrangeThatLeavesNothingOfTheMeshIsRefusedByName)
{
    const auto dump = fieldDump("1");
    EntityProperties& properties = dump->getProperties();
    const std::array<std::vector<double>, 3> lines{std::vector<double>{0, 1, 2, 3}, {0, 1}, {-1, 0, 1}};
    properties.require<EntityPropertiesBoolean>("Subrange").setValue(true);
    // These limits make a box that is accepted, which shows that the refusals below come from the
    // one lower limit each case changes.
    properties.require<EntityPropertiesDouble>("Xmax").setValue(3);
    properties.require<EntityPropertiesDouble>("Ymax").setValue(1);
    properties.require<EntityPropertiesDouble>("Zmax").setValue(0);
    // A plane is a box too.
    EXPECT_NO_THROW(makeFieldDump(*dump, "Solvers/S", lines, 1e9));
    // Xmin of 2.5 lies inside the mesh and below Xmax of 3, yet past 2, where the box ends because
    // the last cell is left out. Zmin of 0.5 lies above Zmax of 0, so that range is empty by
    // itself.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"Xmin", 2.5,
         "\"Xmin\" and \"Xmax\" of Solvers/S/Field Dumps/E plane are 2.5 and 3, which leave nothing of "
         "the cells from 0 to 2 along x."},
        {"Zmin", 0.5,
         "\"Zmin\" and \"Zmax\" of Solvers/S/Field Dumps/E plane are 0.5 and 0, which leave nothing of "
         "the cells from -1 to 0 along z."}};
    for (const auto& [name, value, message] : cases) {
        properties.require<EntityPropertiesDouble>(name).setValue(value);
        try {
            makeFieldDump(*dump, "Solvers/S", lines, 1e9);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), message);
        }
        // Put back so that the next case has one fault only. With Xmin still at 2.5, x would be
        // empty too and the message could name it instead of z.
        properties.require<EntityPropertiesDouble>(name).setValue(0);
    }
}

TEST(DumpSettings, GivesTypeCodesAndSubsampling)
{
    const auto dump = fieldDump("1");
    EntityProperties& properties = dump->getProperties();
    // In openEMS's numbering 0 and 1 are the electric and magnetic field over time, and 10 more
    // means the same field by frequency. A new dump is thus the electric field by frequency.
    EXPECT_EQ(getDumpTypeCode(properties), 10);
    EXPECT_TRUE(isFrequencyDomainDump(properties));
    // Asserted so that an option the selection does not take ends the test here, instead of
    // letting the checks below run on the old type.
    ASSERT_TRUE(properties.require<EntityPropertiesSelection>("Type").setValue("Magnetic Field (Time Domain)"));
    EXPECT_EQ(getDumpTypeCode(properties), 1);
    EXPECT_FALSE(isFrequencyDomainDump(properties));
    std::string quantity, unit;
    EXPECT_TRUE(getDumpQuantity(properties, quantity, unit));
    EXPECT_EQ(quantity + " " + unit, "H-Field A/m");

    // A new dump asks for neither kind of thinning; the Mode decides which of the two functions
    // gives a value.
    EXPECT_EQ(getDumpSubSampling(properties), std::nullopt);
    EXPECT_EQ(getDumpResolution(properties), std::nullopt);
    ASSERT_TRUE(properties.require<EntityPropertiesSelection>("Mode").setValue("Resolution based"));
    properties.require<EntityPropertiesDouble>("Resolution x").setValue(0.5);
    // Only x was set; the axes left alone come back as 0, not as a missing value.
    EXPECT_EQ(getDumpResolution(properties), (std::array<double, 3>{0.5, 0, 0}));
    EXPECT_EQ(getDumpSubSampling(properties), std::nullopt);
}

TEST(DumpSettings, NamesDumpsThatStayPlainFileNames)
{
    // The solver's folder and the folder of dumps below it are both dropped, leaving the last part
    // of the name.
    EXPECT_EQ(getDumpName(*fieldDump("1"), "Solvers/S"), "E plane");
    // Outside its solver's folder the name keeps its slashes, which no file name may hold.
    EXPECT_THROW(getDumpName(*fieldDump("1"), "Solvers/T"), std::runtime_error);
}

TEST(DumpSettings, ListsTheAnglesOfCutsAndRanges)
{
    EntityFarfieldDump dump(1);
    EntityProperties& properties = dump.getProperties();
    ASSERT_TRUE(properties.require<EntityPropertiesSelection>("Type").setValue("1D (Phi constant)"));
    EXPECT_EQ(getFarfieldPhiList(properties), (std::vector<double>{0}));
    // Steps count the intervals, and both ends are listed, so n steps give n + 1 angles: 180 / 18
    // = 10 steps make 11 angles, and the 21 values of phi below come from 20 steps.
    EXPECT_EQ(getFarfieldThetaList(properties), (std::vector<double>{0, 18, 36, 54, 72, 90, 108, 126, 144, 162, 180}));
    ASSERT_TRUE(properties.require<EntityPropertiesSelection>("Type").setValue("1D (Theta constant)"));
    EXPECT_EQ(getFarfieldPhiList(properties).size(), 21u);
    // A cut holds one angle constant, so its list has that single entry whatever the steps are.
    EXPECT_EQ(getFarfieldThetaList(properties), (std::vector<double>{90}));
    properties.require<EntityPropertiesInteger>("Phi steps").setValue(0);
    // For no steps the list function does not throw but returns no angles; the refusal comes from
    // makeFarfieldDump.
    EXPECT_TRUE(getFarfieldPhiList(properties).empty());
    EXPECT_THROW(makeFarfieldDump(dump, 1e9), std::runtime_error);
}

TEST(DumpSettings, ACountBelowItsLeastIsRefusedByItsNameAndNewDumpsOfferNone)
{
    // A dump stored before its counts had ranges may hold 0, which once recorded nothing or every sample.
    const auto field = fieldDump("1");
    EntityProperties& properties = field->getProperties();
    // This least value does not stop setValue, which stores 0 and -2 below. The code that reads
    // the count therefore has to check it again.
    EXPECT_EQ(properties.require<EntityPropertiesInteger>("Step y").getMin(), 1);
    ASSERT_TRUE(properties.require<EntityPropertiesSelection>("Mode").setValue("Index based"));
    const std::array<std::vector<double>, 3> lines{std::vector<double>{0, 1}, {0, 1}, {0, 1}};
    // The untouched dump passes first, so the refusals that follow are due to "Step y" alone.
    EXPECT_NO_THROW(makeFieldDump(*field, "Solvers/S", lines, 1e9));
    for (const int32_t count : {0, -2}) {
        properties.require<EntityPropertiesInteger>("Step y").setValue(count);
        try {
            makeFieldDump(*field, "Solvers/S", lines, 1e9);
            ADD_FAILURE() << count;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), "\"Step y\" of Solvers/S/Field Dumps/E plane is " + std::to_string(count) +
                                        "; it must be a whole number of at least 1.");
        }
    }

    EntityFarfieldDump farfield(2);
    farfield.setName("Solvers/S/Farfield Dumps/F");
    // A valid frequency leaves the steps as the only thing to refuse.
    farfield.getProperties().require<EntityPropertiesString>("Frequencies").setValue("1");
    EXPECT_EQ(farfield.getProperties().require<EntityPropertiesInteger>("Theta steps").getMin(), 1);
    farfield.getProperties().require<EntityPropertiesInteger>("Theta steps").setValue(0);
    try {
        makeFarfieldDump(farfield, 1e9);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "\"Theta steps\" of Solvers/S/Farfield Dumps/F is 0; it must be a whole number of at "
                     "least 1.");
    }
}

TEST(DumpSettings, FarfieldAnglesThatCannotRunAreRefusedByName)
{
    const std::string owner = " of Solvers/S/Farfield Dumps/F ";
    // A type of far field, the angles and step counts changed from those of a new dump, and the
    // whole text of the refusal.
    struct Case {
        const char* type;
        std::vector<std::pair<const char*, double>> angles;
        std::vector<std::pair<const char*, int32_t>> steps;
        std::string reason;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // The bound applies to the product of both lists: 1000 steps each give 1001 * 1001 = 1002001
    // directions. A cut has one angle on its fixed axis, so its message names only the steps that
    // vary. 2147483647 is the largest int32_t, and the expected 2147483648 can come out only if
    // the 1 is added in a wider type.
    const Case cases[] = {
        {"2D",
         {{"Theta max (deg.)", std::nan("")}},
         {},
         "\"Theta max (deg.)\"" + owner + "is nan; it must be a finite number of degrees."},
        {"1D (Phi constant)",
         {{"Phi cut (deg.)", infinity}},
         {},
         "\"Phi cut (deg.)\"" + owner + "is inf; it must be a finite number of degrees."},
        {"1D (Theta constant)",
         {{"Phi min (deg.)", -infinity}},
         {},
         "\"Phi min (deg.)\"" + owner + "is -inf; it must be a finite number of degrees."},
        {"2D",
         {},
         {{"Theta steps", 1000}, {"Phi steps", 1000}},
         "\"Theta steps\" 1000 and \"Phi steps\" 1000" + owner +
             "ask for 1002001 directions of the far field; at most 1000000 can be computed for one frequency."},
        {"1D (Phi constant)",
         {},
         {{"Theta steps", 2147483647}},
         "\"Theta steps\" 2147483647" + owner +
             "ask for 2147483648 directions of the far field; at most 1000000 can be computed for one frequency."},
        {"1D (Theta constant)",
         {},
         {{"Phi steps", -1}},
         "\"Phi steps\"" + owner + "is -1; it must be a whole number of at least 1."},
    };
    for (const Case& test : cases) {
        // A new entity for each case, so that no setting carries over from the one before.
        EntityFarfieldDump farfield(2);
        farfield.setName("Solvers/S/Farfield Dumps/F");
        EntityProperties& properties = farfield.getProperties();
        properties.require<EntityPropertiesString>("Frequencies").setValue("1");
        ASSERT_TRUE(properties.require<EntityPropertiesSelection>("Type").setValue(test.type));
        for (const auto& [name, value] : test.angles)
            properties.require<EntityPropertiesDouble>(name).setValue(value);
        for (const auto& [name, value] : test.steps)
            properties.require<EntityPropertiesInteger>(name).setValue(value);
        try {
            makeFarfieldDump(farfield, 1e9);
            ADD_FAILURE() << test.reason;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), test.reason);
        }
    }

    // A cut of a million directions, and the finest full sphere below the bound, are run.
    EntityFarfieldDump farfield(2);
    EntityProperties& properties = farfield.getProperties();
    properties.require<EntityPropertiesString>("Frequencies").setValue("1");
    ASSERT_TRUE(properties.require<EntityPropertiesSelection>("Type").setValue("1D (Theta constant)"));
    // The bound itself is allowed: 999999 steps give exactly 1000000 angles, and below, 999 steps
    // each way give 1000 * 1000.
    properties.require<EntityPropertiesInteger>("Phi steps").setValue(999'999);
    EXPECT_EQ(makeFarfieldDump(farfield, 1e9).phi.size(), 1'000'000u);
    ASSERT_TRUE(properties.require<EntityPropertiesSelection>("Type").setValue("2D"));
    properties.require<EntityPropertiesInteger>("Theta steps").setValue(999);
    properties.require<EntityPropertiesInteger>("Phi steps").setValue(999);
    const SimulationSetup::FarfieldDump setup = makeFarfieldDump(farfield, 1e9);
    EXPECT_EQ(setup.theta.size() * setup.phi.size(), 1'000'000u);
}

TEST(PropertyReading, SolverSettingsBelowTheirLeastAreRefusedByName)
{
    EntitySolverOpenEMS solver(1);
    solver.createProperties("Meshes", 2, "Meshes/M", 3);
    EntityProperties& properties = solver.getProperties();
    EXPECT_EQ(properties.require<EntityPropertiesDouble>("Fmin").getMin(), 0);
    EXPECT_EQ(properties.require<EntityPropertiesInteger>("Fsamples").getMin(), 1);
    // The property exists, so its own 201 is returned and not the fallback 7, which differs from
    // it to tell the two apart.
    EXPECT_EQ(countOr(properties, "Fsamples", 7, 1, "Solvers/S"), 201);
    properties.require<EntityPropertiesInteger>("Fsamples").setValue(0);
    properties.require<EntityPropertiesDouble>("Fmin").setValue(-0.5);
    // The calls are wrapped in functions so that they run inside the try block below, not while
    // the table is built.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { countOr(properties, "Fsamples", 201, 1, "Solvers/S"); },
         "\"Fsamples\" of Solvers/S is 0; it must be a whole number of at least 1."},
        {[&] { numberOr(properties, "Fmin", 0, 0, "Solvers/S"); },
         "\"Fmin\" of Solvers/S is -0.5; it must be at least 0."},
    };
    for (const auto& [read, message] : cases) {
        try {
            read();
            ADD_FAILURE() << message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

} // namespace bv::fdtd::dumpSettings
