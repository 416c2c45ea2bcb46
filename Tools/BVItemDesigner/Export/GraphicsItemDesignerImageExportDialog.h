#pragma once

#include "BVItemDesigner/Export.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerImageExportConfig.h"
#include "BVWidgets/Dialogs/Dialog.h"

class GraphicsItemDesigner;

namespace bv {
class CheckBox;
class DoubleSpinBox;
class ImagePreview;
class PathBrowseEdit;
} // namespace bv

/// Shows the image of the design with the chosen margins and grid, and saves it; it closes with Ok once saved.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerImageExportDialog : public bv::Dialog {
    Q_OBJECT

public:
    GraphicsItemDesignerImageExportDialog(GraphicsItemDesigner* designer, QWidget* parent);

    GraphicsItemDesignerImageExportConfig createImageExportConfig() const;
    bv::PathBrowseEdit* getPathInput() const { return m_path; }
    bv::ImagePreview* getPreview() const { return m_preview; }
    bv::DoubleSpinBox* getMarginBox(int index) const { return m_margins[index]; }

public Q_SLOTS:
    void slotExport();
    void slotUpdatePreview();

private:
    GraphicsItemDesigner* m_designer;
    bv::ImagePreview* m_preview;
    bv::PathBrowseEdit* m_path;
    bv::CheckBox* m_showGrid;
    /// Top, left, right, bottom.
    bv::DoubleSpinBox* m_margins[4];
};
