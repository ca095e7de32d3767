/*
 * Keeps the English texts for chart types, functions, tools, exports and editor actions in String
 * variables that other code reads by name. One constant table, ProTexts, ties each variable's name
 * and address to its text. ZuzSetProConstants passes that table to ZuzFillMessages,
 * ZuzClearProConstants walks it to empty the same variables, and ZuzProConstMessages lends it out
 * read-only. The variables start empty, so the setting call has to come before the first use of a
 * text. A new text needs both a definition and a table row, or the table passes miss it.
 */
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzConst.h"

namespace ZuzProCo {
// The one variable here inside namespace ZuzProCo; the others are global. Its row in ProTexts
// therefore takes the address with the namespace in front, while the name string in that row stays
// unqualified like the rest. The row stands last in the table, although the definition comes
// first.
String ZuzMsg_DBSumEditCaption;
}
// From here on the definitions run in the same order as the rows of ProTexts, which makes the two
// lists easy to compare. A row is tied to its variable by the address it carries, not by its
// position. The name string and the address must agree: a row with a neighbour's address would
// still compile, and one text would land in the other's variable.
String ZuzMsg_GalleryTernary;
// Name and text put the words in a different order: this one reads "Error Point" and the next
// "Error Point3D". Search for the variable name rather than the wording on screen when tracing
// such a caption.
String ZuzMsg_GalleryPointError;
String ZuzMsg_GalleryPoint3DError;
// Reads "Activity Gauge" on one line. ZuzMsg_ActivityGauge further down holds the same two words
// with a line break between them, so the two strings do not compare equal.
String ZuzMsg_GalleryActivityGauge;
// The short form, "Equalizer"; ZuzMsg_EqualizerSeries holds "Equalizer Series".
String ZuzMsg_GalleryEqualizerSeries;
String ZuzMsg_GalleryPolar;
String ZuzMsg_GalleryCandle;
String ZuzMsg_GalleryVolume;
String ZuzMsg_GallerySurface;
String ZuzMsg_GalleryContour;
String ZuzMsg_GalleryBezier;
String ZuzMsg_GalleryPoint3D;
String ZuzMsg_GalleryRadar;
// Has the same text as ZuzMsg_CursorTool, "Cursor". Being separate variables, the two can be
// reworded independently, but a text alone does not lead back to one variable.
// ZuzMsg_GalleryHistogram and ZuzMsg_HistogramFunction are another such pair, both "Histogram".
String ZuzMsg_GalleryCursor;
String ZuzMsg_GalleryBar3D;
String ZuzMsg_GalleryBigCandle;
String ZuzMsg_GalleryLinePoint;
String ZuzMsg_GalleryHistogram;
String ZuzMsg_GalleryWaterFall;
String ZuzMsg_GalleryWindRose;
String ZuzMsg_GalleryClock;
String ZuzMsg_GalleryColorGrid;
String ZuzMsg_GalleryBoxPlot;
// The text is "Horizontal\nBoxPlot": the line break is part of the string and splits the caption
// over two lines. Several gallery, gauge and function texts do this, so code that puts them in a
// one-line place, or compares them with typed words, has to expect the break where a space would
// be.
String ZuzMsg_GalleryHorizBoxPlot;
String ZuzMsg_GalleryBarJoin;
String ZuzMsg_GallerySmith;
String ZuzMsg_GalleryPyramid;
String ZuzMsg_GalleryMap;
String ZuzMsg_GalleryVolumePipe;
String ZuzMsg_GalleryErrorBar;
String ZuzMsg_GalleryError;
String ZuzMsg_GalleryHighLow;
// Shortened in the text itself, to "Triangle Surf.", full stop included. ZuzMsg_GalleryOrgSeries
// is similar with "Org.Chart", which has no space after the stop.
String ZuzMsg_GalleryTriSurface;
String ZuzMsg_FunnelSeries;
String ZuzMsg_CalendarSeries;
String ZuzMsg_DeltaPointSeries;
String ZuzMsg_ImagePointSeries;
String ZuzMsg_ImageBarSeries;
// The ampersand in "Point & Figure" belongs to the words. In the export and action texts further
// down an ampersand marks the access key instead. A control that interprets ampersands would not
// show this one as written unless it is doubled to "&&" first.
String ZuzMsg_GalleryPointFigure;
String ZuzMsg_GalleryGauge;
String ZuzMsg_GalleryVector3D;
String ZuzMsg_GalleryTower;
String ZuzMsg_GalleryBubble3D;
String ZuzMsg_GalleryHorizHistogram;
String ZuzMsg_GalleryPolarBar;
String ZuzMsg_IsoSurfaceSeries;
String ZuzMsg_GalleryDarvas;
String ZuzMsg_GalleryHighLowLine;
String ZuzMsg_PolarGridSeries;
String ZuzMsg_GalleryOrgSeries;
String ZuzMsg_GalleryTagCloud;
String ZuzMsg_GalleryRenko;
String ZuzMsg_GalleryKagi;
// The gauge captions are not built alike. Numeric, circular and linear put "Gauge" on a second
// line, ZuzMsg_LEDGauge is just "LED", and ZuzMsg_LinearGaugeVertical is "Vertical Gauge" on one
// line without the word "Linear". None of them can be composed from a kind and a common ending.
String ZuzMsg_NumericGauge;
String ZuzMsg_CircularGauge;
String ZuzMsg_LEDGauge;
String ZuzMsg_LinearGauge;
String ZuzMsg_LinearGaugeVertical;
String ZuzMsg_GalleryRose;
String ZuzMsg_KnobGauge;
String ZuzMsg_GalleryTreeMapSeries;
String ZuzMsg_EquiVolumeSeries;
String ZuzMsg_GalleryPolarContour;
String ZuzMsg_GalleryBubbleCloud;
// The text is "Double Horiz. Bar", so it names a direction that the variable name leaves out.
String ZuzMsg_GalleryDoubleBar;
String ZuzMsg_GalleryBoolean;
String ZuzMsg_GalleryBinary;
String ZuzMsg_GalleryDigital;
String ZuzMsg_ActivityGauge;
String ZuzMsg_EqualizerSeries;
// Start of the map names. Each region has a complete text of its own, including the variants of
// one country: "USA", "USA with Hawaii and Alaska", "USA Counties" and "USA Counties with Alaska".
// A translation can therefore word each variant freely, without joining pieces.
String ZuzMsg_GalleryWorld;
String ZuzMsg_GalleryAfrica;
String ZuzMsg_GalleryAsia;
String ZuzMsg_GalleryAustralia;
String ZuzMsg_GalleryCentralAmerica;
String ZuzMsg_GalleryEurope;
// The 15 here and the 28 in the next text are fixed characters of the caption, not values filled
// in at run time. Another grouping would need its own variable and row.
String ZuzMsg_GalleryEurope15;
String ZuzMsg_GalleryEurope28;
String ZuzMsg_GallerySpain;
String ZuzMsg_GalleryMiddleEast;
String ZuzMsg_GalleryNorthAmerica;
String ZuzMsg_GallerySouthAmerica;
String ZuzMsg_GalleryUSA;
String ZuzMsg_GalleryUSAHawaiiAlaska;
String ZuzMsg_GalleryEurAsia;
// The variable name is abbreviated but the text is spelled out as "United Kingdom"; for
// ZuzMsg_GalleryUSA the text keeps the short form.
String ZuzMsg_GalleryUK;
String ZuzMsg_GalleryGermany;
String ZuzMsg_GalleryUSACounties;
String ZuzMsg_GalleryUSAAlaskaCounties;
String ZuzMsg_GalleryJapan;
String ZuzMsg_GalleryChina;
String ZuzMsg_GalleryChinaProvinces;
String ZuzMsg_GalleryFrance;
String ZuzMsg_GalleryAustraliaStates;
String ZuzMsg_GalleryAustraliaCounties;
// Start of the function names. Those of two or more words mostly carry a line break, as in
// "Standard\nDeviation", but not all: "Curve Fitting", "Cross Points" and "Money Flow" stay on one
// line. The break has to be read from each text and cannot be assumed from the word count.
String ZuzMsg_FunctionCentroid;
String ZuzMsg_FunctionMomentum;
// Its first line equals the whole text of ZuzMsg_FunctionMomentum: "Momentum\nDivision" against
// "Momentum". Showing or comparing only the part before the break would make the two functions
// look the same.
String ZuzMsg_FunctionMomentumDiv;
// Three texts close to each other: this one is "Exponential\nAverage",
// ZuzMsg_FunctionMovingAverage is "Moving\nAverage" and ZuzMsg_FunctionExpMovAve is
// "Exp.Moving\nAverage". They share the second line, so only the first line tells them apart.
String ZuzMsg_FunctionExpAverage;
String ZuzMsg_FunctionMovingAverage;
String ZuzMsg_FunctionExpMovAve;
// Written with stops, "R.S.I.", while the other abbreviations kept as text, such as "MACD", "ADX",
// "ATR" and "RVI", have none. A search for the plain letters does not find this caption.
String ZuzMsg_FunctionRSI;
String ZuzMsg_FunctionCurveFitting;
String ZuzMsg_FunctionTrend;
String ZuzMsg_FunctionExpTrend;
String ZuzMsg_FunctionLogTrend;
String ZuzMsg_FunctionCumulative;
String ZuzMsg_FunctionStdDeviation;
String ZuzMsg_FunctionBollinger;
String ZuzMsg_FunctionRMS;
String ZuzMsg_FunctionMACD;
String ZuzMsg_FunctionStochastic;
String ZuzMsg_FunctionADX;
String ZuzMsg_FunctionCount;
String ZuzMsg_FunctionCross;
String ZuzMsg_FunctionCompress;
// From here to ZuzMsg_FunctionPVO the variable names are abbreviations but the texts are written
// out, for instance "On Balance\nVolume" for ZuzMsg_FunctionOBV. ZuzMsg_FunctionAO,
// ZuzMsg_FunctionAC and ZuzMsg_FunctionSMMA follow the same pattern, so the wording shown has to
// be looked up in the table.
String ZuzMsg_FunctionCLV;
String ZuzMsg_FunctionOBV;
String ZuzMsg_FunctionCCI;
String ZuzMsg_FunctionPVO;
String ZuzMsg_FunctionPerf;
String ZuzMsg_FunctionCorrelation;
String ZuzMsg_FunctionVariance;
String ZuzMsg_FunctionPerimeter;
String ZuzMsg_FunctionDownSampling;
// The one function text here whose name ends in Function instead of starting with ZuzMsg_Function.
// Code or a search that collects the function texts by that prefix passes it over.
String ZuzMsg_HistogramFunction;
String ZuzMsg_FunctionPercentage;
String ZuzMsg_FunctionSlope;
String ZuzMsg_FunctionMoneyFlow;
String ZuzMsg_FunctionSkewness;
String ZuzMsg_FunctionKurtosis;
String ZuzMsg_FunctionATR;
String ZuzMsg_FunctionRVI;
String ZuzMsg_FunctionAO;
String ZuzMsg_FunctionAC;
String ZuzMsg_FunctionSMMA;
String ZuzMsg_FunctionAlligator;
String ZuzMsg_FunctionGator;
// Texts for candle styles and for missing values. This one is plain "Bar", which says little
// outside its context. ZuzMsg_NoHigh and ZuzMsg_NoLow belong to the same run of "No ..." texts as
// ZuzMsg_CandleNoOpen, though their names lack the Candle part.
String ZuzMsg_CandleBar;
String ZuzMsg_CandleNoOpen;
String ZuzMsg_CandleNoClose;
String ZuzMsg_NoHigh;
String ZuzMsg_NoLow;
String ZuzMsg_SmithResistance;
String ZuzMsg_SmithReactance;
// The text is "Segment " with a space at its end, so that something can be joined straight on:
// with 3 appended it reads "Segment 3". A replacement has to keep the space, and trimming it would
// give "Segment3".
String ZuzMsg_FunnelSegment;
String ZuzMsg_FunnelExceed;
// A statement and a question that go together: "Change tool name" and, in ZuzMsg_NewToolName, "New
// tool name?". ZuzMsg_ChangeAnimationName and ZuzMsg_NewAnimationName repeat the pair for
// animations.
String ZuzMsg_ChangeToolName;
String ZuzMsg_NewToolName;
// Start of the short tool names. The longer descriptions mostly follow as a block of their own
// from ZuzMsg_CursorToolDesc on, so adding a tool usually means two definitions and two rows in
// separate places.
String ZuzMsg_CursorTool;
String ZuzMsg_DragMarksTool;
String ZuzMsg_AxisArrowTool;
String ZuzMsg_DrawLineTool;
String ZuzMsg_NearestTool;
String ZuzMsg_ColorBandTool;
String ZuzMsg_ColorLineTool;
String ZuzMsg_RotateTool;
String ZuzMsg_ImageTool;
String ZuzMsg_MarksTipTool;
String ZuzMsg_AnnotationTool;
String ZuzMsg_PageNumber;
String ZuzMsg_DragPoint;
// The text has more than the name says: "3D Grid Transpose". ZuzMsg_TransposeSeries is another
// text, "Transpose Series", whose description speaks of swapping rows and columns rather than X
// and Z.
String ZuzMsg_GridTranspose;
String ZuzMsg_ExtraLegendTool;
String ZuzMsg_GanttTool;
String ZuzMsg_GridBandTool;
String ZuzMsg_PieTool;
String ZuzMsg_LightTool;
String ZuzMsg_SurfaceNearestTool;
String ZuzMsg_AxisScrollTool;
String ZuzMsg_RectangleTool;
String ZuzMsg_ClipSeries;
String ZuzMsg_SeriesBandTool;
String ZuzMsg_SelectorTool;
String ZuzMsg_LegendScrollBar;
String ZuzMsg_DataTableTool;
// The two video tools keep name and description next to each other, unlike the tools before them,
// whose descriptions come later.
String ZuzMsg_VideoTool;
String ZuzMsg_VideoToolDesc;
String ZuzMsg_VideoPlayerTool;
String ZuzMsg_VideoPlayerToolDesc;
// Start of the description block. A description's name cannot be derived from the tool's by one
// rule: ZuzMsg_CursorTool goes with ZuzMsg_CursorToolDesc, but ZuzMsg_DragMarksTool with
// ZuzMsg_DragMarksDesc and ZuzMsg_DragPoint with ZuzMsg_DragPointDesc. Look each pair up instead
// of appending "Desc" to the tool's name.
String ZuzMsg_CursorToolDesc;
String ZuzMsg_DragMarksDesc;
String ZuzMsg_DragPointDesc;
String ZuzMsg_DrawLineDesc;
String ZuzMsg_ExtraLegendDesc;
String ZuzMsg_GanttToolDesc;
// The text contains double quotes around "tips" and "hints", escaped in the table. They are part
// of what is shown, as are those around "light" in ZuzMsg_LightToolDesc and "clustering" in
// ZuzMsg_ClusteringDesc.
String ZuzMsg_MarksTipDesc;
String ZuzMsg_NearestToolDesc;
String ZuzMsg_PieToolDesc;
String ZuzMsg_AxisArrowDesc;
String ZuzMsg_ColorBandDesc;
String ZuzMsg_ColorLineDesc;
// Too long for one source line, so its row holds two adjacent literals that the language joins
// into one string. The first piece ends in a space; without it the result would read
// "andposition". ZuzMsg_ImageToolDesc and ZuzMsg_SurfaceNearestDesc are split in the same way and
// depend on the same space when they are rewrapped.
String ZuzMsg_GridBandDesc;
// Two descriptions cover the exchange of X and Z: this one and ZuzMsg_GridTranspDesc, whose name
// differs only in the shortened middle. They are worded differently, so a change to one does not
// carry over to the other.
String ZuzMsg_GridTransposeDesc;
String ZuzMsg_AnnotationDesc;
String ZuzMsg_RectangleToolDesc;
String ZuzMsg_RotateDesc;
String ZuzMsg_ImageToolDesc;
String ZuzMsg_LightToolDesc;
String ZuzMsg_SurfaceNearestDesc;
String ZuzMsg_AxisScrollDesc;
// Describes a scrollbar at the legend, whereas ZuzMsg_LegendScrollDesc, close to it in name, is
// the shorter "Scrolls the legend items." Mixing them up compiles without complaint, as both are
// plain strings.
String ZuzMsg_LegendScrollBarDesc;
String ZuzMsg_ClipSeriesDesc;
String ZuzMsg_SelectorDesc;
// Its short name is ZuzMsg_Statistics, defined some way below and without Tool in its name.
String ZuzMsg_StatsToolDesc;
String ZuzMsg_PageNumberDesc;
String ZuzMsg_TransposeSeries;
String ZuzMsg_TransposeSeriesDesc;
String ZuzMsg_GridTranspDesc;
String ZuzMsg_LegendScrollDesc;
String ZuzMsg_DataTableDesc;
String ZuzMsg_SeriesBandDesc;
String ZuzMsg_FullScreen;
String ZuzMsg_FullScreenDesc;
String ZuzMsg_MagnifyTool;
String ZuzMsg_MagnifyToolDesc;
String ZuzMsg_Fader;
String ZuzMsg_FaderDesc;
String ZuzMsg_SubChartTool;
String ZuzMsg_SubChartDesc;
// The short name that goes with this description, ZuzMsg_AntiAlias, is neither defined here nor
// listed in ProTexts. ZuzSetProConstants assigns it separately.
String ZuzMsg_AntiAliasDesc;
// Reads just "Region", without the word Series that its name has. Its description fills between a
// fixed value and the points, while ZuzMsg_SeriesBandDesc fills between two series; that is the
// difference to keep when either is reworded.
String ZuzMsg_SeriesRegion;
String ZuzMsg_SeriesRegionDesc;
String ZuzMsg_Text3D;
String ZuzMsg_Text3DDesc;
String ZuzMsg_BannerTool;
String ZuzMsg_BannerToolDesc;
String ZuzMsg_FrameTool;
String ZuzMsg_FrameToolDesc;
String ZuzMsg_LegendPalette;
String ZuzMsg_LegendPaletteDesc;
String ZuzMsg_Statistics;
String ZuzMsg_ZuzScrollBar;
// The tool's text is only "Link"; the description is what says that the clickable text leads to an
// internet address.
String ZuzMsg_LinkTool;
String ZuzMsg_LinkToolDesc;
String ZuzMsg_Fibonacci;
String ZuzMsg_FibonacciDesc;
String ZuzMsg_ToolArrow;
String ZuzMsg_ToolArrowDesc;
String ZuzMsg_CustomLegendTool;
String ZuzMsg_CustomLegendToolDesc;
String ZuzMsg_AxisBreaksTool;
String ZuzMsg_AxisBreaksToolDesc;
String ZuzMsg_ScrollPagerTool;
String ZuzMsg_ScrollPagerDesc;
String ZuzMsg_ClusteringTool;
String ZuzMsg_ClusteringDesc;
String ZuzMsg_RepaintMonitor;
String ZuzMsg_RepaintMonitorDesc;
String ZuzMsg_ChartImageDesc;
String ZuzMsg_AxisScrollBarTool;
String ZuzMsg_AxisScrollBarDesc;
String ZuzMsg_ChangeAnimationName;
String ZuzMsg_NewAnimationName;
String ZuzMsg_ExpandAnimation;
String ZuzMsg_ExpandAnimationDesc;
// Short captions for running animations. ZuzMsg_Animate, ZuzMsg_Stop and ZuzMsg_Animation are
// plain words, but ZuzMsg_Play is "&Play" and so contains an access key marker. Drawn as raw text,
// that one would show the ampersand.
String ZuzMsg_Animate;
String ZuzMsg_Stop;
String ZuzMsg_Animation;
String ZuzMsg_LineAnimation;
String ZuzMsg_SeriesTransition;
String ZuzMsg_SeriesAnimTool;
String ZuzMsg_SeriesAnimationDesc;
String ZuzMsg_Play;
// Names of chart templates, one complete caption each. They hold only wording: nothing in the
// table links a template name to the series it is made of.
String ZuzMsg_TemplateStackedBars;
String ZuzMsg_TemplateLineandPoint;
String ZuzMsg_TemplateConcentricDonuts;
String ZuzMsg_TemplateFinancialStocks;
String ZuzMsg_TemplateXYZData;
// From here most export formats have two texts: an As text, the caption, and a Filter text for a
// file dialog. The ampersand in "as &Bitmap" marks the letter after it as the access key. Letters
// repeat over the formats, for example P in "as &PNG" and "as &PDF", so a menu with both has one
// key for two entries.
String ZuzMsg_AsBMP;
// The filter texts follow the usual dialog form: a description, a bar, then the pattern. "Bitmaps
// (*.bmp)|*.bmp" shows the part before the bar and matches files by the part after it. The
// extension thus stands twice, and a change has to touch both places, since the one in brackets is
// only for reading.
String ZuzMsg_BMPFilter;
String ZuzMsg_AsEMF;
// Two filters in one string. Split at the bars it gives four parts: "Enhanced Metafiles (*.emf)",
// "*.emf", "Metafiles (*.wmf)" and "*.wmf". Descriptions and patterns alternate, so a translation
// must keep all three bars in place, or descriptions would be taken for patterns.
String ZuzMsg_EMFFilter;
String ZuzMsg_AsJPEG;
String ZuzMsg_JPEGFilter;
String ZuzMsg_AsGIF;
String ZuzMsg_GIFFilter;
String ZuzMsg_AsPNG;
String ZuzMsg_PNGFilter;
// The marker sits before the last letter, "as PC&X", so the access key is X rather than P. "as
// &XAML" uses X as well.
String ZuzMsg_AsPCX;
String ZuzMsg_PCXFilter;
String ZuzMsg_AsVML;
String ZuzMsg_VMLFilter;
String ZuzMsg_TextFile;
// A description only, with no bar and no pattern, so by itself it is not a complete dialog filter.
// A pattern has to be joined on before a dialog can use it. ZuzMsg_ZuzFiles and ZuzMsg_MPEGFile
// have the same shape.
String ZuzMsg_NativeFilter;
String ZuzMsg_AsPDF;
String ZuzMsg_PDFFilter;
// Carries no ampersand, so it offers no access key. Its filter, ZuzMsg_PSFilter, is described as
// PostScript but matches *.eps.
String ZuzMsg_AsPS;
String ZuzMsg_PSFilter;
// The five numbered texts differ in the separator they describe: space, tab, comma, colon and
// custom. The third matches *.csv and the other four *.txt, so the extension of a chosen file does
// not tell which of those four was meant; only the chosen filter does.
String ZuzMsg_TextFilter1;
String ZuzMsg_TextFilter2;
String ZuzMsg_TextFilter3;
String ZuzMsg_TextFilter4;
String ZuzMsg_TextFilter5;
String ZuzMsg_XMLFilter;
// Matches *.htm, as do the filters for VML, JavaScript and HTML5. Since four formats share one
// extension, the format cannot be worked out from the file name alone.
String ZuzMsg_HTMLFilter;
// Another double filter: *.xls comes first and *.xlsx second. In a dialog that numbers its filters
// from 1, these are 1 and 2, so swapping them would change what a stored filter number means.
String ZuzMsg_ExcelFilter;
String ZuzMsg_AsSVG;
String ZuzMsg_SVGFilter;
// Name and caption say Flex, while the matching filter selects *.swf files.
String ZuzMsg_AsFlex;
String ZuzMsg_FlexFilter;
String ZuzMsg_AsXAML;
String ZuzMsg_XAMLFilter;
String ZuzMsg_SelectTmpFolder;
String ZuzMsg_PathAdobeFlexCompiler;
// The names say JScript but the texts say JavaScript, and the filter selects *.htm.
String ZuzMsg_AsJScript;
String ZuzMsg_JScriptFilter;
// Differs from the other format captions: "HTML5 Canvas" has neither the leading "as" nor an
// access key. The JSON and ODS texts after it are filters only, with no caption of their own in
// the table.
String ZuzMsg_HTML5Canvas;
String ZuzMsg_HTML5CanvasFilter;
String ZuzMsg_JSONFilter;
String ZuzMsg_ODSFilter;
String ZuzMsg_ZuzFiles;
String ZuzMsg_AsWapBitmap;
String ZuzMsg_WapBMPFilter;
String ZuzMsg_AVIFile;
String ZuzMsg_SelectAVIFile;
String ZuzMsg_MPEGFile;
// The limits 0 and 60 are written into the sentence and not filled in from a value. Code that
// checks the interval and this text have to be changed together, or the message would state the
// wrong range.
String ZuzMsg_RefreshInterval;
String ZuzMsg_RefreshData;
String ZuzMsg_DataSet;
// The Ask texts are labels for an input: "&Dataset:" has an access key and a colon, where
// ZuzMsg_DataSet is the bare word "Dataset". ZuzMsg_AskDataSource, ZuzMsg_BDEAlias and
// ZuzMsg_ADOConnection are built like the labels. Use the bare form inside sentences and headings.
String ZuzMsg_AskDataSet;
String ZuzMsg_SingleRecord;
String ZuzMsg_AskDataSource;
String ZuzMsg_Summary;
// A format string with one %s for the field name: with Price it reads "Field Price does not
// exist". A replacement must keep exactly one %s, because the argument is matched to the
// placeholder by position and type.
String ZuzMsg_FieldNotFound;
String ZuzMsg_BDEAlias;
String ZuzMsg_ADOConnection;
String ZuzMsg_CrossTab;
String ZuzMsg_SelectTextFile;
String ZuzMsg_SaveTextFile;
// Messages and captions for Excel sources stand mixed here. ZuzMsg_ExcelFile is simply "Excel",
// whereas the other three are complete messages. The range message includes its own example of the
// expected input, "From A1 to A10".
String ZuzMsg_ExcelEmptyFile;
String ZuzMsg_ExcelFile;
String ZuzMsg_ExcelSheetEmpty;
String ZuzMsg_ExcelRangeMissing;
String ZuzMsg_XMLFile;
String ZuzMsg_Import;
// Start of the ZuzCommanMsg texts. The plain names such as Rotate, Move, Zoom and Depth are
// captions, the forms Rotating, Moving, Zooming and Depthing take numbers, and the names ending in
// Label are prompts for the user. Choosing the wrong form would show raw placeholders or lose the
// values.
String ZuzCommanMsg_Normal;
String ZuzCommanMsg_Edit;
String ZuzCommanMsg_Print;
String ZuzCommanMsg_Copy;
String ZuzCommanMsg_Save;
String ZuzCommanMsg_3D;
// Takes two whole numbers, rotation first and elevation second: 345 and 15 give "Rotation: 345°
// Elevation: 15°". Since %d takes its arguments in order, a translation has to name rotation first
// too. The degree sign is not ASCII, so the source file must keep its encoding when it is saved.
String ZuzCommanMsg_Rotating;
String ZuzCommanMsg_Rotate;
// Takes the horizontal offset first and the vertical one second; -20 and 5 give "Horiz. Offset:
// -20 Vert. Offset: 5". Swapped arguments would go unnoticed by the compiler, as both are whole
// numbers.
String ZuzCommanMsg_Moving;
String ZuzCommanMsg_Move;
// The doubled percent sign stands for one printed sign, so 120 gives "Zoom: 120 %". A single one
// at the end would be read as the start of another placeholder. ZuzCommanMsg_Depthing has the same
// form.
String ZuzCommanMsg_Zooming;
String ZuzCommanMsg_Zoom;
String ZuzCommanMsg_Depthing;
String ZuzCommanMsg_Depth;
String ZuzCommanMsg_Chart;
String ZuzCommanMsg_Panel;
// The four prompts from here to ZuzCommanMsg_DepthLabel each have one %s, the place for what is to
// be dragged: with "Left button" this one reads "Drag Left button to Rotate".
// ZuzCommanMsg_NormalLabel and ZuzCommanMsg_NormalPieLabel have no placeholder and are shown as
// they are.
String ZuzCommanMsg_RotateLabel;
String ZuzCommanMsg_MoveLabel;
String ZuzCommanMsg_ZoomLabel;
String ZuzCommanMsg_DepthLabel;
String ZuzCommanMsg_NormalLabel;
String ZuzCommanMsg_NormalPieLabel;
// Takes the slice number and then the amount: 2 and 25 give "Slice: 2 Exploded: 25 %". As with the
// zoom text, the doubled percent sign prints once.
String ZuzCommanMsg_PieExploding;
// The category texts "Chart" and "Chart Series" group the actions whose captions and hints follow.
// ZuzCommanMsg_Chart is also "Chart" but is a separate variable.
String ZuzMsg_CategoryChartActions;
String ZuzMsg_CategorySeriesActions;
// Each action here has a caption with an access key and, under the same name plus Hint, a longer
// text without one. In "&3D" the key is the digit 3.
String ZuzMsg_Action3D;
String ZuzMsg_Action3DHint;
String ZuzMsg_ActionSeriesActive;
String ZuzMsg_ActionSeriesActiveHint;
// From this pair on the hint is defined before its caption, the reverse of the two pairs above.
// That is easy to miss when copying a pair for a new action, because both parts are strings and a
// swap shows only on screen.
String ZuzMsg_ActionEditHint;
String ZuzMsg_ActionEdit;
String ZuzMsg_ActionCopyHint;
String ZuzMsg_ActionCopy;
// The hint says "Print preview Chart" while the caption is "&Print...", whose dots suggest that a
// further step follows. "&Edit..." and "&Save..." end in the same way.
String ZuzMsg_ActionPrintHint;
String ZuzMsg_ActionPrint;
String ZuzMsg_ActionAxesHint;
String ZuzMsg_ActionAxes;
String ZuzMsg_ActionGridsHint;
String ZuzMsg_ActionGrids;
String ZuzMsg_ActionLegendHint;
String ZuzMsg_ActionLegend;
// Only a hint stands here for editing a series; the table has no caption under the matching name.
String ZuzMsg_ActionSeriesEditHint;
String ZuzMsg_ActionSeriesMarksHint;
String ZuzMsg_ActionSeriesMarks;
String ZuzMsg_ActionSaveHint;
String ZuzMsg_ActionSave;

