#pragma once

#include "BVWidgets/Dialogs/Dialog.h"
#include "DesktopClient/Accounts/LoginData.h"

#include <QTimer>
#include <string>

class QComboBox;
class QLabel;

namespace bv {
class LineEdit;
class PushButton;
class ReturnMessage;
class SpinBox;

/// Requests an access token of the user, bound to the public key of the client's own signing key, for a lifetime
/// in hours or days. The token is shown and put on the clipboard, and never logged. When no token is made, the
/// expiry's place says so and why.
class TokenGenerationDialog : public Dialog {
    Q_OBJECT

public:
    struct Config {
        int maxLifetime = 30;
    };

    TokenGenerationDialog(const LoginData& login, const Config& config, QWidget* parent = nullptr);
    TokenGenerationDialog(const LoginData& login, QWidget* parent = nullptr)
        : TokenGenerationDialog(login, Config(), parent)
    {}

    /// Seconds.
    uint64_t getValidity() const;
    bool isRunning() const { return m_running; }

    SpinBox& getLifetime() const { return *m_lifetime; }
    QComboBox& getUnit() const { return *m_unit; }
    QLabel& getPreview() const { return *m_preview; }
    LineEdit& getToken() const { return *m_token; }
    QLabel& getExpiry() const { return *m_expiry; }
    PushButton& getGenerateButton() const { return *m_generate; }

    static constexpr char keyId[] = "access_token_key";

public Q_SLOTS:
    void generateToken();
    void updateDesiredLifetimePreview();
    void copyTokenToClipboard();
    void hideClipboardInfo();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Result {
        std::string token;
        std::string expiryText;

        /// Why no token was made, in words for the user; empty when one was.
        std::string failure;
    };

    static Result generateTokenWorker(LoginData login, uint64_t validity);
    static ReturnMessage sendRequest(const LoginData& login, JsonDocument request);
    void generateTokenCompleted(const Result& result);
    void setControlsLocked(bool locked);

    LoginData m_login;
    bool m_running = false;
    bool m_closeRequested = false;
    bool m_controlsLocked = false;
    QTimer m_timer;
    SpinBox* m_lifetime;
    QComboBox* m_unit;
    QLabel* m_preview;
    LineEdit* m_token;
    QLabel* m_clipboardInfo;
    QLabel* m_expiry;
    PushButton* m_generate;
    PushButton* m_close;
};

} // namespace bv
