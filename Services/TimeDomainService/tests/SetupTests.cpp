/*
 * Checks what setupSimulation makes of a mesh, solver settings, ports and monitors: the errors it
 * raises, and the curve names, warnings, sample times and stored values of the run it returns. The
 * tests start from a small box, a default port and a default monitor, change the properties in
 * question and then build a run from them. After run(), results are read from the sinks of the
 * run's pipelines; node values are compared with means computed here from the loop's raw field
 * arrays. Wavefront depth and tile rows are set between setup and run().
 */
#include "BoxMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv::fittd;
using namespace bv::fittd::test;

namespace {

/// A 9 x 7 x 6 node vacuum box of 1 mm cells.
BoxMesh smallBox()
{
    return BoxMesh({BoxMesh::uniform(0, 8, 8), BoxMesh::uniform(0, 6, 6), BoxMesh::uniform(0, 5, 5)}, 1e-3);
}

// The port comes back without coordinates; tests that depend on its place call setCoordinates
// themselves. The name is a parameter so that two ports in one setup can be told apart.
PortProperties pulse(const char* name = "Solvers/FIT-TD1/Ports/Port0")
{
    PortProperties port(name, "E-Field", "Y-Axis", "Signal");
    port.signal.excitationType = "Sinusoidal-Gauss";
    port.signal.minimumFrequency.valueInHz = 10e9;
    port.signal.maximumFrequency.valueInHz = 60e9;
    return port;
}

// The field is electric and timeStep and samplingRate keep their defaults until a test overrides
// them. The 30 GHz filter frequency lies inside the 10 to 60 GHz band of pulse(). The fixed name
// is why the expected curve names end in "_Monitor2".
MonitorProperties monitor(const char* domain, const char* volume, const char* quantity, const char* geometry = "Edge")
{
    MonitorProperties properties;
    properties.name = "Solvers/FIT-TD1/Monitors/Monitor2";
    properties.domain = domain;
    properties.fieldComponent = "Electric";
    properties.geometry = geometry;
    properties.observedVolume = volume;
    properties.quantity = quantity;
    properties.filterFrequency.valueInHz = 30e9;
    return properties;
}

} // namespace

