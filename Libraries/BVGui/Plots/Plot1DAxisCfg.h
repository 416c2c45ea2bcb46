#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Text/String.h"
#include "BVGui/Export.h"
#include "BVSystem/Types/Flags.h"

#include <limits>
#include <list>

namespace bv {

class Plot1DCfg;

/// One axis of a 1D plot: its range, scaling and number format, and the texts that are shown for it.
class BV_GUI_EXPORT Plot1DAxisCfg : public Serializable {
public:
    /// The part of a possibly complex quantity that the axis shows.
    enum class AxisQuantityComponent : uint8_t { Undefined, XData, Magnitude, Phase, Real, Imaginary };

    enum AxisScalingFlag : uint32_t {
        AutoScale = 0x1, ///< The plot chooses the range; minimum and maximum are not applied.
        LogScale = 0x2,
    };
    using AxisScaling = Flags<AxisScalingFlag, uint32_t>;

    /// Values are shown as 10 log10 or 20 log10.
    enum class ValueScalingFlag : uint32_t { NoScaling = 0, DB10 = 0x2, DB20 = 0x4 };
    using ValueScaling = Flags<ValueScalingFlag, uint32_t>;

    static std::string toString(AxisQuantityComponent component);
    static AxisQuantityComponent stringToAxisQuantityComponent(std::string_view text);
    static std::string toString(ValueScalingFlag scaling);
    static ValueScalingFlag stringToValueScalingFlag(std::string_view text);

    /// The choices that the user is offered.
    static std::list<std::string> getAxisQuantityComponentStringList();
    static std::list<std::string> getValueScalingStringList();

    Plot1DAxisCfg() = default;
    explicit Plot1DAxisCfg(AxisQuantityComponent component) : m_component(component) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    bool operator==(const Plot1DAxisCfg& other) const;

    /// The axis title, "Voltage Magnitude (V) (dB 20)", from the labels of the plot that owns the axis; a fixed label
    /// with the scaling after it, "Voltage [V] (dB 20)".
    std::string getDisplayLabel(const Plot1DCfg& plot, bool withComponent) const;

    /// The text of a value, "Voltage Magnitude = 1.230e3 (V) (dB 20)". The suffix goes directly before the unit.
    std::string getValueDisplayString(double value, const Plot1DCfg& plot, bool withComponent) const;
    std::string getValueDisplayString(double value, const Plot1DCfg& plot, const std::string& suffix,
                                      bool withComponent) const;
    /// The same for the value of a sample, in full: the shortest number that reads back as that value, so that
    /// neighbouring samples are told apart however few digits the axis's scale shows, "Frequency = 1000100000 (Hz)".
    std::string getSampleDisplayString(double value, const Plot1DCfg& plot, const std::string& suffix,
                                       bool withComponent) const;

    double getMin() const { return m_min; }
    void setMin(double min) { m_min = min; }
    double getMax() const { return m_max; }
    void setMax(double max) { m_max = max; }

    /// The axis label is used only when the title is not determined automatically.
    bool getAutoDetermineAxisLabel() const { return m_automaticLabel; }
    void setAutoDetermineAxisLabel(bool automaticLabel) { m_automaticLabel = automaticLabel; }
    const std::string& getAxisLabel() const { return m_axisLabel; }
    void setAxisLabel(std::string axisLabel) { m_axisLabel = std::move(axisLabel); }

    AxisQuantityComponent getQuantityComponent() const { return m_component; }
    void setQuantityComponent(AxisQuantityComponent component) { m_component = component; }
    String::DisplayNumberFormat getDisplayNumberFormat() const { return m_numberFormat; }
    void setDisplayNumberFormat(String::DisplayNumberFormat numberFormat) { m_numberFormat = numberFormat; }
    int getDisplayNumberPrecision() const { return m_precision; }
    void setDisplayNumberPrecision(int precision) { m_precision = precision; }

    AxisScaling getScaling() const { return m_scaling; }
    void setScaling(AxisScaling scaling) { m_scaling = scaling; }
    bool getIsAutoScale() const { return m_scaling.has(AutoScale); }
    void setIsAutoScale(bool on) { m_scaling.set(AutoScale, on); }
    bool getIsLogScale() const { return m_scaling.has(LogScale); }
    void setIsLogScale(bool on) { m_scaling.set(LogScale, on); }

    ValueScaling getValueScaling() const { return m_valueScaling; }
    void setValueScaling(ValueScaling valueScaling) { m_valueScaling = valueScaling; }
    bool getIsQuantityDB10Scale() const { return m_valueScaling.has(ValueScalingFlag::DB10); }
    void setIsQuantityDB10Scale(bool on) { m_valueScaling.set(ValueScalingFlag::DB10, on); }
    bool getIsQuantityDB20Scale() const { return m_valueScaling.has(ValueScalingFlag::DB20); }
    void setIsQuantityDB20Scale(bool on) { m_valueScaling.set(ValueScalingFlag::DB20, on); }

private:
    friend struct json::FieldTable<Plot1DAxisCfg>;

    bool showsXData() const { return m_component == AxisQuantityComponent::XData; }
    std::string getQuantityLabel(const Plot1DCfg& plot, bool withComponent) const;
    /// The quantity's label and " = " before a value, or nothing where neither the curve nor the axis names one.
    std::string namedAs(const Plot1DCfg& plot, bool withComponent) const;
    std::string getUnitWithScaling(const Plot1DCfg& plot) const;
    /// What follows a value written with that suffix.
    std::string getUnitAfter(const std::string& suffix, const Plot1DCfg& plot) const;
    /// "(dB 10)", "(dB 20)", both or nothing.
    std::string getScalingSuffix() const;

    double m_min = std::numeric_limits<double>::lowest();
    double m_max = std::numeric_limits<double>::max();
    bool m_automaticLabel = true;
    std::string m_axisLabel;
    String::DisplayNumberFormat m_numberFormat = String::Engineering;
    int m_precision = 3;
    AxisQuantityComponent m_component = AxisQuantityComponent::Undefined;
    AxisScaling m_scaling = AutoScale;
    ValueScaling m_valueScaling;
};

} // namespace bv
