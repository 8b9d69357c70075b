/*
 * Operates a real TForm1 with simulated mouse and key input and compares its labels, memo and
 * message boxes, together with the program-wide state behind them, with what is expected. For each
 * test, init resets that state, opens a new window and waits until its activation has produced
 * WorkSet and HeirSet; cleanup deletes the window again. Typed input follows a fixed road: mode 1
 * shows the entry panel, Button4 stores the sizes, Button5 or Button6 clears the working set, and
 * Return in Edit4 or Edit6 adds an entry. Wherever a message box is due, a DialogSpy is in place
 * before the input that opens it, since the box would otherwise wait for a user.
 */
#include "Unit4.h"

#include "DialogSpy.h"
#include "Platform.h"
#include "SetFormat.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

namespace {

const QString Full = QString::fromUtf8("Множество заполнено!");
const QString NoSize = QString::fromUtf8("Введите размерность множеств");

// Builds the expected message with the text exactly as typed, blanks and markup included, so "7 "
// must be quoted with its trailing space.
QString Refused(const QString &text)
{
    return "'" + text + "' is not a valid integer value.";
}

TElementSet Of(std::initializer_list<std::int32_t> members)
{
    TElementSet set = EmptySet;
    for (std::int32_t e : members)
        set.Include(e);
    return set;
}

// QAbstractButton covers push buttons and radio buttons alike. A control of another kind, such as
// a panel, gives a null string, which compares equal to the empty text in the layout table.
QString TextOf(const QWidget *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    return QString();
}

} // namespace

class tst_Unit4 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void design();
    void exactlyTheTwentyControls();
    void layout_data();
    void layout();
    void editsAreToldApart();
    void textsFitTheirControls();
    void window();
    void tabOrder();
    void modeShowsAndHidesTheEntryPanel();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();

    void activationMakesTheSetObjects();
    void activationRunsOnce();
    void setObjectsExistWithoutActivation();

    void defaultReport();
    void heirTwiceThenReportAgain();
    void reportWithNoModeChosen();
    void heirRightAfterStart();

    void typedRoad();
    void counterStopsAtTheAnnouncedSize();
    void entriesAccepted_data();
    void entriesAccepted();
    void entriesOutsideTheListingAreCounted();
    void refusedTexts_data();
    void refusedTexts();
    void missingSizes();
    void sizesAreStoredTogetherOrNotAtAll();
    void noSizesYet();
    void negativeSize();
    void errorBoxAndAfter();

    void setTwoAfterSetOneWithoutClearing();
    void setOneWithoutClearingKeepsTheHundred();
    void defaultLoadDropsAHalfTypedSet();

private:
    // Searches the whole tree below the form, so controls inside the panels are found too. A wrong
    // name aborts the run at once with that name instead of passing a null pointer on to a caller.
    template<typename T = QWidget> T *control(const char *name) const
    {
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // Sends the click straight to the button, not through the window. A test that depends on a
    // dialog blocking the window has to use the window handle, as counterStopsAtTheAnnouncedSize
    // does.
    void click(const char *button)
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void chooseMode(int index);
    void type(const char *edit, const QString &text);
    void enter(const char *edit);
    void storeSizes(const QString &size1, const QString &size2);
    void typeEntries(const char *edit, const QStringList &entries);
    QStringList memo() const;
    static std::int32_t workingCount();
    static TElementSet workingSet();

    TForm1 *form = nullptr;
};

void tst_Unit4::init()
{
    // The handlers' state belongs to the program and outlives a window.
    N1 = N2 = K1 = K2 = 0;
    // Both objects must be gone before the new form appears: the wait at the end would otherwise
    // be satisfied at once by the previous test's objects and their old contents.
    WorkSet.reset();
    HeirSet.reset();
    Set1 = Set2 = UnionSet = CrossSet = EmptySet;

    form = new TForm1;
    form->show();
    // The focus checks need an active window. The set objects may appear only after further
    // events, so the next line keeps the event loop running until both are there.
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_VERIFY(WorkSet && HeirSet);
}

void tst_Unit4::cleanup()
{
    // The form goes first, or it would itself be reported as a window left open. What is still
    // visible afterwards is a dialog or window that a test failed to close.
    delete form;
    form = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable("left open: " + widget->windowTitle()));
}

