#include "TimeDomainService/Driver/MicroServiceInterfaceFITTDSolver.h"

#include "BVCore/Variable/Variable.h"
#include "BVGui/Painters/PainterRainbowIterator.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "BVResultDataAccess/Datasets/ParameterDescription.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Plots/PlotBuilder.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "TimeDomainService/Setup/BoundedRun.h"
#include "TimeDomainService/Setup/SolverSetup.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bv::fittd {

namespace {

/// Only tests set it: it names a file whose first word, read at each run, is the most time steps that may go through
/// the grid in one pass (0 or no file: the solver chooses), so that a test can compare a run stepped one step at a
/// time with one stepped in wavefronts. After the run the solver adds a line "passes <n>" with the passes it made.
constexpr char wavefrontVariable[] = "BRAVINE_TIME_DOMAIN_TEST_WAVEFRONT_FILE";

const char* wavefrontFile()
{
    const char* file = std::getenv(wavefrontVariable);
    return file && *file ? file : nullptr;
}

int testWavefrontDepth()
{
    int depth = 0;
    if (const char* file = wavefrontFile(); file && std::ifstream(file) >> depth && depth >= 1)
        return depth;
    return 0;
}

/// The stored matrices of a Cartesian mesh entity, each read when the set-up asks for it.
class EntityMeshMatrices : public MeshMatrices {
public:
    EntityMeshMatrices(EntityMeshCartesianData& mesh, double metresPerUnit)
        : m_mesh(mesh), m_metresPerUnit(metresPerUnit)
    {}
    uint64_t getLinesX() const override { return m_mesh.getNumberLinesX(); }
    uint64_t getLinesY() const override { return m_mesh.getNumberLinesY(); }
    uint64_t getLinesZ() const override { return m_mesh.getNumberLinesZ(); }
    double getMetresPerUnit() const override { return m_metresPerUnit; }
    std::vector<double> getLines(int axis) const override { return m_mesh.getMeshLines(axis); }
    void fetch(Kind kind, std::vector<double>& values) override
    {
        values.clear();
        switch (kind) {
        case Ds: m_mesh.applyDsMatrix(values, false); break;
        case DualDs: m_mesh.applyDualDsMatrix(values, false); break;
        case Da: m_mesh.applyDaMatrix(values, false); break;
        case DualDa: m_mesh.applyDualDaMatrix(values, false); break;
        case Deps: m_mesh.applyDepsMatrix(values, false); break;
        case Dmu: m_mesh.applyDmuMatrix(values, false); break;
        case Dsigma: m_mesh.applyDsigmaMatrix(values, false); break;
        }
    }

private:
    EntityMeshCartesianData& m_mesh;
    double m_metresPerUnit;
};

} // namespace

MicroServiceInterfaceFITTDSolver::MicroServiceInterfaceFITTDSolver(std::string solverName, ApplicationBase* application)
    : MicroServiceSolver(std::move(solverName)), m_application(application)
{}

MicroServiceInterfaceFITTDSolver::~MicroServiceInterfaceFITTDSolver()
{
    m_run.reset();
    m_mesh.reset();
}

void MicroServiceInterfaceFITTDSolver::buildSolver()
{
    try {
        loadModel(m_solverName);
        m_timings.startMeasurement();
        setupSolver();
        m_timings.setupTime = m_timings.elapsedSeconds();
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string("Solver creation failed. ") + failure.what());
    }
}

void MicroServiceInterfaceFITTDSolver::setupSolver()
{
    // The mesh holds model units; without a units entity they are taken as metres.
    const double metresPerUnit = m_units ? m_units->getScaleToSIDimension() : 1.0;
    EntityMeshMatrices matrices(*m_mesh, metresPerUnit);
    m_run = setupSimulation({matrices, m_settings, m_ports, m_monitors, m_ui, &m_timings, m_solverName});
}

void MicroServiceInterfaceFITTDSolver::runSolver()
{
    if (!m_run)
        throw std::logic_error("The solver has not been set up.");
    m_run->wavefrontDepth = testWavefrontDepth();
    m_timings.startMeasurement();
    try {
        runBounded(*m_run);
    } catch (const RunFailure& failure) {
        // Nothing of a diverged run is stored; the message goes to the user as it stands.
        throw RunFailure(m_solverName + ": " + failure.what());
    }
    m_timings.simulationTime = m_timings.elapsedSeconds();
    if (const char* file = wavefrontFile(); file && std::ifstream(file))
        std::ofstream(file, std::ios::app) << "\npasses " << m_run->passes << "\n";
    if (!m_model)
        throw std::runtime_error("Model not connected");
    ResultCollectionExtender extender(m_application->getCollectionName(), *m_model);
    PlotBuilder builder(extender, m_application);
    builder.replaceEarlierSeries();
    storeCurveResults(builder);
    storeOutputText(getReport());
    // Everything of the run is written before any of it reaches the model, and then goes in as one change, in which the
    // raw data of the run before give way: a run that fails on the way, or that the model refuses, leaves the project
    // as it was.
    extender.storeCampaignChanges(getResultEntities(), listRawData());
}

