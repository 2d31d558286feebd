#pragma once
// Settings for the application started by a test as a process of its own: it
// reads this process's isolated settings, so what is written and synced here
// is what it finds when it starts.
#include <QString>

// Fresh settings whose output folder is `folder` (made when missing): the
// first recent folder, as a user's earlier choice.
void settingsForChild(const QString& folder);
// Leaves no settings behind for the tests that run after.
void clearSettingsForChild();
