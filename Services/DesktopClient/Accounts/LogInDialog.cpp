/*
 * Runs the login window: it restores the stored settings, offers the user's hub session services
 * and shows the controls that fit the login type of the chosen one. The service list is loaded
 * first and then copied into the selector, whose item data are indices into m_sessionServices, so
 * both must be rebuilt together. Signals are connected only after the stored values are in place,
 * which keeps these from being handled as user input. Later selections pass through
 * slotHSSChanged, which opens the list editor or switches the mode. A service from the start
 * arguments is held in m_enforcedEntry and overrides the selector.
 */
#include "DesktopClient/Accounts/LogInDialog.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/ComboButton.h"
#include "BVWidgets/Controls/InteractiveLabel.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Accounts/LocalBackEnd.h"
#include "DesktopClient/Accounts/LogInHSSEditDialog.h"
#include "DesktopClient/Accounts/SavedPassword.h"
#include "DesktopClient/Accounts/StartArgumentParser.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Single sign-on needs less height because the name, password and save rows are hidden; a switch
// between the two modes changes the window by 515 - 460 = 55 pixels.
constexpr int dialogWidth = 350;
constexpr int passwordHeight = 515;
constexpr int singleSignOnHeight = 460;
// Fills the password field in place of a saved password. slotPasswordChanged relies on it
// consisting of '*' alone, and takes its length from here.
constexpr char passwordPlaceholder[] = "******";

} // namespace

LogInDialog::LogInDialog() : m_settings("Bravine", "DesktopClient")
{
    buildControls();

    m_passwordModeUserName = m_settings.value("LastUsername", QString()).toString();
    m_userName->setText(m_passwordModeUserName);
    m_savePassword->setChecked(m_settings.value("LastSavePassword", false).toBool());
    // Older clients kept the password in the settings file; it moves to the owner-only file.
    if (m_settings.contains("LastPassword"))
        m_settings.remove("LastPassword");
    // The field gets only the placeholder, while the saved value and the address it belongs to
    // stay in members. slotPasswordChanged is not connected yet; otherwise a later change of this
    // order could make it strip the placeholder again.
    if (const std::optional<SavedPassword> saved = SavedPassword::read()) {
        m_savedPassword = saved->password;
        m_savedPasswordAddress = saved->address;
        m_password->setText(passwordPlaceholder);
        m_savedPasswordInUse = true;
    }

    initializeHssData();
    // The back end that was started beside this client is offered even before the user stored it.
    if (const std::optional<LogInHSSEntry> local = getLocalBackEnd()) {
        // Host and port decide whether the local service is already listed, not the name: an entry
        // the user called "Test" with the same host and port prevents a second one.
        const bool stored =
            std::any_of(m_sessionServices.begin(), m_sessionServices.end(), [&](const LogInHSSEntry& entry) {
                return entry.getUrl() == local->getUrl() && entry.getPort() == local->getPort();
            });
        // The entry is added in memory only and reaches the settings with the next
        // storeSessionServiceList. It must be added before the selector is filled, or it would
        // have no item.
        if (!stored)
            m_sessionServices.push_back(*local);
    }
    fillSessionServiceSelector();
    const QString selectedName = m_settings.value("SessionServiceURL", QString()).toString();
    int selected = -1;
    // The loop has no early exit, so among entries with the same name the last one wins: with
    // matches at 1 and 3, index 3 is selected. Without a match the first entry is taken, and -1
    // remains only for an empty list.
    for (size_t index = 0; index < m_sessionServices.size(); index++)
        if (m_sessionServices[index].getName() == selectedName)
            selected = static_cast<int>(index);
    if (selected < 0 && !m_sessionServices.empty())
        selected = 0;
    if (selected >= 0)
        m_sessionServiceSelector->setCurrentIndex(selected);

    // Places the window around the centre of the usable screen area, using half of 350 x 515,
    // which is 175 and 257 pixels after integer division. A stored position replaces this, but
    // only when both coordinates exist.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.center() - QPoint(dialogWidth / 2, passwordHeight / 2));
    if (m_settings.contains("LogInPos.X") && m_settings.contains("LogInPos.Y"))
        move(m_settings.value("LogInPos.X").toInt(), m_settings.value("LogInPos.Y").toInt());

    connectControls();

    // A new user has no entry yet, and the selector shows its placeholder: no entry is current, which is no fault.
    if (selected < 0)
        return;
    // The selection above was made before slotHSSChanged was connected, so the matching mode has
    // to be applied here by hand. For single sign-on the window keeps its initial height, and only
    // the minimum is lowered.
    if (const std::optional<LogInHSSEntry> entry = findCurrentHssEntry()) {
        if (entry->getLoginType() == bv::LoginType::SingleSignOn)
            setControlsForSingleSignOn(false);
        else
            setControlsForLogIn();
    }
}

