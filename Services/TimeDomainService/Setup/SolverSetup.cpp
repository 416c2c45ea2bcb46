#include "TimeDomainService/Setup/SolverSetup.h"

#include "TimeDomainService/Setup/RunEstimate.h"

#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bv::fittd {

namespace {

struct Materials {
    std::vector<double> permittivity, permeability;
    MaterialProperties properties;
};

void scale(std::vector<double>& values, double factor)
{
    for (double& value : values)
        value *= factor;
}

/// The steps between the mesh lines along each axis, in metres. std::invalid_argument unless the lines are finite
/// and strictly increasing.
std::array<std::vector<double>, 3> lineSteps(const MeshMatrices& mesh, double metres)
{
    std::array<std::vector<double>, 3> steps;
    for (int d = 0; d < 3; ++d) {
        const std::vector<double> lines = mesh.getLines(d);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!std::isfinite(lines[i]))
                throw std::invalid_argument(std::string("The mesh line ") + std::to_string(i) + " along " + "xyz"[d] +
                                            " is not a finite number.");
            if (i == 0)
                continue;
            const double step = (lines[i] - lines[i - 1]) * metres;
            if (!(step > 0))
                throw std::invalid_argument(std::string("The mesh lines ") + std::to_string(i - 1) + " and " +
                                            std::to_string(i) + " along " + "xyz"[d] + " are not in increasing "
                                            "order: a cell of no width allows no stable time step.");
            steps[static_cast<size_t>(d)].push_back(step);
        }
    }
    return steps;
}

/// The length of every edge of the grid as the lines give it, 0 for the edges that would leave it.
std::vector<double> geometricEdges(const Grid3D& grid, const std::array<std::vector<double>, 3>& steps)
{
    const uint64_t n = grid.numberOfNodes;
    std::vector<double> edges(3 * n, 0.0);
    for (uint64_t z = 0; z < grid.nz; ++z) {
        for (uint64_t y = 0; y < grid.ny; ++y) {
            for (uint64_t x = 0; x < grid.nx; ++x) {
                const uint64_t at[3] = {x, y, z};
                const uint64_t c = grid.nodeIndex(x, y, z);
                for (size_t d = 0; d < 3; ++d)
                    edges[d * n + c] = at[d] < steps[d].size() ? steps[d][at[d]] : 0;
            }
        }
    }
    return edges;
}

/// std::invalid_argument for a value that no stable field can have: negative, or not a number at all.
void checkValues(const std::vector<double>& values, const char* what, bool material)
{
    if (values.size() % 3 != 0)
        return; // the dimension checks name that
    const uint64_t n = values.size() / 3;
    for (size_t i = 0; i < values.size(); ++i) {
        if (std::isfinite(values[i]) && (!material || values[i] >= 0))
            continue;
        throw std::invalid_argument(std::string("The ") + what + " of the " + "xyz"[i / n] + " component at node " +
                                    std::to_string(i % n) + " is " + std::to_string(values[i]) +
                                    (material ? ": only values of 0 and more keep the fields bounded."
                                              : ": the mesh is damaged."));
    }
}

/// The update equations are those of lossless materials: a conductivity would be passed over, and the field ring on as
/// in vacuum where it decays as exp(-sigma t / (2 eps)). A mesh stored before it held conductivities has none.
void refuseLosses(MeshMatrices& mesh)
{
    std::vector<double> conductivity;
    mesh.fetch(MeshMatrices::Dsigma, conductivity);
    const auto lossy = std::find_if(conductivity.begin(), conductivity.end(), [](double value) { return value != 0; });
    if (lossy == conductivity.end())
        return;
    const size_t i = static_cast<size_t>(lossy - conductivity.begin()), n = conductivity.size() / 3;
    throw std::invalid_argument(std::string("A material of the mesh has a \"Conductivity\" of ") +
                                NumberText::toText(*lossy) + " S/m (the " + "xyz"[i / n] + " component at node " +
                                std::to_string(i % n) +
                                "): this solver models lossless materials only. Set the material's \"Conductivity\" "
                                "to 0.");
}

