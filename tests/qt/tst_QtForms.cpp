// SPDX-License-Identifier: MIT
// What only the Qt implementation of the window does: its widgets, fonts,
// accessibility, context menus and dialogs.
#include "NativeForm.h"
#include "Unit4.h"

#include "EventHook.h"
#include "FormDriver.h"
#include "Widgets.h"
#include "../ProgramState.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPixmap>
#include <QPointer>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdlib>

namespace {

QString AccessibleName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// How long a case waits for anything the window system does.
constexpr int Patience = 5000;

QMessageBox *OpenBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

// Runs the action and hands the message box it opens to `inspect` while it stands
// open; the driver closes it after, or once the deadline has passed.
void WithOpenBox(TFormDriver &driver, const std::function<void()> &action,
                 const std::function<void(QMessageBox *)> &inspect)
{
    const std::vector<TDialog> dialogs = driver.Dialogs(action, [&inspect] {
        if (QMessageBox *box = OpenBox())
            inspect(box);
    });
    QVERIFY2(dialogs.size() == 1, "no message box became active in time");
}

// What a screen reader is told while it listens, taken from Qt's accessibility hook;
// for each change of a text and each caret move it asks at once what a reader asks
// then (the line at the offset it was given, the caret, the character's place and
// its attributes). Every warning Qt prints meanwhile is kept, to be none.
class TListeningReader
{
public:
    struct TEvent
    {
        QAccessible::Event Type;
        QAccessible::Role Role;
        QPointer<QObject> Object;
        QString Name;
        QString Description;
    };

    TListeningReader()
    {
        listening = this;
        previousHandler = QAccessible::installUpdateHandler(Hear);
        // As a screen reader's start does on a desktop.
        if (Platform())
            Platform()->setActive(true);
        previousMessages = qInstallMessageHandler(Printed);
    }

    ~TListeningReader()
    {
        qInstallMessageHandler(previousMessages);
        if (Platform())
            Platform()->setActive(false);
        QAccessible::installUpdateHandler(previousHandler);
        listening = nullptr;
    }

    QList<TEvent> Events;
    QStringList Warnings;

    QList<TEvent> Of(QAccessible::Event type, QAccessible::Role role) const
    {
        QList<TEvent> found;
        for (const TEvent &event : Events) {
            if (event.Type == type && event.Role == role)
                found << event;
        }
        return found;
    }

private:
    static QPlatformAccessibility *Platform()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void Hear(QAccessibleEvent *event)
    {
        QAccessibleInterface *accessible = event->accessibleInterface();
        if (!listening || !accessible)
            return;
        listening->Events << TEvent{event->type(), accessible->role(), event->object(),
                                    accessible->text(QAccessible::Name),
                                    accessible->text(QAccessible::Description)};
        QAccessibleTextInterface *text = accessible->textInterface();
        if (!text)
            return;
        QList<int> offsets{text->cursorPosition(), text->characterCount()};
        switch (event->type()) {
        case QAccessible::TextCaretMoved:
            offsets << static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
            break;
        case QAccessible::TextInserted:
            offsets << static_cast<QAccessibleTextInsertEvent *>(event)->changePosition();
            break;
        case QAccessible::TextRemoved:
            offsets << static_cast<QAccessibleTextRemoveEvent *>(event)->changePosition();
            break;
        case QAccessible::TextUpdated:
            offsets << static_cast<QAccessibleTextUpdateEvent *>(event)->changePosition();
            break;
        default:
            return;
        }
        for (int offset : std::as_const(offsets)) {
            int start = 0;
            int end = 0;
            text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            text->characterRect(offset);
            text->attributes(offset, &start, &end);
        }
    }

    static void Printed(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (listening && type != QtDebugMsg && type != QtInfoMsg)
            listening->Warnings << message;
        if (previousMessages)
            previousMessages(type, context, message);
    }

