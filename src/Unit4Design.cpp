// SPDX-License-Identifier: MIT
#include "Unit4.h"

namespace {

using enum TControlKind;

constexpr TDesignFont Plain{};
constexpr TDesignFont Bold{-11, true};
constexpr TDesignFont BoldLarge{-13, true};

constexpr std::u16string_view Modes[]{u"по умолчанию", u"введите данные"};

// Kind, name, parent, left, top, width, height, text, font, tab order (-1 for none),
// then, where they differ from a control's defaults, the spoken name (for the
// controls that show no text of their own), visibility, items and columns.
// One row a control, as the design's table has it.
// clang-format off
constexpr TControlDesign Controls[]{
    {Label, "Label1", "Form1", 360, 8, 80, 16, u"Результат", BoldLarge, -1},
    {Button, "Button1", "Form1", 44, 304, 75, 25, u"Выполнить", Plain, 0},
    {Button, "Button2", "Form1", 244, 304, 75, 25, u"Выход", Plain, 1},
    {Button, "Button3", "Form1", 140, 304, 75, 25, u"Наследник", Bold, 2},
    {RadioGroup, "RadioGroup1", "Form1", 36, 8, 269, 41, u"Выберите режим", Plain, 3, u"", true, Modes, 2},
    {Memo, "Memo1", "Form1", 344, 32, 241, 305, u"", Plain, 4, u"Результат"},
    {Panel, "Panel2", "Form1", 16, 64, 297, 217, u"", Plain, 5, u"", false},
    {Panel, "Panel1", "Panel2", 8, 8, 281, 97, u"", Plain, 0},
    {Label, "Label3", "Panel1", 24, 32, 40, 13, u"1 множ.", Plain, -1},
    {Label, "Label2", "Panel1", 152, 32, 40, 13, u"2 множ.", Plain, -1},
    {Label, "Label4", "Panel1", 16, 8, 112, 13, u"Введите размерность", Plain, -1},
    {Edit, "Edit3", "Panel1", 208, 32, 49, 21, u"", Plain, 0, u"Размерность 2 множества"},
    {Edit, "Edit1", "Panel1", 80, 32, 49, 21, u"", Plain, 1, u"Размерность 1 множества"},
    {Button, "Button4", "Panel1", 88, 64, 137, 25, u"Запомнить размерность", Plain, 2},
    {Edit, "Edit4", "Panel2", 176, 128, 49, 21, u"", Plain, 1, u"Следующий элемент 1 множества"},
    {Edit, "Edit6", "Panel2", 176, 176, 49, 21, u"", Plain, 2, u"Следующий элемент 2 множества"},
    {StaticText, "StaticText1", "Panel2", 240, 128, 14, 17, u"St", Plain, 3},
    {StaticText, "StaticText2", "Panel2", 240, 176, 20, 17, u"St2", Plain, 4},
    {Button, "Button5", "Panel2", 8, 128, 145, 25, u"Очистить/Заполнить 1 мн.", Plain, 5},
    {Button, "Button6", "Panel2", 8, 176, 153, 25, u"Очистить/Заполнить 2 мн.", Plain, 6},
};
// clang-format on

} // namespace

const TFormDesign Form1Design{
    "Form1", u"Класс множество", 85, 95, 615, 381, u"MS Sans Serif", Plain, Controls,
};
