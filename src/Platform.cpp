#include "Platform.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

QString ConversionMessage(const QString &text)
{
    // Concatenated, not formatted: a typed "%1" or "%s" must appear as typed.
    return QLatin1Char('\'') + text + QLatin1String("' is not a valid integer value");
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = 16;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

void Exec(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Not every window system hands the focus back when the box goes (none does
    // without a window manager): the window that had it takes it back, and with it
    // the focus returns to the control that had it.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    box.exec();
    if (previous)
        previous->activateWindow();
}

// Passes the events of one object to a function, without taking them away from it.
class EventHook : public QObject
{
public:
    EventHook(QObject *target, std::function<void(QEvent *)> hook)
        : QObject(target)
        , hook(std::move(hook))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        hook(event);
        return false;
    }

private:
    std::function<void(QEvent *)> hook;
};

QList<QRadioButton *> Items(const QGroupBox *radioGroup)
{
    return radioGroup->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

EConvertError::EConvertError(const QString &message)
    : message(message)
    , utf8(message.toUtf8())
{
}

std::int32_t StrToInt(const QString &text)
{
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length && text.at(i) == QLatin1Char(' '))
        ++i;

    bool negative = false;
    bool sign = false;
    if (i < length && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        sign = true;
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }

    int base = 10;
    if (!sign && i < length) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('$') || c == QLatin1Char('x') || c == QLatin1Char('X')) {
            base = 16;
            i += 1;
        } else if (c == QLatin1Char('0') && i + 1 < length
                   && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
            base = 16;
            i += 2;
        }
    }

    // The magnitude may reach 2^32 - 1 in hexadecimal and 2^31 in decimal;
    // 64 bits hold either, and anything larger is refused as soon as it appears.
    const std::uint64_t limit
        = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (i == length)
        throw EConvertError(ConversionMessage(text));
    std::uint64_t magnitude = 0;
    for (; i < length; ++i) {
        const int digit = DigitValue(text.at(i), base);
        if (digit < 0)
            throw EConvertError(ConversionMessage(text));
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            throw EConvertError(ConversionMessage(text));
    }

    if (base == 16)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

QString IntToStr(std::int32_t value)
{
    return QString::number(value);
}

QString TitleFromFileName(const QString &executablePath)
{
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return TitleFromFileName(QCoreApplication::applicationFilePath());
}

void ShowMessage(const QString &text)
{
    // No parent: the dialog is centred on the screen rather than on the window.
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    Exec(box);
}

void ShowException(const std::exception &error)
{
    const auto *convertError = dynamic_cast<const EConvertError *>(&error);
    QString message = convertError ? convertError->Message() : QString::fromUtf8(error.what());
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');

    // An edit holds up to 32,767 characters; quoted whole, they would push the box
    // and its button off the screen. The middle gives way to an ellipsis, and the
    // whole message stays under the details.
    constexpr qsizetype shownLength = 200;
    QString shown = message;
    if (message.size() > shownLength) {
        shown = message.left(shownLength / 2) + QChar(0x2026) + message.right(shownLength / 2);
    }

    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), shown, QMessageBox::Ok);
    if (shown != message)
        box.setDetailedText(message);
    Exec(box);
}

void RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

void OnActivate(QWidget *form, std::function<void()> handler)
{
    auto raised = std::make_shared<bool>(false);
    auto raiseOnce = [raised, handler = std::move(handler)] {
        if (*raised)
            return;
        *raised = true;
        RunHandler(handler);
    };
    new EventHook(form, [form, raiseOnce](QEvent *event) {
        if (event->type() == QEvent::WindowActivate) {
            raiseOnce();
        } else if (event->type() == QEvent::Show) {
            // Some window systems never report the window active. Queued here, the
            // handler still runs before the first input from the window system.
            QMetaObject::invokeMethod(form, raiseOnce, Qt::QueuedConnection);
        }
    });
}

void OnKeyPress(QWidget *edit, std::function<void(QChar &key)> handler)
{
    new EventHook(edit, [handler = std::move(handler)](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return;
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Return and the keypad's Enter both type the character 13.
        const bool enter = keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter;
        const QString typed = enter ? QString(QChar(13)) : keyEvent->text();
        for (QChar key : typed)
            RunHandler([&handler, &key] { handler(key); });
    });
}

void OnClick(QGroupBox *radioGroup, std::function<void()> handler)
{
    for (QRadioButton *item : Items(radioGroup)) {
        QObject::connect(item, &QRadioButton::toggled, radioGroup, [handler](bool checked) {
            if (checked)
                RunHandler(handler);
        });
    }
}

int ItemIndex(const QGroupBox *radioGroup)
{
    const QList<QRadioButton *> items = Items(radioGroup);
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i)->isChecked())
            return i;
    }
    return -1;
}

void SetFrameGeometry(QWidget *window, const QRect &frame)
{
    // The frame is only known once the window manager has taken the window, which
    // at the latest is when the window first becomes active; from then on the
    // geometry is the user's.
    auto fit = [window, frame] {
        const QWindow *handle = window->windowHandle();
        window->setGeometry(frame.marginsRemoved(handle ? handle->frameMargins() : QMargins()));
    };
    fit();
    auto done = std::make_shared<bool>(false);
    new EventHook(window, [fit, done](QEvent *event) {
        if (*done)
            return;
        if (event->type() == QEvent::Show)
            fit();
        if (event->type() == QEvent::WindowActivate) {
            fit();
            *done = true;
        }
    });
}

void UseDesignFont(QWidget *window)
{
    // Resolved once here: left to Qt, every control's font would search the
    // system's fallbacks for the missing family on its own, which costs more at
    // start-up than everything else the window does.
    QFont font = window->font();
    const QString installed = QFontInfo(font).family();
    if (installed == font.family())
        return;
    for (const QString &family : {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}) {
        font.setFamily(family);
        if (QFontInfo(font).family() == family) {
            window->setFont(font);
            return;
        }
    }
}
