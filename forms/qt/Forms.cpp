// SPDX-License-Identifier: MIT
// The window library's API on Qt Widgets.
#include "QtForms.h"

#include "EventHook.h"
#include "Shell.h"
#include "Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QRadioButton *Item(const TNativeControl &radioGroup, int index)
{
    return radioGroup.Widget->findChild<QRadioButton *>(
        QString::fromLatin1(radioGroup.Design->Name) + QStringLiteral("Item") + QString::number(index),
        Qt::FindDirectChildrenOnly);
}

// Messages Qt prints before there is a window; see TApplication.
QtMessageHandler previousHandler = nullptr;

// Made and ended by TApplication: Qt's application object must go before Qt's own
// statics do.
std::unique_ptr<QApplication> application;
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

} // namespace

TControl::TControl(TForm &form, const char *name, TControlKind kind)
    : native(form.Native().Find(name, kind))
{
}

void TControl::Show()
{
    native->Widget->show();
}

void TControl::Hide()
{
    native->Widget->hide();
}

void TControl::SetFocus()
{
    native->Widget->setFocus(Qt::OtherFocusReason);
}

int TRadioGroup::ItemIndex() const
{
    for (int i = 0; i < static_cast<int>(Native().Design->Items.size()); ++i) {
        if (Item(Native(), i)->isChecked())
            return i;
    }
    return -1;
}

void TMemo::Clear()
{
    // Lines are written in one piece once the handler is done: a line at a time
    // would lay out the memo again for every member.
    Native().PendingLines.clear();
    auto *memo = static_cast<QPlainTextEdit *>(Native().Widget.data());
    memo->setUndoRedoEnabled(false);
    memo->clear();
    memo->setUndoRedoEnabled(true);
}

void TMemo::Append(std::u16string_view line)
{
    Native().PendingLines << ToQString(line);
}

std::u16string TEdit::Text() const
{
    return static_cast<QLineEdit *>(Native().Widget.data())->text().toStdU16String();
}

void TEdit::SetText(std::u16string_view text)
{
    static_cast<QLineEdit *>(Native().Widget.data())->setText(ToQString(text));
}

std::u16string TStaticText::Text() const
{
    return static_cast<QLabel *>(Native().Widget.data())->text().toStdU16String();
}

void TStaticText::SetText(std::u16string_view text)
{
    static_cast<TQtStaticText *>(Native().Widget.data())->SetText(ToQString(text));
}

TForm::TForm(const TFormDesign &design)
    : native(std::make_unique<TNativeForm>(design))
{
}

TForm::~TForm() = default;

void TForm::Show()
{
    native->show();
}

void TForm::Close()
{
    native->close();
}

void TForm::OnActivate(std::function<void()> handler)
{
    TNativeForm *form = native.get();
    auto raised = std::make_shared<bool>(false);
    auto raiseOnce = [form, raised, handler = std::move(handler)] {
        if (*raised)
            return;
        *raised = true;
        form->Dispatch(handler);
    };
    new EventHook(form, [form, raiseOnce](QEvent *event) {
        if (event->type() == QEvent::WindowActivate) {
            raiseOnce();
        } else if (event->type() == QEvent::Show) {
            // Some window systems never report the window active. Queued here, the
            // handler still runs before the first input from the window system.
            QMetaObject::invokeMethod(form, raiseOnce, Qt::QueuedConnection);
        }
        return false;
    });
}

void TForm::OnClick(TButton &button, std::function<void()> handler)
{
    TNativeForm *form = native.get();
    auto *widget = static_cast<QPushButton *>(button.Native().Widget.data());
    QObject::connect(widget, &QPushButton::clicked, form,
                     [form, handler = std::move(handler)] { form->Dispatch(handler); });
}

void TForm::OnClick(TRadioGroup &radioGroup, std::function<void()> handler)
{
    TNativeForm *form = native.get();
    for (int i = 0; i < static_cast<int>(radioGroup.Native().Design->Items.size()); ++i) {
        QObject::connect(Item(radioGroup.Native(), i), &QRadioButton::toggled, form,
                         [form, handler](bool checked) {
                             if (checked)
                                 form->Dispatch(handler);
                         });
    }
}

void TForm::OnKeyPress(TEdit &edit, std::function<void(char16_t &Key)> handler)
{
    TNativeForm *form = native.get();
    auto *widget = static_cast<QLineEdit *>(edit.Native().Widget.data());
    new EventHook(widget, [form, widget, handler = std::move(handler)](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        QString typed = key->text();
        if (enter) {
            // As on the designed platform: Enter types 13, Ctrl+Enter 10, Alt+Enter nothing.
            typed = modifiers == Qt::NoModifier        ? QString(QChar(13))
                    : modifiers == Qt::ControlModifier ? QString(QChar(10))
                                                       : QString();
        } else if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
            typed.clear(); // a shortcut, not a character
        }
        if (typed.isEmpty())
            return false;

        QString replaced;
        for (QChar c : std::as_const(typed)) {
            char16_t character = c.unicode();
            form->Dispatch([&handler, &character] { handler(character); });
            if (character != 0)
                replaced += QChar(character);
        }
        if (replaced == typed)
            return false;
        // The handler replaced or swallowed the character: the edit takes what it left.
        if (!widget->isReadOnly()) {
            for (QChar c : std::as_const(replaced)) {
                if (c.unicode() >= 32)
                    widget->insert(QString(c));
            }
        }
        return true;
    });
}

TApplication::TApplication(int &argc, char **argv)
{
    // Until the window system is reached, a failure to reach it ends the program
    // with one sentence rather than Qt's abort and its advice to reinstall.
    previousHandler = qInstallMessageHandler(StartupMessages);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does this by itself: the design's pixels grow with the screen's DPI.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
    application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);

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

TApplication::~TApplication()
{
    translator.reset();
    application.reset();
}

int TApplication::Run(TForm &mainForm)
{
    mainForm.Show();
    return QApplication::exec();
}

std::u16string TApplication::Title()
{
    return TitleFromFileName(QCoreApplication::applicationFilePath().toStdU16String());
}
