#pragma once

#include "BVGui/Dialogs/DialogCfg.h"
#include "BVWidgets/Base/WidgetBase.h"

#include <QDialog>
#include <list>
#include <string>
#include <utility>

namespace bv {

class PushButton;

/// The base of every modal dialog: it ends with a result, and its closing can be refused.
class BV_WIDGETS_EXPORT Dialog : public QDialog, public WidgetBase {
    Q_OBJECT

public:
    enum DialogResult : int { Ok, Confirm, Yes, No, Retry, Cancel };
    Q_ENUM(DialogResult)

    enum class DialogState : uint64_t {
        MousePressed = 0x1, ///< The window is being dragged.
        Closing = 0x2,      ///< Closing has been asked for at least once.
    };
    using DialogStates = Flags<DialogState>;

    explicit Dialog(QWidget* parent = nullptr);
    explicit Dialog(const DialogCfg& config, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// Places the dialog as its flags say, and returns when it has closed. `Cancel` if it was deleted meanwhile.
    DialogResult showDialog();

    DialogCfg::DialogFlags dialogFlags() const { return m_flags; }
    void setDialogFlags(DialogCfg::DialogFlags flags) { m_flags = flags; }
    void setDialogFlag(DialogCfg::DialogFlag flag, bool on = true) { m_flags.set(flag, on); }

    const std::string& dialogName() const { return m_name; }
    void setDialogName(std::string name) { m_name = std::move(name); }

    DialogResult dialogResult() const { return m_result; }
    void setDialogResult(DialogResult result) { m_result = result; }

    /// `Yes` is an answer, not a success.
    bool isSuccess() const { return m_result == Ok || m_result == Confirm; }

    DialogStates getDialogState() const { return m_state; }

    /// Makes a closing button for each result, labelled with its name, and adds it to the layout if there is one.
    std::list<PushButton*> generateDefaultButtons(std::initializer_list<DialogResult> results,
                                                  QLayout* layout = nullptr);
    std::list<PushButton*> generateDefaultButtons(const std::list<std::pair<QString, DialogResult>>& buttons,
                                                  QLayout* layout = nullptr);

Q_SIGNALS:
    /// A directly connected receiver keeps the dialog open by clearing the flag.
    void closingDialog(bool& continueClose);

public Q_SLOTS:
    /// When closing is refused, the former result stays.
    void closeDialog(bv::Dialog::DialogResult result);
    void closeOk() { closeDialog(Ok); }
    void closeConfirm() { closeDialog(Confirm); }
    void closeYes() { closeDialog(Yes); }
    void closeNo() { closeDialog(No); }
    void closeRetry() { closeDialog(Retry); }
    void closeCancel() { closeDialog(Cancel); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Every dialog fits the free area of its screen, or scrolls (Positioning::fitWindowOnScreen).
    void showEvent(QShowEvent* event) override;

    /// Asked for the closing slots, the title bar's button and Escape. By default it sends `closingDialog`.
    virtual bool mayCloseDialogWindow();

    /// Writes everything but the initial size.
    void fillDialogConfig(DialogCfg& config) const;

private:
    DialogStates m_state;
    QPoint m_dragPosition;
    DialogCfg::DialogFlags m_flags;
    DialogResult m_result = Cancel;
    std::string m_name;
};

} // namespace bv
