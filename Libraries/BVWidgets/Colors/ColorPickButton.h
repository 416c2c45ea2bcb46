#pragma once

#include "BVCore/Color/Color.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QFrame>

namespace bv {

class ColorPreviewBox;
class PushButton;

/// The input for a colour: a swatch, and a button that shows the channels and opens the colour dialog.
class BV_WIDGETS_EXPORT ColorPickButton : public QFrame, public WidgetBase {
    Q_OBJECT

public:
    explicit ColorPickButton(QWidget* parent = nullptr) : ColorPickButton(QColor(), parent) {}
    explicit ColorPickButton(const QColor& color, QWidget* parent = nullptr);
    explicit ColorPickButton(const Color& color, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    const QColor& color() const;
    Color bvColor() const;
    void setColor(const QColor& color);
    void setColor(const Color& color);

    bool getEditAlpha() const { return m_editAlpha; }
    void setEditAlpha(bool editAlpha);

    /// Leaves the button's tool tip to its owner.
    void useCustomToolTip(bool custom = true);
    bool isUseCustomToolTip() const { return m_customToolTip; }

    /// Until the colour or a setting changes.
    void replaceButtonText(const QString& text);

    PushButton* getPushButton() const { return m_button; }
    ColorPreviewBox* getPreviewBox() const { return m_preview; }

Q_SIGNALS:
    /// The user has confirmed another colour.
    void colorChanged();

public Q_SLOTS:
    void slotBrowse();

protected:
    void updateButtonText();

private:
    bool m_customToolTip = false;
    bool m_editAlpha = false;
    ColorPreviewBox* m_preview;
    PushButton* m_button;
};

} // namespace bv
