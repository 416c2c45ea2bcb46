/*
 * Shows a message config as a QMessageBox and returns the pressed button in the config's own
 * terms. Two tables pair the config's buttons and icons with those of Qt. A filter on the box
 * waits until it is shown, then shortens a text that is too tall for the screen and moves the
 * whole of it to the details. keepOnScreen gives the same care to a box made elsewhere, and has to
 * be called before that box is shown.
 */
#include "BVWidgets/Dialogs/MessageDialog.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Base/Positioning.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace bv {

namespace {

// Read in both directions: convertButtons goes from left to right, showDialog from right to left,
// so no value may occur twice on a side. A button without a pair is left out of the box without a
// log entry.
constexpr std::pair<MessageDialogCfg::BasicButton, QMessageBox::StandardButton> messageButtons[] = {
    {MessageDialogCfg::Ok, QMessageBox::Ok},
    {MessageDialogCfg::Save, QMessageBox::Save},
    {MessageDialogCfg::SaveAll, QMessageBox::SaveAll},
    {MessageDialogCfg::Open, QMessageBox::Open},
    {MessageDialogCfg::Yes, QMessageBox::Yes},
    {MessageDialogCfg::YesToAll, QMessageBox::YesToAll},
    {MessageDialogCfg::No, QMessageBox::No},
    {MessageDialogCfg::NoToAll, QMessageBox::NoToAll},
    {MessageDialogCfg::Abort, QMessageBox::Abort},
    {MessageDialogCfg::Retry, QMessageBox::Retry},
    {MessageDialogCfg::Ignore, QMessageBox::Ignore},
    {MessageDialogCfg::Close, QMessageBox::Close},
    {MessageDialogCfg::Cancel, QMessageBox::Cancel},
    {MessageDialogCfg::Discard, QMessageBox::Discard},
    {MessageDialogCfg::Help, QMessageBox::Help},
    {MessageDialogCfg::Apply, QMessageBox::Apply},
    {MessageDialogCfg::Reset, QMessageBox::Reset},
    {MessageDialogCfg::RestoreDefaults, QMessageBox::RestoreDefaults},
};

constexpr std::pair<MessageDialogCfg::BasicIcon, QMessageBox::Icon> messageIcons[] = {
    {MessageDialogCfg::NoIcon, QMessageBox::NoIcon},     {MessageDialogCfg::Information, QMessageBox::Information},
    {MessageDialogCfg::Question, QMessageBox::Question}, {MessageDialogCfg::Warning, QMessageBox::Warning},
    {MessageDialogCfg::Critical, QMessageBox::Critical},
};

/// Fits the box once it has taken the size of its text, which it does as it is shown.
class FitWhenShown : public QObject {
public:
    // The box is the parent and deletes the filter, so m_box stays valid for as long as the filter
    // needs it.
    explicit FitWhenShown(QMessageBox& box) : QObject(&box), m_box(box) { box.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The timer fires after the show event is done, when the box has its size. With the box as
        // context, the call is dropped if the box is destroyed first.
        if (watched == &m_box && event->type() == QEvent::Show)
            QTimer::singleShot(0, &m_box, [box = &m_box] { fitShownBox(*box); });
        // The box still has to handle the event itself.
        return false;
    }

private:
    static void fitShownBox(QMessageBox& box)
    {
        const int room = Positioning::roomForWindow(&box).height();
        const QString text = box.text();
        if (box.height() > room && !text.isEmpty()) {
            const QString details = box.detailedText();
            // The whole text goes before the existing details, so shortening loses nothing.
            box.setDetailedText(details.isEmpty() ? text : text + "\n\n" + details);
            // Keeps two thirds at each turn until the box fits: of 900 characters 600, then 400,
            // then 266. The integer division reaches 0 in the end, which stops the loop even if
            // the box never fits.
            for (qsizetype kept = text.size() * 2 / 3; box.height() > room && kept > 0; kept = kept * 2 / 3)
                box.setText(text.left(kept) + "...\n\nThe whole text is in the details.");
        }
        Positioning::fitWindowOnScreen(&box);
    }

    QMessageBox& m_box;
};

} // namespace

void MessageDialog::keepOnScreen(QMessageBox& box)
{
    new FitWhenShown(box);
}

MessageDialogCfg::BasicButton MessageDialog::showDialog(const MessageDialogCfg& config, QWidget* parent)
{
    QMessageBox box(convertIcon(config.getIcon()), QString::fromStdString(config.getTitle()),
                    QString::fromStdString(config.getText()), convertButtons(config.getButtons()), parent,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    if (!config.getDetailedText().empty())
        box.setDetailedText(QString::fromStdString(config.getDetailedText()));
    // Has to come before exec, which shows the box.
    keepOnScreen(box);

    const int pressed = box.exec();
    for (const auto& [button, qtButton] : messageButtons) {
        if (qtButton == pressed)
            return button;
    }
    // NoButton counts as Cancel without an error. Another value that the table lacks is logged,
    // and gives Cancel too.
    if (pressed != QMessageBox::NoButton)
        BV_LOG_ERROR("Unknown button (" + std::to_string(pressed) + ")");
    return MessageDialogCfg::Cancel;
}

QMessageBox::StandardButtons MessageDialog::convertButtons(const MessageDialogCfg::BasicButtons& buttons)
{
    QMessageBox::StandardButtons converted;
    for (const auto& [button, qtButton] : messageButtons)
        converted.setFlag(qtButton, buttons.has(button));
    return converted;
}

// An icon that the table lacks is logged, and the message is still shown, without an icon.
QMessageBox::Icon MessageDialog::convertIcon(MessageDialogCfg::BasicIcon icon)
{
    for (const auto& [known, qtIcon] : messageIcons) {
        if (known == icon)
            return qtIcon;
    }
    BV_LOG_ERROR("Unknown icon (" + std::to_string(icon) + ")");
    return QMessageBox::NoIcon;
}

} // namespace bv
