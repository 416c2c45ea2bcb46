#pragma once

#include "BVImageEditor/Export.h"

#include <QTimer>
#include <QToolBar>

namespace bv {
class CheckBox;
class ColorPickButton;
class SpinBox;
} // namespace bv

/// The image editor's controls. A change of a colour or of a box asks for a new result at once; a run of tolerance
/// changes asks once, a second after the last.
class BV_IMAGE_EDITOR_EXPORT ImageEditorToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit ImageEditorToolBar(QWidget* parent);

    bv::CheckBox* getUseDifference() const { return m_useDifference; }
    bv::CheckBox* getCheckAlpha() const { return m_checkAlpha; }
    bv::CheckBox* getUseOriginalAlpha() const { return m_useOriginalAlpha; }
    bv::SpinBox* getTolerance() const { return m_tolerance; }
    bv::ColorPickButton* getFromColor() const { return m_fromColor; }
    bv::ColorPickButton* getToColor() const { return m_toColor; }

Q_SIGNALS:
    void dataChanged();

public Q_SLOTS:
    void slotDataChanged();
    void slotSpinChanged();

private:
    QTimer m_refreshTimer;
    bv::CheckBox* m_useDifference;
    bv::CheckBox* m_checkAlpha;
    bv::CheckBox* m_useOriginalAlpha;
    bv::SpinBox* m_tolerance;
    bv::ColorPickButton* m_fromColor;
    bv::ColorPickButton* m_toColor;
};
