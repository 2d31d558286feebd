#pragma once
// Application-wide set-up shared by main() and the tests: names, fonts and
// the "Main" table.
class QApplication;

void setUpApplication(QApplication& app);