// The items are numbered from 0: item 0 loads the default sets and hides the entry panel, item 1
// shows the panel for typed sets.
void tst_Unit4::chooseMode(int index)
{
    const QString item = QStringLiteral("RadioGroup1Item%1").arg(index);
    QTest::mouseClick(form->findChild<QRadioButton *>(item), Qt::LeftButton);
}

// Clicks the edit for focus, then sends one key event per character. The character travels as the
// event's text with an unknown key code, so Cyrillic letters and markup need no matching key. Text
// already in the edit is not removed; a caller who wants it gone must clear it first.
void tst_Unit4::type(const char *edit, const QString &text)
{
    auto *target = control<QLineEdit>(edit);
    QTest::mouseClick(target, Qt::LeftButton);
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Presses the main Return key; the keypad's Enter is tried separately in entriesAccepted.
void tst_Unit4::enter(const char *edit)
{
    QTest::keyClick(control<QLineEdit>(edit), Qt::Key_Return);
}

// size1 goes to Edit1 and ends up in N1, size2 goes to Edit3 and ends up in N2. The mode comes
// first because the edits and Button4 lie on the panel that is hidden otherwise, and the edits are
// cleared because type() adds to what is there.
void tst_Unit4::storeSizes(const QString &size1, const QString &size2)
{
    chooseMode(1);
    control<QLineEdit>("Edit1")->clear();
    control<QLineEdit>("Edit3")->clear();
    type("Edit1", size1);
    type("Edit3", size2);
    click("Button4");
}

// Counts on an accepted entry emptying the edit. After a refusal the old text stays, and the next
// entry would be added to it.
void tst_Unit4::typeEntries(const char *edit, const QStringList &entries)
{
    for (const QString &entry : entries) {
        type(edit, entry);
        enter(edit);
    }
}

// Splitting an empty text would give a list with one empty string, so the empty memo is handled
// apart and counts as no lines.
QStringList tst_Unit4::memo() const
{
    const QString text = control<QPlainTextEdit>("Memo1")->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

// WorkSet must exist, which init guarantees by waiting for it. workingSet() has the same
// precondition.
std::int32_t tst_Unit4::workingCount()
{
    std::int32_t count = 0;
    TElementSet set = EmptySet;
    WorkSet->GetData(count, set);
    return count;
}

TElementSet tst_Unit4::workingSet()
{
    std::int32_t count = 0;
    TElementSet set = EmptySet;
    WorkSet->GetData(count, set);
    return set;
}

void tst_Unit4::design()
{
    // As stored, before the first activation empties the echo texts.
    TForm1 fresh;
    auto *echo1 = fresh.findChild<QLabel *>("StaticText1");
    auto *echo2 = fresh.findChild<QLabel *>("StaticText2");
    // They size themselves to their text in the font at hand.
    QCOMPARE(echo1->text(), QString("St"));
    QCOMPARE(echo1->geometry(), QRect(240, 128, echo1->fontMetrics().horizontalAdvance("St"), 17));
    QCOMPARE(echo2->text(), QString("St2"));
    QCOMPARE(echo2->geometry(), QRect(240, 176, echo2->fontMetrics().horizontalAdvance("St2"), 17));
    // isHidden() tells whether the panel itself was hidden. isVisible() would be false for every
    // control here, since this form is never shown.
    QVERIFY(fresh.findChild<QWidget *>("Panel2")->isHidden());
    QCOMPARE(ItemIndex(fresh.findChild<QGroupBox *>("RadioGroup1")), -1);
}

void tst_Unit4::exactlyTheTwentyControls()
{
    QStringList names;
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        // Leaves out unnamed widgets and those whose names start with qt_, the prefix Qt gives to
        // the inner parts of its own widgets, such as a scroll area's viewport.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            names << widget->objectName();
    }
    // The search follows the order of the widget tree, which is not what is tested here, so both
    // lists are sorted.
    names.sort();
    QStringList expected{"Button1", "Button2", "Button3", "RadioGroup1", "Memo1", "Panel2",
                         "Panel1", "Label3", "Label2", "Label4", "Edit3", "Edit1", "Edit4", "Edit6",
                         "StaticText1", "StaticText2", "Button4", "Button5", "Button6", "Label1",
                         // the radio group's two items
                         "RadioGroup1Item0", "RadioGroup1Item1"};
    expected.sort();
    QCOMPARE(names, expected);
}

void tst_Unit4::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // The control's name also serves as the row's name, so a failure points at the control. The
    // rectangles are relative to the parent given in the row.
    auto row = [](const char *name, const char *parent, QRect geometry, const char *text) {
        QTest::newRow(name) << QString(name) << QString(parent) << geometry
                            << QString::fromUtf8(text);
    };
    row("Label1", "TForm1", {360, 8, 80, 16}, "Результат");
    row("Button1", "TForm1", {44, 304, 75, 25}, "Выполнить");
    row("Button2", "TForm1", {244, 304, 75, 25}, "Выход");
    row("Button3", "TForm1", {140, 304, 75, 25}, "Наследник");
    row("RadioGroup1", "TForm1", {36, 8, 269, 41}, "Выберите режим");
    row("Memo1", "TForm1", {344, 32, 241, 305}, "");
    row("Panel2", "TForm1", {16, 64, 297, 217}, "");
    row("Panel1", "Panel2", {8, 8, 281, 97}, "");
    row("Label3", "Panel1", {24, 32, 40, 13}, "1 множ.");
    row("Label2", "Panel1", {152, 32, 40, 13}, "2 множ.");
    row("Label4", "Panel1", {16, 8, 112, 13}, "Введите размерность");
    row("Edit3", "Panel1", {208, 32, 49, 21}, "");
    row("Edit1", "Panel1", {80, 32, 49, 21}, "");
    row("Button4", "Panel1", {88, 64, 137, 25}, "Запомнить размерность");
    row("Edit4", "Panel2", {176, 128, 49, 21}, "");
    row("Edit6", "Panel2", {176, 176, 49, 21}, "");
    // Emptied by the activation, the echo texts shrink to nothing.
    row("StaticText1", "Panel2", {240, 128, 0, 17}, "");
    row("StaticText2", "Panel2", {240, 176, 0, 17}, "");
    row("Button5", "Panel2", {8, 128, 145, 25}, "Очистить/Заполнить 1 мн.");
    row("Button6", "Panel2", {8, 176, 153, 25}, "Очистить/Заполнить 2 мн.");
}

