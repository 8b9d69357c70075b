/*
 * Checks conversion between text and 32-bit integers, the title made from a file name, message and
 * error dialogs, and handlers tied to keys and radio buttons. The conversion, title and error text
 * tests take their cases from tables of input and expected result, one run per row. The dialog
 * tests put a DialogSpy in place before the call that opens a dialog, then read what it recorded
 * once the call has returned. The conversion error links the parts: its exact message is checked
 * first at the throw, then in the error box, and last when it escapes from a handler.
 */
#include "Platform.h"

#include "DialogSpy.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <climits>
#include <stdexcept>

// Qt Test runs the private slots by itself and pairs a test with its table by name, so title()
// gets its rows from title_data(). Rename one of a pair and the other must follow.
class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void strToIntAccepts_data();
    void strToIntAccepts();
    void strToIntRefuses_data();
    void strToIntRefuses();
    void intToStr_data();
    void intToStr();

    void title_data();
    void title();

    void informationDialog();
    void errorBox_data();
    void errorBox();
    void errorBoxFitsTheScreen();
    void handlerErrorEndsInTheErrorBox();

    void keyPressSeesEveryCharacter();
    void radioGroupClickAndItemIndex();
};

// Qt Test calls this after each test function, and after each row of one that has a table, so a
// failure here points at the row that left the dialog.
void tst_Platform::cleanup()
{
    // A dialog left open would block every test after this one.
    QVERIFY(!QApplication::activeModalWidget());
}

// The value column is std::int32_t and the rows stream plain int values, so the two types must
// stay the same or Qt Test stops on the mismatch.
void tst_Platform::strToIntAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::int32_t>("value");

    QTest::newRow("a digit") << "7" << 7;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("leading spaces are skipped") << "   7" << 7;
    QTest::newRow("leading zeros") << "00012" << 12;
    QTest::newRow("a plus sign") << "+5" << 5;
    QTest::newRow("a minus sign") << "-12" << -12;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("spaces before the sign") << "  -3" << -3;
    QTest::newRow("the largest decimal") << "2147483647" << INT_MAX;
    QTest::newRow("the smallest decimal") << "-2147483648" << INT_MIN;
    QTest::newRow("dollar prefix, lower case digits") << "$1f" << 31;
    QTest::newRow("0x prefix, upper case digits") << "0x1F" << 31;
    QTest::newRow("0X prefix") << "0X1f" << 31;
    QTest::newRow("x prefix") << "x1F" << 31;
    QTest::newRow("X prefix") << "X10" << 16;
    QTest::newRow("spaces before a hexadecimal prefix") << " $A" << 10;
    QTest::newRow("hexadecimal zero") << "0x0" << 0;
    // Hexadecimal text gives the 32 bits of the result, not its size: $FFFFFFFF is 4294967295, and
    // less 4294967296 that is -1. Decimal text has no such wrap, so 2147483648 is refused while
    // $80000000 is accepted.
    QTest::newRow("the largest hexadecimal is minus one") << "$FFFFFFFF" << -1;
    QTest::newRow("hexadecimal sign bit") << "$80000000" << INT_MIN;
    QTest::newRow("hexadecimal largest positive") << "0x7fffffff" << INT_MAX;
    // The limit is on the value and not on the number of digits, so zeros in front must not count
    // towards overflow.
    QTest::newRow("hexadecimal leading zeros do not count") << "$0000000000FFFFFFFF" << -1;
    QTest::newRow("decimal leading zeros do not count") << "-000000000002147483648" << INT_MIN;
}

void tst_Platform::strToIntAccepts()
{
    QFETCH(QString, text);
    QFETCH(std::int32_t, value);
    QCOMPARE(StrToInt(text), value);
}

