#pragma once

#include "BVWidgets/Dialogs/Dialog.h"

#include <QPixmap>

namespace bv {

class PixmapEditWidget;

/// Lets the user choose the part of a grabbed picture to keep, scaled into a fixed size.
class ScreenshotDialog : public Dialog {
    Q_OBJECT

public:
    explicit ScreenshotDialog(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    /// Also the size of the view, and the aspect ratio of every selection.
    void setResultSize(const QSize& size);
    /// The selection, or the whole picture, scaled into the result size.
    QPixmap getResultPixmap() const;

    PixmapEditWidget& getEditWidget() const { return *m_edit; }

private:
    PixmapEditWidget* m_edit;
};

} // namespace bv