void tst_Unit4::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    const QWidget *widget = control(name.toLatin1());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(TextOf(widget), text);
    // Panel2 alone is hidden itself. The controls on it are merely out of sight with their parent,
    // for which isHidden() stays false.
    QCOMPARE(widget->isHidden(), name == "Panel2");

    const bool bold = name == "Label1" || name == "Button3";
    QCOMPARE(widget->font().bold(), bold);
    // The design's font where it is installed, else one of its widths.
    QCOMPARE(widget->font().family(),
             QFontInfo(QFont("MS Sans Serif")).family() == "MS Sans Serif"
                 ? QString("MS Sans Serif")
                 : QString("Liberation Sans"));
    QCOMPARE(widget->font().pointSize(), name == "Label1" ? 10 : 8);
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget)) {
        // Controls that take input need a name that assistive tools can read out, above all the
        // edits, which have no text of their own.
        QVERIFY(!widget->accessibleName().isEmpty());
    }
}

void tst_Unit4::editsAreToldApart()
{
    QStringList names;
    for (const char *edit : {"Edit1", "Edit3", "Edit4", "Edit6"})
        names << control(edit)->accessibleName();
    // Two edits with the same accessible name would fold into one here and leave fewer than 4.
    names.removeDuplicates();
    QCOMPARE(names.size(), 4);
}

void tst_Unit4::textsFitTheirControls()
{
    chooseMode(1);
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        const QString text = TextOf(widget);
        // The memo and the edits hold variable text and can scroll, so only fixed captions are
        // measured.
        if (text.isEmpty() || qobject_cast<QPlainTextEdit *>(widget)
            || qobject_cast<QLineEdit *>(widget))
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        const int needed = metrics.horizontalAdvance(text);
        int available = widget->width();
        // A button's frame and margins take part of its width, so the style is asked for the room
        // left to the caption. For a radio button, below, it is the round indicator that takes the
        // room.
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            available = button->style()
                            ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                            .width();
        } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            available = radio->style()
                            ->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)
                            .width();
        }
        QVERIFY2(needed <= available && metrics.height() <= widget->height(),
                 qPrintable(QString("%1 needs %2 x %3, has %4 x %5")
                                .arg(widget->objectName())
                                .arg(needed)
                                .arg(metrics.height())
                                .arg(available)
                                .arg(widget->height())));
    }
}

