// The link tool: which target a press opens (recorded by a test opener,
// nothing is opened), the text a URL gives a link, the hint while the
// pointer is over it, and the presses that open nothing; on a canvas that
// draws hyperlinks itself, the link handed to it instead of drawn.
#include "ToolsTestSupport.h"

#include "chart/canvas/CanvasHyperlinks.h"
#include "chart/canvas/ZuzFont.h"

#include "chart/core/ZuzServices.h"
#include "chart/tools/LinkTool.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

namespace {

class LinkOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    ZuzURLOpener = [this](const String& URL) {
      Opened << URL;
      return true;
    };
    Link = new TLinkTool(F.Form.get());
    Link->SetParentChart(F.Chart);
    Link->SetPosition(ppCenter);
    Link->SetText(QStringLiteral("www.fathomix.example/manual"));
    F.Paint();
  }
  void TearDown() override { ZuzURLOpener = nullptr; }
  QPoint Centre()
  {
    const TRect R = Link->GetBounds();
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  void Click(QPoint P, Qt::MouseButton B = Qt::LeftButton)
  {
    F.Press(P, B);
    F.Release(P, B);
  }
  TApplication App;
  TToolFormChart F;
  TLinkTool* Link = nullptr;
  QStringList Opened;
};

// A canvas of an export that draws hyperlinks itself, keeping each one
// with the font the canvas held when it came, besides drawing as the GDI
// canvas does.
class THyperlinkCanvas : public TTextLogCanvas, public ICanvasHyperlinks {
public:
  void AddHyperlink(int32_t Left, int32_t Top, const String& Hint, const String& URL, const String& Text) override
  {
    Links << QStringLiteral("(%1,%2) [%3] [%4] [%5]").arg(Left).arg(Top).arg(Hint, URL, Text);
    Fonts << QStringLiteral("%1 %2 %3")
                 .arg(Font()->Size())
                 .arg(static_cast<uint32_t>(Font()->Color()) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                 .arg(Font()->Style() & FontStyleBit(fsUnderline) ? "underlined" : "plain");
  }
  QStringList Links;
  QStringList Fonts;
};

} // namespace

TEST_F(LinkOnChart, ACanvasThatDrawsHyperlinksGetsTheLinkInsteadOfTheDrawing)
{
  Link->SetText(QStringLiteral("Run 12 notes"));
  Link->SetURL(QStringLiteral("http://fathomix.example/run12"));
  Link->SetHint(QStringLiteral("Open the run notes"));
  Link->Shape()->Font()->SetSize(17);
  Link->SetLeft(40);
  Link->SetTop(30);
  const QString Box =
      QStringLiteral("(%1,%2)").arg(F.Chart->ChartBounds().Left + 40).arg(F.Chart->ChartBounds().Top + 30);

  // The GDI canvas draws the annotation.
  auto Plain = std::make_unique<TTextLogCanvas>();
  TTextLogCanvas* P = Plain.get();
  F.Chart->SetInternalCanvas(std::move(Plain));
  F.Paint();
  EXPECT_EQ(P->Texts.count(QStringLiteral("Run 12 notes")), 1);

  auto Links = std::make_unique<THyperlinkCanvas>();
  THyperlinkCanvas* C = Links.get();
  F.Chart->SetInternalCanvas(std::move(Links));
  C->Links.clear();
  C->Fonts.clear();
  F.Paint();
  EXPECT_EQ(C->Links,
            QStringList{Box + QStringLiteral(" [Open the run notes] [http://fathomix.example/run12] [Run 12 notes]")});
  // The shape's font: 17 points, navy (BGR 800000), underlined.
  EXPECT_EQ(C->Fonts, QStringList{QStringLiteral("17 800000 underlined")});
  EXPECT_FALSE(C->Texts.isEmpty());
  EXPECT_FALSE(C->Texts.contains(QStringLiteral("Run 12 notes")));
}

TEST_F(LinkOnChart, APressOpensTheTargetOfTheLink)
{
  struct Case {
    const char* URL;
    const char* Text;
    const char* Want;
  };
  const Case Cases[] = {
      {"  http://fathomix.example/  ", "Help", "http://fathomix.example/"},
      {"", "www.fathomix.example", "www.fathomix.example"},
      {"", "  WwW.Fathomix.Example  ", "WwW.Fathomix.Example"},
      {"", "HTTP://fathomix.example", "HTTP://fathomix.example"},
      {"", "/data/survey/run 12.btd", ""},
      {"", "Sound velocity profile", ""},
      {"/data/survey/run 12.btd", "Run 12", "/data/survey/run 12.btd"},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Text);
    Opened.clear();
    Link->SetText(QString::fromLatin1(K.Text));
    Link->SetURL(QString::fromLatin1(K.URL));
    F.Paint();
    EXPECT_EQ(Link->Target(), QString::fromLatin1(K.Want));
    Click(Centre());
    const QStringList Want = *K.Want ? QStringList{QString::fromLatin1(K.Want)} : QStringList{};
    EXPECT_EQ(Opened, Want);
  }
}

TEST_F(LinkOnChart, PressesThatOpenNothing)
{
  // Another button.
  Click(Centre(), Qt::RightButton);
  // Beside the link.
  Click(Centre() + QPoint(0, 60));
  EXPECT_TRUE(Opened.isEmpty());
  // Plain words open nothing, yet the press does not zoom the chart.
  Link->SetText(QStringLiteral("Plain words here"));
  F.Paint();
  F.Drag(Centre(), Centre() + QPoint(80, 60));
  EXPECT_TRUE(Opened.isEmpty());
  EXPECT_EQ(F.Zooms, 0);
  // A target too long for the shell's buffer is refused, not cut short.
  Link->SetURL(QStringLiteral("http://fathomix.example/") + QString(300, QLatin1Char('a')));
  Click(Centre());
  EXPECT_TRUE(Opened.isEmpty());
  Link->SetURL(QStringLiteral("http://fathomix.example/") + QString(231, QLatin1Char('a')));
  Click(Centre());
  EXPECT_EQ(Opened.size(), 1);
}

TEST_F(LinkOnChart, TheHintShowsOverTheLinkAndTheChartsComesBack)
{
  F.Chart->SetHint(QStringLiteral("Depth profile"));
  Link->SetHint(QStringLiteral("Open the manual"));
  F.Move(Centre(), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("Open the manual"));
  EXPECT_TRUE(F.Chart->ShowHint());
  F.Move(Centre() + QPoint(1, 0), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("Open the manual"));
  F.Move(Centre() + QPoint(0, 80), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("Depth profile"));
}

TEST(LinkTool, AURLGivesALinkWithoutTextItsText)
{
  TLinkTool L(nullptr);
  L.SetURL(QStringLiteral("http://fathomix.example"));
  EXPECT_EQ(L.Text(), QStringLiteral("http://fathomix.example"));
  L.SetURL(QStringLiteral("http://other.example"));
  EXPECT_EQ(L.Text(), QStringLiteral("http://fathomix.example"));
  EXPECT_EQ(L.Cursor(), crHandPoint);
  TLinkTool C(nullptr);
  L.SetHint(QStringLiteral("Manual"));
  C.Assign(&L);
  EXPECT_EQ(C.URL(), QStringLiteral("http://other.example"));
  EXPECT_EQ(C.Hint(), QStringLiteral("Manual"));
}
