// The string grid's life cycle: defaults, the unit's registrations, form
// streaming, copying another grid, bounds, and what the grid frees.
#include "grid/core/ZurEvoderOzod.h"

#include "platform/tests/FormText.h"
#include "platform/tests/QtTestApp.h"
#include "Tracked.h"
#include "grid/base/tests/PictureBytes.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/CellNode.h"
#include "grid/core/GridSettings.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/ObjectText.h"
#include "platform/Resources.h"
#include "platform/StringGridCells.h"
#include "platform/TypInfo.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <set>
#include <string>

// The values checked are those the constructor leaves, which need not match the defaults declared
// for streaming. FixedRowHeight starts at 22 while 21 is declared, and a form that is silent about
// it loads 22, so changing a start value changes such forms.
TEST(GridLifeCycle, ANewGridHasItsDefaults)
{
  TZurEvoderOzod G(nullptr);
  EXPECT_EQ(G.RowCount(), 10);
  EXPECT_EQ(G.ColCount(), 5);
  EXPECT_EQ(G.FixedRows(), 1);
  EXPECT_EQ(G.FixedCols(), 1);
  EXPECT_EQ(G.DefaultRowHeight(), 22);
  EXPECT_EQ(G.FixedRowHeight(), 22);
  EXPECT_EQ(G.Width(), 400);
  EXPECT_EQ(G.Height(), 250);
  EXPECT_EQ(G.Look(), glXP);
  EXPECT_EQ(G.ScrollBars(), ssBoth);
  // Both bits are on at the start although the declared default is 0, a difference the form round
  // trip below depends on.
  EXPECT_EQ(G.HoverRowCells(), SetBit(hcNormal) | SetBit(hcSelected));
  EXPECT_EQ(G.FloatFormat().toStdString(), "%.2f");
  EXPECT_EQ(G.FilterDropDownClear().toStdString(), "(All)");
  EXPECT_EQ(G.Version().toStdString(), "8.4.0.3");
  EXPECT_EQ(G.CheckTrue().toStdString(), "Y");
  EXPECT_EQ(G.FixedFont()->Name().toStdString(), "Tahoma");
  EXPECT_EQ(G.SelectionColor(), 0x00EACAB6u);
  EXPECT_EQ(G.GridLineWidth(), 1);
  // The qualified call reads the base class's own line width, which stays 0 while the grid itself
  // reports 1.
  EXPECT_EQ(G.TCustomGrid::GridLineWidth(), 0);
  EXPECT_FALSE(G.DefaultDrawing());
  EXPECT_EQ(G.DrawingStyle(), gdsClassic);
  EXPECT_EQ(G.ZURGrad(fgFrom), 0x00FFFFFFu);
  // Made at run time, the grid starts in the XP style.
  EXPECT_EQ(G.ComponentStyle(), tsWindowsXP);
  // Version is published, so it needs a setter, but the value passed in is dropped and the grid
  // goes on reporting its own.
  G.SetVersion(QStringLiteral("1.0"));
  EXPECT_EQ(G.Version().toStdString(), "8.4.0.3");
}

TEST(GridLifeCycle, TheUnitRegistersItsNamesOnce)
{
  // Held by reference, because the last call below compares addresses: a repeated registration
  // must hand back the same object.
  const TGridUnitIds& Ids = RegisterGridUnit();
  // A set drops duplicates, so a size of 7 proves that the seven ids all differ. Two messages
  // sharing an id could not be told apart by a handler.
  const std::set<uint32_t> All{Ids.CF_GRIDCELLS, Ids.WM_GRIDEDITDONE,  Ids.WM_GRIDEDITSHOW,    Ids.WM_GRIDEDITINVALID,
                               Ids.WM_EDITPROP,  Ids.WM_DTPSHIFTFOCUS, Ids.WM_FILTEREDITUPDATE};
  EXPECT_EQ(All.size(), 7u);
  EXPECT_EQ(All.count(0u), 0u);
  EXPECT_EQ(&RegisterGridUnit(), &Ids);
  EXPECT_NE(GetClass(QStringLiteral("TZurEvoderOzod")), nullptr);
}