LogInDialog::~LogInDialog() = default;

void LogInDialog::buildControls()
{
    setObjectName("LogInDialog");
    setWindowTitle("Bravine Login");
    setWindowIcon(bv::IconManager::getApplicationIcon());
    // A frameless window has no title bar to grab, which is why dragging is enabled through the
    // dialog flags below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setMinimumSize(dialogWidth, passwordHeight);
    resize(dialogWidth, passwordHeight);
    setDialogFlag(bv::DialogCfg::DragAnywhere);
    setDialogFlag(bv::DialogCfg::CenterOnF11);
    setDialogFlag(bv::DialogCfg::FitOnScreen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new bv::Label(" "));
    auto* image = new bv::Label;
    image->setObjectName("LogInDialogImageView");
    image->setPixmap(bv::IconManager::getPixmap("Images/BravineIcon.png")
                         .scaled(192, 192, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->setAlignment(Qt::AlignCenter);
    layout->addWidget(image);
    layout->addWidget(new bv::Label(" "));

    auto* grid = new QGridLayout;
    m_sessionServiceSelector = new bv::ComboButton;
    m_sessionServiceSelector->setPlaceholderText("Click to Select");
    m_sessionServiceSelector->setToolTip("Select the Hub Session Service to connect to. Select the \"< Edit >\" "
                                         "option to add/edit available connections.");
    m_userNameLabel = new bv::Label("Username:");
    m_userName = new bv::LineEdit;
    m_passwordLabel = new bv::Label("Password:");
    m_password = new bv::LineEdit;
    m_password->setEchoMode(QLineEdit::Password);
    m_newPasswordLabel = new bv::Label("New Password:");
    m_newPassword = new bv::LineEdit;
    m_newPassword->setEchoMode(QLineEdit::Password);
    m_confirmLabel = new bv::Label("Confirm Password:");
    m_confirm = new bv::LineEdit;
    m_confirm->setEchoMode(QLineEdit::Password);
    m_savePassword = new bv::CheckBox("Save Password");
    m_savePassword->setObjectName("LogInDialogSavePassword");

    grid->addWidget(new bv::Label("Hub Session Service:"), 0, 0);
    grid->addWidget(m_sessionServiceSelector, 0, 1);
    grid->addWidget(m_userNameLabel, 1, 0);
    grid->addWidget(m_userName, 1, 1);
    grid->addWidget(m_passwordLabel, 2, 0);
    grid->addWidget(m_password, 2, 1);
    grid->addWidget(m_newPasswordLabel, 3, 0);
    grid->addWidget(m_newPassword, 3, 1);
    grid->addWidget(m_confirmLabel, 4, 0);
    grid->addWidget(m_confirm, 4, 1);
    grid->addWidget(m_savePassword, 5, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    m_logInButton = new bv::PushButton("Login");
    m_registerButton = new bv::PushButton("Register");
    m_changePasswordButton = new bv::PushButton("Change Password");
    m_exitButton = new bv::PushButton("Exit");
    for (bv::PushButton* button : {m_logInButton, m_registerButton, m_changePasswordButton, m_exitButton})
        layout->addWidget(button);
    // As the default button of the dialog, it is triggered by the Enter key.
    m_logInButton->setDefault(true);

    m_changePasswordLabel = new bv::InteractiveLabel("Change Password");
    m_changePasswordLabel->setObjectName("LogInDialogChangePasswordLabel");
    m_registerLabel = new bv::InteractiveLabel("Switch to Registration");
    m_registerLabel->setObjectName("LogInDialogRegisterLabel");
    for (bv::InteractiveLabel* label : {m_changePasswordLabel, m_registerLabel}) {
        label->setMargin(4);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }

    // The initial state is password login. setControlsForLogIn does not touch the new password
    // row, so that row depends on being hidden here.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{m_newPasswordLabel, m_newPassword, m_confirmLabel, m_confirm, m_registerButton,
                                         m_changePasswordButton, m_changePasswordLabel})
        hidden->setVisible(false);
}

void LogInDialog::connectControls()
{
    connect(m_logInButton, &QPushButton::clicked, this, &LogInDialog::slotLogIn);
    connect(m_registerButton, &QPushButton::clicked, this, &LogInDialog::slotRegister);
    connect(m_changePasswordButton, &QPushButton::clicked, this, &LogInDialog::slotChangePassword);
    connect(m_exitButton, &QPushButton::clicked, this, &LogInDialog::closeCancel);
    connect(m_registerLabel, &bv::InteractiveLabel::mouseClicked, this, &LogInDialog::slotToggleLogInAndRegisterMode);
    connect(m_changePasswordLabel, &bv::InteractiveLabel::mouseClicked, this,
            &LogInDialog::slotToggleChangePasswordMode);
    connect(m_sessionServiceSelector, &bv::ComboButton::selectedItemChanged, this, &LogInDialog::slotHSSChanged);
    connect(m_password, &QLineEdit::textChanged, this, &LogInDialog::slotPasswordChanged);
    // setConfig reaches the controls only through this connection; a configuration set before it
    // would be stored but not applied to the label.
    connect(this, &LogInDialog::configChanged, this, &LogInDialog::applyConfig);
}

void LogInDialog::setConfig(Config config)
{
    // The value is stored before the signal goes out, because the mode switches and
    // setControlsEnabled read m_config and must agree with what the receivers were told.
    m_config = config;
    Q_EMIT configChanged(config);
}

// Clearing NoRegistration makes the label visible again but does not enable it. That is left to
// the mode switches, since single sign-on keeps the label disabled.
void LogInDialog::applyConfig(LogInDialog::Config config)
{
    m_registerLabel->setVisible(!config.has(NoRegistration));
    if (config.has(NoRegistration))
        m_registerLabel->setEnabled(false);
}

void LogInDialog::showEvent(QShowEvent* event)
{
    bv::Dialog::showEvent(event);
    Q_EMIT dialogShown();
}

bool LogInDialog::mayCloseDialogWindow()
{
    // While a worker runs the dialog refuses to close, whatever the base class would allow.
    return !m_workerRunning && bv::Dialog::mayCloseDialogWindow();
}

// Rebuilds the list from the settings. Nothing stored is the normal case of a new user and is not
// logged, while a value that is no array leaves the list empty with an error. A faulty element is
// skipped alone, so one bad entry does not cost the user the others.
void LogInDialog::initializeHssData()
{
    constexpr char origin[] = "LogInDialog::initializeHssData";
    m_sessionServices.clear();
    const QByteArray stored = m_settings.value("SessionServiceJSON", QByteArray()).toByteArray();
    if (stored.isEmpty())
        return;
    bv::JsonDocument document;
    document.parse(stored.toStdString());
    if (!document.IsArray()) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "SessionService list is not a JSON array");
        return;
    }
    for (const bv::JsonValue& element : document.GetArray()) {
        if (!element.IsObject()) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "HSS data entry is not an object");
            continue;
        }
        bool complete = true;
        // Presence and type are checked before the values are read below, because RapidJSON treats
        // reading a missing member or a non-string as a programming error, not as a failure it
        // reports. The check stops at the first faulty member.
        for (const char* member : {"Name", "IP", "Port"}) {
            if (!element.HasMember(member)) {
                BV_LOG_AS(origin, bv::ERROR_LOG, "JSON member \"" << member << "\" is missing");
                complete = false;
            } else if (!element[member].IsString()) {
                BV_LOG_AS(origin, bv::ERROR_LOG, "JSON member \"" << member << "\" is not a string");
                complete = false;
            }
            if (!complete)
                break;
        }
        if (!complete)
            continue;

        LogInHSSEntry entry(QString::fromUtf8(element["Name"].GetString()),
                            QString::fromUtf8(element["IP"].GetString()),
                            QString::fromUtf8(element["Port"].GetString()));
        if (element.HasMember("ConType") && element["ConType"].IsString()) {
            try {
                entry.setLoginType(bv::stringToLoginType(element["ConType"].GetString()));
            } catch (const std::exception&) {
                // An unknown kind of login is read as a password login, as entries without a kind are.
            }
        }
        m_sessionServices.push_back(std::move(entry));
    }
}

