// Starts as a program does on the installation the test made (its settings come through the
// environment) and returns from main with the database still open, as a program that never
// shuts the library down does: 0 once it started, whatever the library does as it unloads.
#include <QApplication>

#include "fennick/AppConfig.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return theAppConfig.init(20002, nullptr, true, true) ? 0 : 3;
}
