// The memo: lines and text agree both ways, typing and code both fire
// OnChange, and the selection reads back.
#include "platform/Forms.h"
#include "platform/Memo.h"
#include "platform/QtConvert.h"
#include "rtl/StringList.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QImage>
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

// A flat bevel is two flat lines round the text: the outer one in the
// button-shadow colour, the inner one in the button face; the sunken frame
// of a plain memo is neither.
TEST(MemoTest, FlatBevelDrawsAShadowLineAndAFaceLineRoundTheText)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetClientWidth(200);
  Form.SetClientHeight(100);
  auto* M = new TMemo(&Form);
  M->SetParent(&Form);
  M->SetBounds(10, 10, 120, 60);
  M->SetColor(clWhite);
  M->SetReadOnly(true);
  Form.Show();
  EXPECT_EQ(M->BevelKind(), bkNone);
  // Whether ring Inset of the memo's picture is all of colour C.
  const auto Ring = [M](int Inset, TColor C) {
    const QImage I = M->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb Want = ToQColor(C).rgb();
    for (int X = Inset; X < I.width() - Inset; ++X)
      if (I.pixel(X, Inset) != Want || I.pixel(X, I.height() - 1 - Inset) != Want)
        return false;
    for (int Y = Inset; Y < I.height() - Inset; ++Y)
      if (I.pixel(Inset, Y) != Want || I.pixel(I.width() - 1 - Inset, Y) != Want)
        return false;
    return true;
  };
  EXPECT_FALSE(Ring(0, clBtnShadow) && Ring(1, clBtnFace)) << "the sunken frame is not flat";
  M->SetBevelKind(bkFlat);
  EXPECT_EQ(M->BevelKind(), bkFlat);
  EXPECT_TRUE(Ring(0, clBtnShadow));
  EXPECT_TRUE(Ring(1, clBtnFace));
  EXPECT_TRUE(Ring(2, clWhite)) << "the text area starts inside the bevel";
  // Made after the setting, the memo draws it too.
  auto* Late = new TMemo(&Form);
  Late->SetBevelKind(bkFlat);
  Late->SetParent(&Form);
  Late->SetBounds(10, 75, 120, 20);
  EXPECT_EQ(qobject_cast<QFrame*>(Late->Handle())->frameWidth(), 2);
}

// Every kind of bevel is drawn round the text as the other controls draw
// it, with its cuts, widths and edges, in place of the sunken frame.
TEST(MemoTest, EveryBevelKindIsDrawnRoundTheText)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetClientWidth(200);
  Form.SetClientHeight(100);
  auto* M = new TMemo(&Form);
  M->SetParent(&Form);
  M->SetBounds(10, 10, 120, 60);
  M->SetColor(clWhite);
  M->SetReadOnly(true);
  Form.Show();
  const auto Rgb = [](TColor C) { return ToQColor(C).rgb() & 0xFFFFFF; };
  const auto Shot = [M] {
    QApplication::processEvents();
    return M->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // bkTile, lowered outside and raised inside: the outer cut's top-left
  // is the button shadow and its bottom-right the highlight; the inner
  // cut's top-left the highlight, its bottom-right the button shadow.
  M->SetBevelKind(bkTile);
  QImage I = Shot();
  EXPECT_EQ(I.pixel(0, 30) & 0xFFFFFF, Rgb(clBtnShadow)) << "outer cut, left";
  EXPECT_EQ(I.pixel(119, 30) & 0xFFFFFF, Rgb(clBtnHighlight)) << "outer cut, right";
  EXPECT_EQ(I.pixel(1, 30) & 0xFFFFFF, Rgb(clBtnHighlight)) << "inner cut, left";
  EXPECT_EQ(I.pixel(118, 30) & 0xFFFFFF, Rgb(clBtnShadow)) << "inner cut, right";
  EXPECT_EQ(I.pixel(2, 30) & 0xFFFFFF, Rgb(clWhite)) << "the text area inside";

  // Wider cuts on the left and bottom edges only: the text area starts
  // right after them, and the other edges reach the memo's edge.
  M->SetBevelWidth(2);
  M->SetBevelEdges(static_cast<TBevelEdges>(BevelEdgeBit(beLeft) | BevelEdgeBit(beBottom)));
  I = Shot();
  for (const int X : {0, 1})
    EXPECT_EQ(I.pixel(X, 30) & 0xFFFFFF, Rgb(clBtnShadow)) << "outer cut, left, pixel " << X;
  for (const int X : {2, 3})
    EXPECT_EQ(I.pixel(X, 30) & 0xFFFFFF, Rgb(clBtnHighlight)) << "inner cut, left, pixel " << X;
  EXPECT_EQ(I.pixel(4, 30) & 0xFFFFFF, Rgb(clWhite));
  EXPECT_EQ(I.pixel(60, 0) & 0xFFFFFF, Rgb(clWhite)) << "no edge on top";
  EXPECT_EQ(I.pixel(119, 30) & 0xFFFFFF, Rgb(clWhite)) << "no edge on the right";
  EXPECT_EQ(I.pixel(60, 59) & 0xFFFFFF, Rgb(clBtnHighlight)) << "outer cut, bottom";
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
