/*
 * Lets the user pick an image, replaces the pixels near one colour with another and saves the
 * outcome. Menu entries, buttons and shortcuts lead to the same three slots, and a change in the
 * tool bar leads to the calculating one. slotCalculate reads the source preview and the controls,
 * runs the static replaceColors and hands the copy to the result preview, from which exportImage
 * saves. The two previews thus hold the working images, so runTool must have built the widgets
 * before any of the slots runs.
 */
#include "BVImageEditor/ImageEditor.h"

#include "BVCore/Logging/Log.h"
#include "BVImageEditor/ImageEditorToolBar.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Colors/ColorPickButton.h"
#include "BVWidgets/Containers/Splitter.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/Pictures/ImagePreview.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMenu>
#include <QSaveFile>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString imageFilter = "Images (*.png *.jpg *.jpeg *.bmp *.gif *.tiff)";
const QString lastImportKey = "ImageEditor.LastImportFile";

// The scroll area takes ownership of the preview, and the caller gets the preview through the
// reference. The area itself has no parent until a layout adopts it.
QScrollArea* createPreviewArea(bv::ImagePreview*& preview)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    preview = new bv::ImagePreview;
    area->setWidget(preview);
    return area;
}

} // namespace

// Builds the widgets and wires them up. The menu may be null: the actions are then left out, and
// the buttons and shortcuts still reach the same slots.
bool ImageEditor::runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content)
{
    auto* splitter = new bv::Splitter(Qt::Horizontal);
    m_view = createCentralWidgetView(splitter, "Image Editor");
    content.addView(m_view);

    auto* leftPane = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(leftPane);
    auto* rightPane = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(rightPane);
    auto* importButton = new bv::PushButton("Import");
    auto* calculateButton = new bv::PushButton("Calculate");
    auto* exportButton = new bv::PushButton("Export");
    QScrollArea* sourceArea = createPreviewArea(m_sourcePreview);
    QScrollArea* resultArea = createPreviewArea(m_resultPreview);
    // The view has to exist by now, because its dock widget becomes the parent of the tool bar.
    m_toolBar = new ImageEditorToolBar(m_view->getViewDockWidget());

    splitter->addWidget(leftPane);
    splitter->addWidget(rightPane);
    leftLayout->addWidget(sourceArea);
    leftLayout->addWidget(importButton);
    leftLayout->addWidget(calculateButton);
    rightLayout->addWidget(resultArea);
    rightLayout->addWidget(exportButton);

    QAction* importAction = rootMenu ? rootMenu->addAction("Import Image") : nullptr;
    QAction* calculateAction = rootMenu ? rootMenu->addAction("Calculate") : nullptr;
    QAction* exportAction = rootMenu ? rootMenu->addAction("Export Image") : nullptr;
    auto* openShortcut = new QShortcut(QKeySequence("Ctrl+O"), splitter);
    auto* saveShortcut = new QShortcut(QKeySequence("Ctrl+S"), splitter);
    // The shortcuts fire while the focus is on the splitter or inside it, so the same keys stay
    // free for other views. importImage puts the focus on the source preview, which keeps them
    // usable right after a load.
    openShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    saveShortcut->setContext(Qt::WidgetWithChildrenShortcut);

    if (rootMenu) {
        connect(importAction, &QAction::triggered, this, &ImageEditor::slotImport);
        connect(calculateAction, &QAction::triggered, this, &ImageEditor::slotCalculate);
        connect(exportAction, &QAction::triggered, this, &ImageEditor::slotExport);
    }
    connect(importButton, &QPushButton::clicked, this, &ImageEditor::slotImport);
    connect(openShortcut, &QShortcut::activated, this, &ImageEditor::slotImport);
    connect(calculateButton, &QPushButton::clicked, this, &ImageEditor::slotCalculate);
    connect(m_toolBar, &ImageEditorToolBar::dataChanged, this, &ImageEditor::slotCalculate);
    connect(exportButton, &QPushButton::clicked, this, &ImageEditor::slotExport);
    connect(saveShortcut, &QShortcut::activated, this, &ImageEditor::slotExport);
    connect(m_sourcePreview, &bv::ImagePreview::imagePixedClicked, this, &ImageEditor::slotOriginClicked);

    content.setToolBar(m_toolBar);
    return true;
}

