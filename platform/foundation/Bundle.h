#pragma once
// Resource lookup in the "Brisvale.bundle" folder beside the executable, with
// the platform's rules: a path relative to the bundle's parent, an optional
// type appended as extension, and no result for a resource that is absent.
#include <QImage>
#include <QString>

// Absolute path of the folder that holds "Brisvale.bundle" (the resources
// folder). Tests and tools may point it elsewhere with setResourcesFolder.
QString resourcesFolder();
void setResourcesFolder(const QString& folder);

// Absolute path of "Brisvale.bundle" itself.
QString bundleRoot();

// `relative` starts with "Brisvale.bundle/"; `type` is an extension without
// the dot, or empty. Returns an empty string when the file does not exist.
QString pathForResource(const QString& relative, const QString& type = QString());

// Loads an image by relative path; a missing or unreadable file gives a null image.
// Each file is read once per process and every caller gets the same pixels
// (QImage shares them until one of its copies is written to): a long list
// shows the same few pictures on every row. A file changed on disk is read again.
// Any thread.
QImage bundleImage(const QString& relative, const QString& type = QString());
