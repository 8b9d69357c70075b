// SPDX-License-Identifier: MIT
// The window library's bodies and the bases of every port's form and control, on a
// port of the tables' own (port/): the memo's lines not yet written, what a screen
// reader is told of them and when, the handler inside another's dialog, the
// activation raised once, a control bound by its whole name, and the error box's text
// fitted to its room.
#include "Exception.h"
#include "Forms.h"
#include "NativeDialog.h"
#include "NativeForm.h"
#include "SetFormat.h"

#include <doctest/doctest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;
using enum TControlKind;

// clang-format off
constexpr TControlDesign Controls[]{
    {Button, "Button10", "Form", 0, 0, 10, 10, u"", {}, 0},
    {Button, "Button1", "Form", 0, 0, 10, 10, u"", {}, 1},
    {Button, "Button2", "Form", 0, 0, 10, 10, u"", {}, 2},
    {Memo, "Memo1", "Form", 0, 0, 10, 10, u"", {}, 3},
    {Edit, "Edit1", "Form", 0, 0, 10, 10, u"", {}, 4},
    {StaticText, "StaticText1", "Form", 0, 0, 10, 10, u"", {}, 5},
};
// clang-format on
const TFormDesign Design{"Form", u"", 0, 0, 100, 100, u"", {}, Controls};

struct TTestForm : TForm
{
    TButton Button10{*this, "Button10"};
    TButton Button1{*this, "Button1"};
    TButton Button2{*this, "Button2"};
    TMemo Memo1{*this, "Memo1"};
    TEdit Edit1{*this, "Edit1"};
    TStaticText StaticText1{*this, "StaticText1"};
    int activations = 0;

    TTestForm()
        : TForm(Design)
    {
        OnActivate([this] { ++activations; });
    }

    const Lines &Written() const { return Memo1.Native().Lines; }
};

// Each case starts with no dialog and no announcement recorded, and none to run inside.
struct Fixture
{
    TTestForm form;
    // The memo's lines as they stood when a screen reader was last told.
    Lines writtenWhenTold;

    Fixture()
    {
        TNativeDialog::Shown.clear();
        TNativeDialog::WhileOpen = nullptr;
        TNativeDialog::RoomForText = 1000;
        TNativeForm::Announced.clear();
        TNativeForm::WhileAnnouncing = [this] { writtenWhenTold = form.Written(); };
    }
    ~Fixture()
    {
        TNativeDialog::WhileOpen = nullptr;
        TNativeForm::WhileAnnouncing = nullptr;
    }
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "a control takes the design row of its whole name, though a longer name that begins with it comes first")
{
    CHECK(&form.Button1.Native().Design() == &Controls[1]);
    CHECK(&form.Button10.Native().Design() == &Controls[0]);
}

TEST_CASE_FIXTURE(Fixture, "OnActivate runs at the first activation only, however often the window becomes active")
{
    form.Show();
    form.Native().OnActivated();
    form.Native().OnActivated();

    CHECK(form.activations == 1);
}

TEST_CASE_FIXTURE(Fixture, "a handler's lines are written once it is done, and at once outside a handler")
{
    Lines whileRunning;
    form.OnClick(form.Button1, [this, &whileRunning] {
        form.Memo1.Append(u"a");
        form.Memo1.Append(u"b");
        whileRunning = form.Written();
    });

    form.Memo1.Append(u"outside");
    form.Button1.Native().OnClicked();

    CHECK(whileRunning == Lines{u"outside"});
    CHECK(form.Written() == Lines{u"outside", u"a", u"b"});
}

TEST_CASE_FIXTURE(Fixture, "the pending lines are written before the handler's dialog or error box is shown")
{
    struct Row
    {
        const char *what;
        std::function<void()> show;
        bool stop;
    };
    const Row rows[]{
        {"an information dialog", [] { ShowMessage(u"message"); }, false},
        {"the error box", [] { throw Exception(u"failure"); }, true},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            form.OnClick(form.Button1, [this, &row] {
                form.Memo1.Append(u"before");
                row.show();
            });
            Lines whileOpen;
            TNativeDialog::WhileOpen = [this, &whileOpen] { whileOpen = form.Written(); };

            form.Button1.Native().OnClicked();

            REQUIRE(TNativeDialog::Shown.size() == 1);
            CHECK(TNativeDialog::Shown[0].Stop == row.stop);
            CHECK(whileOpen == Lines{u"before"});
        }
    }
}

TEST_CASE_FIXTURE(Fixture, "a handler's lines are written first, then told as one message, once it is done")
{
    struct Row
    {
        const char *what;
        // Hands the form the handler, then raises it as the port would.
        std::function<void(TTestForm &, std::function<void()>)> raise;
    };
    const Row rows[]{
        {"a click's handler",
         [](TTestForm &form, std::function<void()> handler) {
             form.OnClick(form.Button1, std::move(handler));
             form.Button1.Native().OnClicked();
         }},
        {"the activation's handler",
         [](TTestForm &form, std::function<void()> handler) {
             form.OnActivate(std::move(handler));
             form.Show();
         }},
        {"a key press's handler",
         [](TTestForm &form, std::function<void()> handler) {
             form.OnKeyPress(form.Edit1, [handler = std::move(handler)](char16_t &) { handler(); });
             char16_t key = u'1';
             form.Edit1.Native().OnCharacter(key);
         }},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            std::vector<std::u16string> toldWhileRunning{u"not asked"};
            row.raise(form, [this, &toldWhileRunning] {
                form.Memo1.Append(u"a");
                form.Memo1.Append(u"b");
                toldWhileRunning = TNativeForm::Announced;
            });

            CHECK(toldWhileRunning.empty());
            CHECK(TNativeForm::Announced == Lines{u"a\nb"});
            CHECK(writtenWhenTold == Lines{u"a", u"b"});
        }
    }
}

