#pragma once

#include "BVWidgets/Dialogs/Dialog.h"
#include "DesktopClient/Accounts/LoginData.h"

#include <string>

class QBoxLayout;

namespace bv {
class JsonDocument;
class Label;
class LineEdit;
} // namespace bv

/// What the dialogs of groups, access and owners share: titles in large letters, filters over their tables, a Close
/// button at the bottom, and requests to the credential service under the user's login.
class MembershipDialog : public bv::Dialog {
    Q_OBJECT

protected:
    MembershipDialog(const LoginData& login, QWidget* parent);

    /// A title in letters twice the usual size.
    static bv::Label* createTitle(const QString& text);
    static bv::LineEdit* createFilter();
    /// Adds the line with the Close button, which cancels the dialog.
    void addCloseButton(QBoxLayout& layout);

    /// The reply, whatever it says. A token that the request renewed is the one that later requests carry.
    std::string send(const std::string& origin, bv::JsonDocument request);

    LoginData m_login;
};
