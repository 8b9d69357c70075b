// SPDX-License-Identifier: MIT
#ifndef EVENTHOOK_H
#define EVENTHOOK_H

#include <QEvent>
#include <QObject>

#include <functional>

// Passes the events of one object to a function, which may take them away from it.
class EventHook : public QObject
{
public:
    EventHook(QObject *target, std::function<bool(QEvent *)> hook)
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