void tst_Unit4::window()
{
    QCOMPARE(form->windowTitle(), QString::fromUtf8("Класс множество"));
    // The window manager places the window and adds the frame some time after show(), so the
    // comparison is repeated until it holds or times out.
    QTRY_COMPARE(form->frameGeometry(), QRect(85, 95, 615, 381));
    const Qt::WindowFlags flags = form->windowHandle()->flags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(form->minimumSize().isNull() || form->minimumSize() == QSize(0, 0));

    // Nothing moves or stretches with the window.
    const QRect memo = control("Memo1")->geometry();
    const QRect exit = control("Button2")->geometry();
    form->resize(900, 700);
    QTRY_COMPARE(form->size(), QSize(900, 700));
    QCOMPARE(control("Memo1")->geometry(), memo);
    QCOMPARE(control("Button2")->geometry(), exit);
}

void tst_Unit4::tabOrder()
{
    QTRY_COMPARE(QApplication::focusWidget(), control("Button1"));
    // The controls on the entry panel can take the focus only while the panel is shown. The click
    // moves the focus to the radio button, so the next line puts it back to the start.
    chooseMode(1);
    control("Button1")->setFocus();

    QStringList visited;
    // There are 12 stops, and the thirteenth must be Button1 again. The spare steps leave room for
    // a radio group that takes the focus more than once.
    for (int i = 0; i < 16; ++i) {
        QWidget *focus = QApplication::focusWidget();
        const QString name
            = qobject_cast<QRadioButton *>(focus) ? QString("RadioGroup1") : focus->objectName();
        // Both radio buttons go by the name of their group, and repeated neighbours are dropped,
        // so the group counts as one stop however many of its items get the focus.
        if (visited.isEmpty() || visited.last() != name)
            visited << name;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    const QStringList order{"Button1", "Button2", "Button3", "RadioGroup1", "Memo1",   "Edit3",
                            "Edit1",   "Button4", "Edit4",   "Edit6",       "Button5", "Button6"};
    QCOMPARE(visited.mid(0, order.size()), order);
    QCOMPARE(visited.value(order.size()), QString("Button1"));
}

void tst_Unit4::modeShowsAndHidesTheEntryPanel()
{
    auto *panel = control("Panel2");
    QVERIFY(!panel->isVisible());
    QCOMPARE(ItemIndex(control<QGroupBox>("RadioGroup1")), -1);

    chooseMode(1);
    QVERIFY(panel->isVisible());
    QCOMPARE(TextOf(control("StaticText1")), QString());
    QCOMPARE(TextOf(control("StaticText2")), QString());
    // Choosing the same mode again must leave the panel as it is; a handler that merely toggled it
    // would fail here and at the second chooseMode(0).
    chooseMode(1);
    QVERIFY(panel->isVisible());
    chooseMode(0);
    QVERIFY(!panel->isVisible());
    chooseMode(0);
    QVERIFY(!panel->isVisible());
    chooseMode(1);
    QVERIFY(panel->isVisible());
}

void tst_Unit4::exitEndsTheProgram_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("by the exit button") << false;
    QTest::newRow("by the window's close box") << true;
}

