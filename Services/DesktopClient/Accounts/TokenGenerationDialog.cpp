/*
 * Lets the user choose a lifetime, asks the authorization service for an access token of that
 * lifetime, and shows the token with its expiry while copying it to the clipboard. generateToken
 * starts a detached thread that runs generateTokenWorker on copies, and the result comes back as a
 * queued call of generateTokenCompleted in the application's thread. m_running spans that time: it
 * blocks a second request and keeps the dialog from closing. Failures travel as text in the
 * Result, not as exceptions, and an empty failure text means success.
 */
#include "DesktopClient/Accounts/TokenGenerationDialog.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVCrypto/Stores/GlobalCryptoKeyStore.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Accounts/Credentials.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

namespace bv {

namespace tokenKeys = keys::credentials;

TokenGenerationDialog::TokenGenerationDialog(const LoginData& login, const Config& config, QWidget* parent)
    : Dialog(parent), m_login(login), m_lifetime(new SpinBox(1, config.maxLifetime, config.maxLifetime)),
      m_unit(new QComboBox), m_preview(new Label), m_token(new LineEdit), m_clipboardInfo(new Label(" ")),
      m_expiry(new Label), m_generate(new PushButton("Generate Token")), m_close(new PushButton("Close"))
{
    setWindowTitle("Create Access Token");
    setWindowIcon(IconManager::getApplicationIcon());
    auto* layout = new QVBoxLayout(this);
    auto* lifetimeRow = new QHBoxLayout;
    lifetimeRow->addWidget(new Label("Lifetime:"));
    m_lifetime->setFieldName("Lifetime");
    lifetimeRow->addWidget(m_lifetime, 1);
    // The item data, not the label, tells getValidity the unit: 1 is days, anything else hours.
    m_unit->addItem("Hours", 0);
    m_unit->addItem("Days", 1);
    m_unit->setCurrentIndex(1);
    lifetimeRow->addWidget(m_unit);
    layout->addLayout(lifetimeRow);
    m_preview->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_preview);

    auto* tokenBox = new QGroupBox("Token");
    auto* tokenLayout = new QVBoxLayout(tokenBox);
    m_token->setReadOnly(true);
    tokenLayout->addWidget(m_token);
    QFont infoFont = m_clipboardInfo->font();
    infoFont.setItalic(true);
    // A font sized in pixels has the point size -1, and setPointSize refuses values below 1.
    infoFont.setPointSize(std::max(1, infoFont.pointSize() - 1));
    m_clipboardInfo->setFont(infoFont);
    tokenLayout->addWidget(m_clipboardInfo);
    m_expiry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_expiry->setWordWrap(true);
    tokenLayout->addWidget(m_expiry);
    layout->addWidget(tokenBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_generate);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_lifetime, &SpinBox::valueChanged, this, &TokenGenerationDialog::updateDesiredLifetimePreview);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &TokenGenerationDialog::updateDesiredLifetimePreview);
    // A click leaves the focus in the lifetime, whose refused text would otherwise give way to the value before it
    // just as the token is made for that value.
    m_generate->setFocusPolicy(Qt::TabFocus);
    connect(m_generate, &QPushButton::clicked, this, &TokenGenerationDialog::generateToken);
    connect(m_close, &QPushButton::clicked, this, &TokenGenerationDialog::closeCancel);
    // The expiry counts from now, so the preview moves on each second even without input.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TokenGenerationDialog::updateDesiredLifetimePreview);
    m_timer.start();
    // Without this call the preview would stay empty until the first tick.
    updateDesiredLifetimePreview();
    resize(340, 200);
}

uint64_t TokenGenerationDialog::getValidity() const
{
    // In seconds: 2 days give 172800 and 2 hours give 7200. The product is 64 bits wide, since
    // 30000 days, or 2592000000 seconds, would overflow a 32-bit int.
    const uint64_t unit = m_unit->currentData().toInt() == 1 ? 86400 : 3600;
    return static_cast<uint64_t>(m_lifetime->value()) * unit;
}

void TokenGenerationDialog::updateDesiredLifetimePreview()
{
    if (const QString reason = m_lifetime->getInputErrorText(); !reason.isEmpty()) {
        m_preview->setText(reason);
        return;
    }
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(static_cast<qint64>(getValidity()));
    m_preview->setText("Expires on the " + expiry.toString("yyyy-MM-dd") + " at " + expiry.toString("hh:mm:ss") +
                       " UTC");
}

