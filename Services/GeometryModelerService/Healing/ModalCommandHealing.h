#pragma once

#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVGuiAPI/Handlers/LineEditHandler.h"
#include "BVServiceFoundation/Ui/ModalCommandBase.h"
#include "GeometryModelerService/Healing/ShapeHealing.h"

#include <optional>

namespace bv::geometry {

class Application;

/// The "Healing" page: a tolerance, four switches, and "Perform", which heals the selected bodies on a worker. The
/// settings belong to the process and survive the command. It owns itself and ends with "Close".
class ModalCommandHealing : public ModalCommandBase, public ButtonHandler, public LineEditHandler {
public:
    ModalCommandHealing(Application* application, const std::string& returnPage, const std::string& actionName);

    void executeAction() override;
    void modelSelectionChanged(const UIDList& selectedEntities) override;

    /// The process's settings, as "Perform" would use them now.
    static HealingSettings getSettings();
    /// The tolerance that the text gives: a number followed by nothing but white space, or 0 for a blank text. A
    /// number out of the range of a double is refused, as is any other text.
    static std::optional<double> readTolerance(const std::string& text);

private:
    std::string initializeAndCreateUI(LockTypes readLocks, LockTypes writeLocks) override;

    void performHealing();
    void closeCommand();
    void resetSettings();
    void toggle(bool HealingSettings::*setting);
    void toleranceChanged(const std::string& text);

    Application& m_application;
};

} // namespace bv::geometry