void tst_Unit4::exitEndsTheProgram()
{
    QFETCH(bool, closeBox);

    // exec() does not return until the program is told to end, so the input is queued beforehand
    // and delivered once the loop is running.
    QTimer::singleShot(0, this, [this, closeBox] {
        if (closeBox) {
            // Sends the close event to the window handle, where one from the window system would
            // arrive too.
            QCloseEvent close;
            QCoreApplication::sendEvent(form->windowHandle(), &close);
        } else {
            click("Button2");
        }
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // a hang fails, not blocks
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

void tst_Unit4::activationMakesTheSetObjects()
{
    QCOMPARE(workingCount(), 1);
    QCOMPARE(workingSet(), DefaultSet);
    std::int32_t count = 0;
    TElementSet set = EmptySet;
    HeirSet->GetData(count, set);
    QCOMPARE(count, 1);
    QCOMPARE(set, DefaultSet);
    QCOMPARE(TextOf(control("StaticText1")), QString());
    QCOMPARE(TextOf(control("StaticText2")), QString());
    QTRY_COMPARE(QApplication::focusWidget(), control("Button1"));
}

void tst_Unit4::activationRunsOnce()
{
    // Size 0 for set 2 means that it is complete from the start, so the first Return in Edit6
    // brings up the message.
    storeSizes("3", "0");
    click("Button5");
    typeEntries("Edit4", {"5"});
    const TMnoj *workSet = WorkSet.get();
    const TMnoj_nasl *heirSet = HeirSet.get();
    // Describes the state after the single entry 5. If the activation ran again, it would replace
    // the two objects, empty the echo text and put the working set back to {100}.
    auto unchanged = [&] {
        QCOMPARE(WorkSet.get(), workSet);
        QCOMPARE(HeirSet.get(), heirSet);
        QCOMPARE(TextOf(control("StaticText1")), QString("5"));
        QCOMPARE(workingSet(), Of({5}));
        QCOMPARE(workingCount(), 3);
        QCOMPARE(K1, 1);
    };

    {
        // The spy lives only inside these braces, so it is gone before the next one is set up.
        // Closing the box hands the activation back to the form, which is the moment under test.
        DialogSpy spy;
        enter("Edit6"); // set 2 is complete at size 0
        QCOMPARE(spy.only().text, Full);
    }
    QTRY_VERIFY(form->isActiveWindow());
    unchanged();

    {
        DialogSpy spy;
        type("Edit4", "abc");
        enter("Edit4");
        QCOMPARE(spy.only().text, Refused("abc"));
    }
    QTRY_VERIFY(form->isActiveWindow());
    unchanged();

    // A second window takes the activation away without any dialog. Being local, it is destroyed
    // when the test returns, before cleanup looks for windows left open.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!form->isActiveWindow());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    unchanged();
}

void tst_Unit4::setObjectsExistWithoutActivation()
{
    // A window system that never reports the window active, as X11 without a
    // window manager: the activation events are swallowed before the window sees them.
    struct SwallowActivation : QObject
    {
        int swallowed = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::WindowActivate)
                return false;
            ++swallowed;
            // Returning true ends the event's delivery, so the form never handles it.
            return true;
        }
    } filter;

    // init has already opened a form and obtained both objects, so all of it is thrown away and
    // built again with the filter in place before the first show().
    delete form;
    WorkSet.reset();
    HeirSet.reset();
    form = new TForm1;
    form->installEventFilter(&filter);
    form->show();
    // Waits for exposure only, since on a system like the one described the window would never
    // become active.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_VERIFY(WorkSet && HeirSet);
    chooseMode(0);
    click("Button1");
    QCOMPARE(memo().size(), 8);
    // One of the two must hold for the test to mean anything: either activation events came and
    // were swallowed, or the window never became active.
    QVERIFY(filter.swallowed > 0 || !form->isActiveWindow());
}

void tst_Unit4::defaultReport()
{
    chooseMode(0);
    click("Button1");
    // Each set takes three lines, heading, count and its single member 100, and the union adds a
    // heading and 100: 3 + 3 + 2 = 8 lines.
    const QStringList report{QString::fromUtf8(" 1 множество: "),
                             QString::fromUtf8(" Кол-во элементов 1 множества: 1"),
                             "100",
                             QString::fromUtf8(" 2 множество: "),
                             QString::fromUtf8(" Кол-во элементов 2 множества: 1"),
                             "100",
                             QString::fromUtf8(" Объединение : "),
                             "100"};
    QCOMPARE(memo(), report);
    QCOMPARE(N1, 1);
    QCOMPARE(Set2, DefaultSet);
    QCOMPARE(UnionSet, DefaultSet);

    click("Button3");
    // Button3 appends its heading and members below the report instead of replacing it.
    QCOMPARE(memo(), report + QStringList({QString::fromUtf8("Пересечение:"), "100"}));
    QCOMPARE(CrossSet, DefaultSet);
}

void tst_Unit4::heirTwiceThenReportAgain()
{
    chooseMode(0);
    click("Button1");
    click("Button3");
    click("Button3");
    const QStringList lines = memo();
    // 8 lines of report plus 2 for each of the two clicks. The next report starts the memo afresh,
    // which brings it back to 8.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.mid(8),
             (QStringList{QString::fromUtf8("Пересечение:"), "100",
                          QString::fromUtf8("Пересечение:"), "100"}));
    click("Button1");
    QCOMPARE(memo().size(), 8);
}

