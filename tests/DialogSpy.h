#ifndef DIALOGSPY_H
#define DIALOGSPY_H

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

// A modal dialog blocks the test until it is closed. Armed before the action that
// opens one, the spy records what the dialog showed and closes it with Enter.
class DialogSpy : public QObject
{
public:
    struct Dialog
    {
        QString caption;
        QString text;
        QString detailedText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        Qt::WindowModality modality = Qt::NonModal;
        QRect geometry;
        QRect screen;
    };

    DialogSpy()
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, &DialogSpy::poll);
        timer.start();
    }

    QList<Dialog> dialogs;
    // Runs while the dialog is open, before the spy closes it.
    std::function<void()> whileOpen;

    // The one dialog that appeared; fails the test unless exactly one did.
    Dialog only() const
    {
        if (dialogs.size() != 1)
            qWarning("expected one dialog, saw %d", int(dialogs.size()));
        return dialogs.value(0);
    }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Dialog seen;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.detailedText = box->detailedText();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        seen.modality = box->windowModality();
        seen.geometry = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        dialogs << seen;
        if (whileOpen)
            whileOpen();
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTimer timer;
};

#endif // DIALOGSPY_H