// Items are added in list order, so item position and list index are equal, and the constructor
// can pass an index straight to setCurrentIndex. The last item carries -1, which
// findCurrentHssEntry maps to no entry. Call this after every change of m_sessionServices, or the
// stored indices point to wrong entries.
void LogInDialog::fillSessionServiceSelector()
{
    m_sessionServiceSelector->clear();
    for (size_t index = 0; index < m_sessionServices.size(); index++)
        m_sessionServiceSelector->addItem(hubSessionServiceDisplayText(m_sessionServices[index]),
                                          static_cast<int>(index));
    m_sessionServiceSelector->addItem("< Edit >", -1);
}

void LogInDialog::storeSessionServiceList()
{
    bv::JsonDocument document(rapidjson::kArrayType);
    for (const LogInHSSEntry& entry : m_sessionServices) {
        bv::JsonValue object(rapidjson::kObjectType);
        bv::json::Writer(object, document.GetAllocator())
            .add("Name", entry.getName().toStdString())
            .add("IP", entry.getUrl().toStdString())
            .add("Port", entry.getPort().toStdString())
            .add("ConType", bv::toString(entry.getLoginType()));
        // PushBack moves the value in RapidJSON and leaves the source null, so the object must be
        // complete at this point.
        document.PushBack(object, document.GetAllocator());
    }
    m_settings.setValue("SessionServiceJSON", QByteArray::fromStdString(document.toJson()));
}

