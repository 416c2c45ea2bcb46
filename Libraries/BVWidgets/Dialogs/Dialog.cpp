/*
 * Runs a dialog from its placement to its answer. The buttons, Escape and the title bar all end in
 * closeEvent, where mayCloseDialogWindow decides whether the window goes. The answer travels in
 * m_result: closeDialog sets it before closing, and showDialog returns it once the event loop has
 * ended. The mouse handlers share m_dragPosition and the MousePressed state to drag the window by
 * its content.
 */
#include "BVWidgets/Dialogs/Dialog.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Base/Positioning.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Style/IconManager.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPointer>
#include <QShowEvent>

namespace bv {

namespace {

/// Null, with an error in the log, for a value that is no result.
const char* findResultLabel(Dialog::DialogResult result)
{
    // The names of the enumerators serve as button texts, so renaming one changes what the user
    // reads.
    const char* label = QMetaEnum::fromType<Dialog::DialogResult>().valueToKey(result);
    if (!label) {
        BV_LOG_AS("bv::Dialog::generateDefaultButtons", ERROR_LOG,
                  "Unknown dialog result (" + std::to_string(result) + ")");
    }
    return label;
}

// A negative side counts as not given and keeps the present value: -1 x 300 applied to 640 x 480
// gives 640 x 300.
QSize replaceGivenSides(const QSize& size, const Size2D& sides)
{
    return {sides.getWidth() < 0 ? size.width() : sides.getWidth(),
            sides.getHeight() < 0 ? size.height() : sides.getHeight()};
}

} // namespace

Dialog::Dialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowIcon(IconManager::getApplicationIcon());
}

Dialog::Dialog(const DialogCfg& config, QWidget* parent) : Dialog(parent)
{
    m_flags = config.getFlags();
    m_name = config.getName();
    setWindowTitle(QString::fromStdString(config.getTitle()));
    setMinimumSize(replaceGivenSides(minimumSize(), config.getMinSize()));
    setMaximumSize(replaceGivenSides(maximumSize(), config.getMaxSize()));

    // A window that was never resized takes the size that its content asks for.
    if (const Size2D& initial = config.getInitialSize(); initial.getWidth() >= 0 || initial.getHeight() >= 0)
        resize(replaceGivenSides(size(), initial));
}

Dialog::DialogResult Dialog::showDialog()
{
    // Escape and the title bar set no result, and must not repeat the answer of an earlier showing.
    if (m_state.has(DialogState::Closing))
        m_result = Cancel;

    if (m_flags.has(DialogCfg::CenterOnParent) && parentWidget())
        Positioning::centerWidgetOnParent(parentWidget(), this);
    // Comes after the centering, since it corrects the position that this gave.
    if (m_flags.has(DialogCfg::FitOnScreen)) {
        const QPoint fitted = Positioning::fitOnScreen({pos(), size()}, Positioning::FitByCenter).topLeft();
        // Qt places a dialog itself as long as it was never moved, so a needless move would switch
        // that off.
        if (fitted != pos())
            move(fitted);
    }
    // A slot may delete the dialog while exec runs, and then m_result must not be read.
    const QPointer<Dialog> self(this);
    exec();
    return self ? m_result : Cancel;
}

std::list<PushButton*> Dialog::generateDefaultButtons(std::initializer_list<DialogResult> results, QLayout* layout)
{
    std::list<std::pair<QString, DialogResult>> buttons;
    for (const DialogResult result : results) {
        if (const char* label = findResultLabel(result))
            buttons.emplace_back(label, result);
    }
    return generateDefaultButtons(buttons, layout);
}

std::list<PushButton*> Dialog::generateDefaultButtons(const std::list<std::pair<QString, DialogResult>>& buttons,
                                                      QLayout* layout)
{
    std::list<PushButton*> created;
    for (const auto& [text, result] : buttons) {
        auto* button = created.emplace_back(new PushButton(text, this));
        if (layout)
            layout->addWidget(button);
        // A button with an unknown result is still made here, but closes nothing. The overload for
        // plain results leaves such a button out.
        if (findResultLabel(result))
            connect(button, &PushButton::clicked, this, [this, result = result] { closeDialog(result); });
    }
    return created;
}

// The result is set before closing, so that receivers of closingDialog can already read it. If the
// former one is Cancel and closeOk is refused, it is Cancel again afterwards.
void Dialog::closeDialog(DialogResult result)
{
    const DialogResult former = std::exchange(m_result, result);
    if (!close())
        m_result = former;
}

void Dialog::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    if (m_flags.has(DialogCfg::DragAnywhere) && event->button() == Qt::LeftButton) {
        // Global coordinates, because local ones would shift as the window moves under the cursor.
        m_dragPosition = event->globalPosition().toPoint();
        m_state.set(DialogState::MousePressed, true);
    }
}

void Dialog::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
    // Does not ask for DragAnywhere, so a drag also ends if the flag was cleared meanwhile.
    if (event->button() == Qt::LeftButton)
        m_state.set(DialogState::MousePressed, false);
}

void Dialog::mouseMoveEvent(QMouseEvent* event)
{
    QDialog::mouseMoveEvent(event);
    const QPoint position = event->globalPosition().toPoint();
    // Moves by the distance since the last event: from (100, 100) to (103, 98) the window goes 3
    // right and 2 up.
    if (m_flags.has(DialogCfg::DragAnywhere) && m_state.has(DialogState::MousePressed) && position != m_dragPosition)
        move(pos() + position - std::exchange(m_dragPosition, position));
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would hide the window on Escape without asking.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
    if (event->key() == Qt::Key_F11 && m_flags.has(DialogCfg::CenterOnF11))
        Positioning::centerWidgetOnParent(nullptr, this);
}

void Dialog::closeEvent(QCloseEvent* event)
{
    // Set even if closing is then refused, and not cleared here. It tells showDialog to reset the
    // result, while one set before the first closing attempt is kept.
    m_state.set(DialogState::Closing, true);
    if (mayCloseDialogWindow())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void Dialog::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, such as when a minimized window is restored.
    // The window then keeps its place.
    if (!event->spontaneous())
        Positioning::fitWindowOnScreen(this);
    QDialog::showEvent(event);
}

bool Dialog::mayCloseDialogWindow()
{
    // Starts as true, so a dialog without receivers closes.
    bool continueClose = true;
    Q_EMIT closingDialog(continueClose);
    return continueClose;
}

void Dialog::fillDialogConfig(DialogCfg& config) const
{
    config.setFlags(m_flags);
    config.setName(m_name);
    config.setTitle(windowTitle().toStdString());
    config.setMinSize(minimumWidth(), minimumHeight());
    config.setMaxSize(maximumWidth(), maximumHeight());
}

} // namespace bv
