// SPDX-License-Identifier: MIT
// The window library's bodies and the bases of every port's form and control, on a
// port of the tables' own (port/): the memo's lines not yet written, the handler
// inside another's dialog, the activation raised once, a control bound by its whole
// name, and the error box's text fitted to its room.
#include "Exception.h"
#include "Forms.h"
#include "NativeDialog.h"
#include "NativeForm.h"
#include "SetFormat.h"

#include <doctest/doctest.h>

#include <functional>
#include <stdexcept>
#include <string>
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
};
// clang-format on
const TFormDesign Design{"Form", u"", 0, 0, 100, 100, u"", {}, Controls};

struct TTestForm : TForm
{
    TButton Button10{*this, "Button10"};
    TButton Button1{*this, "Button1"};
    TButton Button2{*this, "Button2"};
    TMemo Memo1{*this, "Memo1"};
    int activations = 0;

    TTestForm()
        : TForm(Design)
    {
        OnActivate([this] { ++activations; });
    }

    const Lines &Written() const { return Memo1.Native().Lines; }
};

// Each case starts with no dialog recorded and none to run inside.
struct Fixture
{
    TTestForm form;

    Fixture()
    {
        TNativeDialog::Shown.clear();
        TNativeDialog::WhileOpen = nullptr;
        TNativeDialog::RoomForText = 1000;
    }
    ~Fixture() { TNativeDialog::WhileOpen = nullptr; }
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
    form.Native().BecomeActive();
    form.Native().BecomeActive();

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
    form.Button1.Native().Click();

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

            form.Button1.Native().Click();

            REQUIRE(TNativeDialog::Shown.size() == 1);
            CHECK(TNativeDialog::Shown[0].Stop == row.stop);
            CHECK(whileOpen == Lines{u"before"});
        }
    }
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
    form.Button1.Native().Click();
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

    form.Button1.Native().Click();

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
        form.Button2.Native().Click();
        whileOpen = form.Written();
    };

    form.Button1.Native().Click();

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
