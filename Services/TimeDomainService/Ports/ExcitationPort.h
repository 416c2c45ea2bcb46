#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace bv::fittd {

/// Six decimals, like "%f" in the "C" locale, whatever the process's locale.
std::string fixedSix(double value);

/// A frequency as the user entered it, and in hertz.
struct FrequencyValue {
    double value = 0;
    double valueInHz = 0;
    std::string unit;

    /// The entered value with "%f", a blank and the unit.
    std::string getText() const;
};

/// The signal that excites the ports.
struct SignalProperties {
    std::map<std::string, int32_t> signalTypes{{"Sinusoidal-Gauss", 0}};
    std::string excitationType;
    std::string name;
    FrequencyValue minimumFrequency;
    FrequencyValue maximumFrequency;

    std::string getReportText() const;
};

/// A port as the model describes it.
struct PortProperties {
    /// std::invalid_argument for an axis or target that no port has.
    PortProperties(std::string name, std::string target, std::string axis, std::string signalName);

    void setCoordinates(uint64_t x, uint64_t y, uint64_t z);
    std::string getReportText() const;

    std::string name;
    uint64_t x = 0, y = 0, z = 0;
    std::string excitationTarget;
    std::string excitationAxis;
    std::string signalName;
    SignalProperties signal;
    bool atCentre = true;
    std::map<std::string, int32_t> targets{{"E-Field", 0}, {"H-Field", 1}};
    std::map<std::string, int32_t> axes{{"X-Axis", 0}, {"Y-Axis", 1}, {"Z-Axis", 2}};
};

/// Where a port acts: a node and its padded index.
struct PortLocation {
    uint64_t x = 0, y = 0, z = 0, index = 0;
};

/// A soft source: each step adds its signal to one field component at one node.
template <typename T>
class Port {
public:
    Port(std::string name, std::string signalName, int32_t target, int32_t axis, const PortLocation& location)
        : name(std::move(name)), signalName(std::move(signalName)), target(target), axis(axis), x(location.x),
          y(location.y), z(location.z), index(location.index)
    {}
    virtual ~Port() = default;
    virtual T getSignalValue(T time) const = 0;
    /// The time after which the signal adds nothing that counts any more, in seconds.
    virtual double getEndTime() const = 0;

    std::string name;
    std::string signalName;
    int32_t target; ///< 0 electric, 1 magnetic
    int32_t axis;   ///< 0 x, 1 y, 2 z
    uint64_t x, y, z;
    uint64_t index;
    uint32_t currentStep = 0;
    T lastValue = 0;
};

/// A cosine at the centre of the band under a Gaussian envelope, exp(-a (t - t0)^2) cos(2 pi f0 (t - t0)), whose
/// spectrum has fallen to 1e-5 at the band edges, as has the envelope at t = 0.
template <typename T>
class PortSinusGaussian : public Port<T> {
public:
    PortSinusGaussian(std::string name, std::string signalName, int32_t target, int32_t axis,
                      const PortLocation& location, double minimumFrequency, double maximumFrequency);

    T getSignalValue(T time) const override;
    /// The envelope has fallen to the threshold again at twice the delay.
    double getEndTime() const override { return 2 * delay; }

    double minimumFrequency;
    double maximumFrequency;
    double centreFrequency;
    double gaussianCoefficient;
    double delay;
    double threshold = 1e-5;
};

/// std::invalid_argument for a signal kind other than the Gaussian, std::out_of_range for unknown texts.
std::unique_ptr<Port<float>> createExcitationPort(const PortProperties& properties, const PortLocation& location);

} // namespace bv::fittd