// A form can only store and load what the grid publishes: every property
// and event a grid offers forms must be found by name, the events as
// events, and none of them bound on a new grid.
TEST(GridLifeCycle, FormsSeeEveryPropertyAndEventOfTheGrid)
{
  // The pieces join into one literal that is split at single spaces. Each piece but the last must
  // end in a space, or two names merge into one, and a doubled space yields an empty name; either
  // way the lookup fails.
  const QStringList Properties =
      QStringLiteral(
          "ColCount RowCount FixedCols FixedRows FixedColWidth FixedRowHeight DefaultRowHeight FixedFooters "
          "FixedRightCols FixedRowAlways FixedColAlways FixedAsButtons FixedFont FixedDropDownMenu "
          "ColumnHeaders RowHeaders ColumnSize IntegralHeight SizeWithForm AutoSize AutoNumAlign WordWrap "
          "Multilinecells Look ControlLook Flat BorderColor DisabledFontColor DefaultAlignment VAlignment "
          "ActiveCellShow ActiveCellFont ActiveCellColor ActiveCellColorTo AutoColor AutoThemeAdapt Bands "
          "BackGround GridImages RowIndicator ProgressAppearance HoverButtons Hovering HoverFixedCells "
          "ShowDesignHelper EnableBlink CellNode FloatingFooter SearchFooter Balloon ShowModified "
          "SelectionColor SelectionColorTo SelectionMirrorColor SelectionMirrorColorTo SelectionTextColor "
          "SelectionColorMixer SelectionColorMixerFactor SelectionRectangle SelectionResizer SelectionRTFKeep "
          "ShowSelection ShowFocusedSelectionColor UseSelectionTextColor AutoHideSelection HighlightColor "
          "HighlightTextColor HideFocusRect EnableHTML HTMLSettings HTMLKeepLineBreak PictureContainer "
          "FloatFormat FormatType ExcelStyleDecimalSeparator EnhTextSize OemConvert URLColor URLShow "
          "URLShowInText URLUnderlineOnHover URLFull URLEdit DefaultEditor EditWithTags ValidChars "
          "MaxEditLength MaxComboLength Lookup LookupItems LookupCaseSensitive LookupHistory InvalidEntryTitle "
          "InvalidEntryIcon InvalidEntryText CellChecker Navigation MouseActions SizeWhileTyping EnhRowColMove "
          "FocusHelper PopupToolBar PopupToolBarMode Cursor HintColor HintShowCells HintShowLargeText "
          "HintShowLargeTextPos HintShowSizing HTMLHint AnchorHint UseInternalHintClass OfficeHint Grouping "
          "Filter FilterActive FilterType FilterNormalCellsOnly AutoFilterUpdate FilterDropDown "
          "FilterDropDownAuto FilterDropDownMultiCol FilterDropDownClear FilterDropDownCheck "
          "FilterDropDownCheckUnCheckAll FilterDropDownColumns FilterDropDownRow FilterEdit SortSettings "
          "PrintSettings ScrollBars ScrollBarAlways ScrollColor ScrollProportional ScrollSynch ScrollType "
          "ScrollWidth ScrollHints EnableWheel IntelliPan IntelliZoom SyncGrid DragDropSettings "
          "DragScrollOptions Version")
          .split(u' ');
  // Joined and split like the properties above, so the same spacing rule holds when an event is
  // added.
  const QStringList Events =
      QStringLiteral(
          "OnGetCellColor OnGetCellPrintColor OnGetCellBorder OnGetCellPrintBorder OnGetCellBorderProp "
          "OnGetCellGradient OnGetAlignment OnGetWordWrap OnGetFormat OnGetFloatFormat OnGetCheckTrue "
          "OnGetCheckFalse OnIsFixedCell OnIsPasswordCell OnCanEditCell OnGetEditorType OnGetEditorProp "
          "OnHasComboBox OnHasEditBtn OnHasSpinEdit OnHasFilterEdit OnGetCellCursor OnGridHint OnGridWideHint "
          "OnOfficeHint OnCanSort OnButtonClick OnExpandClick OnComboCloseUp OnComboDropDown "
          "OnSearchFooterAction OnSearchFooterSearch OnSearchFooterSearchEnd OnDateTimeChange OnEditChange "
          "OnDatePickerCloseUp OnDatePickerDropDown OnFilterEditUpdate OnCustomCellBkgDraw OnCustomCellDraw "
          "OnCustomCellSize OnPainted OnFooterPaint OnCreatedFloatingFooter OnCreatedSearchFooter OnFooterCalc "
          "OnCheckBoxCanToggle OnCheckBoxChange OnCheckBoxClick OnCheckBoxMouseUp OnRadioClick OnRadioMouseUp "
          "OnRadioButtonClick OnControlClick OnControlEditDone OnControlComboList OnControlComboSelect "
          "OnExpandNode OnContractNode OnBeforeExpandNode OnBeforeContractNode OnRatingChange "
          "OnHoverButtonClick OnHoverButtonsShow OnCellBalloon OnAnchorClick OnAnchorEnter OnAnchorExit "
          "OnAnchorHint OnIntelliZoom OnMouseWheelDown OnMouseWheelUp OnAutoAdvance OnCellValidate OnCellValidateWide "
          "OnEditingDone "
          "OnEditCellDone OnEllipsClick OnUnitChanged OnColorSelected OnColorSelect OnImageSelected "
          "OnImageSelect OnComboChange OnComboObjectChange OnSpinClick OnFloatSpinClick OnTimeSpinClick "
          "OnDateSpinClick OnRichEditSelectionChange OnCustomStrToDate OnClickCell OnRightClickCell "
          "OnDblClickCell OnCanClickCell OnFixedEdit OnClickSort OnRowChanging OnColChanging OnCellChanging "
          "OnSelectionChanged OnRowDisjunctSelect OnRowDisjunctSelected OnColDisjunctSelect "
          "OnColDisjunctSelected OnScrollCell OnScrollHint OnDragScroll OnSelectionResize OnSelectionResized "
          "OnCanShowFixedDropDown OnFixedDropDownClick OnDropDownHeaderButtonClick OnDropDownFooterButtonClick "
          "OnResize OnCanAddCol OnCanAddRow OnAutoAddRow OnCanInsertRow OnAutoInsertRow OnAutoInsertCol "
          "OnCanDeleteRow OnAutoDeleteRow OnColumnSize OnColumnSizing OnColumnMove OnColumnMoving OnRowSize "
          "OnRowSizing OnRowMove OnRowMoving OnEndColumnSize OnUpdateColumnSize OnEndRowSize OnColumnCalc "
          "OnGroupCalc OnRowUpdate OnCellsChanged OnBeforeFilter OnCustomFilter OnGetColumnFilter OnFilterDone "
          "OnFilterSelect OnFilterCheck OnFilterCheckClick OnFilterCheckMouseDown OnFilterShow OnFilterClose "
          "OnFilterProgress OnFilterEditDone OnSearchEditChange OnSearchFooterClose OnCustomCompare "
          "OnRawCompare OnFileProgress OnSaveCell OnLoadCell OnClipboardPaste OnClipboardPasteDone "
          "OnClipboardCopy OnClipboardCopyDone OnClipboardCut OnClipboardCutDone OnClipboardAfterPasteCell "
          "OnClipboardAfterPasteWideCell OnClipboardBeforePasteCell OnClipboardBeforePasteWideCell OnOleDrop "
          "OnOleDropped OnOleDrag OnOleDragOver OnOleDragStart OnOleDragStop OnOleDropCol OnOleDropFile "
          "OnOleDropFiles OnOleDropURL OnPrintPage OnPrintGetPageNum OnPrintPageDone OnPrintDone OnPrintStart "
          "OnPrintCancel OnFitToPage OnPrintNewPage OnPrintSetColumnWidth OnPrintSetRowHeight")
          .split(u' ');
  TZurEvoderOzod G(nullptr);
  // EXPECT carries on after a failure, so one run lists all the missing properties.
  for (const QString& Name : Properties)
    EXPECT_TRUE(IsPublishedProp(&G, Name)) << Name.toStdString();
  for (const QString& Name : Events) {
    const TPropInfo* P = GetPropInfo(&G, Name);
    // This one has to be an ASSERT, since P is dereferenced on the next line.
    ASSERT_NE(P, nullptr) << Name.toStdString();
    EXPECT_EQ(P->Kind, tkMethod) << Name.toStdString();
    EXPECT_TRUE(IsDefaultPropValue(&G, P)) << Name.toStdString();
  }
}

