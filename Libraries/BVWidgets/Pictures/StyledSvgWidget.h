/*
 * Declares a frame that fills itself with one icon. The path is fixed at construction and kept,
 * because each style change loads the icon again from it.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Images/SvgImagePainter.h"

#include <QFrame>
#include <memory>

namespace bv {

/// Shows an SVG picture of the icon folders in the colours of the current style.
class BV_WIDGETS_EXPORT StyledSvgWidget : public QFrame, public WidgetBase {
    Q_OBJECT

public:
    explicit StyledSvgWidget(const QString& iconPath, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    bool getMaintainAspectRatio() const { return m_maintainAspectRatio; }
    // Does not ask for a repaint, so a change shows with the next one.
    void setMaintainAspectRatio(bool maintain) { m_maintainAspectRatio = maintain; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void slotStyleChanged();

private:
    bool m_maintainAspectRatio = true;
    QString m_iconPath;
    // Null only until the constructor's body runs, and replaced as a whole on a style change.
    std::unique_ptr<SvgImagePainter> m_painter;
};

} // namespace bv
