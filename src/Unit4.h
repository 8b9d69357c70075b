#ifndef UNIT4_H
#define UNIT4_H

#include "UClass_nasl.h"
#include "ui_Unit4.h"

#include <QWidget>

#include <cstdint>
#include <memory>

// State shared by the window's handlers; it belongs to the program, not to one window.
extern std::int32_t N1; // announced sizes of the two sets
extern std::int32_t N2;
extern std::int32_t K1; // entries accepted so far
extern std::int32_t K2;
extern std::unique_ptr<TMnoj> WorkSet; // filled by both entry fields
extern std::unique_ptr<TMnoj_nasl> HeirSet;
extern TElementSet Set1;
extern TElementSet Set2;
extern TElementSet UnionSet;
extern TElementSet CrossSet;

class TForm1 : public QWidget, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    void Button2Click();
    void FormActivate();
    void RadioGroup1Click();
    void Edit4KeyPress(QChar &Key);
    void Button4Click();
    void Edit6KeyPress(QChar &Key);
    void Button1Click();
    void Button5Click();
    void Button6Click();
    void Button3Click();
};

#endif // UNIT4_H
