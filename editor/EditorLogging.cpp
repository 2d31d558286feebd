#include "editor/EditorLogging.h"

Q_LOGGING_CATEGORY(lcEditor, "brisvale.editor")
// Debug lines only when the rules ask for them.
Q_LOGGING_CATEGORY(lcEditorGeometry, "brisvale.editor.geometry", QtInfoMsg)