    static inline TListeningReader *listening = nullptr;
    static inline QAccessible::UpdateHandler previousHandler = nullptr;
    static inline QtMessageHandler previousMessages = nullptr;
};

} // namespace

class tst_QtForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAreWidgetsInTheirParents();
    void designFonts();
    void echoesSizeThemselvesToTheirText();
    void textsFitTheirControls();
    void windowFlagsAndResize();
    void panelsHaveARaisedBevel();
    void groupCaptionOnItsFrameLine();
    void memoWrapsWithoutScrollBars();
    void designPixelsOnAnXServer();

    void accessibleNamesHoldTheVisibleTexts();
    void echoIsReadAsTyped();
    void panelsAreSpokenAsPanels();
    void dialogsSayWhatKindTheyAre_data();
    void dialogsSayWhatKindTheyAre();
    void reportIsAnnouncedOnce();
    void echoIsAnnounced();
    void noWarningWhileAReaderListens();

    void dialogsBelongToTheWindow();
    void dialogComesBackFromMinimise();
    void longErrorShowsItsEllipsis();
    void dialogsSpeakInTheWindowsFace_data();
    void dialogsSpeakInTheWindowsFace();
    void informationTextStandsCentred();
    void contextMenusSpeakTheUsersLanguage();

    void driverPressesEachEnterOnItsOwnKey();
    void activationComesBeforeTheFirstInput();

private:
    QWidget *widget(const TControl &control) const { return control.Native().Widget(); }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<TFormDriver> driver;
};

void tst_QtForms::init()
{
    ResetProgramState();
    form = std::make_unique<TForm1>();
    driver = std::make_unique<TFormDriver>(*form);
}

void tst_QtForms::cleanup()
{
    driver.reset();
    form.reset();
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable("left open: " + widget->windowTitle()));
}

void tst_QtForms::controlsAreWidgetsInTheirParents()
{
    QStringList names;
    for (const QWidget *child : form->Native().findChildren<QWidget *>()) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
            names << child->objectName();
    }
    names.sort();
    QStringList expected{"Button1", "Button2", "Button3", "RadioGroup1", "Memo1", "Panel2",
                         "Panel1", "Label3", "Label2", "Label4", "Edit3", "Edit1", "Edit4", "Edit6",
                         "StaticText1", "StaticText2", "Button4", "Button5", "Button6", "Label1",
                         // the radio group's two items
                         "RadioGroup1Item0", "RadioGroup1Item1"};
    expected.sort();
    QCOMPARE(names, expected);

    for (const TControlDesign &row : Form1Design.Controls) {
        const QWidget *control = form->Native().findChild<QWidget *>(row.Name);
        QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(row.Parent));
    }
}

void tst_QtForms::designFonts()
{
    const bool designFontInstalled = QFontInfo(QFont("MS Sans Serif")).family() == "MS Sans Serif";
    for (const TControlDesign &row : Form1Design.Controls) {
        const QWidget *control = form->Native().findChild<QWidget *>(row.Name);
        QVERIFY2(control->font().bold()
                     == (row.Name == std::string("Label1") || row.Name == std::string("Button3")),
                 row.Name);
        QCOMPARE(control->font().pixelSize(), row.Name == std::string("Label1") ? 13 : 11);
        if (designFontInstalled)
            QCOMPARE(control->font().family(), QString("MS Sans Serif"));
        else
            QVERIFY(control->font().family() != "MS Sans Serif");
    }
}

void tst_QtForms::echoesSizeThemselvesToTheirText()
{
    // As stored, before the first activation empties them.
    TForm1 fresh;
    auto *echo1 = static_cast<QLabel *>(fresh.StaticText1.Native().Widget());
    auto *echo2 = static_cast<QLabel *>(fresh.StaticText2.Native().Widget());
    QCOMPARE(echo1->geometry(), QRect(240, 128, echo1->fontMetrics().horizontalAdvance("St"), 17));
    QCOMPARE(echo2->geometry(), QRect(240, 176, echo2->fontMetrics().horizontalAdvance("St2"), 17));
    QVERIFY(fresh.Panel2.Native().Widget()->isHidden());

    form->StaticText1.SetText(u"123456");
    QCOMPARE(widget(form->StaticText1)->width(),
             widget(form->StaticText1)->fontMetrics().horizontalAdvance("123456"));
}

