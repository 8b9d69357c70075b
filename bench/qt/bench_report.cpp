// SPDX-License-Identifier: MIT
// The report on the real window (offscreen) against the floor of the same toolkit:
// the same finished text set into the memo in one call. Both include the repaint
// that the user waits for.
#include "FormDriver.h"
#include "Growth.h"
#include "NativeForm.h"
#include "Ratios.h"
#include "Unit4.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstring>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

TForm1 *Form = nullptr;
QPlainTextEdit *Memo = nullptr;
QString Report; // what "Выполнить" writes with two full sets
QString Intersection; // what one "Наследник" appends

void Settle()
{
    QCoreApplication::processEvents();
}

// As a click does: the handler, then its memo lines written in one piece.
void Click(void (TForm1::*handler)())
{
    Form->Native().Dispatch([handler] { (Form->*handler)(); });
}

// Both sets hold every element from 0 to 100, as if typed in; the entry mode keeps
// the report from loading the default data.
void TypeFullSets(TFormDriver &driver)
{
    driver.ClickItem(Form->RadioGroup1, 1);
    Settle();
    N1 = N2 = K1 = K2 = 101;
    Set1 = EmptySet;
    for (std::int32_t e = 0; e <= 100; ++e)
        Set1.Include(e);
    Set2 = Set1;
}

void Button1Click(benchmark::State &state)
{
    for (auto _ : state) {
        Click(&TForm1::Button1Click);
        Settle();
    }
}

void Button1Floor(benchmark::State &state)
{
    for (auto _ : state) {
        Memo->setPlainText(Report);
        Settle();
    }
}

// Each round starts, untimed, from the finished report and times one append to it.
template<typename Append> void AfterReport(benchmark::State &state, Append append)
{
    for (auto _ : state) {
        state.PauseTiming();
        Memo->setPlainText(Report);
        Settle();
        state.ResumeTiming();
        append();
        Settle();
    }
}

void Button3Click(benchmark::State &state)
{
    AfterReport(state, [] { Click(&TForm1::Button3Click); });
}

void Button3Floor(benchmark::State &state)
{
    AfterReport(state, [] { Memo->appendPlainText(Intersection); });
}

// One step's time, its repaint included.
template<typename Step> double Timed(Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    Settle();
    return double(timer.nsecsElapsed());
}

// The floor of the growth: the same lines appended in one call to a plain text edit
// with the memo's size, font and wrapping, in a window of its own: it costs what an
// append to a text of that length must cost, and grows as the memo must. Both start
// alike, from the finished report, after two rounds of an append and the report set
// again, so that neither meets its first append in the counted steps.
class GrowthFloor
{
public:
    GrowthFloor()
    {
        memo = new QPlainTextEdit(&window);
        memo->setFont(Memo->font());
        memo->setLineWrapMode(Memo->lineWrapMode());
        memo->setVerticalScrollBarPolicy(Memo->verticalScrollBarPolicy());
        memo->setHorizontalScrollBarPolicy(Memo->horizontalScrollBarPolicy());
        memo->setGeometry(QRect(QPoint(0, 0), Memo->size()));
        window.resize(Memo->size());
        window.show();
        Settle();
        for (int i = 0; i < 2; ++i) {
            Click(&TForm1::Button3Click);
            memo->appendPlainText(Intersection);
            Settle();
            Click(&TForm1::Button1Click);
            memo->setPlainText(Report);
            Settle();
        }
    }
    void Append() { memo->appendPlainText(Intersection); }

private:
    QWidget window;
    QPlainTextEdit *memo = nullptr;
};

constexpr int GrowthSteps = 2000;

// 2,000 clicks on "Наследник" after the report, and beside them, for the reason, the
// floor's own growth. Click and append take turns, step after step, so that a load
// that comes and goes, and the memory each edit has taken, weigh on both alike.
int Growth()
{
    GrowthFloor floor;
    std::vector<double> clicks, appends;
    for (int i = 0; i < GrowthSteps; ++i) {
        clicks.push_back(Timed([] { Click(&TForm1::Button3Click); }));
        appends.push_back(Timed([&floor] { floor.Append(); }));
    }
    return growth::Print(Memo->document()->blockCount(), clicks, appends);
}

// The same steps under callgrind, which counts the instructions of the clicks alone
// or of the floor's appends alone, each with its repaint: those of the first 200
// steps, dumped as "first", and of the last 200, dumped as "last". The load moves
// neither count. The steps between run uninstrumented.
int CountGrowth(bool clicks)
{
    GrowthFloor floor;
    for (int i = 0; i < GrowthSteps; ++i) {
        if (i == 0 || i == GrowthSteps - 200) {
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
        }
        if (clicks)
            CALLGRIND_TOGGLE_COLLECT;
        Click(&TForm1::Button3Click);
        Settle();
        if (clicks)
            CALLGRIND_TOGGLE_COLLECT;
        if (!clicks)
            CALLGRIND_TOGGLE_COLLECT;
        floor.Append();
        Settle();
        if (!clicks)
            CALLGRIND_TOGGLE_COLLECT;
        if (i == 199) {
            CALLGRIND_DUMP_STATS_AT("first");
            CALLGRIND_STOP_INSTRUMENTATION;
        }
    }
    CALLGRIND_DUMP_STATS_AT("last");
    std::printf("%d memo lines\n", int(Memo->document()->blockCount()));
    return 0;
}

} // namespace

BENCHMARK(Button1Click)->Unit(benchmark::kMicrosecond);
BENCHMARK(Button1Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(Button3Click)->Unit(benchmark::kMicrosecond);
BENCHMARK(Button3Floor)->Unit(benchmark::kMicrosecond);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    TForm1 form;
    Form = &form;
    Memo = static_cast<QPlainTextEdit *>(form.Memo1.Native().Widget());
    TFormDriver driver(form);
    if (!WorkSet) {
        std::fputs("bench_report: the window never ran its activation handler\n", stderr);
        return 1;
    }
    TypeFullSets(driver);
    Click(&TForm1::Button1Click);
    Settle(); // the memo writes its lines once the event loop runs on
    Report = Memo->toPlainText();
    Click(&TForm1::Button3Click);
    Settle();
    Intersection = Memo->toPlainText().mid(Report.size() + 1);

    // bench_report --count-growth=clicks|appends, under callgrind with
    // --collect-atstart=no --instr-atstart=no: the growth's instructions alone.
    if (argc > 1 && std::strncmp(argv[1], "--count-growth=", 15) == 0)
        return CountGrowth(std::strcmp(argv[1] + 15, "clicks") == 0);
    Ratios ratios;
    benchmark::RunSpecifiedBenchmarks(&ratios);
    std::printf("\n");
    int missed = ratios.Print({{"Выполнить, two full sets", "Button1Click", "Button1Floor", 2.0},
                               {"Наследник, two full sets", "Button3Click", "Button3Floor", 2.0}});
    missed += Growth();
    return missed ? 1 : 0;
}
