// SPDX-License-Identifier: MIT
// What the window library does alike on every port, on a window of the tests' own:
// the memo's lines not yet written, the activation raised once, and a control bound
// by its whole name. The same cases run against every window library.
#include "Exception.h"
#include "FormDriver.h"
#include "Forms.h"
#include "NativeForm.h"
#include "SetFormat.h"

#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;
using enum TControlKind;

const std::u16string Activated = u"активирована";

// Button10 comes first: a lookup by a prefix of the name would bind Button1 to it.
// clang-format off
constexpr TControlDesign RulesControls[]{
    {Button, "Button10", "RulesForm", 16, 48, 97, 25, u"Десятая", {}, 0},
    {Button, "Button1", "RulesForm", 16, 88, 97, 25, u"Первая", {}, 1},
    {Memo, "Memo1", "RulesForm", 120, 8, 241, 150, u"", {}, 2, u"Строки"},
};
// clang-format on
const TFormDesign RulesDesign{"RulesForm", u"Правила", 85, 95, 385, 205, u"MS Sans Serif", {},
                              RulesControls};

class TRulesForm : public TForm
{
public:
    TRulesForm()
        : TForm(RulesDesign)
    {
        OnActivate([this] { Memo1.Append(Activated); });
        OnClick(Button10, [this] { Memo1.Append(u"кнопка десять"); });
        OnClick(Button1, [this] {
            if (onButton1)
                onButton1();
        });
    }

    TButton Button10{*this, "Button10"};
    TButton Button1{*this, "Button1"};
    TMemo Memo1{*this, "Memo1"};
    std::function<void()> onButton1;
};

struct RulesWindow
{
    TRulesForm form;
    TFormDriver driver{form};

    ~RulesWindow() { CHECK_MESSAGE(!driver.DialogOpen(), "a dialog was left open"); }
};

} // namespace

TEST_SUITE("window library")
{
    TEST_CASE_FIXTURE(RulesWindow, "a control is bound by its whole name, not by a prefix of another's")
    {
        form.onButton1 = [this] { form.Memo1.Append(u"первая"); };

        driver.Click(form.Button1);
        driver.Click(form.Button10);

        CHECK(driver.Lines(form.Memo1) == Lines{Activated, u"первая", u"кнопка десять"});
    }

    TEST_CASE_FIXTURE(RulesWindow, "the lines a handler appended stand in the memo before its dialog opens")
    {
        struct Row
        {
            const char *what;
            std::function<void()> show;
        };
        const Row rows[]{
            {"an information dialog", [] { ShowMessage(u"Сообщение"); }},
            {"the error box", [] { throw Exception(u"Сбой"); }},
        };
        for (const Row &row : rows) {
            SUBCASE(row.what)
            {
                form.onButton1 = [this, &row] {
                    form.Memo1.Append(u"перед");
                    row.show();
                };
                Lines whileOpen;
                std::u16string toldWhileOpen;

                const auto dialogs = driver.Dialogs([this] { driver.Click(form.Button1); },
                                                    [&] {
                                                        whileOpen = driver.Lines(form.Memo1);
                                                        toldWhileOpen = driver.LastAnnouncement();
                                                    });

                CHECK(dialogs.size() == 1);
                CHECK(whileOpen == Lines{Activated, u"перед"});
                // And told by then, so that a reader hears the line before the dialog's
                // text (a port may let the dialog take its place): nothing is told late,
                // once the dialog has closed.
                CHECK(driver.LastAnnouncement() == toldWhileOpen);
            }
        }
    }

    TEST_CASE_FIXTURE(RulesWindow, "a form made later leaves the first one the application's main form")
    {
        TRulesForm later;
        form.onButton1 = [this] { form.Memo1.Append(u"первая"); };

        driver.Click(form.Button1);

        // What the program wrote is told through its main form.
        CHECK(driver.LastAnnouncement() == u"первая");
    }

    TEST_CASE_FIXTURE(RulesWindow, "clearing the memo drops the lines its handler had not yet written")
    {
        form.onButton1 = [this] {
            form.Memo1.Append(u"до");
            form.Memo1.Clear();
            form.Memo1.Append(u"после");
        };

        driver.Click(form.Button1);

        CHECK(driver.Lines(form.Memo1) == Lines{u"после"});
    }

    TEST_CASE_FIXTURE(RulesWindow, "a handler run while another's dialog is open leaves its lines for the outer one's end")
    {
        form.onButton1 = [this] {
            form.Memo1.Append(u"перед");
            ShowMessage(u"Сообщение");
            form.Memo1.Append(u"после");
        };
        Lines whileOpen;

        driver.Dialogs([this] { driver.Click(form.Button1); },
                       [this, &whileOpen] {
                           // As the window's events reach their handlers, through the form.
                           form.Native().Dispatch([this] { form.Memo1.Append(u"внутри"); });
                           whileOpen = driver.Lines(form.Memo1);
                       });

        CHECK(whileOpen == Lines{Activated, u"перед"});
        CHECK(driver.Lines(form.Memo1) == Lines{Activated, u"перед", u"внутри", u"после"});
    }

    TEST_CASE_FIXTURE(RulesWindow, "the activation is raised once, whatever takes the window's activation away")
    {
        form.onButton1 = [] { ShowMessage(u"Сообщение"); };

        driver.Dialogs([this] { driver.Click(form.Button1); });
        driver.SwitchAway();
        driver.MinimizeAndRestore();
        driver.Dialogs([this] { driver.Click(form.Button1); });

        CHECK(driver.Lines(form.Memo1) == Lines{Activated});
    }
}
