// SPDX-License-Identifier: MIT
#include "Unit4.h"

#include "Convert.h"

std::int32_t N1 = 0;
std::int32_t N2 = 0;
std::int32_t K1 = 0;
std::int32_t K2 = 0;
// Null until FormActivate makes it, and handlers dereference it without a test, so activation has
// to come before any of them.
std::unique_ptr<TMnoj> WorkSet;
std::unique_ptr<TMnoj_nasl> HeirSet;
TElementSet Set1 = EmptySet;
TElementSet Set2 = EmptySet;
TElementSet UnionSet = EmptySet;
TElementSet CrossSet = EmptySet;

namespace {

// One line of the memo per listed member.
void AppendMembers(TMemo &memo, const TElementSet &set)
{
    set.List([&memo](std::int32_t e) { memo.Append(IntToStr(e)); });
}

} // namespace

TForm1::TForm1()
    : TForm(Form1Design)
{
    OnActivate([this] { FormActivate(); });
    OnClick(RadioGroup1, [this] { RadioGroup1Click(); });
    OnKeyPress(Edit4, [this](char16_t &Key) { Edit4KeyPress(Key); });
    OnKeyPress(Edit6, [this](char16_t &Key) { Edit6KeyPress(Key); });
    OnClick(Button1, [this] { Button1Click(); });
    OnClick(Button2, [this] { Button2Click(); });
    OnClick(Button3, [this] { Button3Click(); });
    OnClick(Button4, [this] { Button4Click(); });
    OnClick(Button5, [this] { Button5Click(); });
    OnClick(Button6, [this] { Button6Click(); });
}

void TForm1::Button2Click()
{
    Close();
}

void TForm1::FormActivate()
{
    WorkSet = std::make_unique<TMnoj>();
    HeirSet = std::make_unique<TMnoj_nasl>();
    // The design gives the labels placeholder text, and each accepted entry is appended to what
    // they hold, so they must start empty.
    StaticText1.SetText(u"");
    StaticText2.SetText(u"");
}

void TForm1::RadioGroup1Click()
{
    // Hiding first means only item 1 leaves the panel visible; item 0 and "nothing chosen" (-1)
    // share one path.
    Panel2.Hide();
    if (RadioGroup1.ItemIndex() == 1)
        Panel2.Show();
}

void TForm1::Edit4KeyPress(char16_t &Key)
{
    // 13 is the carriage return Enter sends; other characters go on to the field unchanged.
    if (Key != 13)
        return;
    // Tested before the text is converted, so a full set answers the same for any text. While N1
    // is still 0, the first Enter already lands here.
    if (K1 >= N1) {
        ShowMessage(u"Множество заполнено!");
        return;
    }
    // A text that is no integer throws here, before the set, the counter and the echo change.
    const std::int32_t x = StrToInt(Edit4.Text());
    WorkSet->Fill(N1, false, x);
    ++K1;
    StaticText1.SetText(StaticText1.Text() + Edit4.Text());
    Edit4.Clear();
    Edit4.SetFocus();
    // Set1 is taken over only with the last entry: for N1 = 2, nothing happens at K1 = 1 and the
    // copy is made at K1 = 2.
    if (K1 == N1)
        WorkSet->GetData(N1, Set1);
}

void TForm1::Button4Click()
{
    if (Edit1.Text().empty()) {
        ShowMessage(u"Введите размерность множеств");
        return;
    }
    if (Edit3.Text().empty()) {
        ShowMessage(u"Введите размерность множеств");
        return;
    }
    // Both sizes are converted before either is stored: a refused second size
    // must not leave a new first size beside the old second one.
    const std::int32_t size1 = StrToInt(Edit1.Text());
    const std::int32_t size2 = StrToInt(Edit3.Text());
    N1 = size1;
    N2 = size2;
}

void TForm1::Edit6KeyPress(char16_t &Key)
{
    if (Key != 13)
        return;
    if (K2 >= N2) {
        ShowMessage(u"Множество заполнено!");
        return;
    }
    const std::int32_t x = StrToInt(Edit6.Text());
    WorkSet->Fill(N2, false, x);
    ++K2;
    StaticText2.SetText(StaticText2.Text() + Edit6.Text());
    Edit6.Clear();
    Edit6.SetFocus();
    if (K2 == N2)
        WorkSet->GetData(N2, Set2);
}

void TForm1::Button1Click()
{
    // In any other mode Set1 and Set2 are reported as the key handlers last stored them.
    if (RadioGroup1.ItemIndex() == 0) {
        WorkSet->Create();
        WorkSet->GetData(N1, Set1);
        WorkSet->GetData(N2, Set2);
    }
    Memo1.Clear();
    Memo1.Append(u" 1 множество: ");
    Memo1.Append(u" Кол-во элементов 1 множества: " + IntToStr(N1));
    AppendMembers(Memo1, Set1);
    Memo1.Append(u" 2 множество: ");
    Memo1.Append(u" Кол-во элементов 2 множества: " + IntToStr(N2));
    AppendMembers(Memo1, Set2);
    UnionSet = WorkSet->Union(Set1, Set2);
    Memo1.Append(u" Объединение : ");
    AppendMembers(Memo1, UnionSet);
}

void TForm1::Button5Click()
{
    // Set1 keeps its members until K1 reaches N1 again.
    WorkSet->Fill(N1, true, 0);
    K1 = 0;
    StaticText1.SetText(u"");
}

void TForm1::Button6Click()
{
    WorkSet->Fill(N2, true, 0);
    K2 = 0;
    StaticText2.SetText(u"");
}

void TForm1::Button3Click()
{
    // Appended without clearing, so the result stands below the report of Button1Click.
    Memo1.Append(u"Пересечение:");
    CrossSet = HeirSet->Intersection(Set1, Set2);
    AppendMembers(Memo1, CrossSet);
}
