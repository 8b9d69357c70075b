// SPDX-License-Identifier: MIT
#ifndef EVENTHOOK_H
#define EVENTHOOK_H

// How the port hooks into the events of its widgets.

#include <QEvent>
#include <QObject>

#include <functional>

// Passes the events of one object to a function, which may take them away from it.
class TEventHook : public QObject
{
public:
    TEventHook(QObject *target, std::function<bool(QEvent *)> hook)
        : QObject(target)
        , hook(std::move(hook))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return hook(event); }

private:
    std::function<bool(QEvent *)> hook;
};

#endif // EVENTHOOK_H
