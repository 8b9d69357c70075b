// SPDX-License-Identifier: MIT
// A second floor for the start, to tell the program's own cost from that of text
// on the screen: a window with one control of each kind the program shows, built
// by hand, each with a text in the program's font.
#include "RunUntilReady.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    auto *label = new QLabel(QStringLiteral("Результат"), &window);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto *group = new QGroupBox(QStringLiteral("Выберите режим"), &window);
    group->setGeometry(0, 30, 260, 40);
    new QRadioButton(QStringLiteral("по умолчанию"), group);
    new QPushButton(QStringLiteral("Выход"), &window);
    (new QLineEdit(&window))->move(0, 80);
    (new QPlainTextEdit(&window))->setGeometry(300, 0, 240, 300);
    window.resize(607, 354);
    window.show();
    return RunUntilReady(app, [&window] { return window.isActiveWindow(); });
}
