// The classes the whole program publishes: streams, galleries and editors
// walk a class's parents by name, so every class must reach the root
// through parents that are declared.
#include "platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PublishedClasses, EveryClassOfTheProgramReachesTheRootThroughDeclaredParents)
{
  const TClassInfo* Root = FindClass(QStringLiteral("TPersistent"));
  ASSERT_NE(Root, nullptr);
  const std::vector<const TClassInfo*> Classes = GetRegisteredClasses();
  // The chart editor's forms are among them: the program links them all.
  ASSERT_NE(GetClass(QStringLiteral("TExcelSourceForm")), nullptr);
  for (const TClassInfo* C : Classes)
    EXPECT_TRUE(C->InheritsFrom(Root)) << C->ClassName().toStdString() << " does not reach TPersistent";
}

TEST(PublishedClasses, TheDataSourceFormsDescendFromTheSourceEditor)
{
  const TClassInfo* Base = GetClass(QStringLiteral("TBaseSourceEditor"));
  ASSERT_NE(Base, nullptr);
  for (const char* Name : {"TExcelSourceForm", "TZuzFuncEditor"}) {
    SCOPED_TRACE(Name);
    const TClassInfo* C = GetClass(QString::fromLatin1(Name));
    ASSERT_NE(C, nullptr);
    EXPECT_TRUE(C->InheritsFrom(Base));
    EXPECT_TRUE(C->InheritsFrom(QStringLiteral("TForm")));
  }
}

} // namespace