void tst_Platform::strToIntRefuses_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("a space") << " ";
    QTest::newRow("spaces only") << "    ";
    QTest::newRow("a trailing space") << "7 ";
    QTest::newRow("a tab is not a space") << "\t7";
    // Built from a QChar because the character can't be told from a plain space in the source.
    // Only the plain space may be skipped at the front.
    QTest::newRow("a no-break space is not a space") << QString(QChar(0xA0)) + "7";
    QTest::newRow("a trailing line break") << "7\n";
    QTest::newRow("letters") << "abc";
    QTest::newRow("digits then letters") << "12abc";
    QTest::newRow("a lone plus") << "+";
    QTest::newRow("a lone minus") << "-";
    QTest::newRow("two signs") << "--5";
    QTest::newRow("a space after the sign") << "- 5";
    QTest::newRow("a thousands separator") << "1,000";
    QTest::newRow("a decimal point") << "1.5";
    QTest::newRow("an exponent") << "1e3";
    QTest::newRow("one past the largest decimal") << "2147483648";
    QTest::newRow("one past the smallest decimal") << "-2147483649";
    QTest::newRow("far out of range") << "99999999999999999999999999";
    // This is 2 to the power 32, the first value that needs a 33rd bit.
    QTest::newRow("one past the largest hexadecimal") << "$100000000";
    QTest::newRow("hexadecimal far out of range") << "0xFFFFFFFFFFFFFFFFFFFF";
    QTest::newRow("a lone dollar") << "$";
    QTest::newRow("a lone 0x") << "0x";
    QTest::newRow("a lone x") << "x";
    QTest::newRow("a minus before a hexadecimal prefix") << "-$5";
    QTest::newRow("a plus before a hexadecimal prefix") << "+$5";
    QTest::newRow("a minus before 0x") << "-0x5";
    QTest::newRow("a sign after a hexadecimal prefix") << "$-5";
    QTest::newRow("a space after a hexadecimal prefix") << "$ 5";
    QTest::newRow("a hexadecimal digit without a prefix") << "1F";
    QTest::newRow("a letter past F") << "0x1G";
    QTest::newRow("two prefixes") << "0x$5";
    // Unicode counts these and the Arabic-Indic ones as decimal digits, so a digit test that
    // follows Unicode would let them through. Only 0 to 9 may pass.
    QTest::newRow("fullwidth digits") << QString::fromUtf8("１２");
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢");
    QTest::newRow("superscript digit") << QString::fromUtf8("²");
    QTest::newRow("Cyrillic letters") << QString::fromUtf8("пять");
    QTest::newRow("Cyrillic a that looks like a hexadecimal digit") << QString::fromUtf8("$а");
    // A string literal would end at the null and leave an empty text. Joining a QChar keeps both
    // characters.
    QTest::newRow("an embedded null") << QString(QChar(0)) + "1";
    QTest::newRow("a format placeholder") << "%s";
    QTest::newRow("a Qt placeholder") << "%1";
    QTest::newRow("a plural placeholder") << "%n";
    QTest::newRow("markup") << "<b>1</b>";
}

// A refusal must be an EConvertError; an exception of another type isn't caught here and fails the
// test.
void tst_Platform::strToIntRefuses()
{
    QFETCH(QString, text);
    try {
        StrToInt(text);
        QFAIL("the text was accepted");
    } catch (const EConvertError &error) {
        // The text is quoted untouched, so a single space gives "' ' is not a valid integer
        // value". Joining with + leaves %1 and %n as they are, where arg() would take %1 for a
        // place to fill.
        QCOMPARE(error.Message(), "'" + text + "' is not a valid integer value");
    }
}

void tst_Platform::intToStr_data()
{
    QTest::addColumn<std::int32_t>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("positive") << 100 << "100";
    QTest::newRow("negative") << -2 << "-2";
    QTest::newRow("largest") << INT_MAX << "2147483647";
    QTest::newRow("smallest") << INT_MIN << "-2147483648";
}

void tst_Platform::intToStr()
{
    QFETCH(std::int32_t, value);
    QFETCH(QString, text);
    QCOMPARE(IntToStr(value), text);
    // The way back must give the same number, also for INT_MIN, whose size without the sign
    // doesn't fit in an int.
    QCOMPARE(StrToInt(IntToStr(value)), value);
}

void tst_Platform::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("cut at the first dot, the rest lower case") << "C:/Programs/MY.PROG.EXE"
                                                               << "My";
    QTest::newRow("a plain name") << "/usr/bin/setclass"
                                  << "setclass";
    QTest::newRow("the first character keeps its case") << "SetClass"
                                                        << "Setclass";
    QTest::newRow("Cyrillic letters")
        << QString::fromUtf8("/opt/МНОЖЕСТВО.exe") << QString::fromUtf8("Множество");
    QTest::newRow("dots in the folder do not count") << "/opt/set.class/Prog"
                                                     << "Prog";
    QTest::newRow("a name that starts with a dot") << "/tmp/.hidden"
                                                   << "";
    QTest::newRow("a single letter") << "X"
                                     << "X";
}

void tst_Platform::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TitleFromFileName(path), title);
}

void tst_Platform::informationDialog()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    window.show();
    // A focus widget exists only while a window of the application is active, so the focus can't
    // be checked before this wait ends.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    DialogSpy spy;
    ShowMessage(QString::fromUtf8("Множество заполнено!"));

    const DialogSpy::Dialog dialog = spy.only();
    // The literal pins the title itself; the comparison with ApplicationTitle() alone would also
    // pass if both were wrong in the same way.
    QCOMPARE(dialog.caption, QString("tst_platform"));
    QCOMPARE(dialog.caption, ApplicationTitle());
    QCOMPARE(dialog.text, QString::fromUtf8("Множество заполнено!"));
    QCOMPARE(dialog.icon, QMessageBox::NoIcon);
    QCOMPARE(dialog.buttons, QStringList{"OK"});
    QCOMPARE(dialog.modality, Qt::ApplicationModal);
    // Centres are whole pixels, so rounding may shift them a little. An offset of (1, 1) passes,
    // (2, 1) does not.
    QVERIFY((dialog.geometry.center() - dialog.screen.center()).manhattanLength() <= 2);

    // The window takes input again, with the focus where it was.
    QTRY_VERIFY(window.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "12");
    QCOMPARE(edit->text(), QString("12"));
}

