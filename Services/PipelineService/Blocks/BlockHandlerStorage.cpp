/*
 * Turns the records that arrive at each input port into datasets, stores them as one series per
 * port and can add a plot with one curve per dataset. A reader first files the JSON objects of a
 * port by quantity label and checks them against the metadata of the campaign. The execution then
 * settles the series name, has the series metadata built, writes the points and configures the
 * curves. One extender, one sequence of line colours and one collection of plot entities serve all
 * ports, so that a single call at the end can pass everything to the model.
 */
#include "PipelineService/Blocks/BlockHandlerStorage.h"

#include "BVBlockEntities/Pipelines/EntityBlockStorage.h"
#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVCore/DataStructures/MatrixEntryPointer.h"
#include "BVCore/Json/JsonText.h"
#include "BVCore/Text/EntityName.h"
#include "BVCore/Text/TimeFormatter.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVGui/Painters/PainterRainbowIterator.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "BVResultDataAccess/Datasets/ParameterDescription.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "BVResultDataAccess/Plots/CurveFactory.h"
#include "BVResultDataAccess/Storage/QuantityContainer.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Transactions/TransactionEntryBuilder.h"
#include "PipelineService/Application/Application.h"
#include "PipelineService/Execution/SolverReport.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace bv::pipeline {

namespace {

/// What the records of one quantity of a port add up to. Each quantity collects the values of its own parameters, so
/// that they line up with its own values however the quantities of a port interleave.
struct QuantityRecords {
    // Takes ownership of the quantity description; curve and matrix below only point into it.
    DatasetDescription dataset;
    // Once recordsOf has set up the entry, exactly one of curve and matrix is set, and readObject
    // decides by curve alone.
    QuantityDescriptionCurve* curve = nullptr;
    QuantityDescriptionMatrix* matrix = nullptr;
    // The first two data dimensions of a matrix quantity; unused for a curve.
    MatrixEntryPointer size;
    // The members that hold the matrix elements, in the order in which their values are passed to
    // the matrix. Empty for a curve.
    std::vector<std::string> matrixFields;
    /// The members that are no parameters, the same for every object of the quantity.
    std::set<std::string> reservedMembers;
    // Keyed by the member name in the records. An entry appears with the first record that has the
    // member.
    std::map<std::string, MetadataParameter> parameters;
};

// A name for which there is no sub name is returned whole, so the result can go straight into
// paths and titles.
std::string lastPart(const std::string& name)
{
    return EntityName::getSubName(name).value_or(name);
}

// Serves the error messages: a missing member and a JSON null both read "null" there.
std::string describe(const JsonValue* value)
{
    return value ? json::toJson(*value) : "null";
}

/// The type of a quantity's values as its metadata names it: "double", or "Complex" for a value of several parts.
std::string typeOf(const TupleInstance& tuple)
{
    // A single value without a listed element type falls back to the name of the tuple type, so
    // front() is not called on an empty list.
    const std::vector<std::string>& types = tuple.getTupleElementDataTypes();
    return tuple.isSingle() && !types.empty() ? types.front() : tuple.getTupleTypeName();
}

/// How the records hold a complex quantity: as real and imaginary part, which every query gives, in the unit of the
/// plain magnitude. One stored as magnitude and phase, or with the magnitude in decibels (of a ratio, of 1 Ohm or of
/// 1 S), is stored again in that form.
TupleInstance describeRecords(const TupleInstance& stored)
{
    // Single values and tuples in any format other than polar already have the form of the records
    // and pass unchanged.
    if (stored.isSingle() ||
        stored.getTupleFormatName() != TupleDescriptionComplex::getFormatName(ComplexNumberFormat::Polar))
        return stored;
    const std::vector<std::string>& units = stored.getTupleUnits();
    std::string magnitude = units.empty() ? std::string() : units.front();
    const std::map<std::string, std::string> plainOfDecibels = {{"dB", ""}, {"dBOhm", "Ohm"}, {"dBS", "S"}};
    // A first unit of "dBOhm" gives {"Ohm", "Ohm"} and "dB" gives two empty units, while "V" is
    // not in the table and gives {"V", "V"}. The unit of the phase is dropped, as neither part is
    // an angle any more.
    if (const auto plain = plainOfDecibels.find(magnitude); plain != plainOfDecibels.end())
        magnitude = plain->second;
    TupleInstance records = stored;
    records.setTupleFormatName(TupleDescriptionComplex::getFormatName(ComplexNumberFormat::Cartesian));
    records.setTupleUnits({magnitude, magnitude});
    return records;
}

// The result points into the object and is valid only while that stays unchanged. Null means that
// the member is absent, which differs from a member that holds a JSON null.
const JsonValue* findMember(const JsonValue& object, const std::string& name)
{
    const auto found = object.FindMember(name.c_str());
    return found == object.MemberEnd() ? nullptr : &found->value;
}

/// The records of one port, filed by quantity label.
class PortReader {
public:
    PortReader(const MetadataCampaign& campaign, const std::string& port) : m_campaign(campaign), m_port(port) {}

