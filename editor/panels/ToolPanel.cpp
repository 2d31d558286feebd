/*
 * Keeps the host reference that edits() reads through; nothing else is set up.
 */
#include "editor/panels/ToolPanel.h"

ToolPanel::ToolPanel(PanelHost& host, QObject* parent) : QObject(parent), host(host) {}

ToolPanel::~ToolPanel() = default;