// Returns a copy, so the result stays valid when the list is edited afterwards. An enforced entry
// is answered first, as it need not be in the list at all.
std::optional<LogInHSSEntry> LogInDialog::findCurrentHssEntry() const
{
    constexpr char origin[] = "LogInDialog::findCurrentHssEntry";
    if (m_enforcedEntry)
        return m_enforcedEntry;
    const QVariant& data = m_sessionServiceSelector->getCurrentUserData();
    if (!data.isValid()) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Invalid user data");
        return std::nullopt;
    }
    bool isNumber = false;
    const int index = data.toInt(&isNumber);
    // A failed conversion yields 0, which would be a valid index; without this check the first
    // service would be used by mistake.
    if (!isNumber) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Invalid HSS index");
        return std::nullopt;
    }
    // No error is logged here, because the "< Edit >" item legitimately arrives with -1. The upper
    // bound guards the access below: with two entries only 0 and 1 pass.
    if (index < 0 || index >= static_cast<int>(m_sessionServices.size()))
        return std::nullopt;
    return m_sessionServices[static_cast<size_t>(index)];
}

void LogInDialog::applyStartArguments()
{
    StartArgumentParser arguments;
    if (arguments.parse())
        applyStartArguments(arguments);
}

void LogInDialog::applyStartArguments(const StartArgumentParser& arguments)
{
    if (arguments.isDebug()) {
        QMessageBox box(QMessageBox::Information, "Debug",
                        "Debug mode was requeted and is now enabled for this instance!", QMessageBox::Ok, this);
        box.exec();
    }

    std::optional<LogInHSSEntry> entry;
    // Login data takes precedence when the arguments carry both kinds. With neither, the dialog
    // stays as the constructor left it.
    if (arguments.getLoginData())
        entry = arguments.getLoginData()->hubSessionService;
    else if (arguments.getAutoLogin())
        entry = arguments.getAutoLogin();
    else
        return;

    // A start link can come from any web page: a service that the user does not know is used only when the user
    // agrees, and never receives the saved password.
    const bool known = std::any_of(m_sessionServices.begin(), m_sessionServices.end(), [&](const LogInHSSEntry& own) {
        return own.getUrl() == entry->getUrl() && own.getPort() == entry->getPort();
    });
    if (!known) {
        QMessageBox question(QMessageBox::Question, "Unknown Hub Session Service",
                             "The start arguments ask to log in at " + entry->getUrl() + ":" + entry->getPort() +
                                 ", which is not among your Hub Session Services.\n\nDo you want to log in there?",
                             QMessageBox::Yes | QMessageBox::No, this);
        if (question.exec() != QMessageBox::Yes)
            return;
    }

    if (arguments.getLoginData()) {
        // With a saved password already in use, the change signal would make slotPasswordChanged
        // remove the stars and drop the saved state. The value from the arguments replaces the
        // saved one together with its address, so that the two keep belonging together.
        const QSignalBlocker blocker(m_password);
        m_password->setText(passwordPlaceholder);
        m_savedPasswordInUse = true;
        m_savedPassword = arguments.getLoginData()->encryptedUserPassword;
        m_savedPasswordAddress = entry->getAddress().toStdString();
        m_userName->setText(QString::fromStdString(arguments.getLoginData()->userName));
    }
    enforceHSS(*entry);
    // The login is queued and so starts from the event loop, after this method has returned and
    // the service has been enforced.
    QMetaObject::invokeMethod(this, &LogInDialog::slotLogIn, Qt::QueuedConnection);
}

