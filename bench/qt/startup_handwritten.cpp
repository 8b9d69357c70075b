// SPDX-License-Identifier: MIT
// The floor for the program's start: the same window written by hand straight on Qt,
// as one would without a stored design: the twenty controls with their texts, fonts,
// places and panels, the spoken names, the tab order, the focus on the first
// button and the program's icon, its seven pictures from the same resource file; the
// outer frame at the window's place once the window manager has framed it; at the
// first activation the echo texts are emptied, as the program's activation does.
#include "RunUntilReady.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <QWindow>

namespace {

QFont Bold(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

QLabel *Label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, height);
    return label;
}

QPushButton *Button(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setGeometry(left, top, width, height);
    return button;
}

QLineEdit *Edit(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(32767);
    edit->setAccessibleName(name);
    edit->setGeometry(left, top, width, height);
    return edit;
}

QFrame *Panel(QWidget *parent, int left, int top, int width, int height)
{
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(left, top, width, height);
    return panel;
}

// A text as wide as its letters.
QLabel *StaticText(QWidget *parent, const QString &text, int left, int top, int height)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(left, top, label->fontMetrics().horizontalAdvance(text), height);
    return label;
}

// The frame is known once the window manager has framed the window: at its showing,
// and at the latest at its first activation, the window is put in it again.
class FrameFit : public QObject
{
public:
    FrameFit(QWidget *window, const QRect &frame)
        : QObject(window)
        , window(window)
        , frame(frame)
    {
        window->installEventFilter(this);
        Fit();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!done && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
            Fit();
            done = event->type() == QEvent::WindowActivate;
        }
        return false;
    }

private:
    void Fit()
    {
        const QWindow *handle = window->windowHandle();
        window->setGeometry(frame.marginsRemoved(handle ? handle->frameMargins() : QMargins()));
    }

    QWidget *window;
    QRect frame;
    bool done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/setclass/setclass-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Класс множество"));
    // The face the program shows where the design's is missing, as the build installs it.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window.setFont(font);

    Label(&window, QStringLiteral("Результат"), 360, 8, 80, 16)->setFont(Bold(13));
    QPushButton *button1 = Button(&window, QStringLiteral("Выполнить"), 44, 304, 75, 25);
    QPushButton *button2 = Button(&window, QStringLiteral("Выход"), 244, 304, 75, 25);
    QPushButton *button3 = Button(&window, QStringLiteral("Наследник"), 140, 304, 75, 25);
    button3->setFont(Bold(11));
    auto *group = new QGroupBox(QStringLiteral("Выберите режим"), &window);
    group->setGeometry(36, 8, 269, 41);
    auto *byDefault = new QRadioButton(QStringLiteral("по умолчанию"), group);
    byDefault->setGeometry(8, 17, 125, 17);
    auto *typed = new QRadioButton(QStringLiteral("введите данные"), group);
    typed->setGeometry(134, 17, 125, 17);
    auto *memo = new QPlainTextEdit(&window);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->setAccessibleName(QStringLiteral("Результат"));
    memo->setGeometry(344, 32, 241, 305);

    QFrame *panel2 = Panel(&window, 16, 64, 297, 217);
    QFrame *panel1 = Panel(panel2, 8, 8, 281, 97);
    Label(panel1, QStringLiteral("1 множ."), 24, 32, 40, 13);
    Label(panel1, QStringLiteral("2 множ."), 152, 32, 40, 13);
    Label(panel1, QStringLiteral("Введите размерность"), 16, 8, 112, 13);
    QLineEdit *edit3 = Edit(panel1, QStringLiteral("Размерность 2 множества"), 208, 32, 49, 21);
    QLineEdit *edit1 = Edit(panel1, QStringLiteral("Размерность 1 множества"), 80, 32, 49, 21);
    QPushButton *button4 = Button(panel1, QStringLiteral("Запомнить размерность"), 88, 64, 137, 25);
    QLineEdit *edit4 = Edit(panel2, QStringLiteral("Следующий элемент 1 множества"), 176, 128, 49, 21);
    QLineEdit *edit6 = Edit(panel2, QStringLiteral("Следующий элемент 2 множества"), 176, 176, 49, 21);
    QLabel *echo1 = StaticText(panel2, QStringLiteral("St"), 240, 128, 17);
    QLabel *echo2 = StaticText(panel2, QStringLiteral("St2"), 240, 176, 17);
    QPushButton *button5 = Button(panel2, QStringLiteral("Очистить/Заполнить 1 мн."), 8, 128, 145, 25);
    QPushButton *button6 = Button(panel2, QStringLiteral("Очистить/Заполнить 2 мн."), 8, 176, 153, 25);
    panel2->hide();

    const QList<QWidget *> order{button1, button2, button3, byDefault, typed, memo, edit3, edit1,
                                 button4, edit4, edit6, button5, button6};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    button1->setFocus();

    // The outer frame at the window's place and size.
    new FrameFit(&window, QRect(85, 95, 615, 381));
    window.show();

    return RunUntilReady(app, [&window, echo1, echo2] {
        if (!window.isActiveWindow())
            return false;
        for (QLabel *echo : {echo1, echo2}) {
            echo->clear();
            echo->resize(0, echo->height());
        }
        return true;
    });
}
