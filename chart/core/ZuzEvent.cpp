/*
 * Answers the run-time class name of the base event and its six descendants with a literal equal
 * to the C++ name; the events' data lies in public fields set from outside.
 */
#include "chart/core/ZuzEvent.h"

String TZuzEvent::ClassName() const { return QStringLiteral("TZuzEvent"); }
String TZuzMouseEvent::ClassName() const { return QStringLiteral("TZuzMouseEvent"); }
String TZuzView3DEvent::ClassName() const { return QStringLiteral("TZuzView3DEvent"); }
String TZuzCanvasEvent::ClassName() const { return QStringLiteral("TZuzCanvasEvent"); }
String TMouseLeaveEvent::ClassName() const { return QStringLiteral("TMouseLeaveEvent"); }
String TZuzSeriesEvent::ClassName() const { return QStringLiteral("TZuzSeriesEvent"); }
String TZuzAxisLeavingEvent::ClassName() const { return QStringLiteral("TZuzAxisLeavingEvent"); }