TEST(GridLifeCycle, AFormRoundTripKeepsNonDefaultProperties)
{
  // The values set on this grid differ from those a new grid starts with, for example 7 columns
  // against 5 and glStandard against glXP. A property lost on the way would therefore show up in B
  // as its start value.
  TZurEvoderOzod A(nullptr);
  A.SetColCount(7);
  A.SetRowCount(12);
  A.SetFixedRows(2);
  A.SetDefaultRowHeight(18);
  A.SetLook(glStandard);
  A.SetWordWrap(false);
  A.SetDefaultAlignment(taRightJustify);
  A.SetSelectionColor(clLime);
  A.SetURLShow(true);
  A.SetGridLineColor(clRed);
  A.SetFloatFormat(QStringLiteral("%.3f"));
  // Zero is the declared default, but a new grid starts with two bits set. If the writer left the
  // value out as a default, B would come back with those bits on.
  A.SetHoverRowCells(0);
  // Headers go to columns by their index: "Slot" is number 0 and belongs to column 0, "Port" is
  // number 1 and is looked for in cell (1, 0) after loading.
  A.ColumnHeaders()->Add(QStringLiteral("Slot"));
  A.ColumnHeaders()->Add(QStringLiteral("Port"));
  A.Grouping()->SetHeaderUnderline(true);
  A.ControlLook()->SetControlStyle(csClassic);
  A.SortSettings()->SetShow(true);
  A.FixedFont()->SetSize(12);
  A.SetColWidths(3, 99);
  const std::string Form = TextOf(&A);
  // Declared defaults are not written; the values after construction that
  // differ from them are.
  EXPECT_EQ(Form.find("ScrollBarAlways"), std::string::npos);
  EXPECT_NE(Form.find("RowCount = 12"), std::string::npos);
  // Nothing here set this height. It is written because the constructor's 22 differs from the
  // declared 21.
  EXPECT_NE(Form.find("FixedRowHeight = 22"), std::string::npos);

  TZurEvoderOzod B(nullptr);
  ReadText(Form, &B);
  EXPECT_EQ(B.ColCount(), 7);
  EXPECT_EQ(B.RowCount(), 12);
  EXPECT_EQ(B.FixedRows(), 2);
  EXPECT_EQ(B.DefaultRowHeight(), 18);
  EXPECT_EQ(B.Look(), glStandard);
  EXPECT_FALSE(B.WordWrap());
  EXPECT_EQ(B.DefaultAlignment(), taRightJustify);
  EXPECT_EQ(B.SelectionColor(), clLime);
  EXPECT_TRUE(B.URLShow());
  EXPECT_EQ(B.GridLineColor(), clRed);
  EXPECT_EQ(B.FloatFormat().toStdString(), "%.3f");
  EXPECT_EQ(B.HoverRowCells(), 0) << "its declared default, which the grid does not start from";
  EXPECT_TRUE(B.Grouping()->HeaderUnderline());
  EXPECT_EQ(B.ControlLook()->ControlStyle(), csClassic);
  EXPECT_TRUE(B.SortSettings()->Show());
  EXPECT_EQ(B.FixedFont()->Size(), 12);
  EXPECT_EQ(B.ColWidths(3), 99);
  // The headers land in the fixed row once loading is complete.
  EXPECT_EQ(B.Cells(1, 0).toStdString(), "Port");
  EXPECT_TRUE(B.IsLoaded());
  // The loaded FixedRows of 2 also becomes the minimum number of fixed rows.
  EXPECT_EQ(B.FixedRowsMin(), 2);
}