void tst_QtForms::textsFitTheirControls()
{
    driver->ClickItem(form->RadioGroup1, 1);
    for (QWidget *child : form->Native().findChildren<QWidget *>()) {
        QString text;
        int available = child->width();
        if (auto *button = qobject_cast<QPushButton *>(child)) {
            QStyleOptionButton option;
            option.initFrom(button);
            text = button->text();
            available = button->style()
                            ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                            .width();
        } else if (auto *radio = qobject_cast<QRadioButton *>(child)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            text = radio->text();
            available = radio->style()
                            ->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)
                            .width();
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            text = label->text();
        }
        if (text.isEmpty())
            continue;
        const QFontMetrics metrics = child->fontMetrics();
        QVERIFY2(metrics.horizontalAdvance(text) <= available
                     && metrics.height() <= child->height(),
                 qPrintable(QString("%1 needs %2 x %3, has %4 x %5")
                                .arg(child->objectName())
                                .arg(metrics.horizontalAdvance(text))
                                .arg(metrics.height())
                                .arg(available)
                                .arg(child->height())));
    }
}

void tst_QtForms::windowFlagsAndResize()
{
    QWidget &window = form->Native();
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Класс множество"));
    const Qt::WindowFlags flags = window.windowHandle()->flags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);

    // Nothing moves or stretches with the window.
    const QRect memo = widget(form->Memo1)->geometry();
    const QRect exit = widget(form->Button2)->geometry();
    window.resize(900, 700);
    QTRY_COMPARE(window.size(), QSize(900, 700));
    QCOMPARE(widget(form->Memo1)->geometry(), memo);
    QCOMPARE(widget(form->Button2)->geometry(), exit);
}

void tst_QtForms::panelsHaveARaisedBevel()
{
    for (const TPanel *panel : {&form->Panel1, &form->Panel2}) {
        const auto *frame = qobject_cast<const QFrame *>(widget(*panel));
        QVERIFY(frame);
        QCOMPARE(frame->frameShape(), QFrame::Panel);
        QCOMPARE(frame->frameShadow(), QFrame::Raised);
        QCOMPARE(frame->lineWidth(), 1);
    }
}

