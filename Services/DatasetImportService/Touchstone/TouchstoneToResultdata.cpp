#include "DatasetImportService/Touchstone/TouchstoneToResultdata.h"

#include "BVCore/Units/SIUnits.h"
#include "BVCore/Variable/VariableToJSONConverter.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "DatasetImportService/Touchstone/TouchstoneParser.h"
#include "DatasetImportService/Transfer/Base64.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

constexpr char datasetFolder[] = "Dataset";

/// Clears the pending file however the import ends.
struct PendingFileRelease {
    std::function<void()> release;
    ~PendingFileRelease() { release(); }
};

/// The power of the ohm in the unit of an entry of the matrix: Z in ohms, Y in siemens, and the hybrid parameters of
/// two ports, H = [[Ohm, 1], [1, S]] and G = [[S, 1], [1, Ohm]].
int ohmExponent(int32_t kind, uint32_t row, uint32_t column)
{
    switch (kind) {
    case TouchstoneOptions::Z: return 1;
    case TouchstoneOptions::Y: return -1;
    case TouchstoneOptions::H: return row != column ? 0 : row == 0 ? 1 : -1;
    case TouchstoneOptions::G: return row != column ? 0 : row == 0 ? -1 : 1;
    default: return 0;
    }
}

/// The unit of a value whose unit is that power of the ohm.
std::string unitOfOhmPower(int exponent)
{
    return exponent > 0 ? "Ohm" : exponent < 0 ? "S" : "";
}

/// The unit of a magnitude in decibels: 20 log10(|Z| / 1 Ohm) is in dBOhm, that of an admittance in dBS, and a ratio's
/// in dB.
std::string decibelUnit(int exponent)
{
    return exponent > 0 ? "dBOhm" : exponent < 0 ? "dBS" : SIUnits::getUnitDecibel();
}

/// The units of the two numbers of a pair of that power of the ohm in the file's format.
std::vector<std::string> pairUnits(int exponent, int32_t format)
{
    switch (format) {
    case TouchstoneOptions::DecibelAngle: return {decibelUnit(exponent), SIUnits::getAngleUnitDegrees()};
    case TouchstoneOptions::MagnitudeAngle: return {unitOfOhmPower(exponent), SIUnits::getAngleUnitDegrees()};
    default: return {unitOfOhmPower(exponent), unitOfOhmPower(exponent)};
    }
}

/// The power of the ohm of every entry of the parameters: one for Z, minus one for Y, none for S and for the hybrid
/// parameters, whose entries differ.
int commonOhmExponent(int32_t kind)
{
    return kind == TouchstoneOptions::Z ? 1 : kind == TouchstoneOptions::Y ? -1 : 0;
}

} // namespace

int32_t TouchstoneToResultdata::getNumberOfPorts(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    if (extension.empty())
        throw std::out_of_range("invalid string position");
    extension.erase(0, 1);
    if (!extension.empty())
        extension.pop_back();
    return readLeadingInteger(extension);
}

int32_t TouchstoneToResultdata::proposeNumberOfPorts(const std::string& fileName, const std::string& content,
                                                     uint64_t uncompressedSize)
{
    try {
        if (const std::optional<int32_t> ports =
                TouchstoneParser::findNumberOfPorts(inflateUpload(content, uncompressedSize)))
            return *ports;
    } catch (const std::exception&) {
    }
    try {
        return std::max(getNumberOfPorts(fileName), 1);
    } catch (const std::exception&) {
        return 1;
    }
}

std::string TouchstoneToResultdata::deriveSeriesName(const std::string& fileName)
{
    const size_t slash = fileName.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = fileName.rfind('.');
    const size_t end = dot == std::string::npos || dot < start ? fileName.size() : dot;
    return std::string(datasetFolder) + "/" + fileName.substr(start, end - start);
}

void TouchstoneToResultdata::setFile(std::string fileName, std::string content, uint64_t uncompressedSize)
{
    m_fileName = std::move(fileName);
    m_content = std::move(content);
    m_uncompressedSize = uncompressedSize;
}

