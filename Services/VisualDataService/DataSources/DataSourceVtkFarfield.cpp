/*
 * Turns the samples of a farfield result into a complete grid of complex values over theta and
 * phi. loadData runs the data-lake query and hands the JSON to readFarfield, which first makes
 * sure that no further parameter varies, then lays out the angles and lets fillGrid sort the
 * samples in through snapToGrid. Faults of the document surface as std::invalid_argument, while a
 * wrong entity type or a varying parameter gives false. The values are stored only once the grid
 * is complete, so they are empty after readFarfield fails.
 */
#include "VisualDataService/DataSources/DataSourceVtkFarfield.h"

#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVDataStorage/Mongo/FindOptions.h"
#include "BVModelEntities/Plots/EntityResultFarfield.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace bv::visual {
namespace {

const JsonValue& dataArray(const JsonDocument& samples)
{
    if (!samples.IsObject())
        throw std::invalid_argument("JSON root must be an object");
    const auto data = samples.FindMember("Data");
    if (data == samples.MemberEnd() || !data->value.IsArray())
        throw std::invalid_argument("JSON must contain a Data array");
    return data->value;
}

double readFiniteNumber(const JsonValue& object, const char* name, size_t entry)
{
    const std::string place = "Data[" + std::to_string(entry) + "]." + name;
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsNumber())
        throw std::invalid_argument(place + " must be a number");
    const double value = member->value.GetDouble();
    if (!std::isfinite(value))
        throw std::invalid_argument(place + " must be finite");
    return value;
}

std::string sixDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// A property that is absent counts as 0, which readFarfield refuses as a number of steps.
int integerProperty(const EntityBase& entity, const std::string& name)
{
    const auto* property = entity.getProperties().getProperty<EntityPropertiesInteger>(name);
    return property ? int(property->getValue()) : 0;
}

} // namespace

bool DataSourceVtkFarfield::loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase>)
{
    const auto* farfield = dynamic_cast<const EntityResultFarfield*>(data.get());
    if (!farfield)
        return false;
    std::string inconsistencies;
    const JsonDocument samples =
        DataLakeHelper::executeQuery(farfield->getDataLakeAccessCfg(), mongo::FindOptions(), inconsistencies);
    return readFarfield(samples, integerProperty(*farfield, "Theta steps"), integerProperty(*farfield, "Phi steps"),
                        farfield->getComplex());
}

bool DataSourceVtkFarfield::readFarfield(const JsonDocument& samples, int thetaSteps, int phiSteps, bool complex)
{
    m_theta.clear();
    m_phi.clear();
    m_values.clear();
    if (!samples.IsObject())
        throw std::invalid_argument("JSON root must be an object");
    // This comes before the check of the step counts, so a result with a varying parameter gives
    // false even when its step counts are 0.
    if (!findVaryingParameters(samples, {"Theta", "Phi", "Values"}).empty())
        return false;
    if (thetaSteps <= 0 || phiSteps <= 0)
        throw std::invalid_argument("thetaSteps and phiSteps must be positive");
    // N steps give N + 1 angles: 36 theta steps give 37 angles, 5 degrees apart. Multiplying
    // before dividing makes the last one exactly 180.
    for (int i = 0; i <= thetaSteps; ++i)
        m_theta.push_back(i * 180.0 / thetaSteps);
    for (int k = 0; k <= phiSteps; ++k)
        m_phi.push_back(k * 360.0 / phiSteps);
    fillGrid(samples, thetaSteps, phiSteps, 1e-8, complex);
    return true;
}

std::set<std::string> DataSourceVtkFarfield::findVaryingParameters(const JsonDocument& samples,
                                                                   const std::set<std::string>& excluded)
{
    const JsonValue& data = dataArray(samples);
    struct Parameter {
        size_t count = 0;
        std::vector<const JsonValue*> values;
    };
    std::map<std::string, Parameter> parameters;
    for (const JsonValue& entry : data.GetArray()) {
        if (!entry.IsObject())
            throw std::invalid_argument("Data entries must be objects");
        // Names are recorded before the excluded ones are left out, so a second Theta in an entry
        // is refused as well.
        std::set<std::string> seen;
        for (const auto& member : entry.GetObject()) {
            const std::string name(member.name.GetString(), member.name.GetStringLength());
            if (!seen.insert(name).second)
                throw std::invalid_argument("Duplicate field in Data entry: " + name);
            if (excluded.contains(name))
                continue;
            // Two values are enough: 1, 1, 2 keeps pointers to the first 1 and to the 2, and later
            // values are not compared. The pointers stay valid because the document is not changed
            // here.
            Parameter& parameter = parameters[name];
            ++parameter.count;
            // Whether a parameter varies is known at its second value.
            if (parameter.values.size() < 2 && (parameter.values.empty() || *parameter.values.front() != member.value))
                parameter.values.push_back(&member.value);
        }
    }
    std::set<std::string> varying;
    for (const auto& [name, parameter] : parameters) {
        // Since no entry repeats a name, the count is the number of entries that have it. An empty
        // Data array passes with no parameters and fails later in fillGrid, at the first grid
        // point.
        if (parameter.count != data.Size())
            throw std::invalid_argument("Parameter is missing from some Data entries: " + name);
        if (parameter.values.size() > 1)
            varying.insert(name);
    }
    return varying;
}

