#pragma once
// Qt asks for the desktop's session bus as the window comes up (its
// accessibility bridge, and the menu and tray checks of its desktop themes).
// With no bus address given, libdbus starts a bus of its own through
// `dbus-launch --autolaunch`, a daemon that outlives the converter. Called
// before the QApplication is made, this points libdbus at the bus's usual
// place instead: a bus running there is used, and none is simply not found.
void keepSessionBusFromLaunching();
