// SPDX-License-Identifier: MIT
// The application: its start, its title and its event loop.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the application: its start and end, the event loop until the main form is
//      closed, and the path the title is made from
#include "Port.h"

#include "Accessible.h"
#include "ApplicationSetup.h"
#include "IconEngine.h"
#include "NativeForm.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>

#include <memory>

namespace {

// Made and ended with the application: Qt's application object must go before Qt's
// own statics do.
std::unique_ptr<QApplication> application;

} // namespace

void StartApplication(int &argc, char **argv)
{
    FilterStartupMessages();
    UseDesignDpi();
    application = std::make_unique<QApplication>(argc, argv);
    FilterRunningMessages();

    // The menu entry's name: the window's app id on Wayland, which docks and task
    // bars match the running window to its entry by.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.setclass.setclass"));
    LoadResources();
    QApplication::setWindowIcon(ProgramIcon());
    QAccessible::installFactory(ProgramAccessible);
    LoadTranslations();
}

void EndApplication()
{
    UnloadTranslations();
    application.reset();
}

int RunEventLoop(TNativeForm &)
{
    return QApplication::exec();
}

std::u16string ProgramPath()
{
    return QCoreApplication::applicationFilePath().toStdU16String();
}