std::unique_ptr<CurlCoefficients3D> buildSet(const Grid3D& grid, const Materials& materials,
                                             const std::vector<double>& edges, const std::vector<double>& areas,
                                             bool magnetic, const EdgeDiscretization& mask,
                                             const std::array<std::vector<double>, 3>& steps, float timeStep)
{
    EdgeDiscretization edgeView;
    edgeView.setVector(edges);
    SurfaceDiscretization surfaceView;
    surfaceView.setVector(areas);
    auto set = std::make_unique<CurlCoefficients3D>(grid);
    set->accessorX = magnetic ? permeabilityX : permittivityX;
    set->accessorY = magnetic ? permeabilityY : permittivityY;
    set->accessorZ = magnetic ? permeabilityZ : permittivityZ;
    set->surfaces = &surfaceView;
    set->edges = &edgeView;
    set->material = &materials.properties;
    set->steps = steps;
    // The grid's edges in metal and outside every shape count for whether any node is free to step; in the electric
    // set they also keep the tangential field in conductors at 0. The magnetic set takes the geometric lengths.
    set->setEdgeMask(&mask);
    set->checkDimensions();
    if (magnetic)
        set->calculateTimeStep();
    else
        set->setTimeStep(timeStep);
    if (magnetic)
        set->setEdgeMask(nullptr);
    set->allocateMemory();
    set->calculateCoefficients();
    if (grid.alignment.alignment != 64)
        set->findUniformRows(!magnetic);
    set->clearInputs();
    return set;
}