// From here on findCurrentHssEntry answers with this entry regardless of the selector, which is
// disabled and merely displays it. setControlsEnabled honours this too and does not enable the
// selector again after a worker has finished.
void LogInDialog::enforceHSS(const LogInHSSEntry& entry)
{
    m_enforcedEntry = entry;
    m_sessionServiceSelector->setEnabled(false);
    m_sessionServiceSelector->setText(hubSessionServiceDisplayText(entry));
    m_sessionServiceSelector->setToolTip("Using the Hub Session Service specified in the start arguments.");
    BV_LOG_AS("LogInDialog::enforceHSS", bv::DETAILED_LOG, "Enforced HSS: " << entry.toJson());
}

void LogInDialog::slotHSSChanged()
{
    constexpr char origin[] = "LogInDialog::slotHSSChanged";
    if (m_enforcedEntry) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Read-only hss has changed");
        return;
    }
    // The text must match the item added in fillSessionServiceSelector exactly. The case is
    // handled before the lookup, which would find no entry for it and log an error.
    if (m_sessionServiceSelector->getText() == "< Edit >") {
        editSessionServiceList();
        return;
    }
    const std::optional<LogInHSSEntry> entry = findCurrentHssEntry();
    if (!entry)
        BV_LOG_AS(origin, bv::ERROR_LOG, "Invalid HSS entry selected");
    else if (entry->getLoginType() == bv::LoginType::SingleSignOn)
        setControlsForSingleSignOn(true);
    else
        setControlsForLogIn();
}

// Lets the user edit a copy of the list and takes it over only on Ok. In either case the selector
// must leave the "< Edit >" item, so the first service becomes current, even after a cancel.
void LogInDialog::editSessionServiceList()
{
    LogInHSSEditDialog editor(m_sessionServices, this);
    const bool accepted = editor.showDialog() == bv::Dialog::Ok;

    // Refilling and reselecting would otherwise call slotHSSChanged again from within itself. The
    // blocker starts after the editor has closed and lasts to the end of the method, so it covers
    // both branches below.
    const QSignalBlocker blocker(m_sessionServiceSelector);
    if (accepted) {
        m_sessionServices = editor.getEntries();
        fillSessionServiceSelector();
        storeSessionServiceList();
    }
    // Without services the only item is "< Edit >". Text and data are cleared so that nothing
    // counts as chosen and the placeholder can show again.
    if (m_sessionServices.empty()) {
        m_sessionServiceSelector->setText({});
        m_sessionServiceSelector->setCurrentUserData({});
    } else {
        m_sessionServiceSelector->setCurrentIndex(0);
    }
}