TEST(Setup, RefusesWhatItCannotSampleOrExcite)
{
    PortProperties outside = pulse();
    outside.setCoordinates(4, 7, 2); // y lines 0 to 6
    MonitorProperties late = monitor("Time", "Full", "Vector");
    // Twenty steps are numbered 0 to 19, so 20 is the first step too late, as -1 is the first too
    // early.
    late.timeStep = 20;
    MonitorProperties early = late;
    early.timeStep = -1;
    struct Case {
        const char* name;
        std::vector<PortProperties> ports;
        std::vector<MonitorProperties> monitors;
        // Only a fragment of the expected text, so the wording around it may change.
        const char* message;
    };
    // The cases with a monitor also pass a port from pulse(), so the error about a missing port
    // cannot stand in for the one under test.
    const Case cases[] = {
        {"a free port beyond the last line", {outside}, {}, "lies outside the grid of 9 x 7 x 6 nodes"},
        {"a snapshot after the last step", {pulse()}, {late}, "time step 20 of the monitor"},
        {"a snapshot before the first step", {pulse()}, {early}, "time step -1 of the monitor"},
        {"a transform of the centre point", {pulse()}, {monitor("Frequency", "Center-Point", "Y")}, "full volume only"},
        {"one component of the full volume",
         {pulse()},
         {monitor("Time", "Full", "X")},
         "Visualisation not supported yet"},
        {"a transform with two ports",
         {pulse(), pulse("Solvers/FIT-TD1/Ports/Port1")},
         {monitor("Frequency", "Full", "Vector")},
         "only supported with a single port"},
        {"no port", {}, {}, "At least one signal and port have to be defined."},
    };
    for (const Case& c : cases) {
        BoxMesh mesh = smallBox();
        SolverSettings settings;
        settings.timeSteps = 20;
        try {
            setupSimulation({mesh, settings, c.ports, c.monitors});
            // Reached only when setup accepted the input. ADD_FAILURE does not leave the test, so
            // the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

// With 11 steps, 0 to 10, and a rate of 3, the samples fall on 0, 3, 6 and 9, and the last step,
// 10, is added although it is no multiple of 3. Times made from the multiples alone would be four
// for five values.
TEST(Setup, CurvesHaveATimeForEverySampleAlsoWhenTheLastStepIsExtra)
{
    BoxMesh mesh = smallBox();
    SolverSettings settings;
    settings.timeSteps = 11;
    MonitorProperties sampled = monitor("Time", "Center-Point", "Y");
    sampled.samplingRate = 3;
    const std::unique_ptr<SimulationRun> run = setupSimulation({mesh, settings, {pulse()}, {sampled}});
    run->run();
    // The monitor's pipeline is the last one. A cast to a reference throws std::bad_cast when the
    // sink is of another kind, so a wrong pipeline fails the test at once.
    const auto& sink = dynamic_cast<const ResultSinkScalarAccumalating&>(run->pipelines.back()->getSink());
    const double dt = run->loop->getTimeStep();
    // The sizes are asserted, not just expected, because the loop below indexes five entries.
    ASSERT_EQ(sink.times.size(), 5u);
    ASSERT_EQ(sink.values.size(), 5u);
    const int steps[] = {0, 3, 6, 9, 10};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(sink.times[k], steps[k] * dt) << k;
    // Ey of the centre node (4,3,2) lives on the edge from y line 3 to 4.
    EXPECT_EQ(run->pipelines.back()->curveName, "Ey(4,3.5,2)_Monitor2");
}

// The Edge and the Node monitor are held to the same expected values: for a full-volume snapshot
// the geometry must make no difference.
TEST(Setup, ASnapshotOfTheWholeGridIsStoredOnTheNodesWhateverItsGeometry)
{
    // The snapshot of the last step against the field arrays after it. An electric node value is the mean of the
    // edges of its direction that meet at the node; a magnetic one the mean of the (up to) four dual values around the
    // node across the two other axes; on a wall, of the grid or of the metal that fills the cells beyond x = 6 and
    // z = 4, those of the wall's side.
    BoxMesh mesh = smallBox();
    // Cells with centres at x = 6.5 and 7.5 or at z = 4.5 become metal, which leaves 6 x 6 x 4
    // open cells. Nodes on a metal face inside the grid are thus covered as well as nodes on the
    // grid's own walls.
    mesh.metal = [](const BoxMesh::Position& centre) { return centre[0] > 6 || centre[2] > 4; };
    SolverSettings settings;
    settings.timeSteps = 30;
    const int64_t n[3] = {9, 7, 6};
    for (const char* field : {"Electric", "Magnetic"}) {
        const bool magnetic = std::string(field) == "Magnetic";
        MonitorProperties edges = monitor("Time", "Full", "Vector", "Edge"),
                          nodes = monitor("Time", "Full", "Vector", "Node");
        // Step 29 is the last of 30. Only a snapshot of that step can be compared with the arrays,
        // which hold the final fields once run() returns.
        edges.timeStep = nodes.timeStep = settings.timeSteps - 1;
        edges.fieldComponent = nodes.fieldComponent = field;
        PortProperties port = pulse();
        port.excitationTarget = magnetic ? "H-Field" : "E-Field";
        port.setCoordinates(3, 2, 2);
        const std::unique_ptr<SimulationRun> run = setupSimulation({mesh, settings, {port}, {edges, nodes}});
        run->run();
        const Grid3D& grid = run->loop->getGrid();
        for (size_t pipeline : {1, 2}) {
            auto& sink = dynamic_cast<ResultSinkVector3DComplexSum&>(run->pipelines[pipeline]->getSink());
            // postProcess() has to come before any read of the sum, which may be absent and is
            // therefore tested before it is dereferenced.
            sink.postProcess();
            ASSERT_TRUE(sink.sum) << field;
            for (int c = 0; c < 3; ++c) {
                // Components 0 to 2 are electric and 3 to 5 magnetic, each in the order x, y, z;
                // Hz is 3 + 2 = 5.
                const float* raw = run->loop->getFields().get(static_cast<FieldComponent>((magnetic ? 3 : 0) + c));
                const double* stored = (c == 0 ? sink.sum->x : c == 1 ? sink.sum->y : sink.sum->z).data();
                double largest = 0, worst = 0;
                for (int64_t z = 0; z < n[2]; ++z) {
                    for (int64_t y = 0; y < n[1]; ++y) {
                        for (int64_t x = 0; x < n[0]; ++x) {
                            // The positions p - 1 and p of each averaged axis that lie inside the grid's cells.
                            const int64_t node[3] = {x, y, z};
                            std::vector<int64_t> around[3];
                            for (int axis = 0; axis < 3; ++axis) {
                                // An electric component is averaged along its own axis, a magnetic
                                // one along the two others. For node (4,3,2), Ex takes x positions
                                // 3 and 4 (two values), and Hx takes y positions 2 and 3 with z
                                // positions 1 and 2 (four values).
                                const bool averaged = magnetic != (axis == c);
                                // On a wall one of the two positions drops out: node x = 0 loses
                                // -1 and keeps 0, node x = 8 loses 8 and keeps 7. At least one
                                // position per axis remains, so count cannot be 0 below.
                                for (int64_t p = node[axis] - (averaged ? 1 : 0); p <= node[axis]; ++p)
                                    if (!averaged || (p >= 0 && p < n[axis] - 1))
                                        around[axis].push_back(p);
                            }
                            double sum = 0, stepping = 0;
                            int count = 0, steppingCount = 0;
                            for (int64_t px : around[0])
                                for (int64_t py : around[1])
                                    for (int64_t pz : around[2]) {
                                        const auto ux = static_cast<uint64_t>(px), uy = static_cast<uint64_t>(py),
                                                   uz = static_cast<uint64_t>(pz);
                                        // The loop's rows are padded, hence paddedIndex, while the
                                        // sink's are packed: node (4,3,2) is at 4 + 9 * (3 + 7 *
                                        // 2) = 157 there.
                                        const double value = raw[grid.paddedIndex(ux, uy, uz)];
                                        sum += value;
                                        ++count;
                                        if (run->loop->updates((magnetic ? 3 : 0) + c, ux, uy, uz)) {
                                            stepping += value;
                                            ++steppingCount;
                                        }
                                    }
                            // Values the loop does not step are left out as soon as one neighbour
                            // is stepped. On the metal face x = 6, Ex is that of the edge from 5
                            // to 6 alone; including the edge inside the metal would halve it.
                            const double expected = steppingCount > 0 ? stepping / steppingCount : sum / count;
                            worst = std::max(worst, std::abs(stored[x + n[0] * (y + n[1] * z)] - expected));
                            largest = std::max(largest, std::abs(expected));
                        }
                    }
                }
                // A field that is zero everywhere would pass the next comparison, so a nonzero
                // value is required first.
                EXPECT_GT(largest, 0) << field << " "
                                      << "xyz"[c];
                EXPECT_LE(worst, 1e-12 * largest) << field << " "
                                                  << "xyz"[c] << ", pipeline " << pipeline;
            }
        }
    }
}

TEST(Setup, APointMonitorNamesWhereEachValueLivesAndWarnsWhereTheFieldIsHeld)
{
    // The centre node of the small box is (4,3,2). In the cases in metal, metal fills the cells above z = 2: Ez of
    // the node's edge is in it, while the node itself takes Ez of the edge below.
    BoxMesh inMetal = smallBox();
    inMetal.metal = [](const BoxMesh::Position& centre) { return centre[2] > 2; };
    BoxMesh allMetal = smallBox();
    // Centres at 3.5 and 4.5, 2.5 and 3.5, 1.5 and 2.5 pass the test: just the eight cells that
    // meet at node (4,3,2), so every value around the node lies in metal.
    allMetal.metal = [](const BoxMesh::Position& centre) {
        return std::abs(centre[0] - 4) < 1 && std::abs(centre[1] - 3) < 1 && std::abs(centre[2] - 2) < 1;
    };
    struct Case {
        const char* name;
        BoxMesh mesh;
        const char* field;
        const char* quantity;
        const char* geometry;
        // One entry is compared with the pipeline's curve name, three with the names of its x, y
        // and z components.
        std::vector<std::string> curves;
        // Null means that the run must give no warning at all.
        const char* warning;
    };
    Case cases[] = {
        {"magnetic vector on edges",
         smallBox(),
         "Magnetic",
         "Vector",
         "Edge",
         {"Hx(4,3.5,2.5)_Monitor2", "Hy(4.5,3,2.5)_Monitor2", "Hz(4.5,3.5,2)_Monitor2"},
         nullptr},
        {"electric vector on edges",
         smallBox(),
         "Electric",
         "Vector",
         "Edge",
         {"Ex(4.5,3,2)_Monitor2", "Ey(4,3.5,2)_Monitor2", "Ez(4,3,2.5)_Monitor2"},
         nullptr},
        {"magnetic x on edges", smallBox(), "Magnetic", "X", "Edge", {"Hx(4,3.5,2.5)_Monitor2"}, nullptr},
        {"magnetic vector on the node",
         smallBox(),
         "Magnetic",
         "Vector",
         "Node",
         {"Hx(4,3,2)_Monitor2", "Hy(4,3,2)_Monitor2", "Hz(4,3,2)_Monitor2"},
         nullptr},
        {"electric z on edges in metal",
         inMetal,
         "Electric",
         "Z",
         "Edge",
         {"Ez(4,3,2.5)_Monitor2"},
         "WARNING: Solvers/FIT-TD1/Monitors/Monitor2 observes Ez(4,3,2.5) where the field is held at 0 (in metal, "
         "outside every shape or on the boundary of the grid): its curve is 0 throughout."},
        {"electric z on the node on metal", inMetal, "Electric", "Z", "Node", {"Ez(4,3,2)_Monitor2"}, nullptr},
        {"electric x on the node in metal",
         allMetal,
         "Electric",
         "X",
         "Node",
         {"Ex(4,3,2)_Monitor2"},
         "WARNING: Solvers/FIT-TD1/Monitors/Monitor2 observes Ex(4,3,2) where the field is held at 0 (in metal, "
         "outside every shape or on the boundary of the grid): its curve is 0 throughout."},
    };
    for (Case& c : cases) {
        SolverSettings settings;
        settings.timeSteps = 10;
        MonitorProperties point = monitor("Time", "Center-Point", c.quantity, c.geometry);
        point.fieldComponent = c.field;
        PortProperties port = pulse();
        // Node (1,1,1) is clear of the metal in both metal boxes, so the port itself adds no
        // special case.
        port.setCoordinates(1, 1, 1);
        const std::unique_ptr<SimulationRun> run = setupSimulation({c.mesh, settings, {port}, {point}});
        const ResultPipeline& pipeline = *run->pipelines.back();
        if (c.curves.size() == 1) {
            EXPECT_EQ(pipeline.curveName, c.curves[0]) << c.name;
        } else {
            for (size_t d = 0; d < 3; ++d) {
                std::string name = pipeline.componentCurveNames[d];
                // Without a name of its own, a component takes the common one with its letter put
                // in after the field's: "H(4,3,2)_Monitor2" becomes "Hx(4,3,2)_Monitor2".
                if (name.empty())
                    name = pipeline.curveName.substr(0, 1) + "xyz"[d] + pipeline.curveName.substr(1);
                EXPECT_EQ(name, c.curves[d]) << c.name;
            }
        }
        if (c.warning) {
            ASSERT_EQ(run->warnings.size(), 1u) << c.name;
            EXPECT_EQ(run->warnings[0], c.warning) << c.name;
        } else {
            // The streamed message is evaluated only if the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(run->warnings.empty()) << c.name << ": " << run->warnings.front();
        }
    }
}

TEST(Setup, APointOnTheNodeTakesTheMeanOfTheValuesAroundItOnTheOpenSide)
{
    // The sample of step 20 of a run that goes through the grid in wavefronts of four steps and tiles of three rows,
    // against the field arrays of a run of 21 steps: the values around the node lie on rows and planes that the
    // wavefront finishes at different moments. With metal above z = 2 the centre node (4,3,2) lies on its face, and
    // takes only the values below it; tangential E and normal H there are held at 0, and so are the node's.
    BoxMesh open = smallBox(), onMetal = smallBox();
    onMetal.metal = [](const BoxMesh::Position& centre) { return centre[2] > 2; };
    const int64_t n[3] = {9, 7, 6}, node[3] = {4, 3, 2};
    for (BoxMesh* mesh : {&open, &onMetal}) {
        for (const char* field : {"Electric", "Magnetic"}) {
            const bool magnetic = std::string(field) == "Magnetic";
            const std::string where = std::string(field) + (mesh == &onMetal ? " on metal" : " in the open");
            MonitorProperties point = monitor("Time", "Center-Point", "Vector", "Node");
            point.fieldComponent = field;
            PortProperties port = pulse();
            port.excitationTarget = magnetic ? "H-Field" : "E-Field";
            port.setCoordinates(3, 2, 1);
            // Both runs share mesh, port and monitor and differ only in the number of steps and
            // the way through the grid. Depth 1 goes with no tiles, a greater depth with tiles of
            // three rows.
            const auto simulate = [&](int steps, int depth) {
                SolverSettings settings;
                settings.timeSteps = steps;
                auto run = setupSimulation({*mesh, settings, {port}, {point}});
                run->wavefrontDepth = depth;
                run->tileRows = depth > 1 ? 3 : 0;
                run->run();
                return run;
            };
            // The first run goes on past the sample of interest; the second ends after step 20,
            // its 21st, so that its arrays still hold the fields of that moment.
            const auto sampled = simulate(40, 4), stopped = simulate(21, 1);
            const auto& sink =
                dynamic_cast<const ResultSinkVector3DAccumalating&>(sampled->pipelines.back()->getSink());
            ASSERT_EQ(sink.xValues.size(), 40u) << where;
            const std::vector<double>* samples[] = {&sink.xValues, &sink.yValues, &sink.zValues};
            const Grid3D& grid = stopped->loop->getGrid();
            for (int c = 0; c < 3; ++c) {
                const float* raw = stopped->loop->getFields().get(static_cast<FieldComponent>((magnetic ? 3 : 0) + c));
                double sum = 0;
                int count = 0;
                for (int64_t z = node[2] - 1; z <= node[2]; ++z)
                    for (int64_t y = node[1] - 1; y <= node[1]; ++y)
                        for (int64_t x = node[0] - 1; x <= node[0]; ++x) {
                            const int64_t at[3] = {x, y, z};
                            // Of the eight index triples the loops visit, this keeps those that
                            // belong to the component: both positions on an averaged axis, the
                            // node's own index on the others.
                            bool around = true;
                            for (int axis = 0; axis < 3; ++axis)
                                around = around &&
                                         (magnetic != (axis == c) ? at[axis] < n[axis] - 1 : at[axis] == node[axis]);
                            const auto ux = static_cast<uint64_t>(x), uy = static_cast<uint64_t>(y),
                                       uz = static_cast<uint64_t>(z);
                            if (around && stopped->loop->updates((magnetic ? 3 : 0) + c, ux, uy, uz)) {
                                sum += raw[grid.paddedIndex(ux, uy, uz)];
                                ++count;
                            }
                        }
                // The values around the node, [on metal][magnetic][component]: two edges or four dual values in the
                // open, those below the metal's face on it.
                constexpr int counts[2][2][3] = {{{2, 2, 2}, {4, 4, 4}}, {{0, 0, 1}, {2, 2, 0}}};
                // On metal, Ex and Ey lie in the face z = 2 and count 0, while Ez keeps the one
                // edge from z = 1 to 2. Hx and Hy keep the two of their four values at z = 1.5,
                // and Hz, in the face, has none. A wrong count would mean that the reference
                // itself is wrong.
                EXPECT_EQ(count, counts[mesh == &onMetal][magnetic][c]) << where << " "
                                                                        << "xyz"[c];
                // With nothing stepped around the node the mean would divide by 0. The expected
                // value is then 0 and so is the tolerance below, so the sample must be exactly 0.
                const double expected = count > 0 ? sum / count : 0.0;
                EXPECT_NEAR((*samples[c])[20], expected, 1e-12 * std::abs(expected)) << where << " "
                                                                                     << "xyz"[c];
                // Where values do count, the sample must also differ from 0; otherwise a run
                // without any field would agree with its reference.
                EXPECT_EQ((*samples[c])[20] != 0, count > 0) << where << " "
                                                             << "xyz"[c];
            }
        }
    }
}