    // Throws at the first record that does not fit. An empty array is accepted and leaves the
    // reader without quantities, which the caller handles as a port without values.
    void read(const JsonValue& data)
    {
        const std::string invalidFormat =
            "Port " + m_port + " received data in an invalid format. The input needs to be an array of json objects.";
        if (!data.IsArray())
            throw std::runtime_error(invalidFormat);
        // Starts again with each call, so that messages give the position within the array: the
        // first object is record 1.
        m_record = 0;
        for (const JsonValue& object : data.GetArray()) {
            if (!object.IsObject())
                throw std::runtime_error(invalidFormat);
            ++m_record;
            readObject(object);
        }
    }

    // Handed out for changing, because the caller moves the parameters and datasets out of the
    // entries. They serve for one pass only.
    std::map<std::string, QuantityRecords>& getQuantities() { return m_quantities; }
    // The series texts as the records give them; matching them with the series of the campaign is
    // left to the caller.
    const std::set<std::string>& getSeriesReferences() const { return m_seriesReferences; }

private:
    // Identifies the quantity and the series of one record, adds its value to the curve or matrix,
    // and takes the members that are left as parameters. Whatever does not match the metadata ends
    // the reading with an exception.
    void readObject(const JsonValue& object)
    {
        const std::string quantityField = MetadataQuantity::getFieldName();
        const JsonValue* const quantityValue = findMember(object, quantityField);
        if (!quantityValue || !quantityValue->IsString())
            throw std::runtime_error("The quantity field is not described by a string. Content:  " +
                                     describe(quantityValue));

        const std::string seriesField = MetadataSeries::getFieldName();
        const JsonValue* const seriesValue = findMember(object, seriesField);
        if (!seriesValue || !seriesValue->IsString())
            throw std::runtime_error("The series field is not described by a string. Content:  " +
                                     describe(seriesValue));
        // The set keeps one entry however many records name the same series.
        m_seriesReferences.insert(seriesValue->GetString());

        const std::string label = quantityValue->GetString();
        // The metadata decide which quantities can be stored: an unknown label is refused instead
        // of being described from its values.
        const auto known = m_campaign.getMetadataQuantitiesByLabel().find(label);
        if (known == m_campaign.getMetadataQuantitiesByLabel().end())
            throw std::runtime_error("The quantity:  " + label +
                                     " was not defined in the metadata of the data pipeline.");
        const MetadataQuantity& quantity = *known->second;
        QuantityRecords& records = recordsOf(quantity);

        const JSONToVariableConverter convert;
        const std::string inconsistent =
            "The data type of: " + label + " is inconsistent with the data type mentioned in its metadata";
        const std::string expected = ", where a value of type " + typeOf(quantity.tupleDescription) + " is expected.";
        // The converter's own refusal names neither the record nor the quantity, so the value is checked first.
        const auto readValue = [&](const JsonValue* value, const std::string& field) {
            // Stands in for a missing member, so that one check covers both an absent and a null
            // value. It is static so that the reference below can bind to it.
            static const JsonValue null;
            const JsonValue& given = value ? *value : null;
            // The field is named only for matrix elements, since a curve has just one place for
            // its value.
            const std::string refusal = inconsistent + ": record " + std::to_string(m_record) + " of port " + m_port +
                                        " holds " + describe(value) +
                                        (field == QuantityContainer::getFieldName() ? "" : " as " + field) + expected;
            if (!JSONToVariableConverter::typeIsCompatible(given, quantity.tupleDescription))
                throw std::runtime_error(refusal);
            // A refusal during the conversion itself ends in the same message as a failed check.
            try {
                return convert(given, quantity.tupleDescription);
            } catch (const std::runtime_error&) {
                throw std::runtime_error(refusal);
            }
        };
        // A curve record holds its value in a single member; if that is absent, readValue gets a
        // null pointer and treats it as a JSON null.
        if (records.curve) {
            const std::string field = QuantityContainer::getFieldName();
            records.curve->addDatapoint(readValue(findMember(object, field), field));
        } else {
            std::vector<Variable> values;
            values.reserve(records.matrixFields.size());
            // Values are collected in the order of matrixFields, so the position in the vector
            // equals the element index. An absent element gets its own message here, because the
            // name of the field tells more than a null value would.
            for (const std::string& field : records.matrixFields) {
                const JsonValue* const value = findMember(object, field);
                if (!value)
                    throw std::runtime_error(inconsistent + ": record " + std::to_string(m_record) + " of port " +
                                             m_port + " has no " + field + ".");
                values.push_back(readValue(value, field));
            }
            GenericDataStructMatrix matrix(records.size);
            matrix.setValues(std::move(values));
            // Reached only after all elements were read, so a refused record adds no partly filled
            // matrix.
            records.matrix->addToValues(std::move(matrix));
        }

        // For a curve, a record with the quantity, the series, the value and a member "Frequency"
        // passes only "Frequency" beyond the check below. An additional member therefore has to be
        // a parameter the campaign defines, or the record is refused.
        for (const auto& member : object.GetObject()) {
            const std::string name = member.name.GetString();
            if (records.reservedMembers.contains(name))
                continue;
            auto parameter = records.parameters.find(name);
            if (parameter == records.parameters.end()) {
                const auto definition = m_campaign.getMetadataParameterByLabel().find(name);
                if (definition == m_campaign.getMetadataParameterByLabel().end())
                    throw std::runtime_error("The parameter " + name + " is not defined in the metadata.");
                MetadataParameter copy;
                // The campaign stays as it is: the entry takes over the description alone and
                // starts with an empty list, which the records read here fill.
                copy.copyWithoutValues(*definition->second);
                copy.values.clear();
                parameter = records.parameters.emplace(name, std::move(copy)).first;
            }
            // Without a type in the metadata the converter has only the JSON value to go by, and
            // the message below is worded accordingly.
            const std::string& type = parameter->second.typeName;
            try {
                parameter->second.values.push_back(type.empty() ? convert(member.value) : convert(member.value, type));
            } catch (const std::runtime_error&) {
                throw std::runtime_error("Record " + std::to_string(m_record) + " of port " + m_port + " holds " +
                                         describe(&member.value) + " for the parameter " + name +
                                         (type.empty() ? ", which is no value a parameter can take."
                                                       : ", where a value of type " + type + " is expected."));
            }
        }
    }

