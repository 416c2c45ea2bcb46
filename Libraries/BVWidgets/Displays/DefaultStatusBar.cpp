#include "BVWidgets/Displays/DefaultStatusBar.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/ProgressBar.h"

#include <QHBoxLayout>
#include <QRegularExpression>

namespace bv {

namespace {

/// What a terminal would show of a program's text: the last of its lines, or of the parts that a carriage return
/// overwrites, that is not blank.
QString lastVisibleLine(const QString& text)
{
    const QStringList lines = text.split(QRegularExpression("[\\r\\n]"), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (const QString simplified = line->simplified(); !simplified.isEmpty())
            return simplified;
    }
    return {};
}

} // namespace

DefaultStatusBar::DefaultStatusBar(QWidget* parent)
    : StatusBar(parent), m_messageLabel(new Label), m_progressBar(new ProgressBar), m_progressLabel(new Label)
{
    addArea()->addWidget(m_messageLabel);
    m_leftLayout = addArea();

    auto* spacer = new QWidget(this);
    spacer->setFixedHeight(28);
    addWidget(spacer, 1);

    m_rightLayout = addArea();
    QHBoxLayout* progressLayout = addArea();
    progressLayout->addWidget(m_progressLabel);
    progressLayout->addWidget(m_progressBar);
    m_progressBar->setFixedWidth(180);
    hideProgress();
    m_rightCornerLayout = addArea();

    m_messageTimer.setSingleShot(true);
    m_messageTimer.callOnTimeout(this, &DefaultStatusBar::hideStateMessage);
    m_progressTimer.setSingleShot(true);
    m_progressTimer.callOnTimeout(this, &DefaultStatusBar::hideProgress);
}

void DefaultStatusBar::addLeftWidget(QWidget* widget)
{
    m_leftLayout->addWidget(widget);
}

void DefaultStatusBar::addRightWidget(QWidget* widget)
{
    m_rightLayout->addWidget(widget);
}

void DefaultStatusBar::addRightCornerWidget(QWidget* widget)
{
    m_rightCornerLayout->addWidget(widget);
}

void DefaultStatusBar::removeLeftWidget(QWidget* widget)
{
    m_leftLayout->removeWidget(widget);
}

void DefaultStatusBar::removeRightWidget(QWidget* widget)
{
    m_rightLayout->removeWidget(widget);
}

void DefaultStatusBar::removeRightCornerWidget(QWidget* widget)
{
    m_rightCornerLayout->removeWidget(widget);
}

void DefaultStatusBar::showStateMessage(const QString& message)
{
    m_messageTimer.stop();
    setLabelText(m_messageLabel, message);
    m_messageLabel->show();
    // The bar gives the label its new width at once: a paint or a screenshot before the posted layout requests would
    // show the new text cut to the old one's width.
    if (QLayout* area = m_messageLabel->parentWidget()->layout())
        area->activate();
    if (layout())
        layout()->activate();
}

void DefaultStatusBar::hideStateMessageDelayed(int timeoutMs)
{
    m_messageTimer.start(timeoutMs);
}

void DefaultStatusBar::hideStateMessage()
{
    m_messageLabel->hide();
}

void DefaultStatusBar::showProgress(const QString& message, int progress)
{
    m_progressTimer.stop();
    setLabelText(m_progressLabel, message);
    m_progressBar->setRange(0, progress < 0 ? 0 : 100);
    if (progress >= 0)
        m_progressBar->setValue(progress);
    m_progressLabel->show();
    m_progressBar->show();
}

void DefaultStatusBar::hideProgressDelayed(int timeoutMs)
{
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(100);
    m_progressTimer.start(timeoutMs);
}

void DefaultStatusBar::hideProgress()
{
    m_progressLabel->hide();
    m_progressBar->hide();
}

void DefaultStatusBar::setProgressValue(int progress)
{
    if (progress >= 0 && progress <= 100)
        m_progressBar->setValue(progress);
    else
        BV_LOG_ERROR("Progress bar value out of range: " + std::to_string(progress));
}

/// A service's text can be long or many lines, and a label asks for its text's width: the window would grow beyond the
/// screen. So a label shows one line, elided to a third of the window, and the whole text as its tool tip.
void DefaultStatusBar::setLabelText(Label* label, const QString& text) const
{
    const QString line = lastVisibleLine(text);
    const int available = std::max(window()->width(), 600) / 3;
    const QString shown = label->fontMetrics().elidedText(line, Qt::ElideRight, available);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

QHBoxLayout* DefaultStatusBar::addArea()
{
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins({});
    addWidget(area);
    return layout;
}

} // namespace bv
