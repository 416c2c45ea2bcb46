#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QWidget>
#include <optional>

class QFrame;
class QVariantAnimation;

namespace bv {

class ToolButton;

/// A titled section whose content slides open and shut. The user drags the open section's lower edge to resize it.
class BV_WIDGETS_EXPORT ExpanderWidget : public QWidget, public WidgetBase {
    Q_OBJECT

public:
    explicit ExpanderWidget(QWidget* parent = nullptr) : ExpanderWidget(QString(), parent) {}
    explicit ExpanderWidget(const QString& title, QWidget* parent = nullptr);
    ~ExpanderWidget() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    QString getTitle() const;
    void setTitle(const QString& title);

    /// Takes the widget over, and deletes the former one. Without content the section does not open.
    void setWidget(QWidget* widget);

public Q_SLOTS:
    void expand() { setExpanded(true); }
    void collapse() { setExpanded(false); }
    void toggle() { setExpanded(!m_expanded); }
    void animationFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* createTitleRow();
    void setExpanded(bool expanded);
    void updateChild();

    ToolButton* m_toggleButton;
    QVariantAnimation* m_animation;
    QWidget* m_childArea;
    QFrame* m_resizeHandle;
    QWidget* m_content = nullptr;
    bool m_expanded = false;
    int m_minimumContentHeight = 0;
    int m_expandedHeight = 0;

    /// While the handle is dragged: the height less the pointer's global y.
    std::optional<int> m_dragOffset;
};

} // namespace bv