    // Sets up the entry at the first record of a quantity and returns it unchanged for later ones,
    // so the choice between curve and matrix and the reserved members are settled once per label.
    QuantityRecords& recordsOf(const MetadataQuantity& quantity)
    {
        // Finds the entry or inserts an empty one in a single lookup; added tells which of the two
        // happened.
        const auto [found, added] = m_quantities.try_emplace(quantity.quantityLabel);
        QuantityRecords& records = found->second;
        if (!added)
            return records;
        MetadataQuantity copy = quantity;
        // The ids carried over from the incoming campaign are dropped, since the quantity is
        // described anew with the parameters that its own records name.
        copy.dependingParameterIds.clear();
        copy.quantityUID = 0;
        copy.tupleDescription = describeRecords(quantity.tupleDescription);
        std::unique_ptr<QuantityDescription> description;
        // No dimension or one makes a curve with one value per record. Dimensions {2, 3} make a
        // matrix with 2 * 3 = 6 fields, indexed 0 to 5.
        if (quantity.dataDimensions.size() < 2) {
            auto curve = std::make_unique<QuantityDescriptionCurve>();
            // Taken before the move: the unique pointer passes on ownership without relocating the
            // object, so the raw pointer stays valid. The matrix below relies on the same.
            records.curve = curve.get();
            description = std::move(curve);
        } else {
            // Has to be set before the description is built from it; readObject later shapes the
            // matrix of each record with it too.
            records.size = MatrixEntryPointer(quantity.dataDimensions[0], quantity.dataDimensions[1]);
            auto matrix = std::make_unique<QuantityDescriptionMatrix>(records.size);
            records.matrix = matrix.get();
            description = std::move(matrix);
            const uint32_t count = quantity.dataDimensions[0] * quantity.dataDimensions[1];
            for (uint32_t index = 0; index < count; ++index)
                records.matrixFields.push_back(QuantityContainer::getFieldName(index));
        }
        records.reservedMembers = {MetadataQuantity::getFieldName(), MetadataSeries::getFieldName()};
        // The plain value field is reserved for a curve only. For a matrix the element fields take
        // its place in the next statement, which adds nothing for a curve.
        if (records.curve)
            records.reservedMembers.insert(QuantityContainer::getFieldName());
        records.reservedMembers.insert(records.matrixFields.begin(), records.matrixFields.end());
        // Has to happen before the description moves into the dataset, as the pointer is empty
        // afterwards.
        description->setMetadataQuantity(std::move(copy));
        records.dataset.setQuantityDescription(std::move(description));
        return records;
    }

