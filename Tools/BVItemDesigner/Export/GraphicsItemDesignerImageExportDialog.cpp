/*
 * Renders the design as an image, shows it beside the settings and saves it. A change of the grid
 * box or a margin builds a config from the form and has the scene render a new image into the
 * preview. Export takes the image from that preview, encodes it in memory and then replaces the
 * file, so what is saved follows the last preview update. The dialog closes with Ok only after a
 * successful save and otherwise stays open.
 */
#include "BVItemDesigner/Export/GraphicsItemDesignerImageExportDialog.h"
#include "BVCore/Logging/Log.h"
#include "BVItemDesigner/Designer/GraphicsItemDesigner.h"
#include "BVItemDesigner/Export/ItemFileWriting.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerScene.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerView.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVWidgets/Containers/Splitter.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/DoubleSpinBox.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/Pictures/ImagePreview.h"
#include "BVWidgets/Style/IconManager.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGridLayout>

namespace {

// Indexes m_margins, and its order must match the labels in the constructor. Right is 2, for
// example, so its box gets the third label and lies in grid row 2 + 2 = 4.
enum Margin { Top, Left, Right, Bottom };

/// In the format that the suffix names, beside the file and then over it, so that a failure leaves a file whole.
bool saveImage(const QImage& image, const QString& path)
{
    // The suffix alone selects the encoder: "Plan.PNG" gives "png", and a path without a suffix
    // gives an empty format, which is refused below.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoding goes to memory first, so a null image, a missing suffix or a format that Qt cannot
    // write ends here before the file is touched.
    if (image.isNull() || format.isEmpty() || !buffer.open(QIODevice::WriteOnly) ||
        !image.save(&buffer, format.constData())) {
        return false;
    }
    try {
        // The size is passed along because image data may contain zero bytes. A failure arrives as
        // an exception and becomes false, so the caller has one result to check.
        bv::FileSystem::replaceFile(path.toStdString(), {bytes.constData(), static_cast<size_t>(bytes.size())});
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

GraphicsItemDesignerImageExportDialog::GraphicsItemDesignerImageExportDialog(GraphicsItemDesigner* designer,
                                                                             QWidget* parent)
    : bv::Dialog(parent), m_designer(designer)
{
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new bv::Splitter(this);
    auto* form = new QWidget;
    auto* grid = new QGridLayout(form);
    auto* buttons = new QHBoxLayout;

    m_path = new bv::PathBrowseEdit(bv::PathBrowseMode::WriteFile, form);
    // The wrapper is ours and ends with us; its widget may end before it, with the view it lies in.
    m_path->setParent(this);
    m_path->setBrowseTitle("Select Image Export");
    m_path->setFileFilter("Image Files (*.png)");
    grid->addWidget(new bv::Label("File:"), 0, 0);
    grid->addWidget(m_path->getQWidget(), 0, 1);
    m_showGrid = new bv::CheckBox;
    grid->addWidget(new bv::Label("Show Grid:"), 1, 0);
    grid->addWidget(m_showGrid, 1, 1);
    const char* labels[] = {"Margins Top:", "Margins Left:", "Margins Right:", "Margins Bottom:"};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new bv::DoubleSpinBox;
        grid->addWidget(new bv::Label(labels[i]), 2 + i, 0);
        grid->addWidget(m_margins[i], 2 + i, 1);
    }
    grid->setColumnStretch(1, 1);

    m_preview = new bv::ImagePreview;
    auto* exportButton = new bv::PushButton("Export");
    auto* cancelButton = new bv::PushButton("Cancel");
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons, 0);
    splitter->addWidget(form);
    splitter->addWidget(m_preview);
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(cancelButton);

    // The inputs are filled before their signals are connected, so these calls do not each render
    // the scene. The single slotUpdatePreview at the end of the constructor makes the first image.
    const GraphicsItemDesignerImageExportConfig& last = designer->getImageExportConfig();
    m_showGrid->setChecked(last.getShowGrid());
    m_margins[Top]->setValue(last.getMargins().top());
    m_margins[Left]->setValue(last.getMargins().left());
    m_margins[Right]->setValue(last.getMargins().right());
    m_margins[Bottom]->setValue(last.getMargins().bottom());
    m_path->setPath(last.getFileName());

    setWindowTitle("Export As Image");
    setWindowIcon(bv::IconManager::getApplicationIcon());
    connect(exportButton, &QPushButton::clicked, this, &GraphicsItemDesignerImageExportDialog::slotExport);
    connect(cancelButton, &QPushButton::clicked, this, &bv::Dialog::closeCancel);
    connect(m_showGrid, &QCheckBox::stateChanged, this, &GraphicsItemDesignerImageExportDialog::slotUpdatePreview);
    for (bv::DoubleSpinBox* box : m_margins) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &GraphicsItemDesignerImageExportDialog::slotUpdatePreview);
    }
    m_preview->resize(50, 50);
    slotUpdatePreview();
}

GraphicsItemDesignerImageExportConfig GraphicsItemDesignerImageExportDialog::createImageExportConfig() const
{
    GraphicsItemDesignerImageExportConfig config;
    config.setFileName(m_path->getPath());
    // QMarginsF takes left, top, right, bottom, while the boxes are laid out top, left, right,
    // bottom. The named indices keep the two orders apart.
    config.setMargins(QMarginsF(m_margins[Left]->value(), m_margins[Top]->value(), m_margins[Right]->value(),
                                m_margins[Bottom]->value()));
    config.setShowGrid(m_showGrid->isChecked());
    return config;
}

void GraphicsItemDesignerImageExportDialog::slotUpdatePreview()
{
    // Renders the whole scene anew on each call, with the margins and grid setting that the form
    // holds now.
    m_preview->setImage(m_designer->getView()->getDesignerScene()->exportAsImage(createImageExportConfig()));
}

void GraphicsItemDesignerImageExportDialog::slotExport()
{
    constexpr char origin[] = "GraphicsItemDesignerImageExportDialog::slotExport";
    const QString path = m_path->getPath();
    if (path.isEmpty()) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "No image path set");
        return;
    }
    // Checked before anything is encoded; a refusal returns to the open dialog, where another path
    // can be chosen.
    if (!itemfile::mayReplace(path, this)) {
        return;
    }
    // Uses the image that the preview holds instead of rendering again. The preview therefore has
    // to be current, which the connections made in the constructor see to for the margins and the
    // grid.
    if (!saveImage(m_preview->getImage(), path)) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to save file \"" + path.toStdString() + "\"");
        return;
    }
    BV_LOG_AS(origin, bv::INFORMATION_LOG, "Image saved \"" + path.toStdString() + "\"");
    closeDialog(Ok);
}
