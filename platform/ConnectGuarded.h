#pragma once
// Connecting a Qt signal to a handler of ours. Qt is built without
// unwinding clean-ups: an exception passing through its frames leaks and
// leaves Qt's state half changed. ConnectGuarded is QObject::connect with
// what the handler throws stopped before it reaches Qt's signal code: it
// goes to HandleApplicationException, as from any handler of a window.
// Include it in sources only.
#include "platform/Application.h"

#include <QObject>

#include <type_traits>
#include <utility>

namespace connectguarded {
// The handler with the signal's arguments, or with none when it takes none.
// A function template of its own: only the branch that applies is compiled,
// where a lambda's discarded branch may still be checked.
template <class Fn, class... Args>
void Call(const Fn& Handler, const Args&... A)
{
  if constexpr (std::is_invocable_v<const Fn&, const Args&...>)
    Handler(A...);
  else
    Handler();
}
} // namespace connectguarded

// Handler takes the signal's arguments, or none of them; the connection
// ends when Context goes, as with QObject::connect.
template <class Sender, class Signal, class Fn>
QMetaObject::Connection ConnectGuarded(const Sender* From, Signal Sig, const QObject* Context, Fn Handler)
{
  return QObject::connect(From, Sig, Context, [Handler = std::move(Handler)](const auto&... Args) {
    RunGuarded([&] { connectguarded::Call(Handler, Args...); });
  });
}
