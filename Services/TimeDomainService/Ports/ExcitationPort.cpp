/*
 * Describes excitation ports and turns such a description into a source that yields a signal value
 * for a given time. PortProperties checks its axis and target texts on construction, and
 * createExcitationPort later maps them to numbers and builds the Gaussian port from the signal's
 * band in hertz. The report texts print frequencies as entered, through fixedSix.
 */
#include "TimeDomainService/Ports/ExcitationPort.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace bv::fittd {

std::string fixedSix(double value)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, so the buffer suffices.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    return std::string(text, end);
}

std::string FrequencyValue::getText() const
{
    return fixedSix(value) + " " + unit;
}

std::string SignalProperties::getReportText() const
{
    return "Signal: " + name + "\n" + "Signal type: " + excitationType + "\n" +
           "Max Frequency: " + maximumFrequency.getText() + "\n" + "Min Frequency: " + minimumFrequency.getText() +
           "\n";
}

PortProperties::PortProperties(std::string name, std::string target, std::string axis, std::string signalName)
    : name(std::move(name)), excitationTarget(std::move(target)), excitationAxis(std::move(axis)),
      signalName(std::move(signalName))
{
    // The maps are filled by their member initialisers before this body runs. The checks read the
    // members because the parameters have been moved from.
    if (!axes.contains(excitationAxis))
        throw std::invalid_argument("Excitation axis not supported.");
    if (!targets.contains(excitationTarget))
        throw std::invalid_argument("Excitation type not supported.");
}

void PortProperties::setCoordinates(uint64_t px, uint64_t py, uint64_t pz)
{
    x = px;
    y = py;
    z = pz;
    atCentre = false;
}

std::string PortProperties::getReportText() const
{
    return "Port " + name + ":\n" + "Exitation of " + excitationAxis + " component of the " + excitationTarget +
           "\nExcitation at: x=" + std::to_string(x) + " y=" + std::to_string(y) + " z=" + std::to_string(z) + "\n" +
           "Excitation signal: " + signalName + "\n";
}

template <typename T>
PortSinusGaussian<T>::PortSinusGaussian(std::string name, std::string signalName, int32_t target, int32_t axis,
                                        const PortLocation& location, double fmin, double fmax)
    : Port<T>(std::move(name), std::move(signalName), target, axis, location), minimumFrequency(fmin),
      maximumFrequency(fmax), centreFrequency((fmin + fmax) * 0.5),
      gaussianCoefficient(-std::pow(std::numbers::pi, 2) / (4 * std::log(1e-5)) * std::pow(fmax - fmin, 2)),
      delay(std::sqrt(-std::log(1e-5) / gaussianCoefficient))
{}

template <typename T>
T PortSinusGaussian<T>::getSignalValue(T time) const
{
    // Works in double even for a float T. At time == delay both factors are 1, which is the peak.
    const double d = static_cast<double>(time) - delay;
    return static_cast<T>(std::exp(-gaussianCoefficient * d * d) * std::cos(6.283185307179586 * centreFrequency * d));
}

// The member definitions are visible only in this source file, so another T needs its own
// instantiation here.
template class PortSinusGaussian<float>;

std::unique_ptr<Port<float>> createExcitationPort(const PortProperties& properties, const PortLocation& location)
{
    const int32_t axis = properties.axes.at(properties.excitationAxis);
    const int32_t target = properties.targets.at(properties.excitationTarget);
    const int32_t type = properties.signal.signalTypes.at(properties.signal.excitationType);
    if (type != 0)
        throw std::invalid_argument("Unsopported signal type");
    // The port gets valueInHz, not the entered value, whose unit may differ.
    return std::make_unique<PortSinusGaussian<float>>(properties.name, properties.signalName, target, axis, location,
                                                      properties.signal.minimumFrequency.valueInHz,
                                                      properties.signal.maximumFrequency.valueInHz);
}

} // namespace bv::fittd
