#pragma once
// The folder whose font files the subtitle tool offers: the system's font
// folder, searched through its nested folders, unless a test puts another in
// its place. Fonts are named by their path relative to the folder, so a
// stored name survives a move of nothing but the folder; the list is sorted
// so that its first font, the fallback, is the same on every run.
#include <QString>
#include <QStringList>
#include <optional>

// The folder in use ("/usr/share/fonts" unless injected).
QString fontFolder();
void setFontFolderForTesting(std::optional<QString> folder);

// Every ".ttf", ".otf" and ".ttc" file (any case) under `folder`, as paths
// relative to it with "/" between names, sorted (case-insensitively first).
QStringList fontFolderNames(const QString& folder);
// `name` (relative) as a path inside the folder in use.
QString fontFolderPath(const QString& name);
