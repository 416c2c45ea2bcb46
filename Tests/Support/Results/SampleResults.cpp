/*
 * Creates sample curves with known values and stores them as result series. createLowPass samples
 * getLowPassGain over frequency, describes the frequencies through createParameter and returns a
 * dataset that LocalResults::store can write.
 */
#include "Support/Results/SampleResults.h"

#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"

#include <numbers>

namespace bv::test {

uint64_t LocalResults::store(DatasetDescription dataset, const std::string& name, const JsonDocument& metadata)
{
    std::list<DatasetDescription> datasets;
    datasets.push_back(std::move(dataset));
    // The series number comes from the metadata, so this precedes the data points, and both steps
    // work on the same list element.
    const uint64_t series = buildSeriesMetadata(datasets, name, metadata);
    processDataPoints(&datasets.front(), series);
    return series;
}

std::shared_ptr<ParameterDescription> createParameter(const std::string& name, const std::string& unit,
                                                      std::list<Variable> values, bool isConstant)
{
    MetadataParameter parameter;
    parameter.parameterName = name;
    parameter.unit = unit;
    // Takes the type from the first value, so the list must not be empty, and has to do so before
    // the list is moved away.
    parameter.typeName = values.front().getTypeName();
    parameter.values = std::move(values);
    return std::make_shared<ParameterDescription>(std::move(parameter), isConstant);
}

// At 1000 Hz this is 1 / (1 + i) = 0.5 - 0.5i, which is about -3.01 dB at -45 degrees.
std::complex<double> getLowPassGain(double hertz)
{
    return 1.0 / std::complex(1.0, hertz / 1000.0);
}

DatasetDescription createLowPass(size_t pointCount, ComplexNumberFormat format)
{
    const bool isPolar = format == ComplexNumberFormat::Polar;
    auto gain = std::make_unique<QuantityDescriptionCurve>();
    gain->setName("Gain");
    gain->defineQuantityAsComplex(format, "double", isPolar ? "dB" : "", isPolar ? "deg" : "");

    std::list<Variable> frequencies;
    // The points are 10 Hz apart from 0 Hz on, so 101 points reach 1000 Hz. At least one is
    // needed, for createParameter.
    for (size_t point = 0; point < pointCount; ++point) {
        const double hertz = 10.0 * static_cast<double>(point);
        const std::complex<double> value = getLowPassGain(hertz);
        frequencies.push_back(hertz);
        // In polar form the complex number is only a pair: decibels in the real part, degrees in
        // the imaginary part.
        gain->addDatapoint(
            isPolar ? std::complex(20 * std::log10(std::abs(value)), std::arg(value) * 180 / std::numbers::pi) : value);
    }

    DatasetDescription dataset;
    dataset.addParameterDescription(createParameter("Frequency", "Hz", std::move(frequencies)));
    dataset.setQuantityDescription(std::move(gain));
    return dataset;
}

} // namespace bv::test
