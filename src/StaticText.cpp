#include "StaticText.h"

TStaticText::TStaticText(QWidget *parent)
    : QLabel(parent)
{
}

void TStaticText::setText(const QString &text)
{
    QLabel::setText(text);
    resize(fontMetrics().horizontalAdvance(text), height());
}
