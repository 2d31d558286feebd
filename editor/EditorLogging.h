#pragma once
// The log categories of the edit window (the README says how to switch them):
// "brisvale.editor", and "brisvale.editor.geometry", off unless asked for, for
// the frames and rectangles that each relayout and overlay drag step writes.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)
Q_DECLARE_LOGGING_CATEGORY(lcEditorGeometry)