// Read from the group's own pixels, at the screen's scale (the test tst_QtForms_150 runs
// it at 150 %): the frame's top line runs through the caption's letters, as on Windows and
// in the page, and both items stand below it, clear of it.
void tst_QtForms::groupCaptionOnItsFrameLine()
{
    QWidget *group = widget(form->RadioGroup1);
    const QImage image = group->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const auto differs = [](QRgb a, QRgb b) { return std::abs(qGray(a) - qGray(b)) > 24; };
    // The frame's line: the first row, down the column just inside its right side, that is
    // not the background above it.
    const int column = image.width() - int(3 * scale);
    const QRgb background = image.pixel(column, 0);
    int line = -1;
    for (int y = 0; y < image.height() && line < 0; ++y) {
        if (differs(image.pixel(column, y), background))
            line = y;
    }
    QVERIFY2(line >= 0, "no frame line found");
    // The caption's letters: the rows above the items with a dark pixel where the caption's
    // text may stand.
    const QList<QRadioButton *> items = group->findChildren<QRadioButton *>();
    QCOMPARE(items.size(), 2);
    int itemsTop = group->height();
    for (const QRadioButton *item : items)
        itemsTop = std::min(itemsTop, item->geometry().top());
    int captionTop = -1;
    int captionBottom = -1;
    const QString title = static_cast<QGroupBox *>(group)->title();
    const int captionEnd = int((12 + group->fontMetrics().horizontalAdvance(title)) * scale);
    for (int y = 0; y < int(itemsTop * scale); ++y) {
        for (int x = 0; x < captionEnd; ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                if (captionTop < 0)
                    captionTop = y;
                captionBottom = y;
                break;
            }
        }
    }
    QVERIFY2(captionTop >= 0, "no caption found");
    const QString found = QString("line at %1, caption from %2 to %3 (screen pixels, scale %4)")
                              .arg(line).arg(captionTop).arg(captionBottom).arg(scale);
    QVERIFY2(captionTop < line && line < captionBottom, qPrintable("the caption is not on the line: " + found));
    // The line is broken behind the caption, a gap before its first letter included,
    // as Windows draws it: there the row shows the background.
    const QRect caption = static_cast<TQtGroupBox *>(group)->CaptionRect();
    for (int x = int(std::ceil(caption.left() * scale)); x < int(std::floor((caption.left() + 2) * scale)); ++x)
        QVERIFY2(!differs(image.pixel(x, line), background),
                 qPrintable(QString("the line runs on behind the caption at %1: ").arg(x) + found));
    for (const QRadioButton *item : items) {
        // The item's indicator, drawn inside its box, starts below the line by a pixel or more.
        const int itemTop = int(item->geometry().top() * scale);
        QVERIFY2(itemTop > line + scale, qPrintable(item->objectName() + QString(" at %1 touches the ").arg(itemTop) + found));
        QVERIFY2(item->geometry().bottom() < group->height() - 1,
                 qPrintable(item->objectName() + " reaches the frame's bottom"));
    }
}

void tst_QtForms::memoWrapsWithoutScrollBars()
{
    auto *memo = qobject_cast<QPlainTextEdit *>(widget(form->Memo1));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    form->Memo1.Append(std::u16string(200, u'7'));
    for (int i = 0; i < 300; ++i)
        form->Memo1.Append(u"100");
    QCoreApplication::processEvents();
    // The long line takes several lines of the screen, not a scroll bar.
    QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    QCOMPARE(memo->blockCount(), 301);
}

void tst_QtForms::designPixelsOnAnXServer()
{
    const QByteArray ratio = qgetenv("SETCLASS_EXPECTED_RATIO");
    if (QGuiApplication::platformName() != QLatin1String("xcb") || ratio.isEmpty())
        QSKIP("runs on an X server, told the scale to expect (the tests tst_QtForms_x11_*)");
    QWidget &window = form->Native();
    // The screen's pixels per design pixel: 1 where no DPI and no scale was chosen.
    QCOMPARE(window.devicePixelRatioF(), ratio.toDouble());
    // Without a window manager the frame is the window itself.
    QCOMPARE(window.frameGeometry(), QRect(85, 95, 615, 381));
    QCOMPARE(widget(form->Button1)->mapToGlobal(QPoint(0, 0)), QPoint(85 + 44, 95 + 304));
    QCOMPARE(widget(form->Edit4)->mapToGlobal(QPoint(0, 0)), QPoint(85 + 16 + 176, 95 + 64 + 128));
}

