#pragma once

#include "BVBlockEntities/Circuits/BasicCircuitElements.h"

/// An independent source with a DC value, an AC amplitude and, if chosen, a function of time.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitVoltageSource : public TwoPoleCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitVoltageSource);
    explicit EntityBlockCircuitVoltageSource(bv::UID id = 0, EntityBase* parent = nullptr,
                                             EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    std::string getVoltage() const { return getTextValue("DC-Voltage"); }
    std::string getAmplitude() const { return getParameterText("AC-Amplitude"); }
    /// "PULSE", "SIN", "EXP", or empty.
    std::string getFunction() const { return getTextValue("TRAN"); }

    /// The arguments of PULSE(V1 V2 TD TR TF PW PER NP).
    std::vector<std::string> getPulseParameters() const { return getParameters("PULSE"); }
    /// The arguments of SIN(VO VA FREQ TD THETA PHASE).
    std::vector<std::string> getSinParameters() const { return getParameters("SIN"); }
    /// The arguments of EXP(V1 V2 TD1 TAU1 TD2 TAU2).
    std::vector<std::string> getExpParameters() const { return getParameters("EXP"); }
    /// Those of the named function; none for any other name.
    std::vector<std::string> getParameters(std::string_view function) const;
    /// The names of the properties that hold them, in the same order.
    static std::vector<std::string> getParameterNames(std::string_view function);

    void createProperties() override;
    bool updateFromProperties() override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    static const Kind kind;

    /// A text as it is, a number in a form that reads back equal, and "0" for anything else.
    std::string getParameterText(std::string_view name) const;
    /// Each shows or hides its function's parameters, and tells whether that changed anything.
    bool SetVisiblePULSEProperties(bool visible) { return setParametersVisible("PULSE", visible); }
    bool SetVisibleSINProperties(bool visible) { return setParametersVisible("SIN", visible); }
    bool SetVisibleEXPProperties(bool visible) { return setParametersVisible("EXP", visible); }
    bool setParametersVisible(std::string_view function, bool visible);
    /// Shows the parameters of that function alone; none for an empty or unknown name.
    bool showParametersOf(std::string_view function);
};
