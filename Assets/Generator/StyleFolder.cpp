/*
 * Builds the folder of one built-in colour style: the style file and an image for each path that
 * the style lists. The constructor first replaces painters by the colours in Adjustments.json, so
 * the style file and the images agree on the adjusted colours. For each image, drawImage derives a
 * shape and a state from the file name and puts colours into the SVG text, which renderAsset then
 * draws.
 */
#include "Generator/StyleFolder.h"

#include "BVGui/Painters/FillPainter2D.h"
#include "Generator/AssetFiles.h"

#include <QColor>
#include <QJsonDocument>
#include <QJsonObject>

namespace bv {

namespace {

/// The colours of a style that the images of one state are drawn in.
struct ImageState {
    const char* suffix;
    const char* ink;
    const char* accent;
};

// The first match wins. Every name ends with the empty suffix, so that entry must stay last; it
// also ensures that drawImage finds a state.
constexpr ImageState imageStates[] = {
    {"_disabled", "Widget Disabled Foreground", "Widget Disabled Foreground"},
    {"_disbaled", "Widget Disabled Foreground", "Widget Disabled Foreground"}, // so spelled in one stored path
    {"_focus", "Border Selection Color", "Border Hover Color"},
    {"_pressed", "Border Hover Color", "Border Selection Color"},
    {"", "Header Foreground", "Border Selection Color"},
};

} // namespace

StyleFolder::StyleFolder(ColorStyleName name, const QDir& sources)
    : m_style(getBuiltInColorStyle(name)), m_sources(sources)
{
    applyAdjustments();
}

void StyleFolder::applyAdjustments()
{
    const QJsonDocument document = QJsonDocument::fromJson(readAsset(m_sources.filePath("Adjustments.json")));
    if (!document.isObject())
        throw std::runtime_error("Adjustments.json is not a JSON object");

    for (const QString& entry : document.object().keys()) {
        // An entry without a colour for this style keeps its built-in painter.
        const QJsonValue text = document[entry][QString::fromStdString(m_style.name)];
        if (text.isUndefined())
            continue;
        const QColor color(text.toString());
        // An adjustment can only replace an entry that the style has, so a misspelt name fails
        // here and does not add a painter.
        if (!color.isValid() || !m_style.painters.contains(entry.toStdString()))
            throw std::runtime_error("Adjustments.json has a faulty entry: " + entry.toStdString());
        m_style.painters[entry.toStdString()] =
            std::make_unique<FillPainter2D>(color.red(), color.green(), color.blue());
    }
}

void StyleFolder::write(const QDir& root, const std::string& styleSheetBase) const
{
    const std::string file = m_style.generateFile(styleSheetBase).value();
    // The macro %root% stays in the written file and is removed only from this copy. Any percent
    // sign left over stops the run, even a plain one as in "50%".
    const QByteArray unresolved = QByteArray::fromStdString(file).replace("%root%", "");
    if (const qsizetype stray = unresolved.indexOf('%'); stray >= 0)
        throw std::runtime_error("the style sheet base has an unknown macro: " +
                                 unresolved.mid(stray, 40).toStdString());

    const QString name = QString::fromStdString(m_style.name);
    const QString folder = root.filePath(name);
    writeAsset(folder + '/' + name + ".bvcsf", QByteArray::fromStdString(file));
    // The path is appended without a separator, so it needs a leading slash to land inside the
    // folder.
    for (const auto& [entry, path] : m_style.files)
        renderAsset(folder + path.c_str(), drawImage(path.c_str()));
}

QByteArray StyleFolder::drawImage(const QString& path) const
{
    // For "/Images/Log_In_Save_focus.png" the name is "save_focus", the state "_focus" and the
    // shape "Shapes/save.svg".
    const QString name = QFileInfo(path).baseName().toLower().remove("log_in_");
    const ImageState& state =
        *std::ranges::find_if(imageStates, [&](const ImageState& known) { return name.endsWith(known.suffix); });
    const auto placeholder = [](const std::string& entry) { return QByteArray::fromStdString("$(" + entry + ")"); };

    QByteArray svg = readAsset(m_sources.filePath("Shapes/" + name.chopped(qstrlen(state.suffix)) + ".svg"));
    // The two roles become entry names first, and the loop then turns entry names into colours;
    // the other way round they would stay unresolved. With "_pressed", $(ink) becomes $(Border
    // Hover Color) and then a value of the form #rrggbb.
    svg.replace("$(ink)", placeholder(state.ink)).replace("$(accent)", placeholder(state.accent));
    for (const auto& [entry, painter] : m_style.painters) {
        const Color color = painter->getDefaultColor();
        svg.replace(placeholder(entry), QColor(color.r(), color.g(), color.b()).name().toLatin1());
    }
    return svg;
}

} // namespace bv