TEST(GridLifeCycle, TheDeclaredFixedRowHeightIsWrittenAndAFormWithoutOneLoadsTheConstructorsValue)
{
  TZurEvoderOzod G(nullptr);
  ReadText("object G: TZurEvoderOzod\r\n  FixedRowHeight = 21\r\nend\r\n", &G);
  EXPECT_EQ(G.FixedRowHeight(), 21); // written explicitly, it is read
  TZurEvoderOzod Silent(nullptr);
  // RowCount is there only to give the form some content; the point is that FixedRowHeight is
  // absent, so the constructor's 22 must survive loading.
  ReadText("object G: TZurEvoderOzod\r\n  RowCount = 4\r\nend\r\n", &Silent);
  EXPECT_EQ(Silent.FixedRowHeight(), 22);
  // 21 is the declared default but not where a grid starts: a grid set to
  // it writes it, so that it comes back.
  const std::string Form = TextOf(&G);
  // The round trip above requires 22 to be written and this line requires 21. For this property
  // neither the declared default nor the start value may be left out of a form.
  EXPECT_NE(Form.find("FixedRowHeight = 21"), std::string::npos) << Form;
  TZurEvoderOzod Back(nullptr);
  ReadText(Form, &Back);
  EXPECT_EQ(Back.FixedRowHeight(), 21);
}

