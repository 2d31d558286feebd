#pragma once
// Shared by the benchmarks that drive the real main window: no display,
// settings in a folder of their own, the application's names, fonts and
// bundle, and the kinds of clip that the adding benchmarks list.
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Before the application is made: the offscreen platform, settings under `home`.
inline void useOffscreenHome(const QTemporaryDir& home)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
    qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
}

// Once it is made: its names, the labels' font and the bundle the build made.
inline void setUpMainWindowApp()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Brisvale"));
    QCoreApplication::setApplicationName(QStringLiteral("MediaConverterBench"));
    installFontSubstitutions();
    setResourcesFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

// Container extension and the ffmpeg command's codec arguments of each kind
// of clip added to the list.
inline const std::vector<std::pair<std::string, std::vector<std::string>>>& addedClipKinds()
{
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}},
        {"mkv", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "libopus"}},
        {"ts", {"-c:v", "mpeg2video", "-c:a", "mp2"}},
        {"avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}},
        {"mov", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}},
    };
    return kinds;
}

}  // namespace bench
