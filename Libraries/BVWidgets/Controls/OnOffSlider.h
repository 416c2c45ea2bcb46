#pragma once

#include "BVWidgets/Export.h"

#include <QWidget>

class QPropertyAnimation;

namespace bv {

/// A switch whose knob slides over a track in the style's success or error colour.
class BV_WIDGETS_EXPORT OnOffSlider : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double knobPos READ getKnobPos WRITE setKnobPos)

public:
    explicit OnOffSlider(QWidget* parent = nullptr);

    bool getChecked() const { return m_checked; }
    void setChecked(bool checked);

    /// Whether the track shows "I" and "O".
    bool getShowLabels() const { return m_showLabels; }
    void setShowLabels(bool show);

    QSize sizeHint() const override { return {40, 18}; }

Q_SIGNALS:
    void toggled(bool checked);

public Q_SLOTS:
    void toggle() { setChecked(!m_checked); }

protected:
    void mousePressEvent(QMouseEvent* /*event*/) override { toggle(); }
    void paintEvent(QPaintEvent* event) override;

private:
    /// From 0 at the left end to 1 at the right.
    double getKnobPos() const { return m_knobPos; }
    void setKnobPos(double position);

    bool m_checked = false;
    bool m_showLabels = true;
    QPropertyAnimation* m_animation;
    double m_knobPos = 0.0;
};

} // namespace bv