    // Held by reference, so the campaign has to outlive the reader.
    const MetadataCampaign& m_campaign;
    // Used in messages only.
    std::string m_port;
    /// The position of the record being read, counted from 1.
    std::size_t m_record = 0;
    // Sorted by label, which gives datasets, curves and line colours an order that does not depend
    // on the order of the records.
    std::map<std::string, QuantityRecords> m_quantities;
    std::set<std::string> m_seriesReferences;
};

} // namespace

// Settings are taken from the block entity here; the execution works from the members and does not
// go back to the entity.
BlockHandlerStorage::BlockHandlerStorage(const EntityBlockStorage& block, BlockHandlers* blockHandlers)
    : BlockHandler(block, blockHandlers), m_inputNames(block.getInputNames()), m_createPlot(block.getCreatePlot()),
      m_plotName(block.getPlotName())
{}

// Returns false while an input port has no data and true once the work is done; failures are
// thrown. Series and curves are prepared port by port, the plot follows after the last port, and
// only then is the model changed.
bool BlockHandlerStorage::executeSpecialized()
{
    // Comes first, so that a return for want of data has created and stored nothing.
    for (const std::string& name : m_inputNames) {
        if (!m_dataPerPort.contains(name))
            return false;
    }

    Application& application = Application::instance();
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected.");
    // Shared by all ports, so the curves of a second port continue the sequence of colours instead
    // of starting over.
    PainterRainbowIterator painters;
    const std::string shortName = lastPart(m_blockName);
    // A block whose name ends in "Store" plots to "Plots/Store", or to "Plots/Gain" if the plot
    // name is set to "Gain".
    const std::string plotPath = "Plots/" + (m_plotName.empty() ? shortName : m_plotName);
    // Gathers the curves and finally the plot. It stays empty if no plot is wanted and is passed
    // on at the end all the same.
    NewModelStateInfo plotEntities;
    // Set by the first dataset that has parameters and then kept for all ports, as the curves
    // share one plot.
    std::string xAxisParameter;
    // Lives outside the loop because it gathers the series of all ports until storeCampaignChanges
    // is called.
    ResultCollectionExtender extender(application.getCollectionName(), *model);
    extender.registerCallbacks(EntityCallbackBase::defaultCallbacks, application.getServiceName());

    for (const std::string& port : m_inputNames) {
        PipelineData* const data = findPortData(port);
        if (!data)
            throw std::runtime_error("No data found in port: " + port);
        const MetadataCampaign* const campaign = data->getCampaign();
        if (!campaign)
            throw std::runtime_error("Metadata are missing in port: " + port);

        PortReader reader(*campaign, port);
        // Reads the whole port before anything is built from it, so a bad last record stops the
        // port before its series metadata exist.
        reader.read(data->getData());

        std::list<DatasetDescription> datasets;
        for (auto& [label, records] : reader.getQuantities()) {
            DatasetDescription::Parameters parameters;
            for (auto& [parameterLabel, parameter] : records.parameters)
                parameters.push_back(std::make_shared<ParameterDescription>(std::move(parameter), false));
            // Attached only now, when all records are read and the value lists are complete.
            records.dataset.addParameterDescriptions(std::move(parameters));
            datasets.push_back(std::move(records.dataset));
        }

        // An empty series is no result: nothing is stored, and the report says so.
        if (datasets.empty()) {
            report("Nothing is stored: the data at port " + port + " hold no values.\n");
            // Only this port is skipped; the ones after it are still stored.
            continue;
        }

        // Query results name a series by the last part of its name, so a reference that is neither a label nor a
        // name of the campaign is looked up by that part: data read from a series are stored under its name.
        std::set<const MetadataSeries*> referenced;
        // Two references that mean the same series, one by label and one by name, end up as the
        // same pointer in the set and count once.
        for (const std::string& reference : reader.getSeriesReferences()) {
            std::vector<const MetadataSeries*> byShortName;
            bool exact = false;
            for (const MetadataSeries& series : campaign->getSeriesMetadata()) {
                // The search goes on after a match: if a reference fits two series of the campaign
                // exactly, both are entered and the check for more than one series refuses the
                // port.
                if (series.getLabel() == reference || series.getName() == reference) {
                    referenced.insert(&series);
                    // Candidates found by their short name no longer count for this reference.
                    exact = true;
                } else if (EntityName::getSubName(series.getName()).value_or(series.getName()) == reference) {
                    byShortName.push_back(&series);
                }
            }
            // Copies stored earlier share the name; a part that stands for different names stays unknown.
            if (!exact && !byShortName.empty() && std::ranges::all_of(byShortName, [&](const MetadataSeries* series) {
                    // For the reference "Run", two series that are both named "Dataset/Run" are
                    // accepted and the first is taken, whereas "Dataset/Run" next to "Other/Run"
                    // is ambiguous and adds nothing.
                    return series->getName() == byShortName.front()->getName();
                }))
                referenced.insert(byShortName.front());
        }
        // Finding no series at all is no error: such data are stored under the name of the block.
        if (referenced.size() > 1)
            throw std::runtime_error("Data storage block can only store one series at a time. Multiple new series "
                                     "definitions were detected.");
        std::string seriesName;
        // Stays empty if the campaign knows none of the referenced series.
        JsonDocument seriesMetadata;
        if (referenced.size() == 1) {
            const MetadataSeries& series = **referenced.begin();
            // "Run1" becomes "Dataset/Run1", while "Dataset/Run1" is kept and does not get the
            // folder twice.
            seriesName = series.getName().starts_with("Dataset") ? series.getName() : "Dataset/" + series.getName();
            seriesMetadata = series.getMetadata();
        } else {
            seriesName = "Dataset/" + shortName;
        }
        // The returned index is needed to write the points and to find the series again for the
        // plot, so this call has to precede both.
        const uint64_t seriesIndex = extender.buildSeriesMetadata(datasets, seriesName, seriesMetadata);

        report("Storing data into series: " + seriesName + ".\n");
        // A steady clock is not affected by changes of the system time, so the duration cannot
        // come out negative.
        const auto start = std::chrono::steady_clock::now();
        for (const DatasetDescription& dataset : datasets)
            extender.processDataPoints(&dataset, seriesIndex);
        report("Data storage completed in " + TimeFormatter::formatDuration(start, std::chrono::steady_clock::now()) +
               ".\n");

        if (!m_createPlot)
            continue;
        // Curves are configured from the series as the extender holds it, not from the incoming
        // campaign, which may have it under another name or not at all.
        const MetadataSeries* const series = extender.findMetadataSeries(seriesIndex);
        if (!series)
            throw std::runtime_error("The stored series " + seriesName + " cannot be found.");
        for (const DatasetDescription& dataset : datasets) {
            const MetadataQuantity& quantity = dataset.getQuantityDescription()->getMetadataQuantity();
            std::string curveName = plotPath + "/" + lastPart(seriesName);
            // With one dataset the curve is named like "Plots/Store/Run1". With several, the label
            // is added, as in "Plots/Store/Run1 (Gain)", because the curves of a port would
            // otherwise share one name.
            if (datasets.size() > 1)
                curveName += " (" + quantity.quantityLabel + ")";
            if (xAxisParameter.empty() && !dataset.getParameters().empty())
                xAxisParameter = dataset.getParameters().front()->getMetadataParameter().parameterLabel;

            Plot1DCurveCfg configuration;
            configuration.setEntityName(curveName);
            configuration.setTitle(lastPart(curveName));
            configuration.setLinePenPainter(painters.getNextPainter());
            // Without its query the curve would stay empty.
            CurveFactory::addToConfig(*series, quantity, configuration, &application, &extender);

            EntityResult1DCurve curve(model->createEntityUID());
            curve.registerCallbacks(EntityCallbackBase::defaultCallbacks, application.getServiceName());
            curve.setName(curveName);
            curve.createProperties(EntityResult1DCurve::Line);
            curve.setStaticCurveQueryOptions(configuration);
            // Name, properties and query are set by now, as this writes the entity in its present
            // state.
            curve.storeToDataBase();
            plotEntities.addTopologyEntity(curve, false);
        }
    }

    // A plot without a curve would be an empty result.
    if (m_createPlot && plotEntities.getTopologyEntityIDs().empty())
        report("No plot is created: nothing was stored.\n");
    else if (m_createPlot) {
        Plot1DCfg configuration;
        // The same path starts the names of the curves, which places them below the plot.
        configuration.setEntityName(plotPath);
        configuration.setTitle(lastPart(plotPath));
        // If no stored dataset had a parameter, the axis setting is left as the configuration has
        // it by default.
        if (!xAxisParameter.empty())
            configuration.setXAxisParameter(xAxisParameter);
        EntityResult1DPlot plot(model->createEntityUID());
        plot.registerCallbacks(EntityCallbackBase::defaultCallbacks, application.getServiceName());
        plot.setName(plotPath);
        plot.createProperties();
        plot.setStaticCurveQueryOptions(configuration);
        plot.storeToDataBase();
        plotEntities.addTopologyEntity(plot, false);
    }

    // The series of every port and the plot that shows them reach the model in one change, once all their points are
    // written: a port that fails, or a plot that the model refuses, leaves nothing of the others.
    const NewModelStateInfo stored = extender.storeCampaignChanges(plotEntities);
    // Ids and versions are parallel lists: the iterator advances once per id, so each entity is
    // entered with its own version. Both lists have to be of equal length.
    auto version = stored.getTopologyEntityVersions().begin();
    for (const UID id : stored.getTopologyEntityIDs())
        TransactionEntryBuilder::INSTANCE().addToEntity({id, *version++});
    return true;
}

} // namespace bv::pipeline
