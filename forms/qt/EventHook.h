// SPDX-License-Identifier: MIT
#ifndef EVENTLOOP_H
#define EVENTLOOP_H

// The application's event loop (Port.h), and how the port hooks into the events
// of its widgets.

#include "Port.h"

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

#endif // EVENTLOOP_H