TEST_CASE_FIXTURE(Fixture, "outside a handler a line is written and told at once, in that order")
{
    form.Memo1.Append(u"outside");

    CHECK(TNativeForm::Announced == Lines{u"outside"});
    CHECK(writtenWhenTold == Lines{u"outside"});
}

TEST_CASE_FIXTURE(Fixture, "what an echo gained is told with the handler's lines, in the order written")
{
    form.OnClick(form.Button1, [this] {
        form.Memo1.Append(u"a");
        form.StaticText1.SetText(u"1");
        form.StaticText1.SetText(u"12");
    });

    form.Button1.Native().OnClicked();

    CHECK(TNativeForm::Announced == Lines{u"a\n1\n2"});
    CHECK(writtenWhenTold == Lines{u"a"});
}

TEST_CASE_FIXTURE(Fixture, "before a dialog opens, its handler's lines are written, then told, and nothing after it")
{
    struct Row
    {
        const char *what;
        std::function<void()> show;
    };
    const Row rows[]{
        {"an information dialog", [] { ShowMessage(u"message"); }},
        {"the error box", [] { throw Exception(u"failure"); }},
        {"the error box shown by name", [] { ShowErrorBox(u"failure"); }},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            form.OnClick(form.Button1, [this, &row] {
                form.Memo1.Append(u"before");
                row.show();
            });
            Lines toldWhileOpen;
            TNativeDialog::WhileOpen = [&toldWhileOpen] { toldWhileOpen = TNativeForm::Announced; };

            form.Button1.Native().OnClicked();

            REQUIRE(TNativeDialog::Shown.size() == 1);
            CHECK(toldWhileOpen == Lines{u"before"});
            CHECK(writtenWhenTold == Lines{u"before"});
            CHECK(TNativeForm::Announced == Lines{u"before"});
        }
    }
}

TEST_CASE_FIXTURE(Fixture, "a handler run inside another's dialog is told of with its lines, at the outer one's end")
{
    form.OnClick(form.Button1, [this] {
        form.Memo1.Append(u"before");
        ShowMessage(u"message");
        form.Memo1.Append(u"after");
    });
    form.OnClick(form.Button2, [this] { form.Memo1.Append(u"inside"); });
    Lines toldWhileOpen;
    TNativeDialog::WhileOpen = [this, &toldWhileOpen] {
        form.Button2.Native().OnClicked();
        toldWhileOpen = TNativeForm::Announced;
    };

    form.Button1.Native().OnClicked();

    CHECK(toldWhileOpen == Lines{u"before"});
    CHECK(TNativeForm::Announced == Lines{u"before", u"inside\nafter"});
    CHECK(writtenWhenTold == Lines{u"before", u"inside", u"after"});
}

TEST_CASE_FIXTURE(Fixture, "a handler is no longer counted as running once an error has left it")
{
    // The error box itself fails: what it raises leaves the handler's dispatch.
    TNativeDialog::WhileOpen = [] { throw std::runtime_error("the box failed"); };
    CHECK_THROWS_AS(form.Native().Dispatch([] { throw Exception(u"failure"); }), std::runtime_error);
    TNativeDialog::WhileOpen = nullptr;

    CHECK_FALSE(TNativeFormBase::Dispatching());
    // And the next handler's lines are written when it is done.
    form.OnClick(form.Button1, [this] { form.Memo1.Append(u"next"); });
    form.Button1.Native().OnClicked();
    CHECK(form.Written() == Lines{u"next"});
}

TEST_CASE_FIXTURE(Fixture, "Clear in a handler drops the pending lines with the written ones")
{
    form.Memo1.Append(u"written");
    form.OnClick(form.Button1, [this] {
        form.Memo1.Append(u"pending");
        form.Memo1.Clear();
        form.Memo1.Append(u"after");
    });

    form.Button1.Native().OnClicked();

    CHECK(form.Written() == Lines{u"after"});
}

TEST_CASE_FIXTURE(Fixture, "a handler nested in another's dialog writes its lines only when the outer handler ends")
{
    form.OnClick(form.Button1, [this] {
        form.Memo1.Append(u"before");
        ShowMessage(u"message");
        form.Memo1.Append(u"after");
    });
    form.OnClick(form.Button2, [this] { form.Memo1.Append(u"inside"); });
    Lines whileOpen;
    TNativeDialog::WhileOpen = [this, &whileOpen] {
        form.Button2.Native().OnClicked();
        whileOpen = form.Written();
    };

    form.Button1.Native().OnClicked();

    CHECK(whileOpen == Lines{u"before"});
    CHECK(form.Written() == Lines{u"before", u"inside", u"after"});
}

TEST_CASE_FIXTURE(Fixture, "the error box's text is fitted to the room its dialog gives")
{
    const std::u16string message = u"' is not a valid integer value.";
    const std::u16string ones(300, u'1');
    // The first cut's widest run, from its quote to the message's: 171 characters.
    const std::u16string firstCut = u"'" + ones.substr(0, 99) + u"…" + ones.substr(0, 69) + message;
    struct Row
    {
        const char *what;
        int room;
        std::u16string shown;
    };
    const Row rows[]{
        {"a room exactly as wide as the widest run", 171, firstCut},
        {"a room a character narrower", 170, u"'" + ones.substr(0, 95) + u"…" + ones.substr(0, 65) + message},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            TNativeDialog::RoomForText = row.room;
            ShowErrorBox(u"'" + ones + message);

            REQUIRE(TNativeDialog::Shown.size() == 1);
            CHECK(TNativeDialog::Shown[0].Text == row.shown);
        }
    }
}