void tst_Platform::errorBox_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a letter at the end gets a full stop") << "'abc' is not a valid integer value"
                                                          << "'abc' is not a valid integer value.";
    QTest::newRow("an empty text quoted") << "'' is not a valid integer value"
                                          << "'' is not a valid integer value.";
    QTest::newRow("a full stop at the end stays alone") << "Done."
                                                        << "Done.";
    // Whether a full stop is added depends on how the last character compares with the full stop,
    // code 0x2E. '!' is 0x21, below it, and gets none; '/' in the next row is 0x2F, above it, and
    // gets one.
    QTest::newRow("a character before the full stop gets none") << "Stop!"
                                                                << "Stop!";
    QTest::newRow("a character after the full stop gets one") << "a/"
                                                              << "a/.";
    QTest::newRow("markup is shown as typed") << "'<b>1</b>' is not a valid integer value"
                                              << "'<b>1</b>' is not a valid integer value.";
}

void tst_Platform::errorBox()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    DialogSpy spy;
    ShowException(EConvertError(message));

    const DialogSpy::Dialog dialog = spy.only();
    QCOMPARE(dialog.caption, ApplicationTitle());
    QCOMPARE(dialog.text, shown);
    QCOMPARE(dialog.icon, QMessageBox::Critical);
    QCOMPARE(dialog.buttons, QStringList{"OK"});
    QCOMPARE(dialog.modality, Qt::ApplicationModal);
}

void tst_Platform::errorBoxFitsTheScreen()
{
    // 16383 times two characters plus the x makes 32767, just the limit checked below. The x marks
    // the end, so the test can tell that the tail of the text survived.
    const QString text = QString("1 ").repeated(16383) + "x";
    QVERIFY(text.size() <= 32767);
    const QString message = "'" + text + "' is not a valid integer value";

    DialogSpy spy;
    ShowException(EConvertError(message));

    const DialogSpy::Dialog dialog = spy.only();
    QVERIFY(dialog.screen.contains(dialog.geometry));
    QVERIFY(dialog.text.startsWith("'1 1 1"));
    // With the start and the end both kept, the ellipsis shows that the cut was made in the
    // middle.
    QVERIFY(dialog.text.contains(QChar(0x2026)));
    QVERIFY(dialog.text.endsWith(" x' is not a valid integer value."));
    QCOMPARE(dialog.detailedText, message + ".");
    // Not compared with a list of just OK as in the other tests, since a message box with detailed
    // text gets a button to show it as well.
    QVERIFY(dialog.buttons.contains("OK"));
}

void tst_Platform::handlerErrorEndsInTheErrorBox()
{
    QStringList steps;
    DialogSpy spy;
    // StrToInt throws, so "second" is never added. RunHandler must still return normally, or the
    // handlers after it would not run.
    RunHandler([&steps] {
        steps << "first";
        StrToInt("abc");
        steps << "second";
    });
    RunHandler([&steps] { steps << "next handler"; });
    // An ordinary standard exception must end in the same box. Its text is bytes, which have to be
    // read as UTF-8 for the Cyrillic letters to come out right.
    RunHandler([] { throw std::runtime_error("Сбой"); });

    QCOMPARE(steps, (QStringList{"first", "next handler"}));
    // Two of the three handlers throw, hence two boxes. The check also guards the at() calls
    // below, as a failed comparison leaves the function.
    QCOMPARE(spy.dialogs.size(), 2);
    QCOMPARE(spy.dialogs.at(0).text, QString("'abc' is not a valid integer value."));
    QCOMPARE(spy.dialogs.at(1).text, QString::fromUtf8("Сбой."));
}

void tst_Platform::keyPressSeesEveryCharacter()
{
    QLineEdit edit;
    QString seen;
    OnKeyPress(&edit, [&seen](QChar &key) { seen += key; });
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));

    QTest::keyClicks(&edit, "a1");
    // Return and the Enter of the keypad are different keys to Qt, but the handler must see the
    // same '\r' for both.
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);

    QCOMPARE(seen, QString("a1\r\r"));
    QCOMPARE(edit.text(), QString("a1")); // nothing was taken from the edit
}

void tst_Platform::radioGroupClickAndItemIndex()
{
    QGroupBox group;
    auto *first = new QRadioButton("first", &group);
    auto *second = new QRadioButton("second", &group);
    // Both buttons start at the corner of the group; without the move they would lie on top of
    // each other.
    second->move(0, 30);
    QList<int> clicks;
    // The index is read inside the handler, which shows that the selection has already changed
    // when the handler runs.
    OnClick(&group, [&] { clicks << ItemIndex(&group); });
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));

    // Nothing is selected at first, and -1 stands for that.
    QCOMPARE(ItemIndex(&group), -1);
    QTest::mouseClick(second, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton); // no change of selection
    QTest::mouseClick(first, Qt::LeftButton);

    // Three clicks give two entries: 1 for the second button, nothing for the repeated click, then
    // 0 for the first.
    QCOMPARE(clicks, (QList<int>{1, 0}));
    QCOMPARE(ItemIndex(&group), 0);
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_Platform)

#include "tst_Platform.moc"
