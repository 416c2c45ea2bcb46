/*
 * Checks the formula grammar, the built-in shapes, limits, faulty descriptions, the
 * configuration's JSON and number texts under another locale. Descriptions come from
 * RubberbandConfiguration or from literal JSON; where an input is played, draw sends the clicks to
 * the engine, and the outcome is compared as points, connection counts or exact text.
 */
#include "BVCore/Json/Json.h"
#include "BVRubberband/Builder/RubberbandConfiguration.h"
#include "BVRubberband/Engine/RubberbandEngine.h"
#include "BVRubberband/Formulas/ParserAPI.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>

namespace rbeCore {
namespace {

using Position = std::array<float, 3>;

/// Clicks at each position; the last click ends the input.
void draw(RubberbandEngine& engine, const std::vector<Position>& clicks)
{
    // The first step has to be active before the first move, or its limits would not apply to that
    // click.
    engine.activateStepOne();
    for (const auto& [u, v, w] : clicks) {
        engine.updateCurrent(u, v, w);
        engine.hasNextStep() ? engine.activateNextStep() : engine.applyCurrentStep();
    }
}

std::map<int, Position> readResult(const RubberbandEngine& engine)
{
    bv::JsonDocument result;
    EXPECT_TRUE(result.fromJson(engine.pointsJsonArray()));
    std::map<int, Position> points;
    for (const bv::JsonValue& point : result.GetArray())
        points[point["ID"].GetInt()] = {point["U"].GetFloat(), point["V"].GetFloat(), point["W"].GetFloat()};
    return points;
}

std::string describe(const cfgStep& step)
{
    return (RubberbandConfiguration() << step).toJson();
}

} // namespace

TEST(Formula, FollowsItsOwnGrammar)
{
    // The cases rest on these positions: origin (1, 2, 3), point 1 fixed at (7, 11, 13), current
    // (4, 6, 3).
    RubberbandEngine engine(1, 2, 3);
    engine.setupFromJson(describe(cfgStep() << cfgPoint(1, "7", "11", "13")).c_str());
    draw(engine, {{4, 6, 3}});

    // An empty optional stands for a text that is no formula. "$1.u + 2" is 2: the space after u
    // spoils the selector, so the left operand is missing and counts as 0. "Origin.v*$ 1 .w" is
    // 2*13 = 26, and "current>origin" spans 3, 4 and 0, hence 5.
    const std::pair<std::string, std::optional<float>> cases[] = {
        {"", 0},
        {"10-2-3", 5},
        {"10-2+3", 11},
        {"8/2*2", 2},
        {"8*2/4", 4},
        {"2*-3", -3},
        {"4/0", 0},
        {" 1 + 2.5 ", 3.5},
        {"$1.U+", 7},
        {"Origin.v*$ 1 .w", 26},
        {"$1.u + 2", 2},
        {"2*current", 2},
        {"current>origin", 5},
        {"current.u>origin", 3},
        {"origin>$1.w", 10},
        {"$1.u>origin.v", 5},
        {"origin.w>$1.v", 8},
        {">$1", 0},
        {"$9>$1", 0},
        {"$1", {}},
        {"$1.x", {}},
        {"current.", {}},
        {" current.u", {}},
        {"5x", {}},
        {"nan", {}},
        {std::string(1'000'000, '+'), {}},
    };
    for (const auto& [text, expected] : cases) {
        // Without a step only the engine's fixed points can be named, which is why point 1 was
        // drawn first.
        const rbeCalc::Formula formula = rbeCalc::ParserAPI::parseFormula(engine, nullptr, text);
        EXPECT_EQ(formula ? std::optional(formula->value()) : std::nullopt, expected) << text.substr(0, 20);
    }
}

TEST(BuiltInShapes, GiveThePointsOfTheirClosedForms)
{
    struct Case {
        void (RubberbandConfiguration::*shape)();
        std::vector<Position> clicks;
        size_t pointCount;
        size_t drawnCount;
        std::map<int, Position> expected;
    };
    // Seen from the origin (10, 20, 30), atFive lies 3 and 4 away, a radius of 5; atOne lies 1
    // away; atHeight is atFive raised by 8.
    const Position atFive{13, 24, 30}, atOne{10, 19, 30}, atHeight{13, 24, 38};
    using Shapes = RubberbandConfiguration;
    // The pyramid's point 5 is midway between 10 and 13 and between 20 and 24: (11.5, 22). The
    // torus points lie 3 from the origin, the mean of 5 and 1.
    const Case cases[] = {
        {&Shapes::setToDefaultCuboid, {atFive, atHeight}, 8, 12, {{2, {13, 20, 30}}, {4, {10, 24, 30}}, {7, atHeight}}},
        {&Shapes::setToDefaultPyramid, {atFive, atHeight}, 6, 11, {{5, {11.5, 22, 30}}, {6, {11.5, 22, 38}}}},
        {&Shapes::setToDefaultCylinder,
         {atFive, atHeight},
         14,
         6,
         {{2, {5, 20, 30}}, {6, {10, 20, 38}}, {10, {10, 25, 38}}}},
        {&Shapes::setToDefaultCone,
         {atFive, atHeight, atOne},
         18,
         6,
         {{4, {15, 20, 30}}, {11, {9, 20, 38}}, {14, {10, 21, 38}}}},
        {&Shapes::setToDefaultSphere, {atFive}, 7, 6, {{3, {10, 15, 30}}, {6, {10, 20, 25}}, {7, {10, 20, 35}}}},
        {&Shapes::setToDefaultTorus,
         {atFive, atOne},
         13,
         6,
         {{206, {7, 20, 30}}, {307, {10, 17, 30}}, {408, {13, 20, 30}}, {509, {10, 23, 30}}}},
    };

    RubberbandConfiguration configuration;
    for (const Case& each : cases) {
        // The point counts differ from case to case, so they identify the shape in a failure.
        SCOPED_TRACE(each.pointCount);
        (configuration.*each.shape)();
        RubberbandEngine engine(10, 20, 30);
        engine.setupFromJson(configuration.toJson().c_str());

        // A false start, undone by replay.
        draw(engine, {{-1, -2, -3}});
        // Puts the step number back to 0, without which activateStepOne would do nothing, and
        // frees the point numbers for the replay.
        engine.clear();
        draw(engine, each.clicks);

        const std::map<int, Position> points = readResult(engine);
        EXPECT_EQ(points.size(), each.pointCount);
        EXPECT_EQ(points.at(1), (Position{10, 20, 30}));
        for (const auto& [id, position] : each.expected)
            EXPECT_EQ(points.at(id), position) << id;
        // The last step stays active after the final click, so its connections and those of its
        // histories can still be counted.
        EXPECT_EQ(engine.connectionsToDisplay().size(), each.drawnCount);
    }
}

TEST(Engine, LimitsFollowEarlierPointsWhichStayFixed)
{
    RubberbandConfiguration configuration;
    // A plain 1 given to a limit means that point's coordinate on the same axis, here "$1.V". The
    // nonsense limit is dropped without stopping the point after it.
    configuration << (cfgStep() << cfgPoint(1, Current, Current, Current))
                  << (cfgStep(cfgStep::Projection::W)
                      << cfgLimit(AxisLimit::Vmin, 1) << cfgLimit(AxisLimit::Wmax, "$1.U*2")
                      << cfgLimit(AxisLimit::Umax, "nonsense") << cfgPoint(2, Current, Current, Current));
    RubberbandEngine engine(0, 0, 0);
    engine.setupFromJson(configuration.toJson().c_str());
    // The second click (9, 2, 9) becomes (9, 5, 3): V is raised to the 5 of point 1, W is lowered
    // to 1.5*2 = 3, and U keeps its 9.
    draw(engine, {{1.5, 5, -0.25}, {9, 2, 9}});

    EXPECT_EQ(engine.step(2)->projection(), Step::eProjection::W);
    EXPECT_EQ(engine.pointsJsonArray(), R"([{"ID":1,"U":1.500000,"V":5.000000,"W":-0.250000},)"
                                        R"({"ID":2,"U":9.000000,"V":5.000000,"W":3.000000}])");
}

TEST(Engine, ABrokenStepKeepsWhatCameBeforeTheFault)
{
    const std::string line = R"({"Type":"Line","From":"origin","To":"$99"})";
    // Each case sits between two good lines, so the count tells what happened: 3 when it was kept,
    // 2 when it was skipped, 1 when reading ended there. Step 1 is the one being read, so its
    // history is skipped.
    const std::pair<std::string, size_t> cases[] = {
        {R"({"Type":"History","Step":1})", 2},
        {R"({"Type":"History","Step":7})", 1},
        {R"({"Type":"Circle","Midpoint":"$99","Orientation":"UW","Radius":"?"})", 3},
        {R"({"Type":"Circle","Midpoint":"origin","Orientation":"WU","Radius":"1"})", 1},
        {R"({"Type":"Line","From":"origin.u","To":"current"})", 1},
        {R"({"Type":"Line","From":"origin","To":"current","IgnoreInHistory":1})", 1},
        {"[]", 1},
    };
    for (const auto& [connection, drawn] : cases) {
        const std::string description =
            R"({"RubberBandSteps":[{"Step":1,"MayEndWithout":true,"Projection":"UV","Limits":[],)"
            R"("Points":[],"Connections":[)" +
            line + ',' + connection + ',' + line + "]}]}";
        RubberbandEngine engine(0, 0, 0);
        engine.setupFromJson(description.c_str());
        engine.activateStepOne();

        bv::JsonDocument connections;
        ASSERT_TRUE(connections.fromJson(engine.connectionsJsonArray())) << connection;
        EXPECT_EQ(connections.Size(), drawn) << connection;
        EXPECT_TRUE(engine.debugInformation().find("\"To\": NULL") != std::string::npos);
    }

    // In the last text 1.0 is not an integer, so reading ends before the valid second entry.
    for (const char* text :
         {"", "[]", R"({"RubberBandSteps":{}})", R"({"RubberBandSteps":[{"Step":1.0},{"Step":1}]})"}) {
        RubberbandEngine engine(0, 0, 0);
        engine.setupFromJson(text);
        EXPECT_FALSE(engine.hasNextStep()) << text;
    }
}

TEST(Configuration, ValuesOutsideTheirListsNameNothing)
{
    const auto unknown = static_cast<DefaultPoint>(2);
    cfgStep step(static_cast<cfgStep::Projection>(2));
    step << cfgPoint(1, unknown, "1", Current) << cfgLimit(AxisLimit::Vmin, 7) << cfgLimit(static_cast<AxisLimit>(6), 7)
         << cfgLineConnection(unknown, 2, true) << cfgLineConnection(-1, Origin)
         << cfgCircleConnection(unknown, "1", static_cast<CircleOrientation>(3));
    // An unknown value loses its key, leaves an empty text or, as a point's U, leaves just the
    // axis letter. Plain numbers are written unchecked, as in "$-1". The enum value 2 names
    // nothing, whereas the integer 2 gives "$2".
    EXPECT_EQ(describe(step),
              R"({"RubberBandSteps":[{"Step":1,"MayEndWithout":false,"Points":[{"ID":1,"U":"U","V":"1",)"
              R"("W":"Current.W"}],"Limits":[{"Axis":"Vmin","Value":"$7.V"},{"Value":""}],"Connections":[)"
              R"({"Type":"Line","IgnoreInHistory":true,"From":"","To":"$2"},)"
              R"({"Type":"Line","IgnoreInHistory":false,"From":"$-1","To":"Origin"},)"
              R"({"Type":"Circle","IgnoreInHistory":false,"Midpoint":"","Radius":"1"}]}]})");
}

TEST(Engine, NumbersIgnoreADecimalComma)
{
    // A locale of its own, as the machine may have none with a decimal comma.
    const bv::ScratchFolder folder("locale");
    ASSERT_EQ(
        bv::ChildProcess::run({.program = "localedef",
                               .arguments = {"-i", "de_DE", "-f", "UTF-8", (folder.getPath() / "de_DE").string()}})
            .exitCode,
        0);
    // Has to be set before the locale is constructed by name, since the C library searches this
    // folder for it.
    setenv("LOCPATH", folder.getPath().c_str(), 1);
    // Global, which sets the C library's locale too.
    const std::locale previous = std::locale::global(std::locale("de_DE"));
    // Without a decimal comma in force the test would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    RubberbandConfiguration configuration;
    // U becomes 1.5*1.5 = 2.25. The million would reveal grouping signs, the fractions a comma.
    configuration << (cfgStep() << cfgPoint(1, "current.u*1.5", "2.25", "1000000")
                                << cfgCircleConnection(Origin, "2.5", CircleOrientation::UV));
    RubberbandEngine engine(0, 0, 0);
    engine.setupFromJson(configuration.toJson().c_str());
    draw(engine, {{1.5, 0, 0}});
    const std::string points = engine.pointsJsonArray();
    const std::string connections = engine.connectionsJsonArray();

    // Both texts were made under the comma locale, which is taken back before the comparisons so
    // that later tests run as usual.
    std::locale::global(previous);
    unsetenv("LOCPATH");
    EXPECT_EQ(points, R"([{"ID":1,"U":2.250000,"V":2.250000,"W":1000000.000000}])");
    EXPECT_NE(connections.find(R"("Radius": 2.5})"), std::string::npos) << connections;
}

} // namespace rbeCore
