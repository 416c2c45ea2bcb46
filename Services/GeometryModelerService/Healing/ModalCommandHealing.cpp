/*
 * Runs the "Healing" page, from building its controls to starting the healing on a worker. The
 * settings live in one object of the process behind a mutex: the handlers of the controls change
 * it, and the worker gets a copy taken when "Perform" is pressed. The controls only mirror that
 * object, so every handler that replaces a value as a whole writes it back to the page. The mutex
 * is held just for the access to the settings and not during calls to the page.
 */
#include "GeometryModelerService/Healing/ModalCommandHealing.h"

#include "BVCore/Logging/Log.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <locale>
#include <mutex>
#include <sstream>

namespace bv::geometry {

namespace {

constexpr char page[] = "Healing";

// The mutex guards every access to the settings, which must be read and written only while it is
// held.
struct ProcessSettings {
    std::mutex mutex;
    HealingSettings settings;
};

ProcessSettings& processSettings()
{
    // Created on first use, which the language makes thread-safe, and never destroyed, so that a
    // thread still running while the process ends finds it intact.
    static ProcessSettings* const settings = new ProcessSettings;
    return *settings;
}

} // namespace

ModalCommandHealing::ModalCommandHealing(Application* application, const std::string& returnPage,
                                         const std::string& actionName)
    : ModalCommandBase(application, returnPage, actionName), m_application(*application)
{
    setupUI();
}

// Returns a copy, so the caller can use it without the lock and later changes on the page do not
// reach it.
HealingSettings ModalCommandHealing::getSettings()
{
    const std::lock_guard lock(processSettings().mutex);
    return processSettings().settings;
}

// The healing starts from the handler of the "Perform" button, performHealing, and not from here.
void ModalCommandHealing::executeAction()
{
    BV_LOG_ERROR("Should not happen");
}

// With nothing selected "Perform" is disabled. Without a client there is no button to set.
void ModalCommandHealing::modelSelectionChanged(const UIDList& selectedEntities)
{
    if (components::UiComponent* ui = m_application.getUiComponent())
        ui->setControlState("Healing:Operation:Perform", !selectedEntities.empty());
}

std::string ModalCommandHealing::initializeAndCreateUI(LockTypes readLocks, LockTypes writeLocks)
{
    // One copy fills all controls, so they show a consistent state. The check boxes must start as
    // the settings are, because toggle flips the stored value without looking at the box.
    const HealingSettings settings = getSettings();
    addMenuPage(page);
    addMenuGroup(page, "Settings");
    addMenuGroup(page, "Operation");
    addMenuAction(page, "Settings", "Reset", "Reset", writeLocks, "ResetSettings", "Default");
    for (const char* column : {"Column1", "Column2", "Column3"})
        addMenuSubgroup(page, "Settings", column);
    addMenuAction(page, "Operation", "Perform", "Perform", writeLocks, "Execute", "Default");
    addMenuAction(page, "Operation", "Close", "Close", readLocks, "Cancel", "Default");
    // The shortest text that reads back as the tolerance: six decimals showed 1e-7 as 0.000000.
    addMenuLineEdit(page, "Settings", "Column1", "Tolerance", NumberText::toText(settings.tolerance), "Tolerance",
                    writeLocks);
    addMenuCheckBox(page, "Settings", "Column2", "SmallEdges", "Fix small edges", settings.fixSmallEdges, writeLocks);
    addMenuCheckBox(page, "Settings", "Column2", "SmallFaces", "Fix small faces", settings.fixSmallFaces, writeLocks);
    addMenuCheckBox(page, "Settings", "Column3", "SewFaces", "Sew faces", settings.sewFaces, writeLocks);
    addMenuCheckBox(page, "Settings", "Column3", "MakeSolid", "Make solids", settings.makeSolids, writeLocks);

    // A control is addressed by its path of page, group, subgroup if it has one, and name. These
    // strings must match the names given above, or the control has no handler.
    connectToolBarButton("Healing:Operation:Perform", [this] { performHealing(); });
    connectToolBarButton("Healing:Operation:Close", [this] { closeCommand(); });
    connectToolBarButton("Healing:Settings:Reset", [this] { resetSettings(); });
    connectToolBarButton("Healing:Settings:Column2:SmallEdges", [this] { toggle(&HealingSettings::fixSmallEdges); });
    connectToolBarButton("Healing:Settings:Column2:SmallFaces", [this] { toggle(&HealingSettings::fixSmallFaces); });
    connectToolBarButton("Healing:Settings:Column3:SewFaces", [this] { toggle(&HealingSettings::sewFaces); });
    connectToolBarButton("Healing:Settings:Column3:MakeSolid", [this] { toggle(&HealingSettings::makeSolids); });
    connectToolBarLineEdit("Healing:Settings:Column1:Tolerance", this, &ModalCommandHealing::toleranceChanged);
    // "Perform" starts as the current selection allows, not only after the next change.
    modelSelectionChanged(m_application.getSelectedEntities());
    m_application.modelSelectionChanged();
    return page;
}

// The task holds the application and a copy of the settings but not this command, so the page may
// be closed while the healing still runs.
void ModalCommandHealing::performHealing()
{
    Application& application = m_application;
    BackgroundTask task;
    // The healing locks the client itself, once it knows that there is something to heal.
    task.locks = {};
    application.runInBackground(
        [&application, settings = getSettings()] {
            try {
                ShapeHealing(application).healSelectedShapes(settings);
            } catch (...) {
                // The text of the running exception can only be taken inside the handler; the new
                // exception puts the context in front of it.
                throw std::runtime_error("The healing has failed: " + describeCurrentException());
            }
        },
        task);
}

void ModalCommandHealing::closeCommand()
{
    // The button's handler runs a copy of this function, so the command may end here.
    delete this;
}

// A default-constructed HealingSettings holds the default values. It is stored under the lock and
// then shown from the local copy, after the lock is released.
void ModalCommandHealing::resetSettings()
{
    HealingSettings settings;
    {
        const std::lock_guard lock(processSettings().mutex);
        processSettings().settings = settings;
    }
    setMenuLineEdit(page, "Settings", "Column1", "Tolerance", NumberText::toText(settings.tolerance), false);
    setMenuCheckBox(page, "Settings", "Column2", "SmallEdges", settings.fixSmallEdges);
    setMenuCheckBox(page, "Settings", "Column2", "SmallFaces", settings.fixSmallFaces);
    setMenuCheckBox(page, "Settings", "Column3", "SewFaces", settings.sewFaces);
    setMenuCheckBox(page, "Settings", "Column3", "MakeSolid", settings.makeSolids);
}

// Takes a pointer to the member, so that one function serves all four check boxes. Reading and
// flipping happen under one lock, so two quick clicks cannot lose a change.
void ModalCommandHealing::toggle(bool HealingSettings::*setting)
{
    const std::lock_guard lock(processSettings().mutex);
    bool& value = processSettings().settings.*setting;
    value = !value;
}

std::optional<double> ModalCommandHealing::readTolerance(const std::string& text)
{
    std::istringstream stream(text);
    // The classic locale makes the point the decimal sign whatever the system's language is. "0.5"
    // reads as 0.5, while "0,5" stops at the comma and is refused further down.
    stream.imbue(std::locale::classic());
    double number = 0.0;
    stream >> number;
    if (stream.fail()) {
        // Nothing to read is 0; a number too large for a double reads as its limit, which no user meant.
        if (text.find_first_not_of(" \t\n\v\f\r") == std::string::npos)
            return 0.0;
        return std::nullopt;
    }
    // Only white space may follow: "1e-3 " gives 0.001, but "1 mm" leaves "mm" unread and is
    // refused. The test asks for the end and not for failure, since skipping white space may
    // itself fail on a stream that is already at its end.
    stream >> std::ws;
    if (!stream.eof())
        return std::nullopt;
    return number;
}

// Text that is refused leaves the stored tolerance alone, and the field is set back to it.
// Accepted text is shown again as the number that was read, so "1e-3 " loses its trailing blank.
void ModalCommandHealing::toleranceChanged(const std::string& text)
{
    const std::optional<double> number = readTolerance(text);
    double tolerance = 0.0;
    {
        const std::lock_guard lock(processSettings().mutex);
        if (number)
            processSettings().settings.tolerance = *number;
        tolerance = processSettings().settings.tolerance;
    }
    setMenuLineEdit(page, "Settings", "Column1", "Tolerance", NumberText::toText(tolerance), !number);
}

} // namespace bv::geometry