void tst_Unit4::reportWithNoModeChosen()
{
    // With no mode chosen nothing is loaded, so the report shows the empty sets and zero sizes set
    // by init: headings and counts, but no member lines.
    click("Button1");
    QCOMPARE(memo(),
             (QStringList{QString::fromUtf8(" 1 множество: "),
                          QString::fromUtf8(" Кол-во элементов 1 множества: 0"),
                          QString::fromUtf8(" 2 множество: "),
                          QString::fromUtf8(" Кол-во элементов 2 множества: 0"),
                          QString::fromUtf8(" Объединение : ")}));
}

void tst_Unit4::heirRightAfterStart()
{
    // Set1 and Set2 are still empty, so their intersection leaves the heading alone in the memo.
    click("Button3");
    QCOMPARE(memo(), QStringList{QString::fromUtf8("Пересечение:")});
}

void tst_Unit4::typedRoad()
{
    storeSizes("2", "2");
    click("Button5");
    typeEntries("Edit4", {"3", "5"});
    click("Button6");
    typeEntries("Edit6", {"5", "7"});
    click("Button1");
    click("Button3");

    // The echo text strings the entries together without a separator: 3 and 5 show as 35. The
    // report below has {3, 5} and {5, 7}, their union {3, 5, 7} and their intersection {5}.
    QCOMPARE(TextOf(control("StaticText1")), QString("35"));
    QCOMPARE(TextOf(control("StaticText2")), QString("57"));
    QCOMPARE(memo(),
             (QStringList{QString::fromUtf8(" 1 множество: "),
                          QString::fromUtf8(" Кол-во элементов 1 множества: 2"), "3", "5",
                          QString::fromUtf8(" 2 множество: "),
                          QString::fromUtf8(" Кол-во элементов 2 множества: 2"), "5", "7",
                          QString::fromUtf8(" Объединение : "), "3", "5", "7",
                          QString::fromUtf8("Пересечение:"), "5"}));
}

void tst_Unit4::counterStopsAtTheAnnouncedSize()
{
    storeSizes("2", "2");
    click("Button5");
    typeEntries("Edit4", {"5", "5"});
    // K1 counts accepted entries, not members. Two entries of 5 use up the size 2 although the set
    // holds only {5}.
    QCOMPARE(K1, 2);
    QCOMPARE(TextOf(control("StaticText1")), QString("55"));
    QCOMPARE(Set1, Of({5}));
    QCOMPARE(TextOf(control("Edit4")), QString());
    QCOMPARE(QApplication::focusWidget(), control("Edit4"));

    // While the dialog is open, the window takes no input. The clicks and keys go
    // to the window as the window system delivers them, where modality applies.
    DialogSpy spy;
    // Runs while the message box is up. Had the click come through, the memo would hold a report;
    // had the key come through, Edit4 would read 93 instead of 9.
    spy.whileOpen = [this] {
        QWidget *button = control("Button1");
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(form, button->rect().center()));
        QTest::keyClick(form->windowHandle(), Qt::Key_3);
    };
    type("Edit4", "9");
    enter("Edit4");
    const DialogSpy::Dialog dialog = spy.only();
    QCOMPARE(dialog.text, Full);
    QCOMPARE(memo(), QStringList());
    QCOMPARE(dialog.icon, QMessageBox::NoIcon);
    QCOMPARE(dialog.caption, ApplicationTitle());

    QCOMPARE(K1, 2);
    QCOMPARE(TextOf(control("StaticText1")), QString("55"));
    // An entry turned away because the set is full stays in the edit, whereas an accepted one is
    // removed.
    QCOMPARE(TextOf(control("Edit4")), QString("9"));
    QCOMPARE(Set1, Of({5}));
    QCOMPARE(workingSet(), Of({5}));
    QTRY_COMPARE(QApplication::focusWidget(), control("Edit4"));
}

void tst_Unit4::entriesAccepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::int32_t>("value");

    QTest::newRow("a leading space") << " 7" << 7;
    // Both prefixes mark a hexadecimal number, in either letter case: 1 * 16 + 15 = 31.
    QTest::newRow("0x prefix") << "0x1F" << 31;
    QTest::newRow("dollar prefix") << "$1f" << 31;
    QTest::newRow("a plus sign") << "+100" << 100;
}

