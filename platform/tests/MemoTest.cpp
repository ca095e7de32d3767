// The memo: lines and text agree both ways, typing and code both fire
// OnChange, and the selection reads back.
#include "platform/Forms.h"
#include "platform/Memo.h"
#include "rtl/StringList.h"

#include "QtTestApp.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MemoTest, LinesTextAndTheWidgetAgree)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* M = new TMemo(&Form);
  M->SetParent(&Form);
  Form.Show();
  int Changes = 0;
  M->OnChange = [&](TObject*) { ++Changes; };
  M->SetText(QStringLiteral("one\r\ntwo\r\n"));
  ASSERT_EQ(M->Lines()->Count(), 2);
  EXPECT_EQ(M->Lines()->Strings(1), QStringLiteral("two"));
  EXPECT_EQ(M->Text(), QStringLiteral("one\r\ntwo"));
  auto* W = qobject_cast<QPlainTextEdit*>(M->Handle());
  EXPECT_EQ(W->toPlainText(), QStringLiteral("one\ntwo"));
  M->Lines()->Add(QStringLiteral("three"));
  EXPECT_EQ(W->toPlainText(), QStringLiteral("one\ntwo\nthree"));
  W->setPlainText(QStringLiteral("typed\nhere"));
  EXPECT_EQ(M->Lines()->Count(), 2);
  EXPECT_EQ(M->Lines()->Strings(0), QStringLiteral("typed"));
  EXPECT_GE(Changes, 3);
  M->SetSelStart(6);
  M->SetSelLength(4);
  EXPECT_EQ(M->SelText(), QStringLiteral("here"));
  M->SelectAll();
  EXPECT_EQ(M->SelText(), QStringLiteral("typed\r\nhere"));
}

TEST(MemoTest, MaxLengthRefusesTypingPastItButNotCode)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* M = new TMemo(&Form);
  M->SetParent(&Form);
  Form.Show();
  M->SetMaxLength(6);
  auto* W = qobject_cast<QPlainTextEdit*>(M->Handle());
  W->insertPlainText(QStringLiteral("abcd"));
  EXPECT_EQ(M->Text(), QStringLiteral("abcd"));
  W->insertPlainText(QStringLiteral("xyz"));
  EXPECT_EQ(M->Text(), QStringLiteral("abcd")) << "seven characters do not fit";
  EXPECT_EQ(W->toPlainText(), QStringLiteral("abcd"));
  W->insertPlainText(QStringLiteral("ef"));
  EXPECT_EQ(M->Text(), QStringLiteral("abcdef"));
  M->SetText(QStringLiteral("longer than six"));
  EXPECT_EQ(W->toPlainText(), QStringLiteral("longer than six")) << "code is not cut";
  W->selectAll();
  W->insertPlainText(QStringLiteral("short"));
  EXPECT_EQ(M->Text(), QStringLiteral("short")) << "shortening is always allowed";

  EXPECT_NE(W->frameShape(), QFrame::NoFrame);
  M->SetBorderStyle(bsNone);
  EXPECT_EQ(W->frameShape(), QFrame::NoFrame);
}

// The memo's window is made with the text the memo holds: that is no
// change of it, and neither is code setting the text it already has.
TEST(MemoTest, MakingTheWindowIsNoChange)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* M = new TMemo(&Form);
  M->SetParent(&Form);
  M->Lines()->Add(QStringLiteral("kept"));
  int Changes = 0;
  M->OnChange = [&](TObject*) { ++Changes; };
  Form.Show();
  ASSERT_NE(M->Handle(), nullptr);
  EXPECT_EQ(Changes, 0);
  M->SetText(QStringLiteral("kept"));
  EXPECT_EQ(Changes, 0);
  M->SetText(QStringLiteral("new"));
  EXPECT_EQ(Changes, 1);
}

} // namespace
