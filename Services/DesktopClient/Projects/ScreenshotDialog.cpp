/*
 * Lets the user pick a section of a screenshot and confirm or cancel. The dialog only arranges the
 * controls; the picture and the selection live in the PixmapEditWidget, to which the setters and
 * getResultPixmap forward.
 */
#include "DesktopClient/Projects/ScreenshotDialog.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Pictures/PixmapEditWidget.h"
#include "BVWidgets/Style/IconManager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace bv {

ScreenshotDialog::ScreenshotDialog(QWidget* parent) : Dialog(parent), m_edit(new PixmapEditWidget)
{
    setWindowTitle("Screenshot");
    setWindowIcon(IconManager::getApplicationIcon());
    auto* layout = new QVBoxLayout(this);
    auto* hint = new Label("Use the mouse to select the area of the screenshot you want to keep.");
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    QFont font = hint->font();
    font.setItalic(true);
    hint->setFont(font);
    layout->addWidget(hint);
    auto* view = new QHBoxLayout;
    // Equal stretches on both sides keep the editor, which setResultSize gives a fixed size,
    // centred in a wider dialog.
    view->addStretch(1);
    view->addWidget(m_edit);
    view->addStretch(1);
    layout->addLayout(view, 1);
    auto* buttons = new QHBoxLayout;
    auto* confirm = new PushButton("Confirm");
    auto* cancel = new PushButton("Cancel");
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(confirm, &QPushButton::clicked, this, &ScreenshotDialog::closeConfirm);
    connect(cancel, &QPushButton::clicked, this, &ScreenshotDialog::closeCancel);
}

void ScreenshotDialog::setPixmap(const QPixmap& pixmap)
{
    m_edit->setPixmap(pixmap);
}

// The editor is shown exactly as large as the result size it is given, so for 400 x 300 it takes
// up 400 x 300 in the layout.
void ScreenshotDialog::setResultSize(const QSize& size)
{
    m_edit->setFixedSize(size);
    m_edit->setResultSize(size);
}

QPixmap ScreenshotDialog::getResultPixmap() const
{
    return m_edit->getResultPixmap();
}

} // namespace bv