void MicroServiceInterfaceFITTDSolver::storeCurveResults(PlotBuilder& builder)
{
    for (const auto& pipeline : m_run->pipelines) {
        ResultSink& sink = pipeline->getSink();
        sink.postProcess();
        if (const auto* scalar = dynamic_cast<const ResultSinkScalarAccumalating*>(&sink)) {
            storeScalarCurve(*scalar, *pipeline, builder);
        } else if (const auto* vector = dynamic_cast<const ResultSinkVector3DAccumalating*>(&sink)) {
            storeVectorCurves(*vector, *pipeline, builder);
        } else if (const auto* sum = dynamic_cast<const ResultSinkVector3DComplexSum*>(&sink)) {
            if (const std::string warning = sum->undefinedWarning(pipeline->name); !warning.empty())
                displayMessage(warning + "\n");
            else if (sum->sum)
                storeDFTVectorResult(pipeline->name, "Title", sum->sum->x.data(), sum->sum->y.data(),
                                     sum->sum->z.data(), sum->sum->count);
        }
    }
}

namespace {

std::shared_ptr<ParameterDescription> timeParameter(const std::vector<double>& times, const ResultPipeline& pipeline)
{
    // Every recorded sample has its time: the last step is sampled even where it is no multiple of the interval.
    MetadataParameter parameter;
    parameter.typeName = "double";
    parameter.parameterName = pipeline.parameterName;
    parameter.unit = pipeline.parameterUnit;
    for (const double time : times)
        parameter.values.emplace_back(time);
    return std::make_shared<ParameterDescription>(std::move(parameter), false);
}

std::unique_ptr<QuantityDescriptionCurve> curveQuantity(const std::vector<double>& values,
                                                        const ResultPipeline& pipeline)
{
    auto quantity = std::make_unique<QuantityDescriptionCurve>();
    quantity->setName(pipeline.quantityName);
    quantity->defineQuantityAsSingle("double", pipeline.quantityUnit);
    for (const double value : values)
        quantity->addDatapoint(Variable(value));
    return quantity;
}

} // namespace

void MicroServiceInterfaceFITTDSolver::storeScalarCurve(const ResultSinkScalarAccumalating& sink,
                                                        const ResultPipeline& pipeline, PlotBuilder& builder)
{
    DatasetDescription dataset;
    dataset.addParameterDescription(timeParameter(sink.times, pipeline));
    std::unique_ptr<QuantityDescriptionCurve> quantity = curveQuantity(sink.values, pipeline);
    const MetadataQuantity& metadata = quantity->getMetadataQuantity();
    dataset.setQuantityDescription(std::move(quantity));
    Plot1DCurveCfg curve;
    curve.setTitle(pipeline.curveName);
    builder.addCurve(std::move(dataset), curve, pipeline.curveName, metadata);
    Plot1DCfg plot;
    plot.setEntityName(pipeline.name + "/Plot");
    keepTopologyEntities(builder.storePlot(plot));
}

void MicroServiceInterfaceFITTDSolver::storeVectorCurves(const ResultSinkVector3DAccumalating& sink,
                                                         const ResultPipeline& pipeline, PlotBuilder& builder)
{
    const std::shared_ptr<ParameterDescription> parameter = timeParameter(sink.times, pipeline);
    PainterRainbowIterator colours;
    const std::vector<double>* components[] = {&sink.xValues, &sink.yValues, &sink.zValues};
    for (int d = 0; d < 3; ++d) {
        DatasetDescription dataset;
        dataset.addParameterDescription(parameter);
        std::string name = pipeline.componentCurveNames[static_cast<size_t>(d)];
        if (name.empty()) {
            name = pipeline.curveName;
            name.insert(name.empty() ? 0 : 1, 1, "xyz"[d]);
        }
        std::unique_ptr<QuantityDescriptionCurve> quantity = curveQuantity(*components[d], pipeline);
        const MetadataQuantity& metadata = quantity->getMetadataQuantity();
        dataset.setQuantityDescription(std::move(quantity));
        Plot1DCurveCfg curve;
        curve.setTitle(name);
        curve.setLinePenPainter(colours.getNextPainter());
        builder.addCurve(std::move(dataset), curve, name, metadata);
    }
    Plot1DCfg plot;
    plot.setEntityName(pipeline.name + "/Plot");
    keepTopologyEntities(builder.storePlot(plot));
}

std::string MicroServiceInterfaceFITTDSolver::getReport() const
{
    std::string report = m_solverName + " ended successfully\n" + "Settings: \n" + m_settings.getReport() +
                         "Performance: \n" + m_timings.getReport() + "\nPorts:\n";
    for (const PortProperties& port : m_ports)
        report += port.getReportText();
    report += "\nMonitors:\n";
    for (const MonitorProperties& monitor : m_monitors)
        report += monitor.getReportText();
    report += "\nSignals:\n";
    for (const SignalProperties& signal : m_signals)
        report += signal.getReportText();
    return report;
}

} // namespace bv::fittd