void tst_QtForms::accessibleNamesHoldTheVisibleTexts()
{
    driver->ClickItem(form->RadioGroup1, 1);
    // Every control with a text of its own is named by it.
    for (const TControl *control : std::initializer_list<const TControl *>{
             &form->Button1, &form->Button2, &form->Button3, &form->Button4, &form->Button5,
             &form->Button6, &form->Label1, &form->Label2, &form->Label3, &form->Label4}) {
        const QString text = QString::fromStdU16String(driver->Text(*control));
        QVERIFY2(AccessibleName(widget(*control)).contains(text), qPrintable(text));
    }
    for (QRadioButton *item : widget(form->RadioGroup1)->findChildren<QRadioButton *>())
        QCOMPARE(AccessibleName(item), item->text());

    // The edits show no label of their own: four names that tell them apart.
    QStringList names;
    for (const TEdit *edit : {&form->Edit1, &form->Edit3, &form->Edit4, &form->Edit6})
        names << AccessibleName(widget(*edit));
    QCOMPARE(names.size(), 4);
    QVERIFY(!names.contains(QString()));
    names.removeDuplicates();
    QCOMPARE(names.size(), 4);
    // The short labels beside the size fields ("1 множ.") are no buddies of theirs:
    // AT-SPI carries a buddy as a labelled-by relation, which Orca speaks in place of
    // the field's fuller name, and the labels have no mnemonic for a buddy to serve.
    for (const TEdit *edit : {&form->Edit1, &form->Edit3}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget(*edit));
        QVERIFY(accessible);
        QVERIFY2(accessible->relations(QAccessible::Label).isEmpty(), qPrintable(AccessibleName(widget(*edit))));
    }
    QVERIFY(!AccessibleName(widget(form->Memo1)).isEmpty());
}

void tst_QtForms::echoIsReadAsTyped()
{
    driver->ClickItem(form->RadioGroup1, 1);
    form->Edit1.SetText(u"2");
    form->Edit3.SetText(u"0");
    driver->Click(form->Button4);
    driver->Click(form->Button5);
    driver->Type(form->Edit4, u"42");
    driver->Press(TKey::Enter);
    QCOMPARE(AccessibleName(widget(form->StaticText1)), QString("42"));
}

void tst_QtForms::panelsAreSpokenAsPanels()
{
    // A frame would be a window of its own to a screen reader, which then drops
    // every focus event inside it.
    driver->ClickItem(form->RadioGroup1, 1);
    for (const TPanel *panel : {&form->Panel1, &form->Panel2}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget(*panel));
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Grouping);
    }
}

void tst_QtForms::dialogsSayWhatKindTheyAre_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("kind");
    QTest::newRow("the information dialog, for a missing size") << "" << "Информация";
    QTest::newRow("the error box, for a size that is no number") << "x" << "Ошибка";
}