void TokenGenerationDialog::setControlsLocked(bool locked)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_lifetime, m_token, m_generate, m_close})
        control->setEnabled(!locked);
    // Remembered so that generateTokenCompleted knows to unlock and to restart the timer that
    // generateToken stopped.
    m_controlsLocked = locked;
}

void TokenGenerationDialog::generateToken()
{
    // A lifetime that is refused makes no token, neither of another lifetime.
    if (m_running || !m_lifetime->getInputErrorText().isEmpty()) {
        updateDesiredLifetimePreview();
        return;
    }
    m_running = true;
    if (!m_controlsLocked) {
        m_timer.stop();
        setControlsLocked(true);
    }
    m_expiry->clear();
    // getValidity is read here, before the thread starts; the thread gets copies and touches no
    // widget. The QPointer becomes null when the dialog is destroyed.
    std::thread([self = QPointer<TokenGenerationDialog>(this), login = m_login, validity = getValidity()] {
        const Result result = generateTokenWorker(login, validity);
        // Posted to the application object, which does not depend on the dialog's lifetime. self
        // is tested only in the thread that runs the posted call, where the widgets live.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result] {
                if (self)
                    self->generateTokenCompleted(result);
            },
            Qt::QueuedConnection);
    }).detach();
}

namespace {

/// A reason as the end of a sentence.
std::string asSentence(std::string reason)
{
    // "Key refused" with a trailing space and newline ends as "Key refused.", while "Why?" keeps
    // its own mark.
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\n'))
        reason.pop_back();
    if (reason.empty())
        return "No reason was given.";
    if (reason.back() != '.' && reason.back() != '!' && reason.back() != '?')
        reason += '.';
    return reason;
}

/// A refusal is told by its reason; a token comes in a return message.
ReturnMessage readReply(const std::string& reply)
{
    if (std::string reason = readRefusal(reply); !reason.empty())
        return ReturnMessage::failed(std::move(reason));
    return ReturnMessage::fromJson(reply);
}

// Exactly 64 lower-case hexadecimal digits; a capital "A" or a trailing space already fails.
bool isTokenText(const std::string& token)
{
    return token.size() == 64 && std::all_of(token.begin(), token.end(),
                                             [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

// Runs in the worker thread. It is called without a dialog object, so it cannot reach for the
// widgets or other members.
TokenGenerationDialog::Result TokenGenerationDialog::generateTokenWorker(LoginData login, uint64_t validity)
{
    constexpr char origin[] = "bv::TokenGenerationDialog::generateTokenWorker";
    // Logs the full sentence and returns it with token and expiry left empty.
    const auto fail = [&origin](const std::string& reason) {
        Result failed{{}, {}, "No token was made. " + asSentence(reason)};
        BV_LOG_AS(origin, ERROR_LOG, failed.failure);
        return failed;
    };
    // Nothing may leave this method as an exception: uncaught in a std::thread, it would end the
    // process.
    try {
        CryptoBytes publicKey;
        // An inner block, so that trouble with the key gets its own wording instead of that of the
        // outer handler.
        try {
            if (!GlobalCryptoKeyStore::hasKey(keyId)) {
                const std::string created = GlobalCryptoKeyStore::createKey(keyId);
                // The key is looked up by keyId afterwards, so one that was created under another
                // ID is removed instead of being left in the store.
                if (created != keyId && !GlobalCryptoKeyStore::removeKey(created))
                    throw std::runtime_error("Failed to remove newly created key with ID: " + created);
            }
            publicKey = GlobalCryptoKeyStore::getPublicKey(keyId);
            if (publicKey.empty())
                throw std::runtime_error(std::string("Failed to retrieve public key for key ID: ") + keyId);
        } catch (const std::exception& error) {
            return fail(std::string("The signing key of this client could not be made or read: ") + error.what());
        }

        JsonDocument request;
        // Only the public half of the key is sent, and the validity is in seconds.
        request.add("action", std::string(actions::credentials::GenerateAccessToken))
            .add(tokenKeys::PublicKey, String::toBase64Url(std::span<const uint8_t>(publicKey)))
            .add(tokenKeys::Validity, validity);
        const ReturnMessage reply = sendRequest(login, std::move(request));
        if (!reply.isOk())
            return fail(reply.getWhat());
        // Only a whole token is one: the reply's text is not shown, since it may hold a token after all.
        JsonDocument content;
        // The types are tested before the values are read, and the chain stops at the first test
        // that fails.
        if (!content.fromJson(reply.getWhat()) || !content.IsObject() || !json::isString(content, tokenKeys::Token) ||
            !isTokenText(json::getString(content, tokenKeys::Token)) || !json::isInt64(content, tokenKeys::Expires))
            return fail("The reply of the authorization service holds no token");
        // The expiry counts milliseconds since 1970 in UTC, unlike the validity in seconds.
        const QDateTime expiry = QDateTime::fromMSecsSinceEpoch(
            static_cast<qint64>(json::getInt64(content, tokenKeys::Expires)), QTimeZone::utc());
        return Result{json::getString(content, tokenKeys::Token),
                      "Valid until " + expiry.toString("yyyy-MM-dd hh:mm:ss").toStdString() + " UTC",
                      {}};
    } catch (const std::exception& error) {
        return fail(error.what());
    } catch (...) {
        return fail("Unknown error occurred while generating token");
    }
}

// Takes the request by value because the credentials are added to it.
ReturnMessage TokenGenerationDialog::sendRequest(const LoginData& login, JsonDocument request)
{
    try {
        // Checked first, since without a valid login there may be no service URL or credential to
        // send.
        if (!login.isValid())
            return ReturnMessage::failed("You are not logged in, so the authorization service cannot be asked");
        Authentication::addCredentials(login, request);
        std::string reply;
        if (!msg::send({}, login.authorizationUrl, MessageType::ExecuteOneWayTls, request.toJson(), reply,
                       msg::DefaultTimeout, msg::LogRequest))
            return ReturnMessage::failed("The authorization service at " + login.authorizationUrl +
                                         " could not be reached");
        return readReply(reply);
    } catch (const std::exception& error) {
        return ReturnMessage::failed(std::string("The request could not be sent to the authorization service: ") +
                                     error.what());
    } catch (...) {
        return ReturnMessage::failed("Unknown error occurred while sending request to authorization service");
    }
}

void TokenGenerationDialog::generateTokenCompleted(const Result& result)
{
    // Unlocking comes first: it enables m_generate, which the success branch below disables again.
    if (m_controlsLocked) {
        setControlsLocked(false);
        m_timer.start();
        updateDesiredLifetimePreview();
    }
    // Cleared before closeCancel can run below, as closeEvent refuses to close while it is set.
    m_running = false;
    if (result.failure.empty()) {
        m_token->setText(QString::fromStdString(result.token));
        m_expiry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Takes back the height that an earlier failure may have set.
        m_expiry->setMinimumHeight(0);
        m_expiry->setText(QString::fromStdString(result.expiryText));
        // One token for each run of the dialog.
        m_generate->setEnabled(false);
        copyTokenToClipboard();
        // A close that was asked for meanwhile is not carried out here, so the new token stays in
        // view.
        return;
    }
    // Where the expiry of the token would be, so that the preview above is not taken for one.
    m_expiry->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_expiry->setText(QString::fromStdString(result.failure));
    // A reason may take several lines, which the dialog grows to show whole; the group box around the label does not
    // pass on the height that its width calls for.
    m_expiry->setMinimumHeight(m_expiry->heightForWidth(m_expiry->width()));
    // The dialog only grows here: with a height of 200 and a minimum of 260 it becomes 260, and a
    // taller one keeps its size.
    resize(width(), std::max(height(), minimumSizeHint().height()));
    if (m_closeRequested)
        closeCancel();
}

void TokenGenerationDialog::copyTokenToClipboard()
{
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(m_token->text());
    m_clipboardInfo->setText("Token copied to clipboard");
    // The hint goes after three seconds. With this dialog as context, the timer does not fire into
    // a destroyed one.
    QTimer::singleShot(3000, this, &TokenGenerationDialog::hideClipboardInfo);
}

void TokenGenerationDialog::hideClipboardInfo()
{
    m_clipboardInfo->setText(" ");
}

void TokenGenerationDialog::closeEvent(QCloseEvent* event)
{
    // The worker reports to this dialog, which therefore stays until it has.
    if (m_running) {
        // generateTokenCompleted makes up for the ignored close once the request has failed.
        m_closeRequested = true;
        event->ignore();
        return;
    }
    Dialog::closeEvent(event);
}

} // namespace bv
