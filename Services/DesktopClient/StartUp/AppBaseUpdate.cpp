/*
 * Fetches the client installer through the accounts interface, has its signature checked and hands
 * over to it by ending the client. The text in error runs through all three stages, so a failed
 * download, a refused signature and a failed start finish in the same error box. Without an
 * accounts interface nothing happens, not even a message.
 */
#include "BVCore/Logging/Log.h"
#include "BVSystem/Processes/EndProcess.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/StartUp/InstallerVerification.h"

#include <QMessageBox>
#include <filesystem>

void AppBase::downloadInstaller(const QString& hubSessionServiceUrl)
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts)
        return;
    std::string folder;
    std::string error;
    bool downloaded = accounts->downloadFrontendInstaller(hubSessionServiceUrl.toStdString(), installerFileName, folder,
                                                          error, m_logInDialog, 5000);
    const std::filesystem::path installer = std::filesystem::path(folder) / installerFileName;
    if (downloaded) {
        // Nothing that the download brought is started before its signature is checked.
        if (const std::optional<std::string> refused = verifyInstaller(installer)) {
            // The error_code overload does not throw when the removal fails, so the reason for the
            // refusal still reaches the user.
            std::error_code ignored;
            std::filesystem::remove(installer, ignored);
            downloaded = false;
            error = *refused;
        }
    }
    if (downloaded) {
        QMessageBox box(QMessageBox::Information, "Update Download Successful",
                        "The update has been downloaded successfully and will be installed after pressing the OK "
                        "button.\n\nPlease wait until the login screen will be re-opened.",
                        QMessageBox::Ok);
        box.setWindowIcon(bv::IconManager::getApplicationIcon());
        // exec() blocks until the box is closed, so the installer is started only after the user
        // has answered.
        box.exec();

        error = startInstaller(installer);
        if (error.empty())
            bv::endProcess(0);
        // A failed start keeps the client running, so that the user can go on with the version at hand.
    }
    QMessageBox box(QMessageBox::Critical, "Login Error", QString::fromStdString(error), QMessageBox::Ok);
    box.exec();
}
