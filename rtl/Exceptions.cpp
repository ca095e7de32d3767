/*
 * Keeps an exception's text both as String and as UTF-8, so that what() returns stored bytes
 * without converting or allocating.
 */
#include "rtl/Exceptions.h"
#include "rtl/ScopeGuard.h"

Exception::Exception(const String& Msg) : FMessage(Msg), FUtf8(Msg.toUtf8()) {}

String ExceptionMessage(const std::exception& E)
{
  if (const auto* Ex = dynamic_cast<const Exception*>(&E))
    return Ex->Message();
  return QString::fromUtf8(E.what());
}

Exception::~Exception() = default;

void Exception::SetMessage(const String& Msg)
{
  FMessage = Msg;
  // Replaces the bytes what() points to, so a pointer taken from it earlier must not be used
  // afterwards.
  FUtf8 = Msg.toUtf8();
}

const char* Exception::what() const noexcept { return FUtf8.constData(); }

void RaiseListIndexError(int32_t Index)
{
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

void RaiseArgumentOutOfRange() { throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range")); }

void LogLostCleanUpError(std::exception_ptr Error)
{
  String Text = QStringLiteral("unknown error");
  try {
    // Error must not be null; rethrowing gives access to its type, and anything but a
    // std::exception stays "unknown error".
    std::rethrow_exception(Error);
  } catch (const std::exception& E) {
    Text = ExceptionMessage(E);
  } catch (...) {
  }
  qWarning("Clean-up failed while another error was passing; lost: %s", qUtf8Printable(Text));
}
