#include "BVWidgets/Dialogs/FileDialogFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bv {

TEST(FileDialogFolder, StartsInTheHomeThenWhereTheLastFileWasChosen)
{
    EXPECT_EQ(FileDialogFolder::get(), QDir::homePath());

    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString folder = QDir(scratch.path()).absolutePath();
    ASSERT_TRUE(QDir(folder).mkdir("exports"));

    const std::pair<QString, QString> cases[] = {
        {folder + "/box.step", folder},             // a file, existing or still to be written
        {"", folder},                               // a cancelled dialog changes nothing
        {folder + "/exports", folder + "/exports"}, // a chosen folder is the folder itself
        {folder + "/exports/a.bvproj", folder + "/exports"},
    };
    for (const auto& [chosen, start] : cases) {
        FileDialogFolder::chosen(chosen);
        EXPECT_EQ(FileDialogFolder::get(), start) << chosen.toStdString();
    }
    EXPECT_EQ(FileDialogFolder::proposed("Capacitor"), folder + "/exports/Capacitor");
    // A project's name is the proposal; whatever it holds, the file lands in that folder with that suffix.
    const std::pair<QString, QString> names[] = {
        {"Version 2.1", "Version 2.1.bvproj"}, {"a/b/../c", "a_b_.._c.bvproj"}, {"..", "_...bvproj"},
        {"Test: Doppelpunkt", "Test: Doppelpunkt.bvproj"}, {"Box.bvproj", "Box.bvproj"}};
    for (const auto& [name, file] : names)
        EXPECT_EQ(FileDialogFolder::proposed(name, "bvproj"), folder + "/exports/" + file) << name.toStdString();
}

} // namespace bv
