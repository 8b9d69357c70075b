// SPDX-License-Identifier: MIT
// The application: its start, its title and its event loop.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the application: its start and end, the event loop until the main form is
//      closed, and the path the title is made from
#include "Port.h"

#include "Accessible.h"
#include "NativeForm.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) && defined(SETCLASS_X11)
#include <X11/Xlib.h>
#endif

namespace {

// Where Qt's messages went before the program's own handlers; see StartApplication.
QtMessageHandler previousHandler = nullptr;

// Made and ended with the application: Qt's application object must go before Qt's
// own statics do.
std::unique_ptr<QApplication> application;
std::unique_ptr<QTranslator> translator;

void StartupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // Qt found no display to show the window on and would abort.
        std::fputs("setclass: there is no display to show the window on.\n", stderr);
        std::exit(1);
    }
    // Qt's own account of the failed connection comes just before; one sentence is enough.
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    // A session without a runtime folder (one started with su, say) gets Qt's default
    // one; that is nothing the user has to act on.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// While the program runs, two things a screen reader brings about that the user can
// do nothing with: a reader that answers a key later than the 100 ms Qt waits for makes
// Qt say so, once per key, though it hands the key on to the window all the same (and
// Qt 5.15 says again, when the late answer comes, that it holds no key for it); and
// Qt 5.15, asked by a reader where a box just closed stood, asks the X server for the
// place of a window already gone, and prints the server's refusal. Every other message
// goes through as before.
bool ReaderNoise(const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QSpiApplication::keyEventError"))
        || message.startsWith(QLatin1String("QSpiApplication::notifyKeyboardListenerCallback with no queued key")))
        return true;
    return context.category && std::strcmp(context.category, "qt.qpa.xcb") == 0
        && message.contains(QLatin1String("(BadWindow)"))
        && message.contains(QLatin1String("(TranslateCoords)"));
}

void RunningMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && ReaderNoise(context, message))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

constexpr int IconSizes[]{16, 24, 32, 48, 64, 128, 256};

// The program's own icon, one picture a size, read only when a window system first
// asks for a picture of it: Qt 6 reads every file added to an icon at once, a tenth
// of the start, while the offscreen platform, or a desktop whose theme has the icon,
// never asks.
class TOwnIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Pictures().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Pictures().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Pictures().pixmap(size, mode, state);
    }

    QIconEngine *clone() const override { return new TOwnIconEngine(*this); }

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
#else
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) const override
#endif
    {
        QList<QSize> sizes;
        for (const int size : IconSizes)
            sizes << QSize(size, size);
        return sizes;
    }

private:
    const QIcon &Pictures()
    {
        if (pictures.isNull()) {
            for (const int size : IconSizes)
                pictures.addFile(QStringLiteral(":/setclass/setclass-%1.png").arg(size), QSize(size, size));
        }
        return pictures;
    }

    QIcon pictures;
};

// The program's own pictures, the same the installed icon theme holds. No theme
// look-up: Qt would read every theme's index.theme through QSettings before the
// window is shown, a fifth of the start on X11, for the same icon.
QIcon ProgramIcon()
{
    return QIcon(new TOwnIconEngine);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Whether the X server's resources set Xft.dpi, the logical DPI a desktop chooses.
bool XftDpiSet()
{
#ifdef SETCLASS_X11
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return true; // nothing to change: Qt finds no display either and says so
    const char *resources = XResourceManagerString(display);
    bool set = false;
    for (const char *line = resources; line && *line && !set;) {
        set = std::strncmp(line, "Xft.dpi:", 8) == 0;
        line = std::strchr(line, '\n');
        line = line ? line + 1 : nullptr;
    }
    XCloseDisplay(display);
    return set;
#else
    return true;
#endif
}

// Qt 6 and Windows take 96 dots per inch where the desktop sets no logical DPI;
// Qt 5.15 on X11 would take the screen's physical DPI instead and draw every pixel
// of the design a little off its place. A DPI the user chose still counts, and so
// does a scale (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), which Qt applies on top.
void TakeDesignDpiWhereNoneIsSet()
{
    for (const char *chosen : {"QT_FONT_DPI", "QT_USE_PHYSICAL_DPI"}) {
        if (qEnvironmentVariableIsSet(chosen))
            return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return;
    if (!XftDpiSet())
        qputenv("QT_FONT_DPI", "96");
}
#endif

} // namespace

// The resources live in a static library: nothing would pull them in otherwise.
static void LoadResources()
{
    Q_INIT_RESOURCE(setclass);
}

void StartApplication(int &argc, char **argv)
{
    // Until the window system is reached, a failure to reach it ends the program
    // with one sentence rather than Qt's abort and its advice to reinstall.
    previousHandler = qInstallMessageHandler(StartupMessages);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does this by itself: the design's pixels grow with the screen's DPI.
    TakeDesignDpiWhereNoneIsSet();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
    application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(RunningMessages);

    // The menu entry's name: the window's app id on Wayland, which docks and task
    // bars match the running window to its entry by.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.setclass.setclass"));
    LoadResources();
    QApplication::setWindowIcon(ProgramIcon());
    QAccessible::installFactory(ProgramAccessible);

    // Qt's own texts, such as the edits' context menus, in the user's language.
    translator = std::make_unique<QTranslator>();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString translations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), translations))
        QCoreApplication::installTranslator(translator.get());
}

void EndApplication()
{
    translator.reset();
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
