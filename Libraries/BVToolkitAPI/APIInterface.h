#pragma once

#include "BVToolkitAPI/Export.h"

#include <QString>

#include <memory>

class QSettings;
class QWidget;

namespace bvtoolkit {

class Tool;

/// What the toolkit offers its tools. The toolkit implements it once and registers it with api::initialize.
///
/// Tool libraries are built apart and call through the virtual table, so the virtual operations keep this order:
/// new ones go behind the last. log, setCurrentStatus and setErrorStatus may be called from any thread; everything
/// else belongs to the toolkit's GUI thread.
class BV_TOOLKIT_API_EXPORT APIInterface {
public:
    enum LogType { Information = 0, Warning = 1, Error = 2, Test = 3 };

    /// Writes one line to the toolkit's output.
    virtual void log(const QString& sender, LogType type, const QString& message) = 0;

    /// Registers a further tool; false when its name is taken.
    virtual bool addTool(Tool* tool) = 0;

    virtual void setCurrentStatus(const QString& text) = 0;
    virtual void setErrorStatus(const QString& text) = 0;

    /// Kept free for later use; the toolkit does nothing here.
    virtual void reservedOperation1() = 0;
    virtual void reservedOperation2() = 0;

    /// A new store of the toolkit's settings.
    virtual std::shared_ptr<QSettings> createSettingsInstance() = 0;

    /// The main window: the parent and the centring reference of a tool's dialogs.
    virtual QWidget* getRootWidget() = 0;

protected:
    APIInterface() = default;
    APIInterface(const APIInterface&) {}
    APIInterface& operator=(const APIInterface&) { return *this; }
    virtual ~APIInterface();
};

namespace api {

/// Registers the toolkit's interface and the icon and colour style folders below the current directory. False when
/// another interface is registered already (then nothing else happens), or when a folder is missing.
BV_TOOLKIT_API_EXPORT bool initialize(APIInterface* api);

/// The registered interface, or null before initialize. The one pointer lives in this library, so that every tool
/// library sees the same one.
BV_TOOLKIT_API_EXPORT APIInterface* getGlobalInterface();

} // namespace api

namespace intern {

/// The stored pointer; when none is stored yet, stores the argument first.
BV_TOOLKIT_API_EXPORT APIInterface* getGlobalInterface(APIInterface* api);

} // namespace intern

} // namespace bvtoolkit
