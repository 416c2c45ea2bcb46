/*
 * Slides a content widget open and shut below a title row by animating the fixed height of the
 * area that holds it. The toggle button flips the expanded state, which sets the direction of one
 * animation between 0 and the expanded height. Each step resizes the area, and the end of the
 * slide shows or hides the drag handle. New content or a drag of the handle changes the expanded
 * height, which updateChild hands to both the animation and the area.
 */
#include "BVWidgets/Containers/ExpanderWidget.h"

#include "BVWidgets/Controls/ToolButton.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariant>
#include <QVariantAnimation>
#include <Qt>
#include <algorithm>
#include <utility>

namespace bv {

namespace {

constexpr int c_expanderTitleHeight = 25;
constexpr int c_expanderHandleHeight = 5;
constexpr int c_expanderLeastContentHeight = 20;

} // namespace

ExpanderWidget::ExpanderWidget(const QString& title, QWidget* parent)
    : QWidget(parent), m_toggleButton(new ToolButton(title, this)), m_animation(new QVariantAnimation(this)),
      m_childArea(new QWidget(this)), m_resizeHandle(new QFrame(this))
{
    setObjectName("BV_ExpanderWidget");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_childArea->setObjectName("BV_ExpanderWidgetChildArea");
    m_childArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_childArea->setFixedHeight(0);
    (new QVBoxLayout(m_childArea))->setContentsMargins({});

    m_resizeHandle->setObjectName("BV_ExpanderWidgetResizeHandle");
    m_resizeHandle->setFixedHeight(c_expanderHandleHeight);
    m_resizeHandle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_resizeHandle->setCursor(Qt::SizeVerCursor);
    m_resizeHandle->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(createTitleRow());
    layout->addWidget(m_childArea);
    layout->addWidget(m_resizeHandle);
    // Takes up the spare height, so the title row stays at the top while the section is shut.
    layout->addStretch(1);

    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& height) { m_childArea->setFixedHeight(height.toInt()); });
    connect(m_animation, &QVariantAnimation::finished, this, &ExpanderWidget::animationFinished);
    connect(m_toggleButton, &ToolButton::clicked, this, &ExpanderWidget::toggle);
}

ExpanderWidget::~ExpanderWidget()
{
    m_animation->stop();
}

QString ExpanderWidget::getTitle() const
{
    return m_toggleButton->text();
}

void ExpanderWidget::setTitle(const QString& title)
{
    m_toggleButton->getAction()->setText(title);
}

void ExpanderWidget::setWidget(QWidget* widget)
{
    if (m_content && m_content != widget) {
        // Losing its parent takes the old content out of the layout at once, whereas deleteLater
        // waits for the event loop.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = widget;
    if (!widget)
        return;
    m_childArea->layout()->addWidget(widget);
    m_minimumContentHeight = std::max(c_expanderLeastContentHeight, widget->minimumHeight());
    // A size hint of 12 without a minimum height gives 20 for both values; a hint of 150 gives a
    // minimum of 20 and an expanded height of 150.
    m_expandedHeight = std::max(m_minimumContentHeight, widget->sizeHint().height());
    updateChild();
}

void ExpanderWidget::animationFinished()
{
    // Reached at the end of either direction, so the handle appears only once the section is fully
    // open and stays until it is fully shut.
    m_resizeHandle->setVisible(m_expanded);
}

void ExpanderWidget::mousePressEvent(QMouseEvent* event)
{
    // The handle is a plain QFrame, which leaves mouse presses to its parent. They arrive here in
    // this widget's coordinates, the same ones that the handle's geometry uses.
    if (!m_resizeHandle->geometry().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
    } else if (m_expanded) {
        // With a height of 100 and the pointer at global y 400 the offset is -300; moving the
        // pointer to 430 then gives a height of 130.
        m_dragOffset = m_childArea->height() - qRound(event->globalPosition().y());
        setCursor(Qt::SizeVerCursor);
    }
}

void ExpanderWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragOffset) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int wanted = std::max(m_minimumContentHeight, *m_dragOffset + qRound(event->globalPosition().y()));
    // Leaves room for the title row and the handle within the maximum height: a maximum of 500
    // allows 470 for the content. This limit is applied last, so it wins over the minimum content
    // height.
    m_expandedHeight = std::min(wanted, maximumHeight() - c_expanderHandleHeight - c_expanderTitleHeight);
    updateChild();
}

void ExpanderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag and tells in the same step whether there was one.
    if (std::exchange(m_dragOffset, std::nullopt))
        unsetCursor();
    else
        QWidget::mouseReleaseEvent(event);
}

QWidget* ExpanderWidget::createTitleRow()
{
    m_toggleButton->setObjectName("BV_ExpanderWidgetToggle");
    m_toggleButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggleButton->setArrowType(Qt::RightArrow);
    m_toggleButton->setFixedHeight(c_expanderTitleHeight);

    auto* line = new QFrame;
    line->setObjectName("BV_ExpanderWidgetHeaderLine");
    line->setFrameShape(QFrame::HLine);

    auto* row = new QWidget(this);
    row->setObjectName("BV_ExpanderWidgetTitle");
    row->setFixedHeight(c_expanderTitleHeight);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(m_toggleButton, 0, Qt::AlignLeft);
    layout->addWidget(line, 1);
    return row;
}

void ExpanderWidget::setExpanded(bool expanded)
{
    // Without content the state is not even stored. Otherwise a request for the current state ends
    // here and does not start the animation again.
    if (!m_content || std::exchange(m_expanded, expanded) == expanded)
        return;
    m_toggleButton->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);

    // An animation that is running turns round where it stands.
    m_animation->setDirection(expanded ? QVariantAnimation::Forward : QVariantAnimation::Backward);
    m_animation->start();
}

// Applies a new height at once, without a slide, so the section follows the pointer during a drag.
// The next toggle slides to or from that height.
void ExpanderWidget::updateChild()
{
    m_animation->setStartValue(0);
    m_animation->setEndValue(m_expandedHeight);
    m_childArea->setFixedHeight(m_expanded ? m_expandedHeight : 0);
}

} // namespace bv
