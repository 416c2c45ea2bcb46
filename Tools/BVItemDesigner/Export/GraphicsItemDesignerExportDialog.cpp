/*
 * Turns the user's inputs into an item file. The constructor builds the form and fills it from the
 * designer's last settings; on export the form is read back into a config, the navigation
 * generates the item from it, and the result is written to the chosen path. Any failure leaves the
 * dialog open with its inputs, so the user can try again. The designer's stored settings are not
 * changed here.
 */
#include "BVItemDesigner/Export/GraphicsItemDesignerExportDialog.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVItemDesigner/Designer/GraphicsItemDesigner.h"
#include "BVItemDesigner/Export/ItemFileWriting.h"
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigation.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/Style/IconManager.h"

#include <QGridLayout>

GraphicsItemDesignerExportDialog::GraphicsItemDesignerExportDialog(GraphicsItemDesigner* designer, QWidget* parent)
    : bv::Dialog(parent), m_designer(designer)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* buttons = new QHBoxLayout;

    m_path = new bv::PathBrowseEdit(bv::PathBrowseMode::WriteFile, this);
    // The wrapper is ours and ends with us; its widget may end before it, with the view it lies in.
    m_path->setParent(this);
    m_path->setBrowseTitle("Select GraphicsItem Export");
    m_path->setFileFilter("GraphicsItem Files (*.bv.json)");
    m_path->getLineEdit()->setToolTip("File export location.");
    grid->addWidget(new bv::Label("File Name:"), 0, 0);
    grid->addWidget(m_path->getQWidget(), 0, 1);

    m_autoAlign = new bv::CheckBox;
    m_autoAlign->setToolTip(
        "If enabled the item will be moved to (x: 0; y: 0) during export.\nThis should be enabled.");
    grid->addWidget(new bv::Label("Auto Align Item:"), 1, 0);
    grid->addWidget(m_autoAlign, 1, 1);

    // Read while the designer's config is in reach and copied into the inputs; from here on the
    // inputs alone hold the settings.
    const GraphicsItemDesignerExportConfig& last = designer->getExportConfig();
    m_autoAlign->setChecked(last.getFlags().has(GraphicsItemDesignerExportConfig::AutoAlign));
    m_path->setPath(last.getFileName());

    layout->addLayout(grid, 1);
    layout->addLayout(buttons, 0);
    grid->setColumnStretch(1, 1);
    buttons->addStretch();
    auto* exportButton = new bv::PushButton("Export");
    auto* cancelButton = new bv::PushButton("Cancel");
    buttons->addWidget(exportButton);
    buttons->addWidget(cancelButton);

    setWindowTitle("Export As GraphicsItem");
    setWindowIcon(bv::IconManager::getApplicationIcon());
    setMinimumSize(500, 100);
    connect(exportButton, &QPushButton::clicked, this, &GraphicsItemDesignerExportDialog::slotExport);
    connect(cancelButton, &QPushButton::clicked, this, &GraphicsItemDesignerExportDialog::slotCancel);
}

GraphicsItemDesignerExportConfig GraphicsItemDesignerExportDialog::createExportConfig() const
{
    GraphicsItemDesignerExportConfig config;
    config.setFileName(m_path->getPath());
    // Set for both states of the box: a new config starts with AutoAlign on, so an unchecked box
    // has to clear it.
    config.setExportConfigFlag(GraphicsItemDesignerExportConfig::AutoAlign, m_autoAlign->isChecked());
    return config;
}

void GraphicsItemDesignerExportDialog::slotExport()
{
    constexpr char origin[] = "GraphicsItemDesignerExportDialog::slotExport";
    const QString path = m_path->getPath();
    if (path.isEmpty()) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "No file path set");
        return;
    }
    const std::unique_ptr<bv::GraphicsItemCfg> config =
        m_designer->getNavigation()->generateConfig(createExportConfig());
    // The order matters, as each step runs only if the one before succeeded: without a generated
    // config the path is not checked, and without leave to replace nothing is written.
    if (!config || !itemfile::mayReplace(path, this) || !itemfile::write(*config, path, origin)) {
        return;
    }
    BV_LOG_AS(origin, bv::DETAILED_LOG, "Graphics Item exported \"" + path.toStdString() + "\"");
    // Reached only after the write succeeded, so Ok tells the caller that the file is there.
    closeDialog(Ok);
}

void GraphicsItemDesignerExportDialog::slotCancel()
{
    closeDialog(Cancel);
}

void GraphicsItemDesignerExportDialog::showEvent(QShowEvent* event)
{
    bv::Dialog::showEvent(event);
    // Done on each showing, after the base class has handled the event, so that the user can type
    // the path at once.
    m_path->getLineEdit()->setFocus();
}