void LogInDialog::setControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_userName, m_password, m_newPassword, m_confirm, m_savePassword, m_changePasswordLabel, m_registerLabel,
             m_logInButton, m_registerButton, m_changePasswordButton, m_exitButton})
        control->setEnabled(enabled);
    // The loop above treats all controls alike, so the two exceptions are restored afterwards: a
    // forbidden registration and an enforced service stay disabled even when enabled is true.
    if (m_config.has(NoRegistration))
        m_registerLabel->setEnabled(false);
    m_sessionServiceSelector->setEnabled(enabled && !m_enforcedEntry);
}

void LogInDialog::setControlsForLogIn()
{
    m_logInButton->setVisible(true);
    m_savePassword->setVisible(true);
    m_userNameLabel->setVisible(true);
    m_userName->setVisible(true);
    m_userName->setReadOnly(false);
    m_passwordLabel->setVisible(true);
    m_password->setVisible(true);
    m_registerButton->setVisible(false);
    m_confirmLabel->setVisible(false);
    m_confirm->setVisible(false);
    m_registerLabel->setText("Switch to Registration");
    m_registerLabel->setEnabled(!m_config.has(NoRegistration));
    // Runs only when single sign-on was applied before. Without the flag, a change from one
    // password service to another would overwrite a name the user has just typed with the
    // remembered one.
    if (m_singleSignOnControlsApplied) {
        m_userName->setText(m_passwordModeUserName);
        m_logInButton->setText("Login");
        setMinimumHeight(passwordHeight);
        resize(width(), passwordHeight);
        m_singleSignOnControlsApplied = false;
    }
    m_registrationMode = false;
    m_singleSignOnMode = false;
}

void LogInDialog::setControlsForSingleSignOn(bool resizeDialog)
{
    m_logInButton->setVisible(true);
    m_logInButton->setText("Login with Systems Account");
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{m_registerButton, m_savePassword, m_userNameLabel, m_userName, m_passwordLabel,
                                         m_password, m_confirmLabel, m_confirm})
        hidden->setVisible(false);
    m_registerLabel->setText(" ");
    m_registerLabel->setEnabled(false);
    // The name is remembered only on entering the mode, not on each further call. The minimum
    // height has to drop to 460 before the resize below, since the former minimum of 515 would
    // hold the window at that height.
    if (!m_singleSignOnControlsApplied) {
        m_passwordModeUserName = m_userName->text();
        setMinimumHeight(singleSignOnHeight);
        m_singleSignOnControlsApplied = true;
    }
    if (resizeDialog)
        resize(width(), singleSignOnHeight);
    m_singleSignOnMode = true;
    m_registrationMode = false;
}

// Reached only from password login, so the name row is already visible and is not touched here.
// The confirmation row is added, and registering replaces the login button.
void LogInDialog::setControlsForRegistration()
{
    m_registerButton->setVisible(true);
    m_passwordLabel->setVisible(true);
    m_password->setVisible(true);
    m_confirmLabel->setVisible(true);
    m_confirm->setVisible(true);
    m_logInButton->setVisible(false);
    m_savePassword->setVisible(false);
    m_registerLabel->setText("Switch to Login");
    m_registerLabel->setEnabled(!m_config.has(NoRegistration));
    m_registrationMode = true;
    if (m_savedPasswordInUse) {
        // The scrambled saved password is no password to register with.
        const QSignalBlocker blocker(m_password);
        m_password->clear();
    }
}

void LogInDialog::slotToggleLogInAndRegisterMode()
{
    const std::optional<LogInHSSEntry> entry = findCurrentHssEntry();
    if (!entry) {
        BV_LOG_AS("LogInDialog::slotToggleLogInAndRegisterMode", bv::ERROR_LOG, "Invalid HSS entry selected");
        return;
    }
    // Leaving registration asks the login type again, as another service may have been chosen
    // meanwhile. Entering it needs a password service; with single sign-on the click changes
    // nothing.
    if (m_registrationMode) {
        if (entry->getLoginType() == bv::LoginType::SingleSignOn)
            setControlsForSingleSignOn(false);
        else
            setControlsForLogIn();
    } else if (entry->getLoginType() == bv::LoginType::UsernamePassword) {
        setControlsForRegistration();
    }
    update();
}

