// SPDX-License-Identifier: MIT
// The program's icon, drawn by an engine of its own.
#include "IconEngine.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>

namespace {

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

} // namespace

// The program's own pictures, the same the installed icon theme holds. No theme
// look-up: Qt would read every theme's index.theme through QSettings before the
// window is shown, a fifth of the start on X11, for the same icon.
QIcon ProgramIcon()
{
    return QIcon(new TOwnIconEngine);
}