std::string lastNamePart(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::unique_ptr<GridIteratorSubvolume> nodeVolume(const Grid3D& grid, uint64_t x, uint64_t y, uint64_t z)
{
    auto volume = std::make_unique<GridIteratorSubvolume>(grid.getVolume());
    volume->setRangeX(static_cast<int64_t>(x), static_cast<int64_t>(x));
    volume->setRangeY(static_cast<int64_t>(y), static_cast<int64_t>(y));
    volume->setRangeZ(static_cast<int64_t>(z), static_cast<int64_t>(z));
    return volume;
}

/// Where the grid keeps a component of a node, in mesh-line indices: an electric component half a cell along its own
/// axis, a magnetic one half a cell along the two others ("(6,4.5,5.5)" for Hx of the node (6,4,5)).
std::string componentPosition(const std::array<uint64_t, 3>& node, bool magnetic, int component)
{
    std::string text = "(";
    for (int axis = 0; axis < 3; ++axis) {
        const bool half = magnetic != (axis == component);
        text += std::to_string(node[static_cast<size_t>(axis)]) + (half ? ".5" : "") + (axis < 2 ? "," : ")");
    }
    return text;
}

double highestFrequency(const std::vector<PortProperties>& ports)
{
    double highest = 0;
    for (const PortProperties& port : ports)
        highest = std::max(highest, port.signal.maximumFrequency.valueInHz);
    return highest;
}

/// A transform sampled every `interval` steps of `dt` is the transform of the field only while the samples come more
/// than twice as often as the highest frequency in it, that of the signal or of the transform: above, every frequency
/// of the band folds onto another, and the sum is that of a field that never was.
void requireSampledOften(const MonitorProperties& monitor, int32_t interval, double dt, double signalFrequency)
{
    const double highest = std::max(signalFrequency, monitor.filterFrequency.valueInHz);
    if (1 / (interval * dt) > 2 * highest)
        return;
    const double largest = std::ceil(1 / (2 * highest * dt)) - 1;
    throw std::invalid_argument(
        "\"Sampling rate\" of " + monitor.name + " is " + std::to_string(interval) + ": a sample every " +
        std::to_string(interval) + " steps of " + NumberText::toGeneral(dt, 4) + " s comes " +
        NumberText::toGeneral(1 / (interval * dt), 4) + " times a second, but a transform at " +
        NumberText::toGeneral(monitor.filterFrequency.valueInHz, 4) + " Hz of a signal up to " +
        NumberText::toGeneral(signalFrequency, 4) + " Hz needs more than " + NumberText::toGeneral(2 * highest, 4) +
        (largest >= 1 ? "; it must be at most " + NumberText::toText(largest) + "."
                      : ", which not even every step gives."));
}

/// Whether the updates change each of the three components of one field at each node of the grid, x fastest.
std::array<std::vector<bool>, 3> steppedValues(const FITTD3DLoop<float>& loop, bool magnetic)
{
    const Grid3D& grid = loop.getGrid();
    std::array<std::vector<bool>, 3> stepped;
    for (int c = 0; c < 3; ++c) {
        std::vector<bool>& values = stepped[static_cast<size_t>(c)];
        values.reserve(grid.nx * grid.ny * grid.nz);
        for (uint64_t z = 0; z < grid.nz; ++z)
            for (uint64_t y = 0; y < grid.ny; ++y)
                for (uint64_t x = 0; x < grid.nx; ++x)
                    values.push_back(loop.updates((magnetic ? 3 : 0) + c, x, y, z));
    }
    return stepped;
}

/// The source of a point's field at the node itself: for each component the mean of the values around the node that
/// the updates change, as `ResultFilterEdgeToNode` takes them; a component with none is 0. `component` -1 reads all
/// three.
std::unique_ptr<ResultSourceNodeValue> nodeValueSource(std::unique_ptr<ExecutionBarrier> barrier, const Grid3D& grid,
                                                       const FITTD3DLoop<float>& loop,
                                                       const std::array<uint64_t, 3>& node, bool magnetic,
                                                       int component)
{
    std::vector<ResultSourceNodeValue::Term> terms;
    std::vector<ResultSourceNodeValue::Row> rows;
    const std::array<int64_t, 3> size = {static_cast<int64_t>(grid.nx), static_cast<int64_t>(grid.ny),
                                         static_cast<int64_t>(grid.nz)};
    const std::array<int64_t, 3> at = {static_cast<int64_t>(node[0]), static_cast<int64_t>(node[1]),
                                       static_cast<int64_t>(node[2])};
    const auto location =
        magnetic ? ResultFilterEdgeToNode::Location::DualGrid : ResultFilterEdgeToNode::Location::Edges;
    for (int c = component < 0 ? 0 : component; c <= (component < 0 ? 2 : component); ++c) {
        const auto [from, to] = valuesAround(location, c, at, size);
        std::vector<std::array<uint64_t, 3>> stepping;
        for (int64_t z = from[2]; z <= to[2]; ++z)
            for (int64_t y = from[1]; y <= to[1]; ++y)
                for (int64_t x = from[0]; x <= to[0]; ++x) {
                    const auto ux = static_cast<uint64_t>(x), uy = static_cast<uint64_t>(y),
                               uz = static_cast<uint64_t>(z);
                    if (loop.updates((magnetic ? 3 : 0) + c, ux, uy, uz))
                        stepping.push_back({ux, uy, uz});
                }
        for (const auto& [x, y, z] : stepping) {
            auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.y == y && r.z == z; });
            if (row == rows.end())
                row = rows.insert(rows.end(), {y, z});
            terms.push_back({component < 0 ? c : 0, static_cast<FieldComponent>((magnetic ? 3 : 0) + c),
                             grid.paddedIndex(x, y, z), static_cast<size_t>(row - rows.begin()),
                             1.0 / static_cast<double>(stepping.size())});
        }
    }
    return std::make_unique<ResultSourceNodeValue>(std::move(barrier), &grid.getVolume(),
                                                   nodeVolume(grid, node[0], node[1], node[2]), loop.getFields(),
                                                   magnetic, component < 0 ? 3 : 1, std::move(terms), std::move(rows));
}

