#include "StaticText.h"

#include <QEvent>

TStaticText::TStaticText(QWidget *parent)
    : QLabel(parent)
{
}

void TStaticText::setText(const QString &text)
{
    QLabel::setText(text);
    fitWidth();
}

void TStaticText::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitWidth();
}

void TStaticText::fitWidth()
{
    resize(fontMetrics().horizontalAdvance(text()), height());
}
