#pragma once

#include "BVGui/Dialogs/Painter2DDialogFilter.h"
#include "BVGui/Painters/Painter2D.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QFrame>
#include <memory>

namespace bv {

class Painter2DPreview;
class PushButton;

/// The input for a painter: a swatch, and a button that describes the painter as fully as its width allows.
class BV_WIDGETS_EXPORT Painter2DEditButton : public QFrame, public WidgetBase {
    Q_OBJECT

public:
    /// Starts with a plain fill.
    explicit Painter2DEditButton(QWidget* parent = nullptr);
    explicit Painter2DEditButton(std::unique_ptr<Painter2D> painter, QWidget* parent = nullptr);

    /// Keeps a copy.
    explicit Painter2DEditButton(const Painter2D* painter, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    const Painter2D* getPainter() const { return m_painter.get(); }
    void setPainter(std::unique_ptr<Painter2D> painter);

    /// Keeps a copy.
    void setPainter(const Painter2D* painter);

    /// What the user may choose from.
    const Painter2DDialogFilter& getFilter() const { return m_filter; }
    void setFilter(const Painter2DDialogFilter& filter) { m_filter = filter; }

    PushButton* getPushButton() const { return m_button; }

    /// Shows the text in place of the description until the next painter is set.
    void replaceButtonText(const QString& text);

Q_SIGNALS:
    /// The user has confirmed a painter. The setters do not send it.
    void painter2DChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private Q_SLOTS:
    void slotClicked();

private:
    void updateText();

    Painter2DDialogFilter m_filter;
    std::unique_ptr<Painter2D> m_painter;
    PushButton* m_button;
    Painter2DPreview* m_preview;
    QString m_replacementText;
};

} // namespace bv