/// A point whose components the updates hold fixed records 0 throughout; the run says so rather than storing a curve
/// of zeros without a word. `held(d)` tells whether component d is held, `where(d)` where it is read.
template <typename Held, typename Where>
void warnOfHeldComponents(SimulationRun& run, const MonitorProperties& monitor, bool magnetic, int32_t quantity,
                          Held&& held, Where&& where)
{
    std::string names;
    int count = 0;
    for (int d = 0; d < 3; ++d) {
        if ((quantity != 0 && d != quantity - 1) || !held(d))
            continue;
        names += (names.empty() ? "" : ", ") + std::string(magnetic ? "H" : "E") + "xyz"[d] + where(d);
        ++count;
    }
    if (count == 0)
        return;
    run.warnings.push_back("WARNING: " + monitor.name + " observes " + names +
                           " where the field is held at 0 (in metal, outside every shape or on the boundary of the "
                           "grid): " + (count > 1 ? "their curves are" : "its curve is") + " 0 throughout.");
}

void addMonitor(SimulationRun& run, const MonitorProperties& monitor, const Grid3D& grid,
                const std::array<uint64_t, 3>& centre, double dt, size_t portCount, double signalFrequency)
{
    const int32_t steps = run.timeStepCount;
    const int32_t interval = monitor.samplingRate >= 1 ? monitor.samplingRate : 1;
    const bool frequency = monitor.domainCodes.at(monitor.domain) == 0;
    const bool full = monitor.volumeCodes.at(monitor.observedVolume) == 0;
    const int32_t quantity = monitor.quantityCodes.at(monitor.quantity);
    const bool magnetic = monitor.fieldComponentCodes.at(monitor.fieldComponent) == 1;
    // A field of the whole volume is stored as a result on the mesh's nodes, and drawn there, whatever the monitor's
    // "Geometry": the values of the grid's edges stored in place of the nodes' would show every field half a cell
    // off, and 0 on the last node of every line. A point on "Edge" keeps each value where the grid keeps it, and its
    // curve's name says where that is.
    const bool pointOnNode = !full && monitor.geometryCodes.at(monitor.geometry) == 0;
    const bool onNodes = full;
    const auto location =
        magnetic ? ResultFilterEdgeToNode::Location::DualGrid : ResultFilterEdgeToNode::Location::Edges;

    if (quantity != 0 && full)
        throw std::runtime_error("Visualisation not supported yet");
    if (frequency && !full)
        throw std::invalid_argument("The monitor " + monitor.name +
                                    " observes the centre point in the frequency domain: a transform is kept for the "
                                    "full volume only.");

    std::unique_ptr<ExecutionBarrier> barrier;
    if (!frequency && full) {
        if (monitor.timeStep < 0 || monitor.timeStep >= steps)
            throw std::invalid_argument("The time step " + std::to_string(monitor.timeStep) + " of the monitor " +
                                        monitor.name + " is not among the " + std::to_string(steps) +
                                        " time steps of the run.");
        barrier = std::make_unique<ExecutionBarrierFixedTimesteps>(std::vector<int32_t>{monitor.timeStep});
    } else {
        barrier = std::make_unique<ExecutionBarrierFrequencyAndLast>(interval, steps - 1);
    }

    std::unique_ptr<IGridIteratorVolume> owned;
    IGridIteratorVolume* volume = &grid.getVolume();
    std::string position;
    if (!full) {
        owned = nodeVolume(grid, centre[0], centre[1], centre[2]);
        volume = owned.get();
        const std::string node =
            "(" + std::to_string(centre[0]) + "," + std::to_string(centre[1]) + "," + std::to_string(centre[2]) + ")";
        position = quantity != 0 && !pointOnNode ? componentPosition(centre, magnetic, quantity - 1) : node;
    }

    if (!full && !pointOnNode)
        warnOfHeldComponents(
            run, monitor, magnetic, quantity,
            [&](int d) { return !run.loop->updates((magnetic ? 3 : 0) + d, centre[0], centre[1], centre[2]); },
            [&](int d) { return componentPosition(centre, magnetic, d); });

    const FieldArrays& fields = run.loop->getFields();
    const auto first = magnetic ? FieldComponent::Hx : FieldComponent::Ex;
    std::unique_ptr<ResultSource> source;
    std::unique_ptr<ResultSink> sink;
    std::string label;
    if (pointOnNode) {
        auto atNode = nodeValueSource(std::move(barrier), grid, *run.loop, centre, magnetic, quantity - 1);
        warnOfHeldComponents(
            run, monitor, magnetic, quantity, [&](int d) { return !atNode->reads(quantity != 0 ? 0 : d); },
            [&](int) { return position; });
        source = std::move(atNode);
        if (quantity != 0) {
            sink = std::make_unique<ResultSinkScalarAccumalating>(interval, steps, dt);
            label = std::string(magnetic ? "H" : "E") + "xyz"[quantity - 1];
        } else {
            sink = std::make_unique<ResultSinkVector3DAccumalating>(interval, steps, dt);
            label = magnetic ? "H" : "E";
        }
    } else if (quantity != 0) {
        source = std::make_unique<ResultSourceScalar<float>>(
            std::move(barrier), volume, std::move(owned), fields,
            static_cast<FieldComponent>(static_cast<int>(first) + quantity - 1));
        sink = std::make_unique<ResultSinkScalarAccumalating>(interval, steps, dt);
        label = std::string(magnetic ? "H" : "E") + "xyz"[quantity - 1];
    } else if (!full) {
        source = std::make_unique<ResultSourceVector3DComplex<float>>(std::move(barrier), volume, std::move(owned),
                                                                      fields, first);
        sink = std::make_unique<ResultSinkVector3DAccumalating>(interval, steps, dt);
        label = magnetic ? "H" : "E";
    } else {
        source = std::make_unique<ResultSourceVector3DComplex<float>>(std::move(barrier), volume, std::move(owned),
                                                                      fields, first);
        sink = std::make_unique<ResultSinkVector3DComplexSum>(interval, steps);
    }
    const bool hasTexts = !(quantity == 0 && full);

    auto* monitorSink = sink.get();
    auto pipeline = std::make_unique<ResultPipeline>(std::move(source), std::move(sink));
    pipeline->setParameterName("Time");
    pipeline->setParameterUnit("s");
    if (hasTexts) {
        pipeline->setQuantityName(magnetic ? "Magnetic Voltage" : "Electric Voltage");
        pipeline->setQuantityUnit(magnetic ? "A" : "V");
    }
    pipeline->setCurveName(label + position + "_" + lastNamePart(monitor.name));
    // The three components of a point on its edges lie in three places, and each curve says where.
    if (quantity == 0 && !full && !pointOnNode) {
        for (int d = 0; d < 3; ++d)
            pipeline->componentCurveNames[static_cast<size_t>(d)] =
                label + "xyz"[d] + componentPosition(centre, magnetic, d) + "_" + lastNamePart(monitor.name);
    }

    if (frequency) {
        if (portCount > 1)
            throw std::logic_error(
                "Capturing the result of the frequency domain is currently only supported with a single port.");
        const double f = monitor.filterFrequency.valueInHz;
        requireSampledOften(monitor, interval, dt, signalFrequency);
        auto transform = std::make_unique<ResultFilterDFT>(interval, steps, f, dt, magnetic ? -0.5 : 0.0);
        if (quantity == 0 && full) {
            pipeline->transformDirectly(std::move(transform));
            if (onNodes) {
                auto conversion = std::make_unique<ResultFilterEdgeToNode>(1, steps, location);
                conversion->setVolume(&pipeline->getSource().getLocalVolume());
                conversion->setStepped(steppedValues(*run.loop, magnetic));
                static_cast<ResultSinkVector3DComplexSum*>(monitorSink)
                    ->convertToNodesAfterwards(std::move(conversion));
            }
        } else {
            pipeline->addFilter(std::move(transform));
        }

        const Port<float>& port = *run.ports.front();
        auto reference = std::make_unique<ResultPipeline>(
            std::make_unique<ResultSourceScalarComplex<float>>(
                std::make_unique<ExecutionBarrierFrequencyAndLast>(interval, steps - 1), &grid.getVolume(),
                nodeVolume(grid, port.x, port.y, port.z), port),
            std::make_unique<ResultSinkScalarComplexSum>(interval, steps));
        reference->addFilter(std::make_unique<ResultFilterDFT>(interval, steps, f, dt));
        monitorSink->addPostProcessor(std::make_unique<ResultPostProcessingComplexNormalization>(
            static_cast<const ResultSinkScalarComplexSum&>(reference->getSink()),
            monitor.filterFrequency.unit.empty()
                ? NumberText::toText(f) + " Hz"
                : NumberText::toText(monitor.filterFrequency.value) + " " + monitor.filterFrequency.unit));
        run.pipelines.push_back(std::move(reference));
    }
    // A snapshot is converted as it is taken; a transform (above) once, after the run.
    if (onNodes && !frequency) {
        auto conversion = std::make_unique<ResultFilterEdgeToNode>(1, steps, location);
        conversion->setStepped(steppedValues(*run.loop, magnetic));
        pipeline->addFilter(std::move(conversion));
    }
    pipeline->setName(monitor.name);
    run.pipelines.push_back(std::move(pipeline));
}

} // namespace

