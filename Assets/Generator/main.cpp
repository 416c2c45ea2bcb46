/*
 * Runs the generator from the command line: the first argument picks icons, items or styles, and
 * the others name the inputs and the target. Icons and items are walked with their subfolders, and
 * each result keeps its relative path below the target. A failure arrives as an exception, which
 * main prints and turns into exit code 1; files written before it stay in place.
 */
#include "Generator/AssetFiles.h"
#include "Generator/ItemFile.h"
#include "Generator/LoadingAnimation.h"
#include "Generator/StyleFolder.h"
#include "Generator/Textures.h"

#include <QDirIterator>
#include <QGuiApplication>

#include <iostream>

namespace {

void deployIcons(const QDir& source, const QDir& target)
{
    for (QDirIterator files(source.path(), {"*.svg"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        // next() moves the iterator, and filePath() below refers to the file it moved to.
        // "SOURCE/Edit/Cut.svg" gives the name "Edit/Cut".
        const QString name = source.relativeFilePath(files.next()).chopped(qstrlen(".svg"));
        const QByteArray svg = bv::readAsset(files.filePath());
        bv::writeAsset(target.filePath(name + ".svg"), svg);
        // Such a drawing still has colours to be filled in, so only its text is deployed and no
        // image is rendered.
        if (svg.contains("$("))
            continue;
        bv::renderAsset(target.filePath(name + ".png"), svg);
        if (name.startsWith("Application/"))
            bv::renderAsset(target.filePath(name + ".ico"), svg);
    }
}

void deployItems(const QDir& source, const QDir& target)
{
    for (QDirIterator files(source.path(), {"*.svg"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString name = source.relativeFilePath(files.next()).chopped(qstrlen(".svg"));
        bv::writeAsset(target.filePath(name + ".bv.json"), bv::createItemFile(files.filePath()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text needs Qt's fonts, which require a QGuiApplication to exist.
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    try {
        if (arguments.size() == 4 && arguments[1] == "icons") {
            deployIcons(arguments[2], arguments[3]);
            bv::writeTextures(arguments[3] + "/Textures");
            bv::writeLoadingAnimation(arguments[3] + "/BravineLoading.gif");
        } else if (arguments.size() == 4 && arguments[1] == "items") {
            deployItems(arguments[2], arguments[3]);
        } else if (arguments.size() == 5 && arguments[1] == "styles") {
            for (const auto name : {bv::ColorStyleName::Bright, bv::ColorStyleName::Dark, bv::ColorStyleName::Blue})
                bv::StyleFolder(name, arguments[2]).write(arguments[3], bv::readAsset(arguments[4]).toStdString());
        } else {
            // Thrown inside the try block, so wrong arguments take the same way out as a failed
            // run.
            throw std::runtime_error("usage: icons|items SOURCE TARGET | styles SOURCE TARGET STYLE_SHEET_BASE");
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "AssetGenerator: error: " << error.what() << '\n';
        return 1;
    }
}