// A grid a form has loaded keeps every row at least its default height
// and every column at least 10 pixels wide when it sizes them to their
// content; a grid made in code has no such floor until it is loaded.
TEST(GridLifeCycle, ALoadedGridSizesNoRowBelowItsHeightNoColumnBelowTenPixels)
{
  // Sizing to content measures text, and Qt's fonts need an application object for that.
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  ReadText("object G: TZurEvoderOzod\r\n  DefaultRowHeight = 30\r\nend\r\n", &G);
  // Row 1 holds a single letter and column 2 gets no text, so the sizes expected below come from
  // the floors and not from the content: 30 from DefaultRowHeight, 10 from the fixed minimum
  // width.
  G.SetCells(1, 1, QStringLiteral("x"));
  G.AutoSizeRow(1, 0);
  G.AutoSizeCol(2, 0);
  EXPECT_EQ(G.RowHeights(1), 30);
  EXPECT_EQ(G.ColWidths(2), 10);
}

TEST(GridLifeCycle, AssignCopiesSettingsSizesAndCells)
{
  TZurEvoderOzod A(nullptr);
  A.SetColCount(6);
  A.SetRowCount(4);
  // From here on A reports 5 columns, and its real columns 3 to 5 show one place further left.
  A.HideColumn(2);
  A.SetCells(1, 1, QStringLiteral("one"));
  A.GetCellProperties(1, 1)->SetFontColor(clRed);
  // The column given here is the real one, counting the hidden column 2. It shows at 3 - 1 = 2,
  // which is why the copy is asked for cell (2, 2).
  A.CreateCellGraphic(3, 2)->SetButton(40, 20, QStringLiteral("Go"), haCenter, vaCenter);
  A.SetSelectionColor(clAqua);
  A.CellNode()->SetNodeIndent(25);
  A.SetFloatFormat(QStringLiteral("%.1f")); // not in the copied list
  // Bound only so that the check on B can fail: Assign copies settings and cells but leaves event
  // handlers behind.
  A.OnGetCellColor = [](TObject*, int32_t, int32_t, TGridDrawState, TBrush*, TFont*) {};

  TZurEvoderOzod B(nullptr);
  B.Assign(&A);
  EXPECT_EQ(B.ColCount(), 5); // as the source reports it, without its hidden column
  EXPECT_EQ(B.RowCount(), 4);
  EXPECT_EQ(B.SelectionColor(), clAqua);
  EXPECT_EQ(B.CellNode()->NodeIndent(), 25);
  EXPECT_EQ(B.FloatFormat().toStdString(), "%.2f");
  EXPECT_FALSE(B.OnGetCellColor);
  EXPECT_EQ(B.Cells(1, 1).toStdString(), "one");
  EXPECT_EQ(B.GetCellProperties(1, 1)->FontColor(), clRed);
  // The source shows its real column 3 as its third column; so does the
  // copy, which has no hidden column.
  ASSERT_EQ(B.GetCellType(2, 2), ctButton);
  // The copy must have a graphic of its own. A grid frees its cell graphics when destroyed, so a
  // shared one would be freed twice.
  EXPECT_NE(B.GetCellGraphic(2, 2), A.GetCellGraphic(3, 2));
  EXPECT_EQ(B.GetCellGraphic(2, 2)->CellText().toStdString(), "Go");

  // A plain component is no grid to copy from. Assign must return quietly and leave what B took
  // from A, such as its 4 rows.
  TComponent NotAGrid(nullptr);
  B.Assign(&NotAGrid); // ignored
  EXPECT_EQ(B.RowCount(), 4);
}

