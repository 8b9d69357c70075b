// SPDX-License-Identifier: MIT
// The window built from its stored design: its widgets, their faces, names and
// tab order, where the window stands, its activation and its announcements.
#include "NativeForm.h"

#include "EventHook.h"
#include "Widgets.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <cmath>

namespace {

// The design's heights are pixels, as its places and sizes are: Qt scales all of
// them alike with the screen, so the texts keep fitting their controls at any DPI.
int PixelSize(const TDesignFont &font)
{
    return std::abs(font.Height);
}

// The widgets that take the focus, in the design's tab order: a radio group's items
// where the group stands.
QList<QWidget *> TabOrderWidgets(const TNativeForm &form)
{
    QList<QWidget *> order;
    for (const TControlDesign *row : TabOrder(form.Design())) {
        const TNativeControl *control = form.ControlOf(*row);
        if (row->Kind == TControlKind::RadioGroup) {
            for (int i = 0; i < static_cast<int>(row->Items.size()); ++i)
                order << control->Item(i);
        } else {
            order << control->Widget();
        }
    }
    return order;
}

// Whether every text of the window fits its control in the window's font.
bool TextsFit(const TNativeForm &form)
{
    for (const auto &control : form.Controls()) {
        QWidget *widget = control->Widget();
        QList<QWidget *> parts{widget};
        if (control->Design().Kind == TControlKind::RadioGroup)
            parts += widget->findChildren<QWidget *>();
        for (QWidget *part : parts) {
            QString text;
            int available = part->width();
            if (auto *button = qobject_cast<QPushButton *>(part)) {
                QStyleOptionButton option;
                option.initFrom(button);
                text = button->text();
                available = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            } else if (auto *radio = qobject_cast<QRadioButton *>(part)) {
                QStyleOptionButton option;
                option.initFrom(radio);
                text = radio->text();
                available = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
            } else if (auto *group = qobject_cast<QGroupBox *>(part)) {
                text = group->title();
                available = group->width() - 2 * RadioSideInset;
            } else if (auto *label = qobject_cast<QLabel *>(part)) {
                if (control->Design().Kind == TControlKind::StaticText)
                    continue;
                text = label->text();
            }
            if (text.isEmpty())
                continue;
            const QFontMetrics metrics = part->fontMetrics();
            if (metrics.horizontalAdvance(text) > available || metrics.height() > part->height())
                return false;
        }
    }
    return true;
}

QStringList InstalledFamilies()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase::families();
#else
    return QFontDatabase().families();
#endif
}

// The faces of the same widths as the design's, then every installed one.
QStringList FallbackFamilies(const QStringList &installed)
{
    QStringList families;
    for (const std::u16string_view face : FallbackFaces)
        families << ToQString(face);
    return families + installed;
}

// The face the controls are made in: the design's where it is installed, else the
// first fallback. Decided before any control measures a text, for a missing family
// sends Qt through the system's fallbacks at the first measure, and a face changed
// afterwards is laid out again in every control.
QString StartingFamily(const QString &designFamily)
{
    const QStringList installed = InstalledFamilies();
    if (installed.contains(designFamily))
        return designFamily;
    for (const QString &family : FallbackFamilies(installed)) {
        if (installed.contains(family))
            return family;
    }
    return designFamily;
}

// Where the design's font is missing, the window takes the first installed face
// in which every text fits its control: a face of the same widths first.
void UseFittingFont(TNativeForm &form, const QString &designFamily)
{
    const QStringList installed = InstalledFamilies();
    // The face the controls were made in fits as it stands: set again with a stretch
    // of its own, it would be laid out again in every control.
    if (installed.contains(designFamily) || TextsFit(form))
        return;
    QFont font = form.font();
    const QStringList candidates = FallbackFamilies(installed);
    // Then the same faces narrowed, where a condensed cut is installed.
    QString fallback;
    for (const int stretch : {int(QFont::Unstretched), int(QFont::SemiCondensed), int(QFont::Condensed)}) {
        font.setStretch(stretch);
        for (const QString &family : std::as_const(candidates)) {
            if (!installed.contains(family))
                continue;
            font.setFamily(family);
            form.setFont(font);
            if (fallback.isEmpty())
                fallback = family;
            if (TextsFit(form))
                return;
        }
    }
    if (!fallback.isEmpty()) {
        font.setFamily(fallback);
        font.setStretch(QFont::Unstretched);
        form.setFont(font);
    }
}

// The outer frame, not only the client area, stands where the design puts it.
void SetFrameGeometry(QWidget *window, const QRect &frame)
{
    // The frame is only known once the window manager has taken the window, which
    // at the latest is when the window first becomes active; from then on the
    // geometry is the user's.
    auto fit = [window, frame] {
        const QWindow *handle = window->windowHandle();
        window->setGeometry(frame.marginsRemoved(handle ? handle->frameMargins() : QMargins()));
    };
    fit();
    auto done = std::make_shared<bool>(false);
    new TEventHook(window, [fit, done](QEvent *event) {
        if (*done)
            return false;
        if (event->type() == QEvent::Show)
            fit();
        if (event->type() == QEvent::WindowActivate) {
            fit();
            *done = true;
        }
        return false;
    });
}

} // namespace

TNativeForm::TNativeForm(const TFormDesign &design)
    : TNativeFormBase(design)
{
    setObjectName(QString::fromLatin1(design.Name));
    setWindowTitle(ToQString(design.Caption));
    const QString family = ToQString(design.FontName);
    QFont font(StartingFamily(family));
    font.setPixelSize(PixelSize(design.Font));
    font.setBold(design.Font.Bold);
    setFont(font);

    for (const TControlDesign &row : design.Controls) {
        QWidget *parent = OnForm(design, row) ? this : Find(row.Parent, TControlKind::Panel).Widget();
        QWidget *widget = Adopt(std::make_unique<TNativeControl>(*this, row, parent)).Widget();
        if (HasOwnFont(design, row)) {
            QFont own;
            own.setPixelSize(PixelSize(row.Font));
            own.setBold(row.Font.Bold);
            widget->setFont(own);
        }
        if (!row.SpokenName.empty())
            widget->setAccessibleName(ToQString(row.SpokenName));
        widget->setVisible(row.Visible);
    }
    notice = new TQtNotice(this);

    const QList<QWidget *> order = TabOrderWidgets(*this);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    if (!order.isEmpty())
        order.first()->setFocus();

    UseFittingFont(*this, family);
    SetFrameGeometry(this, QRect(design.Left, design.Top, design.Width, design.Height));
    ListenForActivation();
}

TNativeForm::~TNativeForm() = default;

void TNativeForm::Show()
{
    show();
}

void TNativeForm::Close()
{
    close();
}

void TNativeForm::Announce(const QString &text)
{
    notice->Say(text);
}

void Announce(std::u16string_view text)
{
    if (TNativeForm *main = TNativeForm::Main())
        main->Announce(ToQString(text));
}

TNativeControl *TNativeForm::ControlOf(const QWidget *widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        for (const auto &control : Controls()) {
            if (control->Widget() == widget)
                return control.get();
        }
    }
    return nullptr;
}

void TNativeForm::ListenForActivation()
{
    new TEventHook(this, [this](QEvent *event) {
        if (event->type() == QEvent::WindowActivate) {
            OnActivated();
        } else if (event->type() == QEvent::Show) {
            // Some window systems never report the window active. Queued here, the
            // handler still runs before the first input from the window system.
            QMetaObject::invokeMethod(this, [this] { OnActivated(); }, Qt::QueuedConnection);
        }
        return false;
    });
}

void TNativeForm::OnActivated()
{
    RaiseActivate();
}
