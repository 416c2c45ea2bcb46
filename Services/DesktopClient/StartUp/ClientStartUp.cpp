/*
 * Prepares the process for the login: Qt and its settings, the OpenGL check, the folders for icons
 * and styles, and the key store. initializeQt has to come first, since the other steps rely on the
 * application object, its name or the working folder set there. The OpenGL check and initializeQt
 * share a stored switch: a failed check turns software rendering on, and the next initializeQt
 * reads it and sets the environment for the driver.
 */
#include "DesktopClient/StartUp/ClientStartUp.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCrypto/Stores/CryptoKeyStoreFileSystem.h"
#include "BVCrypto/Stores/GlobalCryptoKeyStore.h"
#include "BVGui/Style/ColorStyleTypes.h"
#include "BVSystem/Processes/DynamicLibrary.h"
#include "BVWidgets/Graphics/GraphicsItemLoader.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Accounts/StartArgumentParser.h"
#include "WidgetShell/uiAPI.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSettings>
#include <QStandardPaths>
#include <clocale>
#include <filesystem>

namespace ClientStartUp {

namespace {

/// The switch to Mesa's software renderer, read by the launcher before the next start.
constexpr const char* softwareRenderingKey = "Graphics/SoftwareRendering";

void showCritical(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

std::unique_ptr<QApplication> initializeQt(int& argc, char** argv)
{
    // Qt reads these attributes while the application object is built, so they have to be set
    // before the QApplication below exists.
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QLocale::setDefault(QLocale(QLocale::English));

    // The client's settings say whether to draw without the graphics driver; that has to be known before Qt starts.
    QSettings settings("Bravine", "DesktopClient");
    if (settings.value(softwareRenderingKey, false).toBool())
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");

    // Multisampling of the OpenGL views; the format must be in place before the first context is shared.
    wsk::uiAPI::setSurfaceFormatDefaultSamplesCount(4);
    // QApplication keeps referring to argc and argv, so both must outlive the returned object.
    auto application = std::make_unique<QApplication>(argc, argv);
    // Qt takes over the user's locale, under which printf and strtod may read a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    // initializeAssets builds its folders from the current path, which therefore must not change
    // before it has run.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    wsk::uiAPI::ini(application.get(), "Bravine", "DesktopClient");
    bv::GlobalColorStyle::instance().setApplication(application.get());

    // The text is put together only when the detailed level is logged, and from the masked
    // arguments instead of the raw ones. Two arguments a and b give the lines "[0]: a" and "[1]:
    // b".
    if (bv::LogDispatcher::mayLog(bv::DETAILED_LOG)) {
        const QStringList arguments = StartArgumentParser::maskedArguments(QCoreApplication::arguments());
        std::string text = "Start arguments: ";
        if (arguments.isEmpty())
            text += "<empty>";
        for (qsizetype index = 0; index < arguments.size(); ++index)
            text += "\n[" + std::to_string(index) + "]: " + arguments[index].toStdString();
        BV_LOG_DETAILED(text);
    }
    return application;
}

bool checkOpenGLVersion(bool checkOnly)
{
    QString version;
    {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        if (context.create() && context.makeCurrent(&surface)) {
            // The returned characters belong to the driver; QString copies them while the context
            // is still current.
            version = reinterpret_cast<const char*>(context.functions()->glGetString(GL_VERSION));
            context.doneCurrent();
        }
    }
#ifdef __SANITIZE_ADDRESS__
    // The OpenGL driver is unloaded at exit before the leak check runs, which would then count what the driver still
    // holds as lost, and name whatever library has come to lie where it was.
    bv::DynamicLibrary::keepLoaded("_dri.so");
#endif
    // Takes the leading digits only: "4.6.0" gives 4, and "10.1" gives 1 * 10 + 0 = 10. The
    // version stays empty when no context could be made current, which gives 0 and fails the test,
    // as does a text that starts with a letter.
    int major = 0;
    for (const QChar character : version) {
        if (!character.isDigit())
            break;
        major = major * 10 + character.digitValue();
    }
    if (major >= 2)
        return true;

    QString message =
        "The system supports OpenGL version " + version + " only.\nAt least OpenGL version 2.0.0 is required.";
    QSettings settings("Bravine", "DesktopClient");
    // The switch is written even with checkOnly, but only while it is still off. If software
    // rendering was already on, the message names just the version, since there is no further
    // fallback to offer.
    if (!settings.value(softwareRenderingKey, false).toBool()) {
        settings.setValue(softwareRenderingKey, true);
        message += "\n\nAs a fallback solution, slower software rendering will now be activated.\n\nPlease restart "
                   "the application for the changes to take effect.";
    }
    if (!checkOnly)
        showCritical("OpenGL error", message);
    return false;
}

bool initializeAssets()
{
    const QString folder = QDir::currentPath();
    // All three folders are registered before a result is looked at; the loop below then reports
    // only the first missing one, in the order of the table.
    const bool icons = bv::IconManager::addSearchPath(folder + "/icons/");
    const bool styles = bv::GlobalColorStyle::instance().addStyleRootSearchPath(folder + "/ColorStyles/");
    const bool items = bv::GraphicsItemLoader::instance().addSearchPath(folder + "/GraphicsItems/");

    struct Check {
        bool found;
        const char* log;
        const char* message;
    };
    const Check checks[] = {
        {icons, "No icon path found", "No icon path was found. Try to reinstall the application."},
        {styles, "No color style path found", "No color style path was found. Try to reinstall the application."},
        {items, "No graphics item path found", "No graphics item path was found. Try to reinstall the application."},
    };
    for (const Check& check : checks)
        if (!check.found) {
            BV_LOG_ERROR(check.log);
            showCritical("Assets error", check.message);
            return false;
        }

    bv::IconManager::setApplicationIcon(bv::IconManager::getIcon("Application/Bravine.ico"));
    bv::GlobalColorStyle& style = bv::GlobalColorStyle::instance();
    style.scanForStyleFiles();
    const std::string name = bv::toString(bv::ColorStyleName::Bright);
    if (style.hasStyle(name)) {
        style.setCurrentStyle(name, false);
        return true;
    }
    BV_LOG_ERROR("Bright style not found");
    showCritical("Assets error", QString::fromStdString("Default " + name +
                                                        " color style is missing. Try to reinstall the application."));
    return false;
}

void initializeKeyStore()
{
    const QString application = QCoreApplication::applicationName();
    // AppLocalDataLocation contains the application's name, so the name is changed for this one
    // query and put back at once. The key store thus lies under "Bravine" and not under the name
    // that the program otherwise runs with.
    QCoreApplication::setApplicationName("Bravine");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/CryptoKeyStore";
    QCoreApplication::setApplicationName(application);

    bv::GlobalCryptoKeyStore::setKeyStore(std::make_unique<bv::CryptoKeyStoreFileSystem>(folder.toStdString(), true));
    // This overload throws when the folder does not exist or its rights cannot be set, so it comes
    // after the store is created. With replace, the rights of group and others are dropped: 0755
    // becomes 0700 on POSIX systems.
    std::filesystem::permissions(folder.toStdString(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

} // namespace ClientStartUp