// The copy shows what the source shows, column for column: a hidden
// column of the source is not copied into a shown one, and the columns
// right of it are not lost.
TEST(GridLifeCycle, AssignCopiesTheColumnsTheSourceShows)
{
  TZurEvoderOzod A(nullptr);
  A.SetColCount(6);
  A.SetRowCount(3);
  // Each cell is labelled with its real column while nothing is hidden yet, so the text found in
  // the copy tells which source column it came from.
  for (int32_t C = 0; C < 6; ++C)
    A.SetCells(C, 1, QStringLiteral("c%1").arg(C));
  A.GetCellProperties(4, 1)->SetFontColor(clRed);
  // Hidden last, so that the indexes used above are still real ones. Hiding it earlier would make
  // it unclear which column each call addresses.
  A.HideColumn(2);

  TZurEvoderOzod B(nullptr);
  B.Assign(&A);
  ASSERT_EQ(B.ColCount(), 5);
  std::string Shown;
  for (int32_t C = 0; C < B.ColCount(); ++C)
    Shown += B.Cells(C, 1).toStdString() + " ";
  EXPECT_EQ(Shown, "c0 c1 c3 c4 c5 ");
  // The colour was set on real column 4. With column 2 hidden that is shown column 3, so cell
  // properties must shift along with the texts.
  EXPECT_EQ(B.FontColors(3, 1), clRed);
}

TEST(GridLifeCycle, IntegralHeightShowsWholeRows)
{
  TZurEvoderOzod G(nullptr);
  G.SetColCount(2);
  G.SetIntegralHeight(true);
  G.SetBounds(0, 0, 400, 250);
  // The height asked for is cut down to whole rows, from 250 to 246, and not rounded up beyond the
  // bounds given.
  EXPECT_EQ(G.Height(), 246);
  G.SetIntegralHeight(false);
  // The same bounds are given again so that the height is asked for afresh; with the setting off,
  // 250 is kept as it is.
  G.SetBounds(0, 0, 400, 250);
  EXPECT_EQ(G.Height(), 250);
}

TEST(GridLifeCycle, DestructionFreesRecordsAndCellGraphicsEvenHiddenOnes)
{
  // These flags live outside the inner block because they are read after the grid in it is gone.
  bool BitmapFreed = false, HiddenFreed = false, HandedInFreed = false;
  // Made outside the block and still owned by the test: it has to outlive the grid it is lent to.
  auto* HandedIn = new TTracked(&HandedInFreed);
  {
    TZurEvoderOzod G(nullptr);
    G.SetColCount(5);
    G.SetRowCount(8);
    TCellGraphic* Made = G.CreateCellGraphic(2, 2);
    Made->SetCellType(ctBitmap);
    Made->SetCellBitmap(new TTracked(&BitmapFreed));
    // This mark decides ownership. A bitmap in a graphic marked as created is freed with the grid,
    // while an unmarked one remains the caller's.
    Made->SetCellCreated(true);
    TCellGraphic* InHiddenRow = G.CreateCellGraphic(1, 5);
    InHiddenRow->SetCellType(ctBitmap);
    InHiddenRow->SetCellBitmap(new TTracked(&HiddenFreed));
    InHiddenRow->SetCellCreated(true);
    // Hiding the row and then the column takes both marked cells out of view, (1, 5) by its row
    // and (2, 2) by its column. Cleaning up only the cells shown would leak their bitmaps.
    G.HideRow(5);
    G.HideColumn(2);
    // This graphic is not marked as created, so its bitmap must survive both the shrinking of the
    // row count below, which puts row 3 past the end, and the grid's destruction.
    TCellGraphic* Theirs = G.CreateCellGraphic(3, 3);
    Theirs->SetCellType(ctBitmap);
    Theirs->SetCellBitmap(HandedIn);
    G.SetRowCount(3); // the records beyond a shrunk count are freed too
  }
  EXPECT_TRUE(BitmapFreed);
  EXPECT_TRUE(HiddenFreed);
  EXPECT_FALSE(HandedInFreed);
  // The grid left this bitmap alone, so the test deletes it.
  delete HandedIn;
}

