#ifndef PLATFORM_H
#define PLATFORM_H

// The few operations of the window library that Qt does differently: number
// conversion that fails with an exception, the information dialog and the error
// box, the application title, and events raised the way the handlers expect them.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

class QChar;
class QGroupBox;
class QRect;
class QWidget;

class EConvertError : public std::exception
{
public:
    explicit EConvertError(const QString &message);

    QString Message() const { return message; }
    const char *what() const noexcept override { return utf8.constData(); }

private:
    QString message;
    QByteArray utf8;
};

// Throws EConvertError unless the whole text is one 32-bit integer.
std::int32_t StrToInt(const QString &text);
QString IntToStr(std::int32_t value);

QString TitleFromFileName(const QString &executablePath);
QString ApplicationTitle();

void ShowMessage(const QString &text);
void ShowException(const std::exception &error);

// Runs an event handler; an error it raises ends it and is shown in the error box,
// so no exception ever reaches Qt's event loop.
void RunHandler(const std::function<void()> &handler);

template<typename Form> auto Handler(Form *form, void (Form::*handler)())
{
    return [form, handler] {
        RunHandler([form, handler] { (form->*handler)(); });
    };
}

// Raised once, when the window first becomes active; never again after a dialog
// or after a switch back from another application.
void OnActivate(QWidget *form, std::function<void()> handler);
// Raised for each character typed into the widget, before the widget sees it.
void OnKeyPress(QWidget *edit, std::function<void(QChar &key)> handler);
// Raised when another item of the radio group becomes selected.
void OnClick(QGroupBox *radioGroup, std::function<void()> handler);

// -1 when no item is selected.
int ItemIndex(const QGroupBox *radioGroup);

// Places the window so that its frame, not only its client area, has this geometry.
void SetFrameGeometry(QWidget *window, const QRect &frame);

// Where the window's font is not installed, gives the window one of the same widths;
// its controls take the family from it.
void UseDesignFont(QWidget *window);

#endif // PLATFORM_H