void TouchstoneToResultdata::clearPendingFile()
{
    m_content.clear();
    m_fileName.clear();
    m_uncompressedSize = 0;
    m_collectionName.clear();
}

void TouchstoneToResultdata::importTouchstoneFile(int32_t numberOfPorts, ApplicationBase& application)
{
    const PendingFileRelease release{[this] { clearPendingFile(); }};
    if (m_fileName.empty())
        throw std::runtime_error("No Touchstone file is waiting to be imported.");
    if (m_collectionName.empty())
        m_collectionName = DataBase::instance().getCollectionName();

    const std::string seriesName = deriveSeriesName(m_fileName);
    const std::list<std::string> existing = ModelServiceAPI::getListOfFolderItems(datasetFolder, true);
    if (std::ranges::find(existing, seriesName) != existing.end()) {
        if (m_ui)
            m_ui->displayMessage("ERROR: Series metadata with the name: " + seriesName + " already exists.\n");
        return;
    }

    // The whole file is read before anything is stored, so that a damaged file leaves no partial series behind.
    TouchstoneParser parser(m_fileName);
    analyseFile(parser, m_content, m_uncompressedSize, numberOfPorts);
    std::list<DatasetDescription> datasets;
    datasets.push_back(createDatasetDescription(parser));
    const JsonDocument metadata = createSeriesMetadata(parser);

    ResultCollectionExtender extender(&application);
    extender.registerCallbacks(EntityCallbackBase::ownerCallbacks, application.getServiceName());
    const uint64_t series = extender.buildSeriesMetadata(datasets, seriesName, metadata);
    extender.processDataPoints(&datasets.front(), series);
    extender.storeCampaignChanges();
    if (m_ui) {
        m_ui->displayMessage("Imported " + std::to_string(parser.getFrequencies().values.size()) + " frequencies of " +
                             m_fileName + " as " + seriesName + ".\n");
        if (const size_t noise = parser.getNumberOfNoiseFrequencies())
            m_ui->displayMessage("The noise parameters of " + std::to_string(noise) +
                                 " frequencies in the file were read and are not imported.\n");
    }
}

void TouchstoneToResultdata::analyseFile(TouchstoneParser& parser, const std::string& content,
                                         uint64_t uncompressedSize, int32_t numberOfPorts)
{
    try {
        parser.analyse(inflateUpload(content, uncompressedSize), numberOfPorts);
        const size_t frequencies = parser.getFrequencies().values.size();
        const size_t matrices = parser.getQuantity()->getNumberOfEntries();
        if (frequencies == 0)
            throw std::runtime_error("The file holds no network data.");
        if (frequencies != matrices)
            throw std::runtime_error("The record of the last frequency is incomplete: the file ends before its " +
                                     std::to_string(int64_t{numberOfPorts} * numberOfPorts) + " value pairs.");
    } catch (const std::exception& error) {
        throw std::runtime_error(parser.getFileName() + " is not imported. " + error.what());
    }
}