// A grid destroyed with an edit open and a column hidden asks its handlers
// nothing more: its owner may be the form being destroyed.
TEST(GridLifeCycle, DestructionWithAnEditOpenCallsNoHandler)
{
  EnsureQtApplication();
  int32_t Calls = 0;
  {
    TForm Form(nullptr);
    // The form owns the grid and destroys it at the end of the block, so there is no delete here.
    auto* G = new TZurEvoderOzod(&Form);
    G->SetParent(&Form);
    G->SetColCount(4);
    G->SetRowCount(4);
    G->HideColumn(2);
    G->OnCanEditCell = [&Calls](TObject*, int32_t, int32_t, bool&) { ++Calls; };
    G->OnSelectCell = [&Calls](TObject*, int32_t, int32_t, bool&) { ++Calls; };
    G->SetEditMode(true);
    // Setting up and opening the edit may well have asked the handlers. The count restarts so that
    // only calls made during destruction are seen.
    Calls = 0;
  }
  EXPECT_EQ(Calls, 0);
}

TEST(GridLifeCycle, AnEmptyLargeGridHoldsNothingPerCell)
{
  TZurEvoderOzod G(nullptr);
  G.SetColCount(31);
  G.SetRowCount(6001);
  // This asks about 31 * 6001 = 186031 cells. The queries must answer from defaults without
  // creating a record for a cell they merely look at.
  for (int32_t R = 0; R < G.RowCount(); ++R)
    for (int32_t C = 0; C < G.ColCount(); ++C) {
      bool Fixed = false;
      G.GetCellFixed(C, R, Fixed);
      bool CanEdit = true;
      G.GetCellReadOnly(C, R, CanEdit);
      // An ASSERT ends the test at the first wrong cell instead of reporting thousands of them.
      ASSERT_EQ(G.GetCellType(C, R), ctEmpty);
    }
  // Checked after the queries on purpose: a lookup that created its entry on demand would leave
  // slots and rows behind here.
  EXPECT_EQ(G.CellStore().SlotCount(), 0);
  EXPECT_EQ(G.CellStore().RowsHeld(), 0);
  EXPECT_FALSE(G.HasCellProps());
}

// An icon resource of the program, by name; an unknown name leaves the
// icon as it was.
TEST(GridLifeCycle, LoadIconFromResTakesTheNamedIcon)
{
  EnsureQtApplication();
  // Width and height differ so that a swap of the two would be noticed.
  RegisterResource("ICON", QStringLiteral("ZTESTGRIDICON"), SolidPng(16, 12, QColor(0, 128, 255)));
  // The registration outlasts this test unless it is undone. The guard does so even when the
  // ASSERT below returns early.
  const auto Unregister = qScopeGuard([] { UnregisterResource("ICON", QStringLiteral("ZTESTGRIDICON")); });

  TIcon Icon;
  // The name is given in lower case although it was registered in upper case, so the lookup must
  // ignore case.
  TZurEvoderOzod::LoadIconFromRes(&Icon, QStringLiteral("ztestgridicon"));
  ASSERT_EQ(Icon.Width(), 16);
  EXPECT_EQ(Icon.Height(), 12);
  EXPECT_EQ(Icon.ImageData()->pixelColor(3, 3), QColor(0, 128, 255));
  TZurEvoderOzod::LoadIconFromRes(&Icon, QStringLiteral("NOSUCHICON"));
  // Still the width of the first icon: a failed lookup must not clear the icon passed in.
  EXPECT_EQ(Icon.Width(), 16);
}
