#pragma once

#include "BVImageEditor/Export.h"

#include "BVToolkitAPI/Tool.h"

#include <QColor>
#include <QImage>
#include <QObject>

class ImageEditorToolBar;
namespace bv {
class ImagePreview;
class WidgetView;
} // namespace bv

/// Replaces colours in a raster image: the converted copy is shown beside the unchanged source and can be saved.
class BV_IMAGE_EDITOR_EXPORT ImageEditor : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    /// What the tool bar sets.
    struct Replacement {
        QColor from{0, 0, 0, 255};
        QColor to{0, 0, 0, 255};
        int tolerance = 0;
        bool useDifference = false;
        bool checkAlpha = false;
        bool useOriginalAlpha = false;
    };

    QString getToolName() const override { return "Image Editor"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;

    /// The image with every matching pixel replaced, as 32-bit ARGB whatever the source's format: palette images could
    /// not take new colours.
    static QImage replaceColors(const QImage& source, const Replacement& replacement);

    /// Loads the image as the source and converts it.
    void importImage(const QString& path);
    /// False, with the reason logged, when nothing was written.
    bool exportImage(const QString& path);

    ImageEditorToolBar* getToolBar() const { return m_toolBar; }
    bv::ImagePreview* getSourcePreview() const { return m_sourcePreview; }
    bv::ImagePreview* getResultPreview() const { return m_resultPreview; }

public Q_SLOTS:
    void slotOriginClicked(const QPoint& pixel);
    void slotImport();
    void slotCalculate();
    void slotExport();

private:
    Replacement getReplacement() const;

    QString m_imagePath;
    bv::WidgetView* m_view = nullptr;
    ImageEditorToolBar* m_toolBar = nullptr;
    bv::ImagePreview* m_sourcePreview = nullptr;
    bv::ImagePreview* m_resultPreview = nullptr;
};