namespace {
// One row per variable: its name as a string, its address and its English text. The rows are
// constant, but the variables they point to are not, so the table can stay fixed while the texts
// change. It sits in an unnamed namespace, and other files reach it only through
// ZuzProConstMessages.
const TZuzMessage ProTexts[] = {
    {"ZuzMsg_GalleryTernary", &ZuzMsg_GalleryTernary, "Ternary"},
    {"ZuzMsg_GalleryPointError", &ZuzMsg_GalleryPointError, "Error Point"},
    {"ZuzMsg_GalleryPoint3DError", &ZuzMsg_GalleryPoint3DError, "Error Point3D"},
    {"ZuzMsg_GalleryActivityGauge", &ZuzMsg_GalleryActivityGauge, "Activity Gauge"},
    {"ZuzMsg_GalleryEqualizerSeries", &ZuzMsg_GalleryEqualizerSeries, "Equalizer"},
    {"ZuzMsg_GalleryPolar", &ZuzMsg_GalleryPolar, "Polar"},
    {"ZuzMsg_GalleryCandle", &ZuzMsg_GalleryCandle, "Candle"},
    {"ZuzMsg_GalleryVolume", &ZuzMsg_GalleryVolume, "Volume"},
    {"ZuzMsg_GallerySurface", &ZuzMsg_GallerySurface, "Surface"},
    {"ZuzMsg_GalleryContour", &ZuzMsg_GalleryContour, "Contour"},
    {"ZuzMsg_GalleryBezier", &ZuzMsg_GalleryBezier, "Bezier"},
    {"ZuzMsg_GalleryPoint3D", &ZuzMsg_GalleryPoint3D, "Point 3D"},
    {"ZuzMsg_GalleryRadar", &ZuzMsg_GalleryRadar, "Radar"},
    {"ZuzMsg_GalleryCursor", &ZuzMsg_GalleryCursor, "Cursor"},
    {"ZuzMsg_GalleryBar3D", &ZuzMsg_GalleryBar3D, "Bar 3D"},
    {"ZuzMsg_GalleryBigCandle", &ZuzMsg_GalleryBigCandle, "Big Candle"},
    {"ZuzMsg_GalleryLinePoint", &ZuzMsg_GalleryLinePoint, "Line Point"},
    {"ZuzMsg_GalleryHistogram", &ZuzMsg_GalleryHistogram, "Histogram"},
    {"ZuzMsg_GalleryWaterFall", &ZuzMsg_GalleryWaterFall, "Water Fall"},
    {"ZuzMsg_GalleryWindRose", &ZuzMsg_GalleryWindRose, "Wind Rose"},
    {"ZuzMsg_GalleryClock", &ZuzMsg_GalleryClock, "Clock"},
    {"ZuzMsg_GalleryColorGrid", &ZuzMsg_GalleryColorGrid, "Color Grid"},
    {"ZuzMsg_GalleryBoxPlot", &ZuzMsg_GalleryBoxPlot, "BoxPlot"},
    {"ZuzMsg_GalleryHorizBoxPlot", &ZuzMsg_GalleryHorizBoxPlot, "Horizontal\nBoxPlot"},
    {"ZuzMsg_GalleryBarJoin", &ZuzMsg_GalleryBarJoin, "Bar Join"},
    {"ZuzMsg_GallerySmith", &ZuzMsg_GallerySmith, "Smith"},
    {"ZuzMsg_GalleryPyramid", &ZuzMsg_GalleryPyramid, "Pyramid"},
    {"ZuzMsg_GalleryMap", &ZuzMsg_GalleryMap, "Map"},
    {"ZuzMsg_GalleryVolumePipe", &ZuzMsg_GalleryVolumePipe, "VolumePipe"},
    {"ZuzMsg_GalleryErrorBar", &ZuzMsg_GalleryErrorBar, "Error Bar"},
    {"ZuzMsg_GalleryError", &ZuzMsg_GalleryError, "Error"},
    {"ZuzMsg_GalleryHighLow", &ZuzMsg_GalleryHighLow, "High-Low"},
    {"ZuzMsg_GalleryTriSurface", &ZuzMsg_GalleryTriSurface, "Triangle Surf."},
    {"ZuzMsg_FunnelSeries", &ZuzMsg_FunnelSeries, "Funnel"},
    {"ZuzMsg_CalendarSeries", &ZuzMsg_CalendarSeries, "Calendar"},
    {"ZuzMsg_DeltaPointSeries", &ZuzMsg_DeltaPointSeries, "DeltaPoint"},
    {"ZuzMsg_ImagePointSeries", &ZuzMsg_ImagePointSeries, "ImagePoint"},
    {"ZuzMsg_ImageBarSeries", &ZuzMsg_ImageBarSeries, "ImageBar"},
    {"ZuzMsg_GalleryPointFigure", &ZuzMsg_GalleryPointFigure, "Point & Figure"},
    {"ZuzMsg_GalleryGauge", &ZuzMsg_GalleryGauge, "Gauge"},
    {"ZuzMsg_GalleryVector3D", &ZuzMsg_GalleryVector3D, "Vector 3D"},
    {"ZuzMsg_GalleryTower", &ZuzMsg_GalleryTower, "Tower"},
    {"ZuzMsg_GalleryBubble3D", &ZuzMsg_GalleryBubble3D, "Bubble 3D"},
    {"ZuzMsg_GalleryHorizHistogram", &ZuzMsg_GalleryHorizHistogram, "Horizontal\nHistogram"},
    {"ZuzMsg_GalleryPolarBar", &ZuzMsg_GalleryPolarBar, "Polar Bar"},
    {"ZuzMsg_IsoSurfaceSeries", &ZuzMsg_IsoSurfaceSeries, "Iso-Surface"},
    {"ZuzMsg_GalleryDarvas", &ZuzMsg_GalleryDarvas, "Darvas"},
    {"ZuzMsg_GalleryHighLowLine", &ZuzMsg_GalleryHighLowLine, "HighLow Line"},
    {"ZuzMsg_PolarGridSeries", &ZuzMsg_PolarGridSeries, "Polar Grid"},
    {"ZuzMsg_GalleryOrgSeries", &ZuzMsg_GalleryOrgSeries, "Org.Chart"},
    {"ZuzMsg_GalleryTagCloud", &ZuzMsg_GalleryTagCloud, "Tag Cloud"},
    {"ZuzMsg_GalleryRenko", &ZuzMsg_GalleryRenko, "Renko"},
    {"ZuzMsg_GalleryKagi", &ZuzMsg_GalleryKagi, "Kagi"},
    {"ZuzMsg_NumericGauge", &ZuzMsg_NumericGauge, "Numeric\nGauge"},
    {"ZuzMsg_CircularGauge", &ZuzMsg_CircularGauge, "Circular\nGauge"},
    {"ZuzMsg_LEDGauge", &ZuzMsg_LEDGauge, "LED"},
    {"ZuzMsg_LinearGauge", &ZuzMsg_LinearGauge, "Linear\nGauge"},
    {"ZuzMsg_LinearGaugeVertical", &ZuzMsg_LinearGaugeVertical, "Vertical Gauge"},
    {"ZuzMsg_GalleryRose", &ZuzMsg_GalleryRose, "Rose"},
    {"ZuzMsg_KnobGauge", &ZuzMsg_KnobGauge, "KnobGauge"},
    {"ZuzMsg_GalleryTreeMapSeries", &ZuzMsg_GalleryTreeMapSeries, "TreeMap"},
    {"ZuzMsg_EquiVolumeSeries", &ZuzMsg_EquiVolumeSeries, "EquiVolume"},
    {"ZuzMsg_GalleryPolarContour", &ZuzMsg_GalleryPolarContour, "Polar Contour"},
    {"ZuzMsg_GalleryBubbleCloud", &ZuzMsg_GalleryBubbleCloud, "Bubble Cloud"},
    {"ZuzMsg_GalleryDoubleBar", &ZuzMsg_GalleryDoubleBar, "Double Horiz. Bar"},
    {"ZuzMsg_GalleryBoolean", &ZuzMsg_GalleryBoolean, "Boolean"},
    {"ZuzMsg_GalleryBinary", &ZuzMsg_GalleryBinary, "Binary"},
    {"ZuzMsg_GalleryDigital", &ZuzMsg_GalleryDigital, "Digital"},
    {"ZuzMsg_ActivityGauge", &ZuzMsg_ActivityGauge, "Activity\nGauge"},
    {"ZuzMsg_EqualizerSeries", &ZuzMsg_EqualizerSeries, "Equalizer Series"},
    {"ZuzMsg_GalleryWorld", &ZuzMsg_GalleryWorld, "World"},
    {"ZuzMsg_GalleryAfrica", &ZuzMsg_GalleryAfrica, "Africa"},
    {"ZuzMsg_GalleryAsia", &ZuzMsg_GalleryAsia, "Asia"},
    {"ZuzMsg_GalleryAustralia", &ZuzMsg_GalleryAustralia, "Australia"},
    {"ZuzMsg_GalleryCentralAmerica", &ZuzMsg_GalleryCentralAmerica, "Central America"},
    {"ZuzMsg_GalleryEurope", &ZuzMsg_GalleryEurope, "Europe"},
    {"ZuzMsg_GalleryEurope15", &ZuzMsg_GalleryEurope15, "Europe 15"},
    {"ZuzMsg_GalleryEurope28", &ZuzMsg_GalleryEurope28, "Europe 28"},
    {"ZuzMsg_GallerySpain", &ZuzMsg_GallerySpain, "Spain"},
    {"ZuzMsg_GalleryMiddleEast", &ZuzMsg_GalleryMiddleEast, "Middle East"},
    {"ZuzMsg_GalleryNorthAmerica", &ZuzMsg_GalleryNorthAmerica, "North America"},
    {"ZuzMsg_GallerySouthAmerica", &ZuzMsg_GallerySouthAmerica, "South America"},
    {"ZuzMsg_GalleryUSA", &ZuzMsg_GalleryUSA, "USA"},
    {"ZuzMsg_GalleryUSAHawaiiAlaska", &ZuzMsg_GalleryUSAHawaiiAlaska, "USA with Hawaii and Alaska"},
    {"ZuzMsg_GalleryEurAsia", &ZuzMsg_GalleryEurAsia, "Eurasia"},
    {"ZuzMsg_GalleryUK", &ZuzMsg_GalleryUK, "United Kingdom"},
    {"ZuzMsg_GalleryGermany", &ZuzMsg_GalleryGermany, "Germany"},
    {"ZuzMsg_GalleryUSACounties", &ZuzMsg_GalleryUSACounties, "USA Counties"},
    {"ZuzMsg_GalleryUSAAlaskaCounties", &ZuzMsg_GalleryUSAAlaskaCounties, "USA Counties with Alaska"},
    {"ZuzMsg_GalleryJapan", &ZuzMsg_GalleryJapan, "Japan"},
    {"ZuzMsg_GalleryChina", &ZuzMsg_GalleryChina, "China"},
    {"ZuzMsg_GalleryChinaProvinces", &ZuzMsg_GalleryChinaProvinces, "China Provinces"},
    {"ZuzMsg_GalleryFrance", &ZuzMsg_GalleryFrance, "France"},
    {"ZuzMsg_GalleryAustraliaStates", &ZuzMsg_GalleryAustraliaStates, "Australia States"},
    {"ZuzMsg_GalleryAustraliaCounties", &ZuzMsg_GalleryAustraliaCounties, "Australia Counties"},
    {"ZuzMsg_FunctionCentroid", &ZuzMsg_FunctionCentroid, "Centroid"},
    {"ZuzMsg_FunctionMomentum", &ZuzMsg_FunctionMomentum, "Momentum"},
    {"ZuzMsg_FunctionMomentumDiv", &ZuzMsg_FunctionMomentumDiv, "Momentum\nDivision"},
    {"ZuzMsg_FunctionExpAverage", &ZuzMsg_FunctionExpAverage, "Exponential\nAverage"},
    {"ZuzMsg_FunctionMovingAverage", &ZuzMsg_FunctionMovingAverage, "Moving\nAverage"},
    {"ZuzMsg_FunctionExpMovAve", &ZuzMsg_FunctionExpMovAve, "Exp.Moving\nAverage"},
    {"ZuzMsg_FunctionRSI", &ZuzMsg_FunctionRSI, "R.S.I."},
    {"ZuzMsg_FunctionCurveFitting", &ZuzMsg_FunctionCurveFitting, "Curve Fitting"},
    {"ZuzMsg_FunctionTrend", &ZuzMsg_FunctionTrend, "Trend"},
    {"ZuzMsg_FunctionExpTrend", &ZuzMsg_FunctionExpTrend, "Exponential\nTrend"},
    {"ZuzMsg_FunctionLogTrend", &ZuzMsg_FunctionLogTrend, "Log.\nTrend"},
    {"ZuzMsg_FunctionCumulative", &ZuzMsg_FunctionCumulative, "Cumulative"},
    {"ZuzMsg_FunctionStdDeviation", &ZuzMsg_FunctionStdDeviation, "Standard\nDeviation"},
    {"ZuzMsg_FunctionBollinger", &ZuzMsg_FunctionBollinger, "Bollinger\nbands"},
    {"ZuzMsg_FunctionRMS", &ZuzMsg_FunctionRMS, "Root Mean\nSquare"},
    {"ZuzMsg_FunctionMACD", &ZuzMsg_FunctionMACD, "MACD"},
    {"ZuzMsg_FunctionStochastic", &ZuzMsg_FunctionStochastic, "Stochastic"},
    {"ZuzMsg_FunctionADX", &ZuzMsg_FunctionADX, "ADX"},
    {"ZuzMsg_FunctionCount", &ZuzMsg_FunctionCount, "Count"},
    {"ZuzMsg_FunctionCross", &ZuzMsg_FunctionCross, "Cross Points"},
    {"ZuzMsg_FunctionCompress", &ZuzMsg_FunctionCompress, "Compression"},
    {"ZuzMsg_FunctionCLV", &ZuzMsg_FunctionCLV, "Close Location\nValue"},
    {"ZuzMsg_FunctionOBV", &ZuzMsg_FunctionOBV, "On Balance\nVolume"},
    {"ZuzMsg_FunctionCCI", &ZuzMsg_FunctionCCI, "Commodity\nChannel Index"},
    {"ZuzMsg_FunctionPVO", &ZuzMsg_FunctionPVO, "Volume\nOscillator"},
    {"ZuzMsg_FunctionPerf", &ZuzMsg_FunctionPerf, "Performance"},
    {"ZuzMsg_FunctionCorrelation", &ZuzMsg_FunctionCorrelation, "Correlation"},
    {"ZuzMsg_FunctionVariance", &ZuzMsg_FunctionVariance, "Variance"},
    {"ZuzMsg_FunctionPerimeter", &ZuzMsg_FunctionPerimeter, "Perimeter"},
    {"ZuzMsg_FunctionDownSampling", &ZuzMsg_FunctionDownSampling, "Downsampling"},
    {"ZuzMsg_HistogramFunction", &ZuzMsg_HistogramFunction, "Histogram"},
    {"ZuzMsg_FunctionPercentage", &ZuzMsg_FunctionPercentage, "Percentage\nChange"},
    {"ZuzMsg_FunctionSlope", &ZuzMsg_FunctionSlope, "Slope"},
    {"ZuzMsg_FunctionMoneyFlow", &ZuzMsg_FunctionMoneyFlow, "Money Flow"},
    {"ZuzMsg_FunctionSkewness", &ZuzMsg_FunctionSkewness, "Skewness"},
    {"ZuzMsg_FunctionKurtosis", &ZuzMsg_FunctionKurtosis, "Kurtosis"},
    {"ZuzMsg_FunctionATR", &ZuzMsg_FunctionATR, "ATR"},
    {"ZuzMsg_FunctionRVI", &ZuzMsg_FunctionRVI, "RVI"},
    {"ZuzMsg_FunctionAO", &ZuzMsg_FunctionAO, "Awesome\nOscillator"},
    {"ZuzMsg_FunctionAC", &ZuzMsg_FunctionAC, "Accelerator\nDecelerator"},
    {"ZuzMsg_FunctionSMMA", &ZuzMsg_FunctionSMMA, "Smoothed\nMoving Average"},
    {"ZuzMsg_FunctionAlligator", &ZuzMsg_FunctionAlligator, "Alligator"},
    {"ZuzMsg_FunctionGator", &ZuzMsg_FunctionGator, "Gator\nOscillator"},
    {"ZuzMsg_CandleBar", &ZuzMsg_CandleBar, "Bar"},
    {"ZuzMsg_CandleNoOpen", &ZuzMsg_CandleNoOpen, "No Open"},
    {"ZuzMsg_CandleNoClose", &ZuzMsg_CandleNoClose, "No Close"},
    {"ZuzMsg_NoHigh", &ZuzMsg_NoHigh, "No High"},
    {"ZuzMsg_NoLow", &ZuzMsg_NoLow, "No Low"},
    {"ZuzMsg_SmithResistance", &ZuzMsg_SmithResistance, "Resistance"},
    {"ZuzMsg_SmithReactance", &ZuzMsg_SmithReactance, "Reactance"},
    {"ZuzMsg_FunnelSegment", &ZuzMsg_FunnelSegment, "Segment "},
    {"ZuzMsg_FunnelExceed", &ZuzMsg_FunnelExceed, "Exceeds quota"},
    {"ZuzMsg_ChangeToolName", &ZuzMsg_ChangeToolName, "Change tool name"},
    {"ZuzMsg_NewToolName", &ZuzMsg_NewToolName, "New tool name?"},
    {"ZuzMsg_CursorTool", &ZuzMsg_CursorTool, "Cursor"},
    {"ZuzMsg_DragMarksTool", &ZuzMsg_DragMarksTool, "Drag Marks"},
    {"ZuzMsg_AxisArrowTool", &ZuzMsg_AxisArrowTool, "Axis Arrows"},
    {"ZuzMsg_DrawLineTool", &ZuzMsg_DrawLineTool, "Draw Line"},
    {"ZuzMsg_NearestTool", &ZuzMsg_NearestTool, "Nearest Point"},
    {"ZuzMsg_ColorBandTool", &ZuzMsg_ColorBandTool, "Color Band"},
    {"ZuzMsg_ColorLineTool", &ZuzMsg_ColorLineTool, "Color Line"},
    {"ZuzMsg_RotateTool", &ZuzMsg_RotateTool, "Rotate"},
    {"ZuzMsg_ImageTool", &ZuzMsg_ImageTool, "Image"},
    {"ZuzMsg_MarksTipTool", &ZuzMsg_MarksTipTool, "Mark Tips"},
    {"ZuzMsg_AnnotationTool", &ZuzMsg_AnnotationTool, "Annotation"},
    {"ZuzMsg_PageNumber", &ZuzMsg_PageNumber, "Page Number"},
    {"ZuzMsg_DragPoint", &ZuzMsg_DragPoint, "Drag Point"},
    {"ZuzMsg_GridTranspose", &ZuzMsg_GridTranspose, "3D Grid Transpose"},
    {"ZuzMsg_ExtraLegendTool", &ZuzMsg_ExtraLegendTool, "Extra Legend"},
    {"ZuzMsg_GanttTool", &ZuzMsg_GanttTool, "Gantt Drag"},
    {"ZuzMsg_GridBandTool", &ZuzMsg_GridBandTool, "Grid Band"},
    {"ZuzMsg_PieTool", &ZuzMsg_PieTool, "Pie Slices"},
    {"ZuzMsg_LightTool", &ZuzMsg_LightTool, "2D Lighting"},
    {"ZuzMsg_SurfaceNearestTool", &ZuzMsg_SurfaceNearestTool, "Surface Nearest"},
    {"ZuzMsg_AxisScrollTool", &ZuzMsg_AxisScrollTool, "Axis Scroll"},
    {"ZuzMsg_RectangleTool", &ZuzMsg_RectangleTool, "Rectangle"},
    {"ZuzMsg_ClipSeries", &ZuzMsg_ClipSeries, "Clip Series"},
    {"ZuzMsg_SeriesBandTool", &ZuzMsg_SeriesBandTool, "Series Band"},
    {"ZuzMsg_SelectorTool", &ZuzMsg_SelectorTool, "Selector"},
    {"ZuzMsg_LegendScrollBar", &ZuzMsg_LegendScrollBar, "Legend Scrollbar"},
    {"ZuzMsg_DataTableTool", &ZuzMsg_DataTableTool, "Data Table"},
    {"ZuzMsg_VideoTool", &ZuzMsg_VideoTool, "Video creator"},
    {"ZuzMsg_VideoToolDesc", &ZuzMsg_VideoToolDesc, "Creates an AVI video with Chart images"},
    {"ZuzMsg_VideoPlayerTool", &ZuzMsg_VideoPlayerTool, "Video player"},
    {"ZuzMsg_VideoPlayerToolDesc", &ZuzMsg_VideoPlayerToolDesc, "Play videos inside Chart regions"},
    {"ZuzMsg_CursorToolDesc", &ZuzMsg_CursorToolDesc, "Displays draggable Cursor lines on top of Series."},
    {"ZuzMsg_DragMarksDesc", &ZuzMsg_DragMarksDesc, "Moves Series marks when dragging them with mouse."},
    {"ZuzMsg_DragPointDesc", &ZuzMsg_DragPointDesc, "Moves a Series point when dragging it with mouse."},
    {"ZuzMsg_DrawLineDesc", &ZuzMsg_DrawLineDesc, "Allows drawing custom lines by dragging the mouse."},
    {"ZuzMsg_ExtraLegendDesc", &ZuzMsg_ExtraLegendDesc, "Displays a custom legend at any location inside Chart."},
    {"ZuzMsg_GanttToolDesc", &ZuzMsg_GanttToolDesc, "Allows dragging and resizing Gantt bars."},
    {"ZuzMsg_MarksTipDesc", &ZuzMsg_MarksTipDesc,
     "Displays \"tips\" or \"hints\" when the end-user moves or clicks the mouse over a series point."},
    {"ZuzMsg_NearestToolDesc", &ZuzMsg_NearestToolDesc,
     "Displays a graphical signal when the mouse is moving near a series point."},
    {"ZuzMsg_PieToolDesc", &ZuzMsg_PieToolDesc, "Outlines or expands Pie slices when moving or clicking with mouse."},
    {"ZuzMsg_AxisArrowDesc", &ZuzMsg_AxisArrowDesc,
     "Displays clickable arrows at axis start and ending points, to scroll axis."},
    {"ZuzMsg_ColorBandDesc", &ZuzMsg_ColorBandDesc,
     "Displays a coloured rectangle (band) at the specified axis and position."},
    {"ZuzMsg_ColorLineDesc", &ZuzMsg_ColorLineDesc, "Displays a draggable line across axes."},
    {"ZuzMsg_GridBandDesc", &ZuzMsg_GridBandDesc,
     "Grid Band tool, use it to display a coloured rectangles (bands) at the grid lines of the specified axis and "
     "position."},
    {"ZuzMsg_GridTransposeDesc", &ZuzMsg_GridTransposeDesc, "Exchanges the X and Z coordinates of a 3D grid series."},
    {"ZuzMsg_AnnotationDesc", &ZuzMsg_AnnotationDesc, "Displays custom text at any location inside Chart."},
    {"ZuzMsg_RectangleToolDesc", &ZuzMsg_RectangleToolDesc,
     "Displays custom text at any location inside Chart within a resizable box."},
    {"ZuzMsg_RotateDesc", &ZuzMsg_RotateDesc, "Allows rotating Chart dragging with mouse button."},
    {"ZuzMsg_ImageToolDesc", &ZuzMsg_ImageToolDesc,
     "Displays a picture using the specified Series axes as boundaries. When the axis are zoomed or scrolled, the "
     "picture will follow the new boundaries."},
    {"ZuzMsg_LightToolDesc", &ZuzMsg_LightToolDesc, "Displays a 2 dimensional \"light\" effect over the chart Canvas."},
    {"ZuzMsg_SurfaceNearestDesc", &ZuzMsg_SurfaceNearestDesc,
     "Displays a visual indication of selecting a Surface cell when the user moves the mouse over a surface "
     "series."},
    {"ZuzMsg_AxisScrollDesc", &ZuzMsg_AxisScrollDesc, "Allows the scrolling of Axes by mouse dragging"},
    {"ZuzMsg_LegendScrollBarDesc", &ZuzMsg_LegendScrollBarDesc,
     "Displays a scrollbar at Chart Legend to enable scroll it by dragging the mouse."},
    {"ZuzMsg_ClipSeriesDesc", &ZuzMsg_ClipSeriesDesc,
     "Restricts Series painting outside Series associated axes boundaries."},
    {"ZuzMsg_SelectorDesc", &ZuzMsg_SelectorDesc, "Enables selecting and dragging Chart items and annotations."},
    {"ZuzMsg_StatsToolDesc", &ZuzMsg_StatsToolDesc, "Reports statistical information about Series data."},
    {"ZuzMsg_PageNumberDesc", &ZuzMsg_PageNumberDesc,
     "Shows current chart Page number and total number of Pages in chart."},
    {"ZuzMsg_TransposeSeries", &ZuzMsg_TransposeSeries, "Transpose Series"},
    {"ZuzMsg_TransposeSeriesDesc", &ZuzMsg_TransposeSeriesDesc, "Swaps Series rows and columns."},
    {"ZuzMsg_GridTranspDesc", &ZuzMsg_GridTranspDesc, "Swaps 3D Series XYZ cell data (X by Z)"},
    {"ZuzMsg_LegendScrollDesc", &ZuzMsg_LegendScrollDesc, "Scrolls the legend items."},
    {"ZuzMsg_DataTableDesc", &ZuzMsg_DataTableDesc, "Displays a grid with Series data values."},
    {"ZuzMsg_SeriesBandDesc", &ZuzMsg_SeriesBandDesc, "Fills the region between two Series."},
    {"ZuzMsg_FullScreen", &ZuzMsg_FullScreen, "Full Screen"},
    {"ZuzMsg_FullScreenDesc", &ZuzMsg_FullScreenDesc, "Show Chart maximized to full screen"},
    {"ZuzMsg_MagnifyTool", &ZuzMsg_MagnifyTool, "Magnify"},
    {"ZuzMsg_MagnifyToolDesc", &ZuzMsg_MagnifyToolDesc, "Magnifies a portion of chart"},
    {"ZuzMsg_Fader", &ZuzMsg_Fader, "Fader"},
    {"ZuzMsg_FaderDesc", &ZuzMsg_FaderDesc, "Fade-in or fade-out Chart animation"},
    {"ZuzMsg_SubChartTool", &ZuzMsg_SubChartTool, "SubChart"},
    {"ZuzMsg_SubChartDesc", &ZuzMsg_SubChartDesc, "Multiple Charts inside a single Chart"},
    {"ZuzMsg_AntiAliasDesc", &ZuzMsg_AntiAliasDesc, "Improves display of diagonal and curved lines, removing zig-zag."},
    {"ZuzMsg_SeriesRegion", &ZuzMsg_SeriesRegion, "Region"},
    {"ZuzMsg_SeriesRegionDesc", &ZuzMsg_SeriesRegionDesc, "Fills the region between a fixed value and Series points."},
    {"ZuzMsg_Text3D", &ZuzMsg_Text3D, "Text 3D"},
    {"ZuzMsg_Text3DDesc", &ZuzMsg_Text3DDesc, "Displays text with 3D font and 3D rotation."},
    {"ZuzMsg_BannerTool", &ZuzMsg_BannerTool, "Banner"},
    {"ZuzMsg_BannerToolDesc", &ZuzMsg_BannerToolDesc, "Scrolling and blinking text"},
    {"ZuzMsg_FrameTool", &ZuzMsg_FrameTool, "Frame"},
    {"ZuzMsg_FrameToolDesc", &ZuzMsg_FrameToolDesc, "Draws a decorating frame around Chart panel"},
    {"ZuzMsg_LegendPalette", &ZuzMsg_LegendPalette, "Legend Palette"},
    {"ZuzMsg_LegendPaletteDesc", &ZuzMsg_LegendPaletteDesc, "Displays legend made with 3D series palette colors"},
    {"ZuzMsg_Statistics", &ZuzMsg_Statistics, "Statistics"},
    {"ZuzMsg_ZuzScrollBar", &ZuzMsg_ZuzScrollBar, "Scrollbar"},
    {"ZuzMsg_LinkTool", &ZuzMsg_LinkTool, "Link"},
    {"ZuzMsg_LinkToolDesc", &ZuzMsg_LinkToolDesc, "Displays clickable text to navigate to a URL internet address."},
    {"ZuzMsg_Fibonacci", &ZuzMsg_Fibonacci, "Fibonacci"},
    {"ZuzMsg_FibonacciDesc", &ZuzMsg_FibonacciDesc, "Draws Fibonacci arcs and fans over financial data."},
    {"ZuzMsg_ToolArrow", &ZuzMsg_ToolArrow, "Arrow"},
    {"ZuzMsg_ToolArrowDesc", &ZuzMsg_ToolArrowDesc, "Draw arrows at any angle, size and position."},
    {"ZuzMsg_CustomLegendTool", &ZuzMsg_CustomLegendTool, "Custom Legend"},
    {"ZuzMsg_CustomLegendToolDesc", &ZuzMsg_CustomLegendToolDesc,
     "Allows to customize a Grid for custom legend purpose."},
    {"ZuzMsg_AxisBreaksTool", &ZuzMsg_AxisBreaksTool, "Axis Breaks"},
    {"ZuzMsg_AxisBreaksToolDesc", &ZuzMsg_AxisBreaksToolDesc, "Enables removal of specified axis segments"},
    {"ZuzMsg_ScrollPagerTool", &ZuzMsg_ScrollPagerTool, "ScrollPager"},
    {"ZuzMsg_ScrollPagerDesc", &ZuzMsg_ScrollPagerDesc,
     "Creates a SubChart showing a scrollable overview of a large dataset."},
    {"ZuzMsg_ClusteringTool", &ZuzMsg_ClusteringTool, "Clustering"},
    {"ZuzMsg_ClusteringDesc", &ZuzMsg_ClusteringDesc, "Perform \"clustering\" on your data."},
    {"ZuzMsg_RepaintMonitor", &ZuzMsg_RepaintMonitor, "Repaint Monitor"},
    {"ZuzMsg_RepaintMonitorDesc", &ZuzMsg_RepaintMonitorDesc,
     "Displays current repaint speed in Frames Per Second, and the total count of painted frames."},
    {"ZuzMsg_ChartImageDesc", &ZuzMsg_ChartImageDesc, "Displays a picture of another chart."},
    {"ZuzMsg_AxisScrollBarTool", &ZuzMsg_AxisScrollBarTool, "Axis ScrollBar"},
    {"ZuzMsg_AxisScrollBarDesc", &ZuzMsg_AxisScrollBarDesc, "Scrolls an Axis"},
    {"ZuzMsg_ChangeAnimationName", &ZuzMsg_ChangeAnimationName, "Change animation name"},
    {"ZuzMsg_NewAnimationName", &ZuzMsg_NewAnimationName, "New animation name?"},
    {"ZuzMsg_ExpandAnimation", &ZuzMsg_ExpandAnimation, "Expand"},
    {"ZuzMsg_ExpandAnimationDesc", &ZuzMsg_ExpandAnimationDesc, "Expands a chart object by a given size."},
    {"ZuzMsg_Animate", &ZuzMsg_Animate, "Animate"},
    {"ZuzMsg_Stop", &ZuzMsg_Stop, "Stop"},
    {"ZuzMsg_Animation", &ZuzMsg_Animation, "Animation"},
    {"ZuzMsg_LineAnimation", &ZuzMsg_LineAnimation, "Progressive Lines"},
    {"ZuzMsg_SeriesTransition", &ZuzMsg_SeriesTransition, "Series Transition"},
    {"ZuzMsg_SeriesAnimTool", &ZuzMsg_SeriesAnimTool, "Series Animation"},
    {"ZuzMsg_SeriesAnimationDesc", &ZuzMsg_SeriesAnimationDesc, "Animate Series points"},
    {"ZuzMsg_Play", &ZuzMsg_Play, "&Play"},
    {"ZuzMsg_TemplateStackedBars", &ZuzMsg_TemplateStackedBars, "Stacked Bars"},
    {"ZuzMsg_TemplateLineandPoint", &ZuzMsg_TemplateLineandPoint, "Line and Point"},
    {"ZuzMsg_TemplateConcentricDonuts", &ZuzMsg_TemplateConcentricDonuts, "Concentric Donuts"},
    {"ZuzMsg_TemplateFinancialStocks", &ZuzMsg_TemplateFinancialStocks, "Financial Stocks"},
    {"ZuzMsg_TemplateXYZData", &ZuzMsg_TemplateXYZData, "XYZ Data"},
    {"ZuzMsg_AsBMP", &ZuzMsg_AsBMP, "as &Bitmap"},
    {"ZuzMsg_BMPFilter", &ZuzMsg_BMPFilter, "Bitmaps (*.bmp)|*.bmp"},
    {"ZuzMsg_AsEMF", &ZuzMsg_AsEMF, "as &Metafile"},
    {"ZuzMsg_EMFFilter", &ZuzMsg_EMFFilter, "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf"},
    {"ZuzMsg_AsJPEG", &ZuzMsg_AsJPEG, "as &JPEG"},
    {"ZuzMsg_JPEGFilter", &ZuzMsg_JPEGFilter, "JPEG files (*.jpg)|*.jpg"},
    {"ZuzMsg_AsGIF", &ZuzMsg_AsGIF, "as &GIF"},
    {"ZuzMsg_GIFFilter", &ZuzMsg_GIFFilter, "GIF files (*.gif)|*.gif"},
    {"ZuzMsg_AsPNG", &ZuzMsg_AsPNG, "as &PNG"},
    {"ZuzMsg_PNGFilter", &ZuzMsg_PNGFilter, "PNG files (*.png)|*.png"},
    {"ZuzMsg_AsPCX", &ZuzMsg_AsPCX, "as PC&X"},
    {"ZuzMsg_PCXFilter", &ZuzMsg_PCXFilter, "PCX files (*.pcx)|*.pcx"},
    {"ZuzMsg_AsVML", &ZuzMsg_AsVML, "as &VML (HTM)"},
    {"ZuzMsg_VMLFilter", &ZuzMsg_VMLFilter, "VML files (*.htm)|*.htm"},
    {"ZuzMsg_TextFile", &ZuzMsg_TextFile, "Text File"},
    {"ZuzMsg_NativeFilter", &ZuzMsg_NativeFilter, "VizUdozu files"},
    {"ZuzMsg_AsPDF", &ZuzMsg_AsPDF, "as &PDF"},
    {"ZuzMsg_PDFFilter", &ZuzMsg_PDFFilter, "PDF files (*.pdf)|*.pdf"},
    {"ZuzMsg_AsPS", &ZuzMsg_AsPS, "as PostScript"},
    {"ZuzMsg_PSFilter", &ZuzMsg_PSFilter, "PostScript files (*.eps)|*.eps"},
    {"ZuzMsg_TextFilter1", &ZuzMsg_TextFilter1, "Space delimited text files (*.txt)|*.txt"},
    {"ZuzMsg_TextFilter2", &ZuzMsg_TextFilter2, "Tab delimited text files (*.txt)|*.txt"},
    {"ZuzMsg_TextFilter3", &ZuzMsg_TextFilter3, "Comma delimited text files (*.csv)|*.csv"},
    {"ZuzMsg_TextFilter4", &ZuzMsg_TextFilter4, "Colon delimited text files (*.txt)|*.txt"},
    {"ZuzMsg_TextFilter5", &ZuzMsg_TextFilter5, "Custom delimited text files (*.txt)|*.txt"},
    {"ZuzMsg_XMLFilter", &ZuzMsg_XMLFilter, "XML files (*.xml)|*.xml"},
    {"ZuzMsg_HTMLFilter", &ZuzMsg_HTMLFilter, "HTML files (*.htm)|*.htm"},
    {"ZuzMsg_ExcelFilter", &ZuzMsg_ExcelFilter,
     "Microsoft Excel files(*.xls)|*.xls|Microsoft Excel files (*.xlsx)|*.xlsx"},
    {"ZuzMsg_AsSVG", &ZuzMsg_AsSVG, "as &SVG"},
    {"ZuzMsg_SVGFilter", &ZuzMsg_SVGFilter, "SVG files (*.svg)|*.svg"},
    {"ZuzMsg_AsFlex", &ZuzMsg_AsFlex, "as &Flex"},
    {"ZuzMsg_FlexFilter", &ZuzMsg_FlexFilter, "Flex files (*.swf)|*.swf"},
    {"ZuzMsg_AsXAML", &ZuzMsg_AsXAML, "as &XAML"},
    {"ZuzMsg_XAMLFilter", &ZuzMsg_XAMLFilter, "XAML files (*.xaml)|*.xaml"},
    {"ZuzMsg_SelectTmpFolder", &ZuzMsg_SelectTmpFolder, "Select a temporary folder"},
    {"ZuzMsg_PathAdobeFlexCompiler", &ZuzMsg_PathAdobeFlexCompiler, "Path of the Flex compiler"},
    {"ZuzMsg_AsJScript", &ZuzMsg_AsJScript, "as &JavaScript"},
    {"ZuzMsg_JScriptFilter", &ZuzMsg_JScriptFilter, "JavaScript files (*.htm)|*.htm"},
    {"ZuzMsg_HTML5Canvas", &ZuzMsg_HTML5Canvas, "HTML5 Canvas"},
    {"ZuzMsg_HTML5CanvasFilter", &ZuzMsg_HTML5CanvasFilter, "HTML5 files (*.htm)|*.htm"},
    {"ZuzMsg_JSONFilter", &ZuzMsg_JSONFilter, "JSON files (*.json)|*.json"},
    {"ZuzMsg_ODSFilter", &ZuzMsg_ODSFilter, "OpenDocument Spreadsheet files (*.ods)|*.ods"},
    {"ZuzMsg_ZuzFiles", &ZuzMsg_ZuzFiles, "VizUdozu Pro files"},
    {"ZuzMsg_AsWapBitmap", &ZuzMsg_AsWapBitmap, "as &WAP Bitmap"},
    {"ZuzMsg_WapBMPFilter", &ZuzMsg_WapBMPFilter, "WAP Bitmaps (*.wbmp)|*.wbmp"},
    {"ZuzMsg_AVIFile", &ZuzMsg_AVIFile, "AVI file"},
    {"ZuzMsg_SelectAVIFile", &ZuzMsg_SelectAVIFile, "Select AVI file to store video"},
    {"ZuzMsg_MPEGFile", &ZuzMsg_MPEGFile, "MPEG Video files"},
    {"ZuzMsg_RefreshInterval", &ZuzMsg_RefreshInterval, "Refresh Interval must be between 0 and 60"},
    {"ZuzMsg_RefreshData", &ZuzMsg_RefreshData, "Refresh &Data"},
    {"ZuzMsg_DataSet", &ZuzMsg_DataSet, "Dataset"},
    {"ZuzMsg_AskDataSet", &ZuzMsg_AskDataSet, "&Dataset:"},
    {"ZuzMsg_SingleRecord", &ZuzMsg_SingleRecord, "Single Record"},
    {"ZuzMsg_AskDataSource", &ZuzMsg_AskDataSource, "&DataSource:"},
    {"ZuzMsg_Summary", &ZuzMsg_Summary, "Summary"},
    {"ZuzMsg_FieldNotFound", &ZuzMsg_FieldNotFound, "Field %s does not exist"},
    {"ZuzMsg_BDEAlias", &ZuzMsg_BDEAlias, "&Alias:"},
    {"ZuzMsg_ADOConnection", &ZuzMsg_ADOConnection, "&Connection:"},
    {"ZuzMsg_CrossTab", &ZuzMsg_CrossTab, "Cross Tab"},
    {"ZuzMsg_SelectTextFile", &ZuzMsg_SelectTextFile, "Select text file"},
    {"ZuzMsg_SaveTextFile", &ZuzMsg_SaveTextFile, "Save as text file"},
    {"ZuzMsg_ExcelEmptyFile", &ZuzMsg_ExcelEmptyFile, "Excel file empty"},
    {"ZuzMsg_ExcelFile", &ZuzMsg_ExcelFile, "Excel"},
    {"ZuzMsg_ExcelSheetEmpty", &ZuzMsg_ExcelSheetEmpty, "Excel WorkSheet must be specified"},
    {"ZuzMsg_ExcelRangeMissing", &ZuzMsg_ExcelRangeMissing, "Range must be specified. (ie: From A1 to A10)"},
    {"ZuzMsg_XMLFile", &ZuzMsg_XMLFile, "XML file"},
    {"ZuzMsg_Import", &ZuzMsg_Import, "Import"},
    {"ZuzCommanMsg_Normal", &ZuzCommanMsg_Normal, "Normal"},
    {"ZuzCommanMsg_Edit", &ZuzCommanMsg_Edit, "Edit"},
    {"ZuzCommanMsg_Print", &ZuzCommanMsg_Print, "Print"},
    {"ZuzCommanMsg_Copy", &ZuzCommanMsg_Copy, "Copy"},
    {"ZuzCommanMsg_Save", &ZuzCommanMsg_Save, "Save"},
    {"ZuzCommanMsg_3D", &ZuzCommanMsg_3D, "3D"},
    {"ZuzCommanMsg_Rotating", &ZuzCommanMsg_Rotating, "Rotation: %d° Elevation: %d°"},
    {"ZuzCommanMsg_Rotate", &ZuzCommanMsg_Rotate, "Rotate"},
    {"ZuzCommanMsg_Moving", &ZuzCommanMsg_Moving, "Horiz. Offset: %d Vert. Offset: %d"},
    {"ZuzCommanMsg_Move", &ZuzCommanMsg_Move, "Move"},
    {"ZuzCommanMsg_Zooming", &ZuzCommanMsg_Zooming, "Zoom: %d %%"},
    {"ZuzCommanMsg_Zoom", &ZuzCommanMsg_Zoom, "Zoom"},
    {"ZuzCommanMsg_Depthing", &ZuzCommanMsg_Depthing, "3D: %d %%"},
    {"ZuzCommanMsg_Depth", &ZuzCommanMsg_Depth, "Depth"},
    {"ZuzCommanMsg_Chart", &ZuzCommanMsg_Chart, "Chart"},
    {"ZuzCommanMsg_Panel", &ZuzCommanMsg_Panel, "Panel"},
    {"ZuzCommanMsg_RotateLabel", &ZuzCommanMsg_RotateLabel, "Drag %s to Rotate"},
    {"ZuzCommanMsg_MoveLabel", &ZuzCommanMsg_MoveLabel, "Drag %s to Move"},
    {"ZuzCommanMsg_ZoomLabel", &ZuzCommanMsg_ZoomLabel, "Drag %s to Zoom"},
    {"ZuzCommanMsg_DepthLabel", &ZuzCommanMsg_DepthLabel, "Drag %s to resize 3D"},
    {"ZuzCommanMsg_NormalLabel", &ZuzCommanMsg_NormalLabel, "Drag Left button to Zoom, Right button to Scroll"},
    {"ZuzCommanMsg_NormalPieLabel", &ZuzCommanMsg_NormalPieLabel, "Drag a Pie Slice to Explode it"},
    {"ZuzCommanMsg_PieExploding", &ZuzCommanMsg_PieExploding, "Slice: %d Exploded: %d %%"},
    {"ZuzMsg_CategoryChartActions", &ZuzMsg_CategoryChartActions, "Chart"},
    {"ZuzMsg_CategorySeriesActions", &ZuzMsg_CategorySeriesActions, "Chart Series"},
    {"ZuzMsg_Action3D", &ZuzMsg_Action3D, "&3D"},
    {"ZuzMsg_Action3DHint", &ZuzMsg_Action3DHint, "Switch 2D / 3D"},
    {"ZuzMsg_ActionSeriesActive", &ZuzMsg_ActionSeriesActive, "&Active"},
    {"ZuzMsg_ActionSeriesActiveHint", &ZuzMsg_ActionSeriesActiveHint, "Show / Hide Series"},
    {"ZuzMsg_ActionEditHint", &ZuzMsg_ActionEditHint, "Edit Chart"},
    {"ZuzMsg_ActionEdit", &ZuzMsg_ActionEdit, "&Edit..."},
    {"ZuzMsg_ActionCopyHint", &ZuzMsg_ActionCopyHint, "Copy to Clipboard"},
    {"ZuzMsg_ActionCopy", &ZuzMsg_ActionCopy, "&Copy"},
    {"ZuzMsg_ActionPrintHint", &ZuzMsg_ActionPrintHint, "Print preview Chart"},
    {"ZuzMsg_ActionPrint", &ZuzMsg_ActionPrint, "&Print..."},
    {"ZuzMsg_ActionAxesHint", &ZuzMsg_ActionAxesHint, "Show / Hide Axes"},
    {"ZuzMsg_ActionAxes", &ZuzMsg_ActionAxes, "&Axes"},
    {"ZuzMsg_ActionGridsHint", &ZuzMsg_ActionGridsHint, "Show / Hide Grids"},
    {"ZuzMsg_ActionGrids", &ZuzMsg_ActionGrids, "&Grids"},
    {"ZuzMsg_ActionLegendHint", &ZuzMsg_ActionLegendHint, "Show / Hide Legend"},
    {"ZuzMsg_ActionLegend", &ZuzMsg_ActionLegend, "&Legend"},
    {"ZuzMsg_ActionSeriesEditHint", &ZuzMsg_ActionSeriesEditHint, "Edit Series"},
    {"ZuzMsg_ActionSeriesMarksHint", &ZuzMsg_ActionSeriesMarksHint, "Show / Hide Series Marks"},
    {"ZuzMsg_ActionSeriesMarks", &ZuzMsg_ActionSeriesMarks, "&Marks"},
    {"ZuzMsg_ActionSaveHint", &ZuzMsg_ActionSaveHint, "Save Chart"},
    {"ZuzMsg_ActionSave", &ZuzMsg_ActionSave, "&Save..."},
    {"ZuzMsg_DBSumEditCaption", &ZuzProCo::ZuzMsg_DBSumEditCaption, "Summary properties"},
};
} // namespace

// Has to run before the texts are used, and again after ZuzClearProConstants if they are needed
// once more.
void ZuzSetProConstants()
{
  ZuzFillMessages(ProTexts);
  // Set by hand because ProTexts has no row for it. The literal is assigned on each call, so a
  // different text placed in this variable beforehand is replaced.
  ZuzMsg_AntiAlias = QStringLiteral("Anti-Alias");
}

// Empties the variables of the table and leaves the rows as they are, so ZuzSetProConstants can be
// called again afterwards. Running it twice, or before any text was set, does no harm, since
// clearing an empty string leaves it empty.
void ZuzClearProConstants()
{
  // M is a const reference, but Variable is a pointer to a String that may be changed, so the
  // clearing goes through to the global variable itself.
  for (const TZuzMessage& M : ProTexts)
    M.Variable->clear();
}

// Returns a view of the static table, not a copy: the caller frees nothing, and the view stays
// valid as long as the program runs. The rows are read-only, yet through Variable a caller can
// read the current text of a message or store another one. The name in each row allows a match by
// key instead of by wording.
std::span<const TZuzMessage> ZuzProConstMessages() { return ProTexts; }
