#include "Unit4.h"

#include "Platform.h"

std::int32_t N1 = 0;
std::int32_t N2 = 0;
std::int32_t K1 = 0;
std::int32_t K2 = 0;
std::unique_ptr<TMnoj> WorkSet;
std::unique_ptr<TMnoj_nasl> HeirSet;
TElementSet Set1 = EmptySet;
TElementSet Set2 = EmptySet;
TElementSet UnionSet = EmptySet;
TElementSet CrossSet = EmptySet;

namespace {

// One line per listed member, appended in one piece: a line at a time would lay
// out the memo again for every member.
void List(QStringList &lines, const TElementSet &set)
{
    set.List([&lines](std::int32_t e) { lines << IntToStr(e); });
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    UseDesignFont(this);
    // The designed place and size are those of the outer frame; a form only keeps
    // its size, and Qt would take it for the inside.
    SetFrameGeometry(this, QRect(85, 95, 615, 381));

    OnActivate(this, [this] { FormActivate(); });
    OnClick(RadioGroup1, [this] { RadioGroup1Click(); });
    OnKeyPress(Edit4, [this](QChar &Key) { Edit4KeyPress(Key); });
    OnKeyPress(Edit6, [this](QChar &Key) { Edit6KeyPress(Key); });
    connect(Button1, &QPushButton::clicked, this, Handler(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Handler(this, &TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Handler(this, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Handler(this, &TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, Handler(this, &TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, Handler(this, &TForm1::Button6Click));
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::FormActivate()
{
    WorkSet = std::make_unique<TMnoj>();
    HeirSet = std::make_unique<TMnoj_nasl>();
    StaticText1->setText(QString());
    StaticText2->setText(QString());
}

void TForm1::RadioGroup1Click()
{
    Panel2->hide();
    if (ItemIndex(RadioGroup1) == 1)
        Panel2->show();
}

void TForm1::Edit4KeyPress(QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (K1 >= N1) {
        ShowMessage(QStringLiteral("Множество заполнено!"));
        return;
    }
    const std::int32_t x = StrToInt(Edit4->text());
    WorkSet->Fill(N1, false, x);
    ++K1;
    StaticText1->setText(StaticText1->text() + Edit4->text());
    Edit4->clear();
    Edit4->setFocus();
    if (K1 == N1)
        WorkSet->GetData(N1, Set1);
}

void TForm1::Button4Click()
{
    if (Edit1->text().isEmpty()) {
        ShowMessage(QStringLiteral("Введите размерность множеств"));
        return;
    }
    if (Edit3->text().isEmpty()) {
        ShowMessage(QStringLiteral("Введите размерность множеств"));
        return;
    }
    // Both sizes are converted before either is stored: a refused second size
    // must not leave a new first size beside the old second one.
    const std::int32_t size1 = StrToInt(Edit1->text());
    const std::int32_t size2 = StrToInt(Edit3->text());
    N1 = size1;
    N2 = size2;
}

void TForm1::Edit6KeyPress(QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (K2 >= N2) {
        ShowMessage(QStringLiteral("Множество заполнено!"));
        return;
    }
    const std::int32_t x = StrToInt(Edit6->text());
    WorkSet->Fill(N2, false, x);
    ++K2;
    StaticText2->setText(StaticText2->text() + Edit6->text());
    Edit6->clear();
    Edit6->setFocus();
    if (K2 == N2)
        WorkSet->GetData(N2, Set2);
}

void TForm1::Button1Click()
{
    if (ItemIndex(RadioGroup1) == 0) {
        WorkSet->Create();
        WorkSet->GetData(N1, Set1);
        WorkSet->GetData(N2, Set2);
    }
    Memo1->clear();
    QStringList lines;
    lines << QStringLiteral(" 1 множество: ");
    lines << QStringLiteral(" Кол-во элементов 1 множества: ") + IntToStr(N1);
    List(lines, Set1);
    lines << QStringLiteral(" 2 множество: ");
    lines << QStringLiteral(" Кол-во элементов 2 множества: ") + IntToStr(N2);
    List(lines, Set2);
    UnionSet = WorkSet->Union(Set1, Set2);
    lines << QStringLiteral(" Объединение : ");
    List(lines, UnionSet);
    Memo1->appendPlainText(lines.join(QLatin1Char('\n')));
}

void TForm1::Button5Click()
{
    WorkSet->Fill(N1, true, 0);
    K1 = 0;
    StaticText1->setText(QString());
}

void TForm1::Button6Click()
{
    WorkSet->Fill(N2, true, 0);
    K2 = 0;
    StaticText2->setText(QString());
}

void TForm1::Button3Click()
{
    QStringList lines;
    lines << QStringLiteral("Пересечение:");
    CrossSet = HeirSet->Intersection(Set1, Set2);
    List(lines, CrossSet);
    Memo1->appendPlainText(lines.join(QLatin1Char('\n')));
}