void tst_Unit4::entriesAccepted()
{
    QFETCH(QString, text);
    QFETCH(std::int32_t, value);

    storeSizes("1", "1");
    click("Button6");
    type("Edit6", text);
    QTest::keyClick(control("Edit6"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(K2, 1);
    // The echo shows the text as typed, such as $1f, while the set receives the value 31.
    QCOMPARE(TextOf(control("StaticText2")), text);
    QCOMPARE(Set2, Of({value}));
}

void tst_Unit4::entriesOutsideTheListingAreCounted()
{
    storeSizes("3", "0");
    click("Button5");
    // 200 and -1 lie outside the set and 101 is stored but not listed, yet each counts as an
    // entry. The echo joins them to 200-1101.
    typeEntries("Edit4", {"200", "-1", "101"});
    QCOMPARE(K1, 3);
    QCOMPARE(TextOf(control("StaticText1")), QString("200-1101"));
    click("Button1");
    // The heading of set 2 follows directly on the count of set 1, so no member line was written
    // for the three entries.
    QCOMPARE(memo().mid(0, 3),
             (QStringList{QString::fromUtf8(" 1 множество: "),
                          QString::fromUtf8(" Кол-во элементов 1 множества: 3"),
                          QString::fromUtf8(" 2 множество: ")}));
}

void tst_Unit4::refusedTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    const struct
    {
        const char *what;
        const char *text;
    } texts[] = {
        {"spaces", "   "},
        {"letters", "abc"},
        {"a trailing space", "7 "},
        {"out of range", "2147483648"},
        {"a lone prefix", "$"},
        {"a sign before a hexadecimal prefix", "-$5"},
        {"Cyrillic letters", "пять"},
        {"markup", "<b>1</b>"},
    };
    for (const char *field : {"Edit1", "Edit3", "Edit4", "Edit6"}) {
        for (const auto &row : texts) {
            QTest::addRow("%s in %s", row.what, field) << field << QString::fromUtf8(row.text);
        }
    }
    // Only the entry edits get an empty row. An empty size edit leads to a different message,
    // which missingSizes checks.
    QTest::newRow("empty in Edit4") << "Edit4"
                                    << "";
    QTest::newRow("empty in Edit6") << "Edit6"
                                    << "";
}

void tst_Unit4::refusedTexts()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    // Sets up a state in which every stored value can be told from its neighbour: sizes 2 and 3,
    // one entry in set 1 and none in set 2.
    storeSizes("2", "3");
    click("Button5");
    click("Button6");
    typeEntries("Edit4", {"4"});
    const TElementSet working = workingSet();

    // Puts valid but different sizes in both edits before the bad text goes into one of them. If a
    // refusal still stored something, N1 or N2 would show 9 instead of 2 or 3.
    control<QLineEdit>("Edit1")->setText("9");
    control<QLineEdit>("Edit3")->setText("9");
    const QByteArray name = field.toLatin1();
    control<QLineEdit>(name)->clear();
    type(name, text);
    DialogSpy spy;
    // Sizes are read when Button4 is clicked, entries when Return is pressed in their own edit.
    if (field == "Edit1" || field == "Edit3")
        click("Button4");
    else
        enter(name);

    const DialogSpy::Dialog dialog = spy.only();
    QCOMPARE(dialog.text, Refused(text));
    QCOMPARE(dialog.icon, QMessageBox::Critical);
    QCOMPARE(dialog.buttons, QStringList{"OK"});
    QCOMPARE(TextOf(control(name)), text);
    QCOMPARE(N1, 2);
    QCOMPARE(N2, 3);
    QCOMPARE(K1, 1);
    QCOMPARE(K2, 0);
    QCOMPARE(workingSet(), working);
    QCOMPARE(TextOf(control("StaticText1")), QString("4"));
    QCOMPARE(TextOf(control("StaticText2")), QString());
}

void tst_Unit4::missingSizes()
{
    storeSizes("2", "3");
    // Covers the first size missing, the second missing and both missing. One empty edit is enough
    // for the message, and the sizes 2 and 3 stored before must survive every round.
    for (const auto &[size1, size2] : {std::pair<QString, QString>{"", "4"}, {"4", ""}, {"", ""}}) {
        control<QLineEdit>("Edit1")->setText(size1);
        control<QLineEdit>("Edit3")->setText(size2);
        DialogSpy spy;
        click("Button4");
        const DialogSpy::Dialog dialog = spy.only();
        QCOMPARE(dialog.text, NoSize);
        QCOMPARE(dialog.icon, QMessageBox::NoIcon);
        QCOMPARE(N1, 2);
        QCOMPARE(N2, 3);
    }
}

