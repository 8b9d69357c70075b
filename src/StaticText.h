#ifndef STATICTEXT_H
#define STATICTEXT_H

#include <QLabel>

// A label that keeps its width fitted to its text, as the echo of typed entries needs.
class TStaticText : public QLabel
{
public:
    explicit TStaticText(QWidget *parent = nullptr);

    void setText(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitWidth();
};

#endif // STATICTEXT_H
