/*
 * Stores small results whose values are known in closed form and reads them back through queries,
 * comparing values, units, labels and error texts. In the fixture, a test stores datasets through
 * `m_results`, which writes points to the `.results` partition of the test project. It then builds
 * an accessor with `select` and either runs it directly, which gives values as they are stored, or
 * through `decode`, which gives what a plot receives. The tests on failures count the stored
 * points instead, since a series that fails or is abandoned must leave none. The suites at the end
 * need no project: they check how labels are handed out and how a metadata value is matched
 * against a condition.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVCore/tests/ErrorText.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/DataLake/DataLakeAPI.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"
#include "BVResultDataAccess/Queries/MetadataMatching.h"
#include "BVResultDataAccess/Storage/PartitionWriter.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"
#include "Support/Results/SampleResults.h"

#include <gmock/gmock.h>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <numbers>
#include <tuple>

namespace bv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Condition = ValueComparisonDescription;
using enum ComplexNumberFormat;

JsonDocument parse(std::string_view text)
{
    JsonDocument document;
    document.parse(text);
    return document;
}

// The counts of values and parameter values are not compared here. The refusal tests rely on that:
// they build a mismatched dataset before `getErrorText` starts, so the exception has to come from
// storing it and not from building it.
DatasetDescription createCurve(const std::string& name, const std::string& unit, const std::list<Variable>& values,
                               DatasetDescription::Parameters parameters)
{
    auto curve = std::make_unique<QuantityDescriptionCurve>();
    curve->setName(name);
    curve->defineQuantityAsSingle("double", unit);
    curve->setDataPoints(values);
    DatasetDescription dataset;
    dataset.addParameterDescriptions(std::move(parameters));
    dataset.setQuantityDescription(std::move(curve));
    return dataset;
}

/// Entry k of the matrix of port p is 10 p + k, on the imaginary axis.
DatasetDescription createMatrices(const std::string& name, uint32_t declaredSize, std::vector<uint32_t> sizes)
{
    // The declared size and the sizes of the matrices added are independent, so that a test can
    // add a 3x3 matrix to a quantity declared as 2x2.
    auto matrices = std::make_unique<QuantityDescriptionMatrix>(MatrixEntryPointer(declaredSize, declaredSize));
    matrices->setName(name);
    matrices->defineQuantityAsComplex(Cartesian, "double", "", "");
    for (const uint32_t size : sizes) {
        GenericDataStructMatrix matrix(size, size);
        // The port number is the count of matrices added so far plus one, so the matrix may be
        // added only after its entries are set. For the second 2x2 matrix, k = 3 lands in row 1,
        // column 1 and gets 10 * 2 + 3 = 23 on the imaginary axis.
        for (uint32_t k = 0; k < size * size; ++k)
            matrix.setValue({k / size, k % size}, std::complex(0.0, 10.0 * (matrices->getNumberOfEntries() + 1) + k));
        matrices->addToValues(matrix);
    }
    DatasetDescription dataset;
    // Port has two values whatever the number of sizes, so a list of three sizes yields a dataset
    // whose counts disagree.
    dataset.addParameterDescription(createParameter("Port", "", {1, 2}));
    dataset.setQuantityDescription(std::move(matrices));
    return dataset;
}

// With the defaults the condition filters nothing: it names the quantity and the form and units in
// which its values are wanted. With a component, comparator and value it also keeps only the
// points whose component satisfies the comparison, the value being read in the unit given for that
// component.
Condition onComplex(const std::string& name, ComplexNumberFormat format, const std::vector<std::string>& units,
                    const std::string& component = {}, const std::string& comparator = {},
                    const std::string& value = {})
{
    Condition condition(name, comparator, value,
                        TupleDescriptionComplex().createInstance(format, units, {"double", "double"}));
    condition.setTupleTarget(component);
    return condition;
}

// Keeps the order of the records, which the tests compare as well. The column has to hold numbers,
// as `GetDouble` does not convert text or null.
std::vector<double> getColumn(const JsonDocument& result, const char* key)
{
    std::vector<double> values;
    for (const JsonValue& record : result["Data"].GetArray())
        values.push_back(record[key].GetDouble());
    return values;
}

// Each test gets a project and an extender of its own, so the counts of points and the UIDs that
// it expects do not depend on other tests.
class DataLake : public testing::Test {
protected:
    // No condition on the series is set, so points come from every stored series that has the
    // quantity. A test that wants one series adds `createQueryDescriptionsSeries` to the accessor
    // afterwards.
    DataLakeAccessor select(const Condition& quantity, const DataLakeAccessor::Conditions& parameters = {})
    {
        DataLakeAccessor accessor;
        accessor.accessPartition(&m_results);
        accessor.createQueryDescriptionsParameter(parameters);
        accessor.createQueryDescriptionQuantity(quantity);
        return accessor;
    }

    /// What a plot gets, after the configuration has travelled as text.
    static JsonDocument decode(const DataLakeAccessor& accessor)
    {
        DataLakeAccessCfg config;
        // The parsed document is a temporary that lives until the end of this statement, so the
        // object taken from it is valid only during the call.
        config.setFromJsonObject(parse(accessor.createConfig().toJson()).getConstObject());
        // Text reported here marks the test as failed but does not end it, so the caller still
        // gets the result and can show which values are off.
        std::string inconsistencies;
        JsonDocument result = DataLakeHelper::executeQuery(config, {}, inconsistencies);
        EXPECT_EQ(inconsistencies, "");
        return result;
    }

    // The empty filter counts the points of the whole partition, whichever extender wrote them and
    // whether or not their series has reached the model. That makes leftovers of a failed series
    // visible.
    int64_t countStoredPoints() const
    {
        return DataStorageAPI::DataLakeAPI(m_project.collectionName, ".results").countInDataLakePartition({});
    }

    // The order of these two members matters. `m_results` takes the collection name when it is
    // constructed, and it is destroyed first, so that its destructor can still remove the points
    // of series that were not stored while the project exists.
    TestProject m_project;
    LocalResults m_results{m_project.collectionName};
};

TEST_F(DataLake, LowPassEqualsItsClosedFormHoweverItIsStoredAndAskedFor)
{
    for (const ComplexNumberFormat stored : {Cartesian, Polar}) {
        m_results.store(createLowPass(1001, stored), "Dataset/RC");
        // Both quantities are named Gain, but the polar one is unequal to the Cartesian one stored
        // before it. It cannot share that record and gets the next free label.
        const std::string label = stored == Cartesian ? "Gain" : "Gain_1";
        // The last condition carries no tuple and so asks for the values in the form in which they
        // are stored. The others ask for one form each, which makes one of the two stored
        // quantities go through a conversion.
        for (const Condition& asked : {onComplex(label, Cartesian, {"", ""}), onComplex(label, Polar, {"", "rad"}),
                                       onComplex(label, Polar, {"dB", "deg"}), Condition(label, "", "", {})}) {
            SCOPED_TRACE(asked.toJson());
            // The condition keeps all points, as no frequency is negative. It is there for its
            // unit: the frequencies come back in kHz, and the comparison below multiplies them by
            // 1000 before it evaluates the closed form.
            const JsonDocument result = decode(select(asked, {{"Frequency", ">=", "0", "double", "kHz"}}));
            ASSERT_EQ(result["Data"].Size(), 1001u);
            for (const JsonValue& record : result["Data"].GetArray()) {
                // A decoded complex value has a real and an imaginary part even when the polar
                // form was asked for, so one comparison serves all the conditions.
                const std::complex value(record["Values"]["real"].GetDouble(), record["Values"]["imag"].GetDouble());
                ASSERT_LT(std::abs(value - getLowPassGain(1000 * record["Frequency"].GetDouble())), 1e-14);
            }
        }
    }
}

TEST_F(DataLake, AnImpedanceComesBackInOhmsHoweverItIsStoredAndAskedFor)
{
    // The one-port S11 = 0.3 + 0.4j at 50 Ohm, by scikit-rf (s2z, s2y): Z = 57.6923 + 61.5385j Ohm, |Z| = 84.3527 Ohm
    // = 38.5220 dBOhm at 46.8476 deg, and Y = 1/Z = 0.00810811 - 0.00864865j S, |Y| = -38.5220 dBS.
    struct Network {
        const char* name;
        std::complex<double> value;
        const char* unit;
        const char* decibels;
        const char* prefixed;
        double prefix;
    };
    const Network networks[] = {{"Z", {57.6923076923077, 61.53846153846153}, "Ohm", "dBOhm", "kOhm", 1e3},
                                {"Y", {0.008108108108108107, -0.008648648648648649}, "S", "dBS", "mS", 1e-3}};
    // Stored as a Touchstone file writes the forms RI, MA and DB, and as magnitude and angle with a prefix.
    enum class Form { RealImaginary, MagnitudeAngle, DecibelAngle, Prefixed };
    const Form forms[] = {Form::RealImaginary, Form::MagnitudeAngle, Form::DecibelAngle, Form::Prefixed};
    for (const Network& network : networks)
        for (const Form form : forms) {
            // The three numbers describe the same value for the polar forms, so that each form
            // below stores the same network and can be checked against `network.value`.
            const double magnitude = std::abs(network.value);
            const double degrees = std::arg(network.value) * 180 / std::numbers::pi;
            const double decibels = 20 * std::log10(magnitude);
            auto quantity = std::make_unique<QuantityDescriptionCurve>();
            quantity->setName(network.name);
            switch (form) {
            case Form::RealImaginary:
                quantity->defineQuantityAsComplex(Cartesian, "double", network.unit, network.unit);
                quantity->addDatapoint(network.value);
                break;
            case Form::MagnitudeAngle:
                quantity->defineQuantityAsComplex(Polar, "double", network.unit, "deg");
                quantity->addDatapoint(std::complex(magnitude, degrees));
                break;
            case Form::DecibelAngle:
                quantity->defineQuantityAsComplex(Polar, "double", network.decibels, "deg");
                quantity->addDatapoint(std::complex(decibels, degrees));
                break;
            // The quantity is defined in the plain unit and its unit text is then replaced by the
            // prefixed one, which leaves the scaling to this code: 84.3527 Ohm is added as
            // 0.0843527 in kOhm, and 0.011855 S as 11.855 in mS.
            case Form::Prefixed:
                quantity->defineQuantityAsComplex(Polar, "double", network.unit, "deg");
                quantity->getMetadataQuantity().tupleDescription.setTupleUnits({network.prefixed, "deg"});
                quantity->addDatapoint(std::complex(magnitude / network.prefix, degrees));
            }
            const bool isPolar = form != Form::RealImaginary;
            DatasetDescription dataset;
            dataset.addParameterDescription(createParameter("Frequency", "Hz", {1e9}));
            dataset.setQuantityDescription(std::move(quantity));
            // Has to predict the label that storing gives the quantity. The forms are stored in
            // the order of the enum and their records are unequal, so Z is followed by Z_1, Z_2
            // and Z_3. Changing the order in `forms` without the enum would make the conditions
            // below ask for the wrong quantity.
            const std::string label = network.name + std::string(form == Form::RealImaginary ? "" : "_") +
                                      (form == Form::RealImaginary ? "" : std::to_string(static_cast<int>(form)));
            m_results.store(std::move(dataset), "Dataset/" + label);

            // Asked for in the stored form, a value keeps the stored unit and its prefix; in the other form it comes
            // from the copies in SI units. A magnitude in decibels of the unit comes back as a plain one.
            const std::string sameForm = form == Form::Prefixed ? network.prefixed : network.unit;
            const double sameScale = form == Form::Prefixed ? network.prefix : 1.0;
            // For Z stored in kOhm, a Cartesian answer is expected in Ohm with a scale of 1, and a
            // polar one in kOhm with a scale of 1000. For the Cartesian form both answers are in
            // the plain unit.
            const std::string cartesianUnit = isPolar ? network.unit : sameForm;
            const std::string polarUnit = isPolar ? sameForm : network.unit;
            const double polarScale = isPolar ? sameScale : 1.0;
            // `std::to_string` keeps six decimals, which is still enough for the smaller network:
            // with |Y| = 0.011855 S the bounds become 0.011843 and 0.011867, one on each side of
            // the value.
            const std::string above = std::to_string(magnitude * 0.999);
            const std::string below = std::to_string(magnitude * 1.001);
            // Most conditions come in pairs whose bounds lie just beside the true value, so that
            // one finds the point and the other does not; a unit that is misread shifts the value
            // past one of them. For Z in kOhm, plain decibels are 38.522 - 20 log10(1000) =
            // -21.478, with the bounds at -21.488 and -21.468. The scale turns an answer back into
            // the plain unit.
            const struct {
                Condition asked;
                bool found;
                std::string unit;
                double scale;
            } queries[] = {
                {onComplex(label, Cartesian, {"", ""}), true, cartesianUnit, 1.0},
                {onComplex(label, Polar, {"", "deg"}), true, polarUnit, polarScale},
                {Condition(label, "", "", {}), true, sameForm, sameScale},
                {onComplex(label, Polar, {network.unit, "deg"}, "Magnitude", ">", above), true, polarUnit, polarScale},
                {onComplex(label, Polar, {network.unit, "deg"}, "Magnitude", ">", below), false, "", 1.0},
                {onComplex(label, Polar, {network.decibels, "rad"}, "Magnitude", ">", std::to_string(decibels - 0.01)),
                 true, polarUnit, polarScale},
                {onComplex(label, Polar, {network.decibels, "deg"}, "Magnitude", "<", std::to_string(decibels - 0.01)),
                 false, "", 1.0},
                // Plain decibels of such a quantity are decibels of the number of its stored unit, 1 kOhm or 1 mS
                // for the prefixed ones.
                {onComplex(label, Polar, {"dB", "deg"}, "Magnitude", ">",
                           std::to_string(decibels - 20 * std::log10(sameScale) - 0.01)),
                 true, polarUnit, polarScale},
                {onComplex(label, Polar, {"dB", "deg"}, "Magnitude", ">",
                           std::to_string(decibels - 20 * std::log10(sameScale) + 0.01)),
                 false, "", 1.0},
                {onComplex(label, Cartesian, {network.unit, network.unit}, "Real", ">",
                           std::to_string(network.value.real() * 0.999)),
                 true, cartesianUnit, 1.0},
                {onComplex(label, Cartesian, {network.unit, network.unit}, "Real", ">",
                           std::to_string(network.value.real() * 1.001)),
                 false, "", 1.0}};
            for (const auto& [asked, found, unit, scale] : queries) {
                SCOPED_TRACE(asked.toJson());
                const DataLakeAccessor accessor = select(asked);
                const JsonDocument result = decode(accessor);
                // Each label belongs to one series with a single point, so a condition finds one
                // record or none. The assertion also guards the access to the first record below.
                ASSERT_EQ(result["Data"].Size(), found ? 1u : 0u);
                if (!found)
                    continue;
                const JsonValue& values = result["Data"][0]["Values"];
                const std::complex value(values["real"].GetDouble(), values["imag"].GetDouble());
                // The tolerance is relative to the magnitude, since the two networks differ by
                // almost four orders of magnitude.
                EXPECT_LT(std::abs(value * scale - network.value), 1e-12 * magnitude) << value;

                // The values alone do not show which unit a plot would write on its axis, so the
                // unit that the decoder reports is checked too. The first one belongs to the real
                // part or the magnitude.
                const auto decoder = accessor.createConfig().getFieldDecoderQuantityByLabel(label);
                ASSERT_TRUE(decoder.has_value());
                const std::vector<std::string>& units = decoder->getTupleInstance().getTupleUnits();
                ASSERT_FALSE(units.empty());
                EXPECT_EQ(units.front(), unit);
            }
        }
}

TEST_F(DataLake, ConditionsOnComponentsHoldInAnyUnit)
{
    m_results.store(createLowPass(1001, Cartesian), "Dataset/Cartesian");
    m_results.store(createLowPass(1001, Polar), "Dataset/Polar");

    // Each keeps the points up to the corner, where the gain is -3.0103 dB at -45 degrees.
    for (const char* label : {"Gain", "Gain_1"}) {
        // The points are 10 Hz apart, so 0 to 1000 Hz are 101 points. Each bound lies between the
        // corner and the next point: at 1010 Hz the magnitude is 0.7036 or -3.054 dB, the phase
        // -45.29 degrees or -0.7904 rad, and the real part 0.4950, all of which are below their
        // bounds.
        for (const Condition& condition : {onComplex(label, Polar, {"dB", "deg"}, "Magnitude", ">", "-3.02"),
                                           onComplex(label, Polar, {"", "deg"}, "Magnitude", ">", "0.707"),
                                           onComplex(label, Polar, {"dB", "deg"}, "Phase", ">", "-45.1"),
                                           onComplex(label, Polar, {"", "rad"}, "Phase", ">", "-0.786"),
                                           onComplex(label, Cartesian, {"", ""}, "Real", ">", "0.499")}) {
            const std::vector<double> frequencies = getColumn(select(condition).executeQuery(), "Frequency");
            EXPECT_EQ(frequencies.size(), 101u) << condition.toJson();
        }
    }
    // The target `Complex` compares both components at once, given as real and imaginary part with
    // a comma between them. Only the corner has exactly 0.5 - 0.5j.
    EXPECT_THAT(getColumn(select(onComplex("Gain", Cartesian, {"", ""}, "Complex", "=", "0.5,-0.5")).executeQuery(),
                          "Frequency"),
                ElementsAre(1000));
    // One number is not enough for a comparison of both components, and the query is refused
    // instead of taking the second one as zero.
    EXPECT_EQ(getErrorText([&] {
                  select(onComplex("Gain", Cartesian, {"", ""}, "Complex", "=", "1")).executeQuery();
              }),
              "Not values provided for a tuple query.");
}

TEST_F(DataLake, PlainValuesAreComparedAndDecodedInTheUnitOfTheCondition)
{
    m_results.store(createCurve("Voltage", "V", {0.001, 0.002, 0.003, 0.004},
                                {createParameter("Frequency", "Hz", {1000.0, 1100.0, 2300.0, 2400.0})}),
                    "Dataset/Run");
    // The voltages are 1, 2, 3 and 4 mV. The comparison is strict and drops the first, and the
    // closed range from 1.1 to 2.3 kHz drops the last, which leaves the points at 1100 and 2300
    // Hz.
    DataLakeAccessor accessor =
        select({"Voltage", ">", "1", "double", "mV"}, {{"Frequency", "Range", "[1.1,2.3]", "double", "kHz"}});
    // The direct query returns the frequency in the stored Hz although the condition was in kHz;
    // only decoding goes over to the unit of the condition. The voltages are compared with
    // `DoubleEq` because the step from V to mV may round.
    EXPECT_THAT(getColumn(accessor.executeQuery(), "Frequency"), ElementsAre(1100, 2300));
    EXPECT_THAT(getColumn(decode(accessor), "Values"), ElementsAre(testing::DoubleEq(2), testing::DoubleEq(3)));
    EXPECT_THAT(
        accessor.createConfig().getFieldDecoderParameterByLabel("Frequency")->getTupleInstance().getTupleUnits(),
        ElementsAre("kHz"));

    LogCapture log;
    // The new conditions take the place of the range, while the one on the voltage stays in force.
    // Without a unit, 2400 is read in the stored Hz. No series has a parameter Time, so that
    // condition is reported in the log and left out rather than emptying the result.
    accessor.createQueryDescriptionsParameter({{"Frequency", "Any of", "2400,5", "", ""}, {"Time", "=", "1", "", ""}});
    EXPECT_THAT(getColumn(decode(accessor), "Frequency"), ElementsAre(2400));
    EXPECT_THAT(log.takeTexts(), ElementsAre("Trying to query for: Time which was not found in the campaign."));

    // Setting a condition with a length as the unit of a frequency does not throw yet; the
    // dimensions are compared when the query runs, which is why only that call is inside
    // `getErrorText`.
    accessor.createQueryDescriptionsParameter({{"Frequency", "<", "1", "double", "mm"}});
    EXPECT_THAT(getErrorText([&] { accessor.executeQuery(); }), HasSubstr("different dimensions"));
}

TEST_F(DataLake, SeriesAreSelectedByLabelPatternAndMetadata)
{
    // Both series are given the same name, so the second one gets the label Dataset/A_1. Only the
    // first has metadata. Their quantities are equal and share the label U, so a query for U
    // covers both until the series are narrowed down.
    m_results.store(createCurve("U", "V", {1.0}, {createParameter("Time", "s", {0.5})}), "Dataset/A",
                    parse(R"({"Probe":{"Turns":3}})"));
    m_results.store(createCurve("U", "V", {2.0}, {createParameter("Frequency", "Hz", {50.0})}), "Dataset/A");
    DataLakeAccessor accessor = select({"U", "", "", {}});
    // Works on the one accessor and replaces the conditions on the series at each call, while the
    // quantity stays as set above. The values 1 and 2 tell which of the two series was found.
    const auto find = [&](const std::string& label, const DataLakeAccessor::Conditions& conditions = {}) {
        accessor.createQueryDescriptionsSeries(conditions, label);
        return getColumn(DataLakeAccessor::executeQuery(accessor.createConfig()), "Values");
    };
    EXPECT_THAT(find(""), ElementsAre(1, 2));
    // A label has to match as a whole: without the trailing pattern, Dataset/A does not find
    // Dataset/A_1.
    EXPECT_THAT(find("Dataset/A"), ElementsAre(1));
    EXPECT_THAT(find("Dataset/A.*"), ElementsAre(1, 2));
    // The tilde leads from an outer key of the metadata to an inner one, here to the 3 turns of
    // the probe. The second series has no such key and satisfies neither this condition nor its
    // opposite.
    EXPECT_THAT(find("", {{"Probe~Turns", "<", "4", {}}}), ElementsAre(1));
    EXPECT_THAT(find("", {{"Probe~Turns", ">", "4", {}}}), ElementsAre());
    EXPECT_THAT(find("Unknown"), ElementsAre());
    // The open parenthesis makes this an invalid regular expression. It finds nothing, like an
    // unknown label, and does not throw.
    EXPECT_THAT(find("S(1,1"), ElementsAre());

    // Called for its effect on the accessor: the next query is narrowed to the second series.
    find("Dataset/A_1");
    // In the answer, labels replace the UIDs under which a point is stored. The text also fixes
    // the order of the fields and shows that the other series' parameter Time does not appear.
    EXPECT_EQ(accessor.executeQuery().toJson(),
              R"({"Data":[{"Frequency":50.0,"Quantity":"U","Values":2.0,"Series":"Dataset/A_1"}]})");
    // A quantity that matches nothing is refused as soon as it is set, unlike a series label,
    // which merely leaves the result empty.
    EXPECT_EQ(getErrorText([&] {
                  accessor.createQueryDescriptionQuantity({"S(1,1", "", "", {}});
              }),
              "Given quantity label expression does not match any of the possible options.");
    // The hint is passed on to the database, which refuses a query that names an index it does not
    // have.
    EXPECT_ANY_THROW(accessor.executeQuery({.hint = bson::document("NoSuchIndex", 1)}));
}

TEST_F(DataLake, RenamedSeriesIsStillFoundByItsName)
{
    m_results.store(createLowPass(3), "Dataset/RC");
    // A copy, so that the new label does not reach the campaign of `m_results`. Only the label
    // changes: the name stays Dataset/RC, and the stored points are tied to the series by its
    // index, not by either text.
    MetadataSeries series = *m_results.findMetadataSeries("Dataset/RC");
    series.setLabel("Dataset/Filter");
    MetadataCampaign campaign;
    campaign.addSeriesMetadata(series);
    campaign.updateMetadataOverview();

    DataLakeAccessor accessor;
    // Takes the campaign and the collection separately, because the renamed series exists only in
    // the local campaign while its points lie in the project's partition.
    accessor.accessPartition(campaign, m_project.collectionName);
    accessor.createQueryDescriptionsSeries({}, "Dataset/RC");
    accessor.createQueryDescriptionQuantity({"Gain", "", "", {}});
    EXPECT_THAT(getColumn(accessor.executeQuery(), "Frequency"), ElementsAre(0, 10, 20));
}

TEST_F(DataLake, ConvertedCopiesFollowNewSeries)
{
    // The curve is stored in Cartesian form, so a polar condition depends on converted copies of
    // the points.
    const Condition polar = onComplex("Gain", Polar, {"", "rad"});
    // Both rounds store an equal quantity, which therefore keeps the label Gain, and the query
    // covers the series of both: 6000 points, then 12000. The second round fails if the copies
    // made in the first are taken as complete. Asking twice in each round shows that copies that
    // exist already are neither added again nor lost.
    for (const size_t expected : {6000u, 12000u}) {
        m_results.store(createLowPass(6000), "Dataset/RC");
        EXPECT_EQ(select(polar).executeQuery()["Data"].Size(), expected);
        EXPECT_EQ(select(polar).executeQuery()["Data"].Size(), expected);
    }
}

TEST_F(DataLake, IntegerElementsAreConvertedAsNumbers)
{
    // Another program may write whole numbers: the point at 0 Hz becomes 3 + 4j, held as int32 and as int64.
    m_results.store(createLowPass(2), "Dataset/RC");
    // A point holds the value of a parameter in a field named after its UID, so the UID is needed
    // to address the point at 0 Hz.
    const std::string frequency = std::to_string(m_results.findMetadataParameter("Frequency")->parameterUID);
    const DataStorageAPI::DataLakeAPI partition(m_project.collectionName, ".results");
    partition.getCollection().updateOne(bson::document(frequency, 0.0),
                                        bson::document("$set", bson::document("Values", bson::array(3, int64_t{4}))));

    // The direct query returns a complex value as an array of its two components, here magnitude
    // and phase: 3 + 4j gives 5 and atan2(4, 3).
    const JsonDocument result = select(onComplex("Gain", Polar, {"", "rad"})).executeQuery();
    ASSERT_EQ(result["Data"].Size(), 2u);
    EXPECT_DOUBLE_EQ(result["Data"][0]["Values"][0].GetDouble(), 5);
    EXPECT_DOUBLE_EQ(result["Data"][0]["Values"][1].GetDouble(), std::atan2(4.0, 3.0));

    // Asked for in the stored form, the whole numbers reach the plot without a conversion and have
    // to arrive exactly.
    const JsonDocument plotted = decode(select(onComplex("Gain", Cartesian, {"", ""})));
    EXPECT_EQ(plotted["Data"][0]["Values"]["real"].GetDouble(), 3);
    EXPECT_EQ(plotted["Data"][0]["Values"]["imag"].GetDouble(), 4);
}

TEST_F(DataLake, MatricesComeBackWithAllTheirEntries)
{
    m_results.store(createMatrices("S", 2, {2, 2}), "Dataset/TwoPorts");
    // Entry 3 is 13 for the first port and 23 for the second, so only the second passes. The
    // condition looks at that one entry, but the whole matrix comes back, with the magnitudes 20
    // to 23.
    Condition entry = onComplex("S", Polar, {"", "rad"}, "Magnitude", ">", "20");
    entry.setDimensionIndex(3);
    const JsonDocument result = select(entry).executeQuery();
    ASSERT_EQ(result["Data"].Size(), 1u);
    for (const int index : {0, 1, 2, 3})
        EXPECT_EQ(result["Data"][0][("Values_" + std::to_string(index)).c_str()][0].GetDouble(), 20 + index);

    // A matrix with one entry still uses the numbered column. The condition is reused with its
    // target and comparator: the entries are 10 and 20, and the bound of 15 keeps the second.
    m_results.store(createMatrices("Z", 1, {1, 1}), "Dataset/OnePort");
    entry.setName("Z");
    entry.setValue("15");
    entry.setDimensionIndex(0);
    EXPECT_EQ(decode(select(entry))["Data"][0]["Values_0"]["imag"].GetDouble(), 20);
}

/// The hybrid parameters of the two-port Z = [[100 + 25j, 10 - 5j], [20 + 2j, 60 - 30j]] Ohm, by scikit-rf (z2h):
/// H11 = 96.6667 + 24.6667j Ohm (|H11| = 99.7642 Ohm), H12 = 0.166667, H21 = -0.253333 - 0.16j and
/// H22 = 0.0133333 + 0.00666667j S (|H22| = 14.9071 mS). One tuple cannot say the units of all four; each entry's are
/// listed, and a condition on one entry is read in that entry's unit.
TEST_F(DataLake, AnEntryOfHybridParametersIsComparedInItsOwnUnit)
{
    const std::complex<double> h[] = {{96.66666666666667, 24.666666666666668},
                                      {0.16666666666666669, 0},
                                      {-0.25333333333333335, -0.16},
                                      {0.013333333333333334, 0.006666666666666667}};
    auto matrices = std::make_unique<QuantityDescriptionMatrix>(MatrixEntryPointer(2, 2));
    matrices->setName("H");
    matrices->defineQuantityAsComplex(Polar, "double", "", "deg");
    // Units are listed by entry in the order in which the matrix is filled below, row by row, so
    // entry 3 is H22 in S. The tuple of the quantity itself carries no unit for the magnitude.
    matrices->getMetadataQuantity().setEntryUnits({{"Ohm", "deg"}, {"", "deg"}, {"", "deg"}, {"S", "deg"}});
    GenericDataStructMatrix matrix(2, 2);
    for (uint32_t k = 0; k < 4; ++k)
        matrix.setValue({k / 2, k % 2}, std::complex(std::abs(h[k]), std::arg(h[k]) * 180 / std::numbers::pi));
    matrices->addToValues(matrix);
    DatasetDescription dataset;
    dataset.addParameterDescription(createParameter("Frequency", "Hz", {1e9}));
    dataset.setQuantityDescription(std::move(matrices));
    m_results.store(std::move(dataset), "Dataset/Hybrid");

    // The bounds enclose the value of the entry in the unit asked for. H11 is 0.099764 kOhm,
    // between 0.0997 and 0.0998, or 39.98 dBOhm, between 39.97 and 39.99. H22 is 14.907 mS,
    // between 14.90 and 14.91, or -36.53 dBS, between -36.54 and -36.52.
    const struct {
        int32_t entry;
        const char* component;
        std::vector<std::string> units;
        const char* value;
        bool found;
    } cases[] = {
        {0, "Magnitude", {"kOhm", "deg"}, "0.0997", true},
        {0, "Magnitude", {"kOhm", "deg"}, "0.0998", false},
        {0, "Magnitude", {"dBOhm", "deg"}, "39.97", true},
        {0, "Magnitude", {"dBOhm", "deg"}, "39.99", false},
        {3, "Magnitude", {"mS", "deg"}, "14.90", true},
        {3, "Magnitude", {"mS", "deg"}, "14.91", false},
        {3, "Magnitude", {"dBS", "deg"}, "-36.54", true},
        {3, "Magnitude", {"dBS", "deg"}, "-36.52", false},
        // A ratio's decibels: 20 log10(0.166667) = -15.563 dB.
        {1, "Magnitude", {"dB", "deg"}, "-15.57", true},
        {1, "Magnitude", {"dB", "deg"}, "-15.55", false},
        {1, "Magnitude", {"", "deg"}, "0.1666", true},
        // Without a unit, a condition is in the entry's own: ohms for H11.
        {0, "Magnitude", {}, "99.7", true},
        {0, "Magnitude", {}, "99.8", false},
    };
    for (const auto& [entry, component, units, value, found] : cases) {
        // Without units the condition gets no tuple at all, which makes it use the entry's own
        // unit. An empty text as a unit is a different case: it is the unit of a plain ratio, as
        // for H12.
        Condition condition =
            units.empty() ? Condition("H", ">", value, {}) : onComplex("H", Polar, {"", "deg"}, component, ">", value);
        if (units.empty()) {
            condition.setTupleTarget(component);
        } else {
            // This is a copy, so the units take effect only once the tuple is set on the condition
            // again.
            TupleInstance tuple = condition.getTupleInstance();
            tuple.setTupleUnits(units);
            condition.setTupleInstance(tuple);
        }
        condition.setDimensionIndex(entry);
        SCOPED_TRACE(condition.toJson());
        const JsonDocument result = select(condition).executeQuery();
        ASSERT_EQ(result["Data"].Size(), found ? 1u : 0u);
        if (found) {
            // Column 0 is H11 whichever entry the condition looks at, since the condition selects
            // the point and not the entry.
            EXPECT_NEAR(result["Data"][0]["Values_0"][0].GetDouble(), std::abs(h[0]), 1e-12);
        }
    }
}

TEST_F(DataLake, PointsHaveTheirConstantParametersFirst)
{
    // The constant parameter is passed last and has one value for two points, which does not count
    // as a mismatch. The empty `Variable` is a missing value: it is stored as null and not refused
    // like a number that is not finite.
    m_results.store(createCurve("U", "V", {1.5, Variable()},
                                {createParameter("f", "", {1, 2}), createParameter("Mode", "", {"fast"}, true)}),
                    "Dataset/Run");
    const DataStorageAPI::DataLakeAPI partition(m_project.collectionName, ".results");
    std::vector<std::string> texts;
    // The identifier that the database adds differs from run to run and is removed before the
    // comparison. In the texts, 1 is the UID of f, 2 that of Mode, 3 that of the quantity and 4
    // that of the series, and the constant 2 comes before 1.
    for (const bson::Document& point : partition.getCollection().find())
        texts.push_back(bson::toJson(TestProject::without(point, "_id")));
    EXPECT_THAT(texts, ElementsAre(R"({"Series":4,"Quantity":3,"2":"fast","1":1,"Values":1.5})",
                                   R"({"Series":4,"Quantity":3,"2":"fast","1":2,"Values":null})"));
    EXPECT_THAT(m_results.getLogger().getLog(ResultImportLoggerVerbosity::INFO),
                HasSubstr("Parameter Mode has the value fast for the entire data set\n"));
}

TEST_F(DataLake, InconsistentDatasetsAreRefusedWhole)
{
    // The dataset is moved into the store and used once. All refusals go through the same
    // `m_results`, so the count at the end covers every one of them.
    const auto getRefusal = [&](DatasetDescription dataset) {
        return getErrorText([&] { m_results.store(std::move(dataset), "Dataset/Bad"); });
    };
    // The message groups the parameters by their number of values and writes the names of a group
    // without a separator: a and b have one value each, c has two.
    EXPECT_EQ(getRefusal(createCurve(
                  "U", "", {1.0},
                  {createParameter("a", "", {1}), createParameter("c", "", {1, 2}), createParameter("b", "", {1})})),
              "An unequal number of parameter values was detected:\n1 entries: ab\n2 entries: c\n");
    EXPECT_EQ(getRefusal(createCurve("U", "", {}, {})), "The quantity \"U\" has no values");
    EXPECT_THAT(getRefusal(createCurve("U", "", {1.0}, {createParameter("z", "", {std::complex(1.0, 2.0)})})),
                HasSubstr("complex number"));
    // The size is checked for each matrix, not just the first: the 2x2 one fits the declared size,
    // and the 3x3 one after it does not.
    EXPECT_THAT(getRefusal(createMatrices("S", 2, {2, 3})), HasSubstr("9 entries instead of 4"));
    // A result is stored whole or not at all: neither a part of it, nor a value that is no finite number.
    EXPECT_EQ(getRefusal(createMatrices("S", 2, {2, 2, 2})), "The quantity \"S\" has 3 values for 2 parameter values");
    EXPECT_EQ(getRefusal(createCurve("U", "", {1.0, 2.0}, {createParameter("f", "Hz", {1.0, 2.0, 3.0})})),
              "The quantity \"U\" has 2 values for 3 parameter values");
    // One bad component is enough to refuse a complex value, and the message shows both of them.
    // The float shows that the check is not limited to double.
    const std::pair<Variable, const char*> nonFinite[] = {
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::complex(1.0, std::numeric_limits<double>::infinity()), "1.000000,inf"}};
    for (const auto& [value, text] : nonFinite) {
        // The bad value comes second, after a good one, so the check has to look past the first
        // point. The message counts points from 1.
        EXPECT_EQ(getRefusal(createCurve("U", "V", {1.0, value}, {createParameter("f", "Hz", {1.0, 2.0})})),
                  std::string("The quantity \"U\" has the value ") + text +
                      " at point 2, which is not a finite number");
    }
    EXPECT_EQ(getRefusal(createCurve("U", "V", {1.0, 2.0},
                                     {createParameter("f", "Hz", {1.0, std::numeric_limits<double>::infinity()})})),
              "The quantity \"U\"'s parameter \"f\" has the value inf at point 2, which is not a finite number");
    // None of the refused datasets may have written a point, not even the good ones that came
    // before the bad value.
    EXPECT_EQ(countStoredPoints(), 0);
}

TEST_F(DataLake, SeriesThatFailsHalfWayLeavesNoPoints)
{
    // The database refuses a document above 16 MiB. The first dataset fills a whole write batch before the second
    // dataset's last point fails its batch.
    const auto buildFailingSeries = [](LocalResults& results) {
        // One point more than a batch holds makes the first dataset write a full batch and a rest,
        // so points are in the database when the second dataset fails. Its text of 17 MiB passes
        // the checks made before writing and is refused only by the database.
        std::list<DatasetDescription> datasets;
        datasets.push_back(createLowPass(PartitionWriter::maxBatchCount + 1));
        datasets.push_back(
            createCurve("Mode", "", {"fast", std::string(17 << 20, 'x')}, {createParameter("f", "Hz", {1.0, 2.0})}));
        // `std::move` is only a cast here. The list is moved inside the constructor of the pair,
        // after `buildSeriesMetadata` has written the UIDs and labels into the datasets, in
        // whatever order the arguments are evaluated.
        return std::pair(results.buildSeriesMetadata(datasets, "Dataset/Failing"), std::move(datasets));
    };
    const auto writeAll = [](LocalResults& results, uint64_t series, const std::list<DatasetDescription>& datasets) {
        for (const DatasetDescription& dataset : datasets)
            results.processDataPoints(&dataset, series);
    };

    // An earlier result of the project, which the failures must leave as it is.
    m_results.store(createLowPass(3), "Dataset/Earlier");
    ASSERT_EQ(countStoredPoints(), 3);

    {
        LocalResults failing(m_project.collectionName, 1000);
        const auto built = buildFailingSeries(failing);
        const uint64_t series = built.first;
        const std::list<DatasetDescription>& datasets = built.second;
        // The points are removed before the failure reaches the caller, so the count is back at
        // the 3 earlier ones at once, while the extender still exists.
        EXPECT_THAT(getErrorText([&] { writeAll(failing, series, datasets); }),
                    HasSubstr("Insertion of quantity container failed."));
        EXPECT_EQ(countStoredPoints(), 3);
        // The failed write has already taken the series out, so there is nothing left to remove,
        // and writing to it again is refused even for the dataset that went through before.
        EXPECT_FALSE(failing.removeSeries(series));
        EXPECT_THAT(getErrorText([&] { failing.processDataPoints(&datasets.front(), series); }),
                    HasSubstr("not stored yet"));
    }

    // Points of series that are removed, or that the extender never stores, go with them.
    {
        LocalResults removed(m_project.collectionName, 2000);
        const uint64_t series = removed.store(createLowPass(10), "Dataset/Removed");
        EXPECT_EQ(countStoredPoints(), 13);
        EXPECT_TRUE(removed.removeSeries(series));
        EXPECT_EQ(countStoredPoints(), 3);
        // This series is neither stored nor removed. Its 20 points are still there at the end of
        // the block and go with the destructor of the extender, which the count after the block
        // checks.
        removed.store(createLowPass(20), "Dataset/Abandoned");
        EXPECT_EQ(countStoredPoints(), 23);
    }
    EXPECT_EQ(countStoredPoints(), 3);
    EXPECT_THAT(getColumn(select({"Gain", "", "", {}}).executeQuery(), "Frequency"), ElementsAre(0, 10, 20));
}

TEST_F(DataLake, PointsThatAKilledWriterLeftGoWhenTheProjectOpens)
{
    // One series reached a version: its entity is in the project. Another writer was killed before it stored its
    // series, so that neither its extender nor anything after it ran.
    const uint64_t stored = m_results.store(createLowPass(3), "Dataset/Stored");
    const DataStorageAPI::DataLakeAPI project(m_project.collectionName, "");
    // Whether a series counts as stored is decided by an entity of this type with its index in the
    // project's collection, not by the extender that wrote it, so this document is what keeps the
    // 3 points.
    project.getCollection().insertOne(
        bson::document("SchemaType", EntityMetadataSeries::className(), "SeriesIndex", stored));
    auto killed = std::make_unique<LocalResults>(m_project.collectionName, 1000);
    killed->store(createLowPass(10), "Dataset/Killed");
    killed->store(createLowPass(20), "Dataset/AlsoKilled");
    // Giving up the pointer without deleting the object keeps its destructor from running, which
    // would remove the points and hide the case under test. The object is leaked on purpose.
    std::ignore = killed.release();
    ASSERT_EQ(countStoredPoints(), 33);

    // The result counts series, not points: the two killed ones with their 10 and 20 points. The
    // stored series is not among them.
    EXPECT_EQ(ResultCollectionExtender::removePointsOfUnstoredSeries(m_project.collectionName), 2u);
    EXPECT_EQ(countStoredPoints(), 3);
    EXPECT_THAT(getColumn(select({"Gain", "", "", {}}).executeQuery(), "Frequency"), ElementsAre(0, 10, 20));
    // The records are gone with them, so the next opening has nothing to do.
    EXPECT_EQ(ResultCollectionExtender::removePointsOfUnstoredSeries(m_project.collectionName), 0u);
    EXPECT_EQ(countStoredPoints(), 3);
}

TEST(ResultLabels, UnequalRecordsOfOneNameGetLabelsOfTheirOwn)
{
    // Makes the two protected static checks callable from the test. No object of this type is
    // created.
    struct Checks : ResultCollectionExtender {
        using ResultCollectionExtender::parameterIsCorrectlySet;
        using ResultCollectionExtender::quantityIsCorrectlySet;
    };
    // Records that have not been through `buildSeriesMetadata` have neither a UID nor a label yet
    // and do not count as complete. The same checks succeed in the lambda below once the series is
    // built.
    EXPECT_FALSE(Checks::parameterIsCorrectlySet(createParameter("f", "Hz", {1.0})->getMetadataParameter()));
    EXPECT_FALSE(Checks::quantityIsCorrectlySet(createLowPass(1).getQuantityDescription()->getMetadataQuantity()));

    LocalResults results("unused");
    // Builds one series with a dataset for each unit, all with the same two names, so that records
    // differ in nothing but the unit. Returns the label of the series, followed by the labels of
    // quantity and parameter for each dataset.
    const auto build = [&](std::initializer_list<const char*> units) {
        std::list<DatasetDescription> datasets;
        for (const char* unit : units)
            datasets.push_back(createCurve("U", unit, {1.0}, {createParameter("f", unit, {1.0})}));
        const uint64_t series = results.buildSeriesMetadata(datasets, "Run");

        std::vector<std::string> labels{results.findMetadataSeries(series)->getLabel()};
        for (const DatasetDescription& dataset : datasets) {
            const MetadataParameter& parameter = dataset.getParameters().front()->getMetadataParameter();
            const MetadataQuantity& quantity = dataset.getQuantityDescription()->getMetadataQuantity();
            // Looking a label up in the campaign has to lead to the UID written into the dataset;
            // otherwise points would be stored under a record that the label does not name.
            EXPECT_EQ(results.findMetadataParameter(parameter.parameterLabel)->parameterUID, parameter.parameterUID);
            EXPECT_EQ(results.findMetadataQuantity(quantity.quantityLabel)->quantityUID, quantity.quantityUID);
            EXPECT_TRUE(Checks::parameterIsCorrectlySet(parameter) && Checks::quantityIsCorrectlySet(quantity));
            labels.push_back(quantity.quantityLabel + "/" + parameter.parameterLabel);
        }
        return labels;
    };
    // Hz comes first and takes the plain labels, and kHz is unequal and gets the number 1. The
    // third and fourth datasets reuse those records, though the series is still being built.
    EXPECT_THAT(build({"Hz", "kHz", "kHz", "Hz"}), ElementsAre("Run", "U/f", "U_1/f_1", "U_1/f_1", "U/f"));
    // The second series finds the Hz records of the first one in the campaign and reuses them. The
    // number 1 belongs to kHz, so MHz gets 2 and GHz gets 3, and the repeated MHz gets 2 again.
    EXPECT_THAT(build({"Hz", "MHz", "GHz", "MHz"}), ElementsAre("Run_1", "U/f", "U_2/f_2", "U_3/f_3", "U_2/f_2"));
    // The label f_1 is missing because kHz occurs only in the first series.
    EXPECT_THAT(results.listAllParameterLabelsFromSeries("Run_1"), ElementsAre("f", "f_2", "f_3"));

    for (const MetadataSeries& series : results.getMetadataCampaign().getSeriesMetadata()) {
        // The first call takes the series out of the pending ones, so the second finds nothing to
        // remove and returns false.
        EXPECT_TRUE(results.removeSeries(series.getSeriesIndex()));
        EXPECT_FALSE(results.removeSeries(series.getSeriesIndex()));
    }
    // With every series removed, nothing is pending, and storing yields no entities.
    EXPECT_FALSE(results.storeCampaignChanges().hasEntities());
}

TEST(ResultLabels, ReplacedSeriesGivesWayWithItsLabels)
{
    // A project as it is read again: its series are stored, none is pending.
    LocalResults earlier("unused");
    // Takes the base class so that it serves both extenders of this test. Returns the index and
    // the label of the series and the labels of its quantity and parameter.
    const auto build = [](ResultCollectionExtender& results, const char* name, const char* unit) {
        std::list<DatasetDescription> datasets;
        datasets.push_back(createCurve("U", unit, {1.0}, {createParameter("f", unit, {1.0})}));
        const uint64_t series = results.buildSeriesMetadata(datasets, name);
        const MetadataQuantity& quantity = datasets.front().getQuantityDescription()->getMetadataQuantity();
        return std::tuple(series, results.findMetadataSeries(series)->getLabel(),
                          quantity.quantityLabel + "/" +
                              datasets.front().getParameters().front()->getMetadataParameter().parameterLabel);
    };
    const uint64_t replaced = std::get<0>(build(earlier, "Run", "V"));
    // The unit differs from that of Run, so these records are labelled U_1 and f_1, while U and f
    // belong to Run alone. That is what frees them once Run gives way.
    build(earlier, "Other", "mV");
    struct Reopened : ResultCollectionExtender {
        explicit Reopened(MetadataCampaign campaign) : ResultCollectionExtender(std::move(campaign), "unused") {}
        uint64_t findNextFreeSeriesIndex() override { return ++lastUID; }
        uint64_t findNextFreeParameterIndex() override { return ++lastUID; }
        uint64_t findNextFreeQuantityIndex() override { return ++lastUID; }
        // The first UID handed out is 101, which keeps the new ones apart from the low ones that
        // `earlier` used.
        uint64_t lastUID = 100;
    } results(earlier.getMetadataCampaign());

    // A series built before keeps working, and a label that no series has replaces nothing.
    const uint64_t before = std::get<0>(build(results, "Before", "mV"));
    results.replaceSeries("Missing");
    results.replaceSeries("Run");
    EXPECT_EQ(results.findMetadataSeries(before)->getLabel(), "Before");
    // From the call on, the series that gives way can be found neither by its index nor by its
    // label, so that a new series can claim the label.
    EXPECT_EQ(results.findMetadataSeries(replaced), nullptr);
    EXPECT_EQ(results.findMetadataSeries("Run"), nullptr);
    EXPECT_THAT(results.listAllSeriesLabels(), ElementsAre("Other", "Before"));

    // Without the old series, its name and those of its records are free, also for unequal records.
    const auto [series, label, records] = build(results, "Run", "A");
    EXPECT_NE(series, replaced);
    EXPECT_EQ(label, "Run");
    EXPECT_EQ(records, "U/f");
    EXPECT_THAT(results.listAllSeriesLabels(), ElementsAre("Other", "Before", "Run"));
    // The label U now leads to the record of the new series and no longer to the one in V.
    EXPECT_THAT(results.findMetadataQuantity("U")->tupleDescription.getTupleUnits(), ElementsAre("A"));
    // Returns true only for a pending series, so this one has stayed pending through the
    // replacement.
    EXPECT_TRUE(results.removeSeries(before));
}

TEST(MetadataMatching, ReadsTheConditionInTheTypeOfTheValue)
{
    // The type of the stored value decides how the text is read. The number 3 is less than 10,
    // while the text "3" sorts after "10". A whole number can be compared with a fractional bound,
    // as in the range up to 3.5, and 1e-13 and 2e-13 are unequal, so no fixed tolerance is
    // applied. Spaces around a range and one trailing comma in a list are accepted.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"3", "Range", "[1,3)", false},   {"3", "Range", " (1, 3] ", true},
        {"3", "Range", "[1,3.5)", true},  {"3", "<", "10", true},
        {R"("3")", "<", "10", false},     {"0.1", "=", "0.1", true},
        {"1e-13", "=", "2e-13", false},   {"1e300", ">", "9e299", true},
        {"true", "!=", "false", true},    {R"("b")", "Any of", "a, b,", true},
        {"2", "Not any of", "1,2", false}};
    for (const auto& [value, comparator, text, expected] : cases)
        EXPECT_EQ(metadataValueMatches({"x", comparator, text, {}}, parse(value)), expected)
            << value << comparator << text;

    // In contrast to the trailing comma accepted above, an empty element inside a list or range is
    // refused. The last case fails because of the value, an array, and not because of the
    // condition.
    const std::tuple<const char*, const char*, const char*, const char*> refusals[] = {
        {"1", "Range", "[3,1]", "upper bound"},        {"1", "Range", "[1,]", "Expected e.g."},
        {"1", "Range", "{1,2]", "delimiters"},         {"1", "Range", "[1,2,3]", "exactly two"},
        {"1", "Range", "[ ,22]", "must not be empty"}, {"1", "Any of", "1,,2", "must not be empty"},
        {"1", "~", "1", "Unsupported operator"},       {"[1]", "=", "1", "Unsupported data type"}};
    for (const auto& [value, comparator, text, message] : refusals) {
        // The condition is created outside `getErrorText`, so a malformed text has to be accepted
        // here and refused only when it is matched, with `std::invalid_argument`.
        const Condition condition("x", comparator, text, {});
        const JsonDocument json = parse(value);
        EXPECT_THAT(getErrorText<std::invalid_argument>([&] { metadataValueMatches(condition, json); }),
                    HasSubstr(message));
    }
}

} // namespace
} // namespace bv::test
