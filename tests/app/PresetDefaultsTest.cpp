// "Default" in the advanced settings puts back what choosing the preset
// gave: the picker and the dialog read a profile value's default alike.
#include "app/SettingWindowController.h"
#include "app/ViewController.h"
#include "foundation/UserDefaults.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PresetDefaults, DefaultPutsBackWhatChoosingThePresetGave)
{
    struct Case {
        const char* line;  // of the profile's "Parameter" section
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"r=25, , ", "framerateSelectTitle", "25"},           // trailing blank pieces
        {"ab=, {96,128}", "abitateSelectTitle", "96"},        // no default before the list
        {"b=\"2000\", {1000,2000}", "bitateSelectTitle", "2000"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QSettings().clear();
        const QString path = dir.filePath(QStringLiteral("preset.pf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Parameter]\r\nvcodec=h264\r\n" + QByteArray(c.line) + "\r\n[Main]\r\nExtName=mp4\r\n");
        file.close();

        ViewController view;
        view.setViewChildesPf(path);
        const QString chosen = UserDefaults::string(QLatin1String(c.key));
        EXPECT_EQ(chosen, c.value);

        SettingWindowController dialog(kFileTypeVideo);
        dialog.setPfPath(path);
        dialog.displayViewChildes();
        UserDefaults::remove(QLatin1String(c.key));
        dialog.actiondefaultBtn();
        EXPECT_EQ(UserDefaults::string(QLatin1String(c.key)), chosen);
    }
    QSettings().clear();
}
