/*
 * Guards and performs the saving of an item: the caller asks for permission to replace first, then
 * writes, since the write itself asks nothing.
 */
#include "BVItemDesigner/Export/ItemFileWriting.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"

#include <QFileInfo>
#include <QMessageBox>

bool itemfile::mayReplace(const QString& path, QWidget* parent)
{
    if (!QFileInfo::exists(path)) {
        return true;
    }
    QMessageBox box(QMessageBox::NoIcon, "Item Exists",
                    "The file \"" + path + "\" already exists. Do you want to replace it?",
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Closing the box without choosing counts as No, because only an explicit Yes returns true.
    return box.exec() == QMessageBox::Yes;
}

bool itemfile::write(const bv::GraphicsItemCfg& config, const QString& path, const char* origin)
{
    bv::JsonDocument document;
    config.addToJsonObject(document.getRoot(), document.GetAllocator());
    const std::string text = document.toJson();
    try {
        bv::FileSystem::replaceFile(path.toStdString(), text);
    } catch (const bv::FileOpenException&) {
        // Handlers are tried in order, so this one stands before the general one to give a failed
        // open its own message; exceptions thrown while the JSON is built above are not caught
        // here.
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to open file for writing \"" + path.toStdString() + "\"");
        return false;
    } catch (const std::exception& error) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to write file \"" + path.toStdString() + "\" (" + error.what() + ")");
        return false;
    }
    return true;
}
