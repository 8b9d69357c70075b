// SPDX-License-Identifier: MIT
// What the Qt application is set up with around its making: Qt's messages sifted
// before and after, Qt 5.15's DPI policy, the program's resources, Qt's translations.
#include "ApplicationSetup.h"

#include <QApplication>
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

// Where Qt's messages went before the program's own handlers.
QtMessageHandler previousHandler = nullptr;

// Made and ended with the application, before Qt's own statics go.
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

void FilterStartupMessages()
{
    previousHandler = qInstallMessageHandler(StartupMessages);
}

void FilterRunningMessages()
{
    qInstallMessageHandler(RunningMessages);
}

void UseDesignDpi()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does this by itself: the design's pixels grow with the screen's DPI.
    TakeDesignDpiWhereNoneIsSet();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

// The resources live in a static library: nothing would pull them in otherwise.
void LoadResources()
{
    Q_INIT_RESOURCE(setclass);
}

void LoadTranslations()
{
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

void UnloadTranslations()
{
    translator.reset();
}
