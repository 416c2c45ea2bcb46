/*
 * Lays out the replacement controls in a row and turns their changes into one signal, dataChanged.
 * Colours and boxes pass straight through slotDataChanged, while the tolerance first goes through
 * a timer that each new value restarts. The receiver gets no values with the signal and reads them
 * from the controls.
 */
#include "BVImageEditor/ImageEditorToolBar.h"

#include "BVWidgets/Colors/ColorPickButton.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Inputs/SpinBox.h"

ImageEditorToolBar::ImageEditorToolBar(QWidget* parent) : QToolBar(parent)
{
    auto* fromLabel = new bv::Label("From:", this);
    m_fromColor = new bv::ColorPickButton(QColor(0, 0, 0, 255), this);
    auto* toLabel = new bv::Label("To:", this);
    // Both colours start as opaque black with a tolerance of 0, so an opaque image passes through
    // unchanged until a control is set.
    m_toColor = new bv::ColorPickButton(QColor(0, 0, 0, 255), this);
    auto* toleranceLabel = new bv::Label("Tolerance:", this);
    m_tolerance = new bv::SpinBox(this);
    m_tolerance->setRange(0, 99);
    auto* differenceLabel = new bv::Label("Use Difference:", this);
    m_useDifference = new bv::CheckBox(this);
    auto* alphaLabel = new bv::Label("Check Alpha:", this);
    m_checkAlpha = new bv::CheckBox(this);
    auto* originalAlphaLabel = new bv::Label("Use Original Alpha:", this);
    m_useOriginalAlpha = new bv::CheckBox(this);
    m_fromColor->setMinimumWidth(100);
    m_fromColor->setEditAlpha(true);
    m_toColor->setEditAlpha(true);

    // The list type is spelled out because the pointers have different types, from which none
    // could be deduced. Its order is the order on the bar.
    for (QWidget* widget : std::initializer_list<QWidget*>{fromLabel, m_fromColor, toLabel, m_toColor, toleranceLabel,
                                                           m_tolerance, differenceLabel, m_useDifference, alphaLabel,
                                                           m_checkAlpha, originalAlphaLabel, m_useOriginalAlpha}) {
        addWidget(widget);
    }
    addSeparator();

    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(1000);
    connect(m_fromColor, &bv::ColorPickButton::colorChanged, this, &ImageEditorToolBar::slotDataChanged);
    connect(m_toColor, &bv::ColorPickButton::colorChanged, this, &ImageEditorToolBar::slotDataChanged);
    for (bv::CheckBox* box : {m_useDifference, m_checkAlpha, m_useOriginalAlpha}) {
        connect(box, &QCheckBox::stateChanged, this, &ImageEditorToolBar::slotDataChanged);
    }
    connect(m_tolerance, &QSpinBox::valueChanged, this, &ImageEditorToolBar::slotSpinChanged);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ImageEditorToolBar::slotDataChanged);
}

void ImageEditorToolBar::slotDataChanged()
{
    Q_EMIT dataChanged();
}

void ImageEditorToolBar::slotSpinChanged()
{
    // Restarts the full interval: changes at 0 ms and 600 ms lead to a single timeout at 1600 ms.
    m_refreshTimer.stop();
    m_refreshTimer.start();
}