std::unique_ptr<SimulationRun> setupSimulation(const SetupInput& input)
{
    MeshMatrices& mesh = input.mesh;
    const uint64_t nx = mesh.getLinesX(), ny = mesh.getLinesY(), nz = mesh.getLinesZ();
    auto grid = std::make_unique<Grid3D>(nx, ny, nz, input.settings.vectorisationWidth);
    if (input.timings)
        input.timings->simulatedNodes = static_cast<int64_t>(grid->numberOfNodes);
    RunEstimate(input.solverName, input.settings, grid->numberOfNodes, input.monitors).refuseAboveLimit();
    const std::array<uint64_t, 3> centre{(nx - 1) / 2, (ny - 1) / 2, (nz - 1) / 2};

    Materials materials;
    mesh.fetch(MeshMatrices::Deps, materials.permittivity);
    mesh.fetch(MeshMatrices::Dmu, materials.permeability);
    if (materials.permittivity.size() != materials.permeability.size())
        throw std::invalid_argument("Materialproperty vectors have not the same size.");
    const uint64_t n = materials.permittivity.size() / 3;
    materials.properties.relativePermeability = materials.permeability.data();
    materials.properties.relativePermittivity = materials.permittivity.data();
    materials.properties.numberOfNodes = n;
    materials.properties.yOffset = n;
    materials.properties.zOffset = 2 * n;

    checkValues(materials.permittivity, "relative permittivity", true);
    checkValues(materials.permeability, "relative permeability", true);
    refuseLosses(mesh);

    // The mesh is in model units; the method needs metres.
    const double metres = mesh.getMetresPerUnit();
    if (!(metres > 0) || !std::isfinite(metres))
        throw std::invalid_argument("The mesh's unit of length is not a positive number of metres.");
    const std::array<std::vector<double>, 3> lineStepsInMetres = lineSteps(mesh, metres);
    std::unique_ptr<CurlCoefficients3D> magnetic, electric;
    {
        // Ds holds the lengths of the edges that carry a field and 0 for those in metal or outside every shape: the
        // electric set keeps the field on the latter at 0, and the magnetic set takes the curl over the grid's own
        // lengths, so that a wall below or behind a cell bounds it as one above or in front does.
        std::vector<double> mask, areas;
        mesh.fetch(MeshMatrices::Ds, mask);
        mesh.fetch(MeshMatrices::Da, areas);
        checkValues(mask, "edge length", false);
        checkValues(areas, "face area", false);
        scale(areas, metres * metres);
        EdgeDiscretization maskView;
        maskView.setVector(mask);
        magnetic = buildSet(*grid, materials, geometricEdges(*grid, lineStepsInMetres), areas, true, maskView,
                            lineStepsInMetres, 0);
        areas = {};
        std::vector<double> dualEdges, dualAreas;
        mesh.fetch(MeshMatrices::DualDs, dualEdges);
        mesh.fetch(MeshMatrices::DualDa, dualAreas);
        checkValues(dualEdges, "dual edge length", false);
        checkValues(dualAreas, "dual face area", false);
        scale(dualEdges, metres);
        scale(dualAreas, metres * metres);
        electric = buildSet(*grid, materials, dualEdges, dualAreas, false, maskView, lineStepsInMetres,
                            magnetic->timeStep);
    }
    materials = {};

    auto run = std::make_unique<SimulationRun>();
    run->timeStepCount = input.settings.timeSteps;
    run->settings = &input.settings;
    run->cpu = CpuInfo::instance();
    const double dt = magnetic->timeStep;
    const Grid3D& gridView = *grid;
    FITTD3DBuilder& builder = FITTD3DBuilder::instance();
    builder.setGrid(std::move(grid));
    builder.setMagneticSet(std::move(magnetic));
    builder.setElectricSet(std::move(electric));
    run->loop = builder.build();
    run->loop->setSteps(lineStepsInMetres);

    for (const PortProperties& properties : input.ports) {
        PortLocation location{centre[0], centre[1], centre[2], 0};
        if (!properties.atCentre) {
            if (properties.x >= nx || properties.y >= ny || properties.z >= nz)
                throw std::out_of_range("The port " + properties.name + " at (" + std::to_string(properties.x) + "," +
                                        std::to_string(properties.y) + "," + std::to_string(properties.z) +
                                        ") lies outside the grid of " + std::to_string(nx) + " x " +
                                        std::to_string(ny) + " x " + std::to_string(nz) + " nodes.");
            location = {properties.x, properties.y, properties.z, 0};
        }
        location.index = gridView.paddedIndex(location.x, location.y, location.z);
        run->ports.push_back(createExcitationPort(properties, location));
        // A signal added where the updates hold the field fixed would only pile up there.
        const Port<float>& port = *run->ports.back();
        if (!run->loop->updates(port.target * 3 + port.axis, location.x, location.y, location.z))
            throw std::invalid_argument(
                "The port " + properties.name + " at node (" + std::to_string(location.x) + "," +
                std::to_string(location.y) + "," + std::to_string(location.z) + ") excites " +
                (port.target == 0 ? "E" : "H") + "xyz"[port.axis] +
                " where the field is held fixed: in metal, outside every shape or on the boundary of the grid.");
    }
    if (run->ports.empty())
        throw std::logic_error("At least one signal and port have to be defined.");

    const int32_t steps = run->timeStepCount;
    const Port<float>& first = *run->ports.front();
    auto signal = std::make_unique<ResultPipeline>(std::make_unique<ResultSourceScalarComplex<float>>(
                                                       std::make_unique<ExecutionBarrierFrequencyAndLast>(1, steps - 1),
                                                       &gridView.getVolume(),
                                                       nodeVolume(gridView, first.x, first.y, first.z), first),
                                                   std::make_unique<ResultSinkScalarAccumalating>(1, steps, dt));
    signal->setName(first.name);
    signal->setParameterName("Time");
    signal->setParameterUnit("s");
    signal->setQuantityName("Magnitude");
    signal->setQuantityUnit("-");
    signal->setCurveName("Default Signal");
    auto progress = std::make_unique<ResultFilterProgressUpdater>(steps / 4, steps, input.ui);
    run->progress = progress.get();
    signal->addFilter(std::move(progress));
    run->pipelines.push_back(std::move(signal));

    for (const MonitorProperties& monitor : input.monitors)
        addMonitor(*run, monitor, gridView, centre, dt, run->ports.size(), highestFrequency(input.ports));

    if (input.ui) {
        for (const std::string& warning : run->warnings)
            input.ui->displayMessage(warning + "\n");
        input.ui->displayMessage("Solver setup successful.\n");
    }
    return run;
}

} // namespace bv::fittd