// With a maximum of 180 and 36 steps the step is 5: 44.999999999 rounds to index 9 and lies within
// 1e-8 of 45, so it gives 9, while 44.9 also rounds to 9 but is 0.1 away and gives -1.
int DataSourceVtkFarfield::snapToGrid(double angle, double maximum, int steps, double tolerance)
{
    if (angle < -tolerance || angle > maximum + tolerance)
        return -1;
    const double step = maximum / steps;
    const long index = std::lround(angle / step);
    if (index < 0 || index > steps)
        return -1;
    // The last grid angle is the maximum itself, because step times steps may differ from it by
    // rounding.
    const double gridAngle = index == steps ? maximum : step * double(index);
    return std::abs(angle - gridAngle) > tolerance ? -1 : int(index);
}

void DataSourceVtkFarfield::fillGrid(const JsonDocument& samples, int thetaSteps, int phiSteps, double tolerance,
                                     bool complex)
{
    // Below half a step, the tolerance ranges of neighbouring grid angles cannot overlap, so the
    // nearest grid angle is the only candidate.
    if (!std::isfinite(tolerance) || tolerance < 0 || tolerance >= 180.0 / thetaSteps * 0.5 ||
        tolerance >= 360.0 / phiSteps * 0.5)
        throw std::invalid_argument("Angle tolerance must be finite, non-negative and smaller than half a grid step");
    const JsonValue& data = dataArray(samples);
    Grid values(size_t(thetaSteps) + 1, std::vector<std::complex<double>>(size_t(phiSteps) + 1));
    std::vector<std::vector<bool>> set(size_t(thetaSteps) + 1, std::vector<bool>(size_t(phiSteps) + 1));

    for (size_t position = 0; position < data.Size(); ++position) {
        const JsonValue& entry = data[rapidjson::SizeType(position)];
        if (!entry.IsObject())
            throw std::invalid_argument("Data entries must be objects");
        const double theta = readFiniteNumber(entry, "Theta", position);
        const double phi = readFiniteNumber(entry, "Phi", position);
        const int i = snapToGrid(theta, 180.0, thetaSteps, tolerance);
        // Samples off the grid are skipped before their values are read, so a faulty value there
        // raises no error; their angles must still be finite numbers.
        if (i < 0)
            continue;
        const int k = snapToGrid(phi, 360.0, phiSteps, tolerance);
        if (k < 0)
            continue;

        std::complex<double> value;
        if (complex) {
            const auto found = entry.FindMember("Values");
            if (found == entry.MemberEnd() || !found->value.IsObject())
                throw std::invalid_argument("Values must be an object for complex data");
            value = {readFiniteNumber(found->value, "real", position),
                     readFiniteNumber(found->value, "imag", position)};
        } else {
            value = readFiniteNumber(entry, "Values", position);
        }
        // A direction may occur more than once if its values are exactly equal. Untouched points
        // hold 0 in values, so only set tells whether there is something to compare.
        if (set[i][k] && values[i][k] != value) {
            throw std::invalid_argument("Conflicting values at radius[" + std::to_string(i) + "][" + std::to_string(k) +
                                        "]");
        }
        values[i][k] = value;
        set[i][k] = true;
    }

    // Each direction needs its own sample, also phi 360 beside phi 0 and every phi at the poles:
    // 36 by 72 steps need 37 * 73 = 2701 points.
    for (int i = 0; i <= thetaSteps; ++i) {
        for (int k = 0; k <= phiSteps; ++k) {
            if (!set[i][k]) {
                throw std::invalid_argument("Missing grid point at radius[" + std::to_string(i) + "][" +
                                            std::to_string(k) + "] (Theta=" + sixDecimals(i * (180.0 / thetaSteps)) +
                                            ", Phi=" + sixDecimals(k * (360.0 / phiSteps)) + ")");
            }
        }
    }
    m_values = std::move(values);
}

} // namespace bv::visual