void LogInDialog::slotToggleChangePasswordMode()
{
    const std::optional<LogInHSSEntry> entry = findCurrentHssEntry();
    if (!entry) {
        BV_LOG_AS("LogInDialog::slotToggleChangePasswordMode", bv::ERROR_LOG, "Invalid HSS entry selected");
        return;
    }
    if (m_changePasswordMode) {
        m_changePasswordMode = false;
        if (entry->getLoginType() == bv::LoginType::SingleSignOn)
            setControlsForSingleSignOn(false);
        else
            setControlsForLogIn();
    } else {
        BV_LOG_AS("LogInDialog::setControlsForChangePassword", bv::WARNING_LOG, "Not implemented yet");
    }
    update();
}

// Handles the first edit after a saved password was filled in: it removes the placeholder's stars
// and keeps what the user typed. Later edits return at once, because the flag is cleared below.
void LogInDialog::slotPasswordChanged()
{
    if (!m_savedPasswordInUse)
        return;
    QString text = m_password->text();
    const int placeholderLength = static_cast<int>(std::char_traits<char>::length(passwordPlaceholder));
    // Up to six characters, every star goes: one backspace turns "******" into "*****" and then
    // into an empty field, so the saved password is given up as a whole.
    if (text.size() <= placeholderLength) {
        text.remove('*');
    } else {
        // In a longer text only the first six stars are removed: "***x***" becomes "x", and
        // "*******" becomes "*", which keeps a star the user typed. The index stays in place after
        // a removal because the next character has moved there, and the size check ends the loop
        // when there are fewer stars.
        for (int removed = 0, index = 0; removed < placeholderLength && index < text.size();) {
            if (text[index] == '*') {
                text.remove(index, 1);
                removed++;
            } else {
                index++;
            }
        }
    }
    m_savedPasswordInUse = false;
    const QSignalBlocker blocker(m_password);
    m_password->setText(text);
}

void LogInDialog::showInputHint(QWidget* control, const QString& text)
{
    QToolTip::showText(control->mapToGlobal(QPoint(0, 0)), text, control, {}, 3000);
}

// The entry is assigned even when the result is false, for example with an empty port, so callers
// must go by the return value and not by whether it holds a value.
bool LogInDialog::checkEntry(std::optional<LogInHSSEntry>& entry)
{
    entry = findCurrentHssEntry();
    if (!entry || entry->getUrl().isEmpty() || entry->getPort().isEmpty()) {
        showInputHint(m_sessionServiceSelector, "Invalid Hub Session Service");
        return false;
    }
    return true;
}

// Expects m_loginData to be filled by a login, since name and password are taken from there and
// not from the fields. If saving is wanted but no entry is current, it returns before anything is
// written.
void LogInDialog::saveUserSettings()
{
    if (m_savePassword->isChecked()) {
        const std::optional<LogInHSSEntry> entry = findCurrentHssEntry();
        if (!entry) {
            BV_LOG_AS("LogInDialog::saveUserSettings", bv::ERROR_LOG, "Invalid HSS entry selected");
            return;
        }
        // With single sign-on there is no password to keep, so the name and password saved earlier
        // are left as they are.
        if (entry->getLoginType() == bv::LoginType::UsernamePassword) {
            m_settings.setValue("LastUsername", QString::fromStdString(m_loginData.userName));
            SavedPassword::write({entry->getAddress().toStdString(), m_loginData.encryptedUserPassword});
        }
    } else {
        // Unticking the box also discards what was saved before: the name is emptied and an empty
        // record is written over the password.
        m_settings.setValue("LastUsername", QString());
        SavedPassword::write({});
    }
    m_settings.setValue("LastSavePassword", m_savePassword->isChecked());
    storeSessionServiceList();
    // Writes pending changes to permanent storage now instead of leaving it to a later moment
    // chosen by QSettings.
    m_settings.sync();
}