void tst_Unit4::sizesAreStoredTogetherOrNotAtAll()
{
    storeSizes("2", "3");
    // The first size is valid and the second is not, so both must be converted before either is
    // stored.
    control<QLineEdit>("Edit1")->setText("9");
    control<QLineEdit>("Edit3")->setText("x");
    DialogSpy spy;
    click("Button4");
    QCOMPARE(spy.only().text, Refused("x"));
    QCOMPARE(N1, 2); // not 9 beside the old 3
    QCOMPARE(N2, 3);

    control<QLineEdit>("Edit3")->setText("8");
    click("Button4");
    QCOMPARE(N1, 9);
    QCOMPARE(N2, 8);
}

void tst_Unit4::noSizesYet()
{
    chooseMode(1);
    DialogSpy spy;
    type("Edit4", "1");
    enter("Edit4");
    // init set the sizes to 0, so there is no room even for the first entry.
    QCOMPARE(spy.only().text, Full);
    QCOMPARE(K1, 0);
}

void tst_Unit4::negativeSize()
{
    // A negative size is stored as it is. It leaves no room for entries, as 0 would, and the
    // report repeats it unchanged.
    storeSizes("-2", "0");
    QCOMPARE(N1, -2);
    click("Button5");
    DialogSpy spy;
    type("Edit4", "1");
    enter("Edit4");
    QCOMPARE(spy.only().text, Full);
    click("Button1");
    QCOMPARE(memo().value(1), QString::fromUtf8(" Кол-во элементов 1 множества: -2"));
}

void tst_Unit4::errorBoxAndAfter()
{
    storeSizes("1", "0");
    click("Button5");
    DialogSpy spy;
    type("Edit4", "abc");
    enter("Edit4");
    const DialogSpy::Dialog dialog = spy.only();
    QCOMPARE(dialog.caption, ApplicationTitle());
    QCOMPARE(dialog.text, Refused("abc"));
    QCOMPARE(dialog.modality, Qt::ApplicationModal);

    // The program carries on: the same edit takes the corrected entry.
    QTRY_COMPARE(QApplication::focusWidget(), control("Edit4"));
    // The refused abc is still in the edit, and typing 6 after it would be refused again.
    control<QLineEdit>("Edit4")->clear();
    typeEntries("Edit4", {"6"});
    QCOMPARE(K1, 1);
    QCOMPARE(Set1, Of({6}));
}

void tst_Unit4::setTwoAfterSetOneWithoutClearing()
{
    storeSizes("1", "1");
    click("Button5");
    typeEntries("Edit4", {"3"});
    // Button6 is left out on purpose. Both sets are built up in the same WorkSet, which still
    // holds the 3, so 7 makes it {3, 7}. Set1 took its copy earlier and stays {3}.
    typeEntries("Edit6", {"7"});
    QCOMPARE(Set1, Of({3}));
    QCOMPARE(Set2, Of({3, 7}));
}

void tst_Unit4::setOneWithoutClearingKeepsTheHundred()
{
    storeSizes("1", "1");
    typeEntries("Edit4", {"5"});
    // Without Button5 the entry joins the 100 that a new working object starts with.
    QCOMPARE(Set1, Of({5, 100}));
}

void tst_Unit4::defaultLoadDropsAHalfTypedSet()
{
    storeSizes("3", "3");
    click("Button5");
    typeEntries("Edit4", {"4"});
    chooseMode(0);
    click("Button1");
    QCOMPARE(memo().size(), 8);
    // The default load replaces the contents of the working set and the size, but the entry
    // counter keeps its 1.
    QCOMPARE(K1, 1);
    QCOMPARE(N1, 1);

    storeSizes("3", "3");
    // With K1 still at 1, two more entries reach the new size 3. They join the default {100},
    // giving {6, 8, 100}.
    typeEntries("Edit4", {"6", "8"});
    QCOMPARE(K1, 3);
    QCOMPARE(Set1, Of({6, 8, 100})); // the 4 went with the default load
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_Unit4)

#include "tst_Unit4.moc"
