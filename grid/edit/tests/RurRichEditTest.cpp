// The rich edit on its own: sub- and superscript of the selection, and its
// RTF read back as written, font styles included; other RTF shows its text.
#include "grid/edit/RurRichEdit.h"

#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

class RichEdit : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    E = new TRurRichEdit(Form.get(), nullptr);
    E->SetParent(Form.get());
    E->SetBounds(10, 10, 200, 60);
  }
  std::unique_ptr<TForm> Form;
  TRurRichEdit* E = nullptr;
};

} // namespace

TEST_F(RichEdit, SelectionOffsets)
{
  E->SetRichText(QStringLiteral("H2O x2"));
  E->SetSelection(1, 1);
  E->SelSubscript();
  EXPECT_TRUE(E->IsSelSubscript());
  EXPECT_FALSE(E->IsSelNormal());
  E->SetSelection(5, 1);
  E->SelSuperscript();
  EXPECT_TRUE(E->IsSelSuperscript());
  E->SelNormal();
  EXPECT_TRUE(E->IsSelNormal());
  E->SelSuperscript();
  // 2 points are 4 of RTF's half points.
  EXPECT_EQ(E->RichText(), QStringLiteral("{\\rtf1\\ansi H{\\dn4 2}O x{\\up4 2}}"));
  // Read back, the offsets are sub- and superscript again.
  E->SetRichText(E->RichText());
  E->SetSelection(1, 1);
  EXPECT_TRUE(E->IsSelSubscript());
  E->SetSelection(5, 1);
  EXPECT_TRUE(E->IsSelSuperscript());
  EXPECT_FALSE(E->IsSelNormal());
}

TEST_F(RichEdit, RtfReadsBackWhatItWrites)
{
  struct TCase {
    const char* Rtf;
    const char* Plain;
    const char* Written; // nullptr: as read
  };
  const TCase Cases[] = {
      {"{\\rtf1\\ansi H{\\sub 2}O x{\\super 2}}", "H2O x2", nullptr},
      {"{\\rtf1\\ansi H{\\dn4 2}O x{\\up6 2}}", "H2O x2", nullptr},
      {"{\\rtf1\\ansi x{\\up 2}}", "x2", "{\\rtf1\\ansi x{\\up6 2}}"},
      {"{\\rtf1\\ansi one\\par two \\{x\\}}", "one\ntwo {x}", nullptr},
      {"{\\rtf1\\ansi caf\\u233?}", "caf\xc3\xa9", nullptr},
      {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\b bold\\b0  text}",
       "bold text", "{\\rtf1\\ansi {\\b bold} text}"},
      // Each run keeps its own styles; a group's styles end with it.
      {"{\\rtf1\\ansi {\\b\\i both} {\\ul under}{\\strike out} {\\b x{\\super 2}}}", "both underout x2",
       "{\\rtf1\\ansi {\\b\\i both} {\\ul under}{\\strike out} {\\b x}{\\b\\super 2}}"},
      {"{\\rtf1\\ansi \\b on\\b0  off \\i\\ul on\\plain  off}", "on off on off",
       "{\\rtf1\\ansi {\\b on} off {\\i\\ul on} off}"},
      {"plain words", "plain words", "{\\rtf1\\ansi plain words}"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Rtf);
    E->SetRichText(QString::fromUtf8(C.Rtf));
    EXPECT_EQ(E->PlainText(), QString::fromUtf8(C.Plain));
    EXPECT_EQ(E->RichText(), QString::fromUtf8(C.Written ? C.Written : C.Rtf));
  }
}