// Works on a copy, pixel by pixel: a pixel that fails the match is skipped, and the others get
// four new channels that are written together at the end. A null source has no rows, so a null
// image comes back.
QImage ImageEditor::replaceColors(const QImage& source, const Replacement& replacement)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int tolerance = replacement.tolerance;
    const int from[4] = {replacement.from.red(), replacement.from.green(), replacement.from.blue(),
                         replacement.from.alpha()};
    const int to[4] = {replacement.to.red(), replacement.to.green(), replacement.to.blue(), replacement.to.alpha()};
    // The bounds are inclusive: with 10 as the From value and a tolerance of 5, the values 5 to 15
    // match.
    const auto accepts = [&](int channel, int value) { return std::abs(value - from[channel]) <= tolerance; };

    for (int y = 0; y < image.height(); ++y) {
        // ARGB32 stores one QRgb per pixel, which is what makes the cast valid. A source already
        // in that format may share its data with the copy; the non-const scanLine detaches it
        // first, so the source stays unchanged.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int value[4] = {qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel)};
            // Red, green and blue must match one by one; alpha counts when checkAlpha is set.
            // Otherwise a transparent black pixel matches opaque black.
            if (!accepts(0, value[0]) || !accepts(1, value[1]) || !accepts(2, value[2]) ||
                (replacement.checkAlpha && !accepts(3, value[3]))) {
                continue;
            }
            int result[4];
            // With useDifference a pixel keeps its distance from the From colour: From 100, To 200
            // and a value of 150 give 250, while 160 would give 260 and ends at 255.
            for (int channel = 0; channel < 3; ++channel) {
                // The shifted colour is clamped: bright pixels stay bright.
                result[channel] = replacement.useDifference
                                      ? std::clamp(to[channel] + value[channel] - from[channel], 0, 255)
                                      : to[channel];
            }
            // The original alpha takes precedence over the shifted one, so useDifference then
            // affects the three colour channels alone.
            if (replacement.useOriginalAlpha) {
                result[3] = value[3];
            } else if (replacement.useDifference) {
                // Alpha is not clamped: From 100, To 255 and a value of 200 give 355, and the
                // whole pixel is left alone, including the colours computed above. This works
                // because line[x] is written last.
                result[3] = to[3] + value[3] - from[3];
                // No valid colour: the pixel keeps its value.
                if (result[3] < 0 || result[3] > 255) {
                    continue;
                }
            } else {
                result[3] = to[3];
            }
            line[x] = qRgba(result[0], result[1], result[2], result[3]);
        }
    }
    return image;
}

ImageEditor::Replacement ImageEditor::getReplacement() const
{
    // The values are matched to the fields of Replacement by position. Three of them are plain
    // booleans, so a changed order would still compile and swap their meaning.
    return {m_toolBar->getFromColor()->color(),      m_toolBar->getToColor()->color(),
            m_toolBar->getTolerance()->value(),      m_toolBar->getUseDifference()->isChecked(),
            m_toolBar->getCheckAlpha()->isChecked(), m_toolBar->getUseOriginalAlpha()->isChecked()};
}

// Starts from the source each time, not from the last result, so repeated calculations do not add
// up.
void ImageEditor::slotCalculate()
{
    m_resultPreview->setImage(replaceColors(m_sourcePreview->getImage(), getReplacement()));
}

void ImageEditor::slotImport()
{
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    const QString path = QFileDialog::getOpenFileName(m_view->getViewWidget(), "Open Image",
                                                      settings->value(lastImportKey).toString(), imageFilter);
    m_imagePath = path;
    if (!path.isEmpty()) {
        settings->setValue(lastImportKey, path);
        importImage(path);
    }
}

// A file that cannot be read yields a null image; the result is then null too, and slotExport
// refuses to save it.
void ImageEditor::importImage(const QString& path)
{
    m_imagePath = path;
    QImageReader reader(path);
    // The content decides the format, so a PNG file named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    m_sourcePreview->setImage(reader.read());
    m_sourcePreview->setFocus();
    slotCalculate();
}

void ImageEditor::slotExport()
{
    if (m_imagePath.isEmpty() || m_resultPreview->getImage().isNull()) {
        BV_LOG_WARNING("Noting to export");
        return;
    }
    const QString path = QFileDialog::getSaveFileName(m_view->getViewWidget(), "Save Image", m_imagePath, imageFilter);
    if (!path.isEmpty()) {
        exportImage(path);
    }
}

bool ImageEditor::exportImage(const QString& path)
{
    // Beside the target first: a failed save leaves an existing file whole.
    QSaveFile file(path);
    QImageWriter writer(&file, QFileInfo(path).suffix().toLower().toLatin1());
    // The order matters: the writer needs the open file, and commit, which puts the new data in
    // place of the target, is reached after a complete write. If an earlier step fails, the
    // uncommitted data is discarded with the QSaveFile.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(m_resultPreview->getImage()) || !file.commit()) {
        // The writer's error stays UnknownError when opening or committing failed, and then the
        // file knows the reason. An unsupported format is reported by the writer.
        const QString reason = writer.error() != QImageWriter::UnknownError ? writer.errorString() : file.errorString();
        BV_LOG_AS("ImageEditor::slotExport", bv::ERROR_LOG,
                  "Failed to save the image \"" + path.toStdString() + "\": " + reason.toStdString());
        return false;
    }
    return true;
}

void ImageEditor::slotOriginClicked(const QPoint& pixel)
{
    const QImage& source = m_sourcePreview->getImage();
    // Valid positions run from 0 to the size minus 1: a source 2 pixels wide accepts x = 0 and x =
    // 1. Without a loaded image the width is 0 and each position is refused.
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= source.width() || pixel.y() >= source.height()) {
        BV_LOG_ERROR("PX issue");
        return;
    }
    m_toolBar->getFromColor()->setColor(source.pixelColor(pixel));
    // Reaches slotCalculate through the connection made in runTool. The tests expect one signal
    // for each pick, so setting the colour above must not cause a second.
    Q_EMIT m_toolBar->dataChanged();
}
