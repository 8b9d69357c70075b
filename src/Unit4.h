// SPDX-License-Identifier: MIT
#ifndef UNIT4_H
#define UNIT4_H

#include "Forms.h"
#include "UClass_nasl.h"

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

// The window's stored design (Unit4Design.cpp).
extern const TFormDesign Form1Design;

class TForm1 : public TForm
{
public:
    TForm1();

    TButton Button1{*this, "Button1"};
    TButton Button2{*this, "Button2"};
    TButton Button3{*this, "Button3"};
    TRadioGroup RadioGroup1{*this, "RadioGroup1"};
    TMemo Memo1{*this, "Memo1"};
    TPanel Panel2{*this, "Panel2"};
    TPanel Panel1{*this, "Panel1"};
    TLabel Label3{*this, "Label3"};
    TLabel Label2{*this, "Label2"};
    TLabel Label4{*this, "Label4"};
    TEdit Edit3{*this, "Edit3"};
    TEdit Edit1{*this, "Edit1"};
    TEdit Edit4{*this, "Edit4"};
    TEdit Edit6{*this, "Edit6"};
    TStaticText StaticText1{*this, "StaticText1"};
    TStaticText StaticText2{*this, "StaticText2"};
    TButton Button4{*this, "Button4"};
    TButton Button5{*this, "Button5"};
    TButton Button6{*this, "Button6"};
    TLabel Label1{*this, "Label1"};

    void Button2Click(); // "Выход"
    void FormActivate(); // the window's first activation
    void RadioGroup1Click(); // "Выберите режим"
    void Edit4KeyPress(char16_t &Key); // the next element of set 1
    void Button4Click(); // "Запомнить размерность"
    void Edit6KeyPress(char16_t &Key); // the next element of set 2
    void Button1Click(); // "Выполнить"
    void Button5Click(); // "Очистить/Заполнить 1 мн."
    void Button6Click(); // "Очистить/Заполнить 2 мн."
    void Button3Click(); // "Наследник"
};

#endif // UNIT4_H