DatasetDescription TouchstoneToResultdata::createDatasetDescription(TouchstoneParser& parser)
{
    const TouchstoneOptions& options = parser.getOptions();
    auto frequency = std::make_shared<ParameterDescription>(parser.getFrequencies(), false);
    MetadataParameter& parameter = frequency->getMetadataParameter();
    parameter.parameterName = "Frequency";
    parameter.unit = TouchstoneOptions::frequencyUnitNames.at(static_cast<size_t>(options.frequencyUnit));
    parameter.typeName = "double";

    std::unique_ptr<QuantityDescriptionMatrix> quantity = parser.takeQuantity();
    if (parser.getVersion() < 2)
        denormalise(*quantity, options);
    // The quantity is what the file holds: impedances are no scattering parameters, and a plot of "S-Parameter"
    // must not show them.
    quantity->setName(
        std::string(TouchstoneOptions::parameterKindNames.at(static_cast<size_t>(options.parameterKind))) +
        "-Parameter");
    // Impedances are stored in ohms and admittances in siemens, so that they are not taken for normalised values, and
    // their magnitudes in decibels relative to 1 Ohm and 1 S. The entries of hybrid parameters differ in unit (H11 in
    // ohms, H22 in siemens, H12 and H21 none), which the one tuple of the quantity cannot say: it carries none, or dB,
    // and the quantity lists each entry's units, which a query of one entry converts to.
    const std::vector<std::string> units = pairUnits(commonOhmExponent(options.parameterKind), options.dataFormat);
    const ComplexNumberFormat format = options.dataFormat == TouchstoneOptions::RealImaginary
                                           ? ComplexNumberFormat::Cartesian
                                           : ComplexNumberFormat::Polar;
    quantity->defineQuantityAsComplex(format, "double", units[0], units[1]);
    if (options.parameterKind == TouchstoneOptions::H || options.parameterKind == TouchstoneOptions::G) {
        const std::vector<uint32_t>& size = quantity->getMetadataQuantity().dataDimensions;
        std::vector<std::vector<std::string>> entryUnits;
        for (uint32_t row = 0; row < size.at(0); ++row)
            for (uint32_t column = 0; column < size.at(1); ++column)
                entryUnits.push_back(pairUnits(ohmExponent(options.parameterKind, row, column), options.dataFormat));
        quantity->getMetadataQuantity().setEntryUnits(entryUnits);
    }

    DatasetDescription dataset;
    dataset.addParameterDescription(std::move(frequency));
    dataset.setQuantityDescription(std::move(quantity));
    return dataset;
}

void TouchstoneToResultdata::denormalise(QuantityDescriptionMatrix& quantity, const TouchstoneOptions& options)
{
    if (options.parameterKind == TouchstoneOptions::S)
        return;
    const double resistance = options.referenceResistance.toDouble();
    std::vector<GenericDataStructMatrix> matrices = quantity.getValues();
    for (GenericDataStructMatrix& matrix : matrices)
        for (uint32_t row = 0; row < matrix.getNumberOfRows(); ++row)
            for (uint32_t column = 0; column < matrix.getNumberOfColumns(); ++column) {
                const int exponent = ohmExponent(options.parameterKind, row, column);
                if (exponent == 0)
                    continue;
                // A pair is (re, im), (|x|, angle) or (20 log10 |x|, angle); R > 0 scales the magnitude alone.
                Variable& entry = matrix.getValue(MatrixEntryPointer(row, column));
                const std::complex<double> pair = entry.getComplex();
                const double scale = std::pow(resistance, exponent);
                switch (options.dataFormat) {
                case TouchstoneOptions::RealImaginary: entry = pair * scale; break;
                case TouchstoneOptions::MagnitudeAngle: entry = std::complex(pair.real() * scale, pair.imag()); break;
                default: entry = std::complex(pair.real() + 20 * std::log10(scale), pair.imag());
                }
            }
    quantity.setValues(std::move(matrices));
}

JsonDocument TouchstoneToResultdata::createSeriesMetadata(const TouchstoneParser& parser)
{
    const TouchstoneOptions& options = parser.getOptions();
    JsonDocument metadata;
    metadata.add("Touchstone Parameter",
                 std::string(TouchstoneOptions::parameterKindNames.at(static_cast<size_t>(options.parameterKind))));
    const std::vector<double>& references = parser.getReferences();
    if (references.empty()) {
        json::addMember(metadata, "Reference Resistance",
                        VariableToJSONConverter()(options.referenceResistance, metadata.GetAllocator()),
                        metadata.GetAllocator());
    } else if (std::ranges::all_of(references, [&](double value) { return value == references.front(); })) {
        metadata.add("Reference Resistance", references.front());
    } else {
        // Ports of different reference impedances, as a version-2 file can list them: one value per port.
        metadata.add("Reference Resistance", std::vector<double>(references.begin(), references.end()));
    }
    return metadata;
}

} // namespace bv::datasetImport