void tst_QtForms::dialogsSayWhatKindTheyAre()
{
    QFETCH(QString, size);
    QFETCH(QString, kind);
    driver->ClickItem(form->RadioGroup1, 1);
    form->Edit1.SetText(size.toStdU16String());
    form->Edit3.SetText(u"1");
    widget(form->Button4)->setFocus();
    TListeningReader reader;
    // Where the window's return stands among what the reader heard, and where what Qt
    // says by itself while it activates the window ends: Qt tells the focus too then,
    // before a reader has taken the return, so that only a focus told after it counts.
    qsizetype returned = -1;
    qsizetype settled = -1;
    QObject settling;
    const std::unique_ptr<TEventHook> settledHook(new TEventHook(&settling, [&](QEvent *event) {
        if (event->type() != QEvent::User)
            return false;
        settled = reader.Events.size();
        return true;
    }));
    const std::unique_ptr<TEventHook> hook(new TEventHook(&form->Native(), [&](QEvent *event) {
        if (event->type() == QEvent::WindowActivate && returned < 0) {
            returned = reader.Events.size();
            // Ahead of whatever the activation queued.
            QCoreApplication::postEvent(&settling, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }));
    QString description;
    QString text;
    WithOpenBox(*driver, [this] { driver->Click(form->Button4); },
                [&](QMessageBox *box) {
                    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
                    QCOMPARE(accessible->role(), QAccessible::AlertMessage);
                    description = accessible->text(QAccessible::Description);
                    // Its text, which a reader reads out of the box's label.
                    auto *label = box->findChild<QLabel *>("qt_msgbox_label");
                    QVERIFY(label);
                    text = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
                    QCOMPARE(text, box->text());
                });
    QCOMPARE(description, kind);
    QVERIFY(!text.isEmpty());

    // Once the box is gone the reader hears where the focus is again, after the
    // window's own return, which a reader answers with the caption alone.
    const auto focusAfterReturn = [&] {
        if (settled < 0)
            return false;
        for (qsizetype i = settled; i < reader.Events.size(); ++i) {
            if (reader.Events.at(i).Type == QAccessible::Focus
                && reader.Events.at(i).Object == widget(form->Button4))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(focusAfterReturn(), Patience);
}

void tst_QtForms::reportIsAnnouncedOnce()
{
    driver->ClickItem(form->RadioGroup1, 0);
    TListeningReader reader;
    driver->Click(form->Button1);
    // One notification that comes into view, its name the report's lines.
    QTRY_COMPARE_WITH_TIMEOUT(reader.Of(QAccessible::ObjectShow, QAccessible::Notification).size(), 1,
                              Patience);
    const QString report = QStringList{" 1 множество: ", " Кол-во элементов 1 множества: 1", "100",
                                       " 2 множество: ", " Кол-во элементов 2 множества: 1", "100",
                                       " Объединение : ", "100"}
                               .join('\n');
    QCOMPARE(reader.Of(QAccessible::ObjectShow, QAccessible::Notification).last().Name, report);
    driver->Click(form->Button3);
    QTRY_COMPARE_WITH_TIMEOUT(reader.Of(QAccessible::ObjectShow, QAccessible::Notification).size(), 2,
                              Patience);
    QCOMPARE(reader.Of(QAccessible::ObjectShow, QAccessible::Notification).last().Name,
             QString("Пересечение:\n100"));
    // The focus stayed on the button.
    QCOMPARE(QApplication::focusWidget(), widget(form->Button3));
}

void tst_QtForms::echoIsAnnounced()
{
    driver->ClickItem(form->RadioGroup1, 1);
    form->Edit1.SetText(u"2");
    form->Edit3.SetText(u"0");
    driver->Click(form->Button4);
    driver->Click(form->Button5);
    TListeningReader reader;
    driver->Type(form->Edit4, u"5");
    driver->Press(TKey::Enter);
    driver->Type(form->Edit4, u"17");
    driver->Press(TKey::Enter);
    QTRY_COMPARE_WITH_TIMEOUT(reader.Of(QAccessible::ObjectShow, QAccessible::Notification).size(), 2,
                              Patience);
    QCOMPARE(reader.Of(QAccessible::ObjectShow, QAccessible::Notification).first().Name, QString("5"));
    QCOMPARE(reader.Of(QAccessible::ObjectShow, QAccessible::Notification).last().Name, QString("17"));
}

void tst_QtForms::noWarningWhileAReaderListens()
{
    driver->ClickItem(form->RadioGroup1, 0);
    TListeningReader reader;
    driver->Click(form->Button1);
    driver->Click(form->Button3);
    driver->Click(form->Button3);
    driver->Click(form->Button1);
    driver->Click(form->Button3);
    form->Memo1.SetFocus();
    driver->Press(TKey::Up);
    driver->Click(form->Button1);
    QCoreApplication::processEvents();
    QVERIFY2(reader.Warnings.isEmpty(), qPrintable(reader.Warnings.join('\n')));
}

void tst_QtForms::dialogsBelongToTheWindow()
{
    driver->ClickItem(form->RadioGroup1, 1);
    WithOpenBox(*driver, [this] { driver->Click(form->Button4); },
                [this](QMessageBox *box) {
                    QCOMPARE(box->window()->windowHandle()->transientParent(),
                             form->Native().windowHandle());
                    const Qt::WindowFlags flags = box->windowFlags();
                    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
                    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
                    QCOMPARE(box->textFormat(), Qt::PlainText);
                });
}

void tst_QtForms::dialogComesBackFromMinimise()
{
    driver->ClickItem(form->RadioGroup1, 1);
    bool minimised = false;
    bool back = false;
    WithOpenBox(*driver, [this] { driver->Click(form->Button4); }, [&](QMessageBox *box) {
        box->setWindowState(Qt::WindowMinimized);
        minimised = box->isMinimized();
        back = QTest::qWaitFor([box] { return !box->isMinimized(); }, Patience);
    });
    QVERIFY2(minimised, "the message box did not minimise");
    QVERIFY2(back, "the minimised message box did not come back in time");
}

void tst_QtForms::longErrorShowsItsEllipsis()
{
    driver->ClickItem(form->RadioGroup1, 1);
    form->Edit1.SetText(std::u16string(3000, u'9'));
    form->Edit3.SetText(u"1");
    WithOpenBox(
        *driver, [this] { driver->Click(form->Button4); },
        [](QMessageBox *box) {
            auto *label = box->findChild<QLabel *>("qt_msgbox_label");
            QVERIFY(label);
            QVERIFY(label->text().contains(QChar(0x2026)));
            // The longest run the label cannot break stands within it, and the
            // label within the box.
            const QStringList words = label->text().split(' ');
            int widest = 0;
            for (const QString &word : words)
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
            QVERIFY2(widest <= label->contentsRect().width(),
                     qPrintable(QString("%1 > %2").arg(widest).arg(label->contentsRect().width())));
            QVERIFY(box->rect().contains(label->geometry()));
        });
}

// The dialogs opened by a size that is missing and by one that is no number.
void tst_QtForms::dialogsSpeakInTheWindowsFace_data()
{
    QTest::addColumn<QString>("size");
    QTest::newRow("the information dialog") << "";
    QTest::newRow("the error box") << "x";
}

// The box's text and its button are in the face the window's controls are made in,
// at their size, not in the face Qt gives a message box.
void tst_QtForms::dialogsSpeakInTheWindowsFace()
{
    QFETCH(QString, size);
    driver->ClickItem(form->RadioGroup1, 1);
    form->Edit1.SetText(size.toStdU16String());
    form->Edit3.SetText(u"1");
    const auto face = [](const QWidget *part) {
        const QFontInfo shown(part->font());
        return QString("%1 %2 px%3")
            .arg(shown.family())
            .arg(shown.pixelSize())
            .arg(shown.bold() ? " bold" : "");
    };
    QStringList seen;
    WithOpenBox(*driver, [this] { driver->Click(form->Button4); }, [&](QMessageBox *box) {
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        QVERIFY(label);
        seen << face(label) << face(box->button(QMessageBox::Ok));
    });
    const QString expected = face(widget(form->Button4));
    QCOMPARE(seen, (QStringList{expected, expected}));
}

// Read from the box's own pixels, at the screen's scale (the test tst_QtForms_150 runs
// it at 150 %): the information dialog's text, which has no icon beside it, stands as
// far from the box's left edge as from its right one.
void tst_QtForms::informationTextStandsCentred()
{
    driver->ClickItem(form->RadioGroup1, 1);
    form->Edit1.SetText(u"");
    form->Edit3.SetText(u"1");
    int left = -1;
    int right = -1;
    qreal scale = 0;
    WithOpenBox(*driver, [this] { driver->Click(form->Button4); }, [&](QMessageBox *box) {
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        QVERIFY(label);
        const QImage image = box->grab().toImage();
        scale = image.devicePixelRatio();
        const int background = qGray(box->palette().color(QPalette::Window).rgb());
        // The text's rows: the label's, in the box's pixels; its ink, what is darker
        // than the box's background by a quarter of the way to black.
        const QRect rows(label->mapTo(box, QPoint(0, 0)) * scale, label->size() * scale);
        int first = image.width();
        int last = -1;
        const int bottom = std::min(image.height() - 1, rows.bottom());
        for (int y = std::max(0, rows.top()); y <= bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (background - qGray(image.pixel(x, y)) > 64) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        QVERIFY2(last >= 0, "no text found in the box");
        left = first;
        right = image.width() - 1 - last;
    });
    const QString found = QString("the text stands %1 px from the left and %2 px from the right "
                                  "(screen pixels, scale %3)")
                              .arg(left).arg(right).arg(scale);
    QVERIFY2(std::abs(left - right) <= 2, qPrintable(found));
}

void tst_QtForms::contextMenusSpeakTheUsersLanguage()
{
    if (!QLocale().name().startsWith("ru"))
        QSKIP("runs with a Russian locale (the test tst_QtForms_ru)");
    auto *edit = qobject_cast<QLineEdit *>(widget(form->Edit1));
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text().remove(QChar(u'&'));
    QVERIFY2(texts.join(' ').contains(QString::fromUtf8("Вставить")), qPrintable(texts.join(", ")));

    // The dialogs keep their own "OK".
    driver->ClickItem(form->RadioGroup1, 1);
    QStringList buttons;
    WithOpenBox(*driver, [this] { driver->Click(form->Button4); },
                [&buttons](QMessageBox *box) {
                    for (QAbstractButton *button : box->buttons())
                        buttons << button->text();
                });
    QCOMPARE(buttons, QStringList{"OK"});
}

// The behaviour cases press Enter on the main keyboard and on the keypad alike: each
// must reach the window as that key, or the keypad's goes untried.
void tst_QtForms::driverPressesEachEnterOnItsOwnKey()
{
    driver->ClickItem(form->RadioGroup1, 1);
    form->Edit1.SetFocus();
    QList<std::pair<int, bool>> pressed;
    const std::unique_ptr<TEventHook> hook(new TEventHook(widget(form->Edit1), [&](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            pressed.append({key->key(), key->modifiers().testFlag(Qt::KeypadModifier)});
        return false;
    }));
    driver->Press(TKey::Enter);
    driver->Press(TKey::KeypadEnter);
    driver->Press(TKey::CtrlKeypadEnter);
    const QList<std::pair<int, bool>> expected{
        {Qt::Key_Return, false}, {Qt::Key_Enter, true}, {Qt::Key_Enter, true}};
    QCOMPARE(pressed, expected);
}

// Some window systems never report the window active, and the window system's own
// report comes behind the user's input: the activation handler runs all the same,
// before the first input that reaches the window.
void tst_QtForms::activationComesBeforeTheFirstInput()
{
    driver.reset();
    form.reset();
    ResetProgramState();
    form = std::make_unique<TForm1>();
    TNativeForm &native = form->Native();
    bool input = false;
    bool activatedAtInput = false;
    bool activeAtInput = false;
    const std::unique_ptr<TEventHook> hook(new TEventHook(&native, [&](QEvent *event) {
        if (event->type() == QEvent::MouseButtonPress && !input) {
            input = true;
            activatedAtInput = native.Activated();
            activeAtInput = native.isActiveWindow();
        }
        return false;
    }));
    // A click on the window's background, queued as the window system queues it,
    // ahead of its report that the window is active.
    native.winId();
    const QPoint inside(4, 4);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            native.windowHandle(), QPointF(inside), QPointF(native.geometry().topLeft() + inside),
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type);
    }
    form->Show();
    QTRY_VERIFY_WITH_TIMEOUT(input, Patience);
    // Else the window system's report would have raised it.
    QVERIFY2(!activeAtInput, "the window was active before the click");
    QVERIFY2(activatedAtInput, "the click came before the activation handler");
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // A dialog the test did not wait for fails the test that opened it, by its name.
    TFormDriver::TellUnexpectedDialogs([](const TDialog &dialog) {
        const QString what = "a dialog opened that the test did not wait for: "
            + QString::fromStdU16String(dialog.Text);
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    });
    tst_QtForms test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QtForms.moc"
