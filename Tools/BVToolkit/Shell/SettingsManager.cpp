#include "BVToolkit/Shell/SettingsManager.h"

#include "BVCore/Logging/Log.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QStringList styleNames{"Bright", "Dark", "Blue"};

bool applyStyle(const QString& name, bool blockSignals)
{
    auto& styles = bv::GlobalColorStyle::instance();
    if (!styles.hasStyle(name.toStdString())) {
        return false;
    }
    const QSignalBlocker blocker(blockSignals ? &styles : nullptr);
    return styles.setCurrentStyle(name.toStdString());
}

} // namespace

SettingsManager::SettingsManager(QWidget* window) : m_window(window)
{
    updateGeneralSettings();
}

const QString& SettingsManager::getCurrentExternalToolsPath() const
{
    return QStringLiteral(BV_TOOL_LIBRARY_SUFFIX) == ".bvtoold" ? m_libraryDebugPath : m_libraryPath;
}

void SettingsManager::updateGeneralSettings()
{
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    const QString stored = settings->value("ColorStyle", "Bright").toString();
    m_colorStyle.clear();
    for (const QString& name : styleNames) {
        if (name != stored) {
            continue;
        }
        if (applyStyle(name, true)) {
            m_colorStyle = name;
            break;
        }
        BV_LOG_WARNING("Style does not exist in the GlobalColorStyle: \"" + name.toStdString() + "\"");
    }
    if (m_colorStyle.isEmpty()) {
        BV_LOG_WARNING("Defaulting style");
        if (applyStyle("Bright", true)) {
            m_colorStyle = "Bright";
        } else {
            BV_LOG_ERROR("Default bright style does not exist");
        }
    }
    m_libraryPath = settings->value("ExternalToolsPath").toString();
    m_libraryDebugPath = settings->value("ExternalToolsDebugPath").toString();
}

void SettingsManager::generalSettingsChanged(const QString& path, const QString& value)
{
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    if (path == "Appearance/Color Style") {
        if (styleNames.contains(value) && applyStyle(value, false)) {
            m_colorStyle = value;
            settings->setValue("ColorStyle", value);
        } else {
            BV_LOG_ERROR("Invalid property { \"Property\": \"" + path.toStdString() + "\" }");
        }
    } else if (path == "External Tools/Library Path" || path == "External Tools/Library Debug Path") {
        const bool isDebug = path.endsWith("Debug Path");
        (isDebug ? m_libraryDebugPath : m_libraryPath) = value;
        settings->setValue(isDebug ? "ExternalToolsDebugPath" : "ExternalToolsPath", value);
        BV_LOG_WARNING("Please restart the BVToolkit to apply the changes.");
    }
}

bool SettingsManager::showDialog()
{
    QDialog dialog(m_window);
    dialog.setWindowTitle("Settings");
    auto* layout = new QVBoxLayout(&dialog);

    auto* appearance = new QGroupBox("Appearance");
    auto* appearanceForm = new QFormLayout(appearance);
    auto* style = new QComboBox;
    style->addItems(styleNames);
    style->setCurrentText(m_colorStyle);
    appearanceForm->addRow("Color Style", style);
    layout->addWidget(appearance);

    auto* tools = new QGroupBox("External Tools");
    auto* toolsForm = new QFormLayout(tools);
    bv::PathBrowseEdit release(m_libraryPath, bv::PathBrowseMode::Directory);
    bv::PathBrowseEdit debug(m_libraryDebugPath, bv::PathBrowseMode::Directory);
    release.getQWidget()->setToolTip("Library path for external tools that will be loaded in the Release mode of the "
                                     "BVToolkit.\nTools need to have the *.bvtool extension.");
    debug.getQWidget()->setToolTip("Library path for external tools that will be loaded in the Debug mode of the "
                                   "BVToolkit.\nTools need to have the *.bvtoold extension.");
    toolsForm->addRow("Library Path", release.getQWidget());
    toolsForm->addRow("Library Debug Path", debug.getQWidget());
    layout->addWidget(tools);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        if (style->currentText() != m_colorStyle) {
            generalSettingsChanged("Appearance/Color Style", style->currentText());
        }
        if (release.getPath() != m_libraryPath) {
            generalSettingsChanged("External Tools/Library Path", release.getPath());
        }
        if (debug.getPath() != m_libraryDebugPath) {
            generalSettingsChanged("External Tools/Library Debug Path", debug.getPath());
        }
    }
    return accepted;
}
