/*
 * Automates LibreOffice spreadsheets and text documents by running a Python child process that
 * reaches the office over a named UNO pipe. Each call on a sheet, workbook, document or
 * application object becomes one JSON line to that child, and the calling thread blocks until an
 * answer line comes back or a time limit passes. The C++ objects hold a number standing for the
 * real object inside the child, plus shared ownership of the connection, so the child outlives its
 * last user. Errors the child reports, lost connections and timeouts raise ESpreadsheetError.
 * Callers enter through the replaceable function variables at the end.
 */
#include "platform/SpreadsheetApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The helper: connects to (or starts) the instance, then answers one JSON
// request per line on standard input with one JSON line on standard output.
// Objects (workbooks, sheets) live in the helper and travel as numbers.
const char* const SpreadsheetHelperScript = R"PY(
import json, os, subprocess, sys, time
import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

pipe, profile, office, start_seconds, mode = sys.argv[1:6]

def out(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()

def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p

def reason(e):
    text = getattr(e, "Message", "") or str(e)
    return text or type(e).__name__

local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe

def connect():
    try:
        return resolver.resolve(url)
    except NoConnectException:
        return None

ctx = connect()
if mode == "probe":
    out({"ok": True, "running": ctx is not None})
    sys.exit(0)
proc = None
if ctx is None:
    if mode == "attach":
        out({"ok": False, "error": "no spreadsheet application answers on the pipe " + pipe})
        sys.exit(0)
    os.makedirs(profile, exist_ok=True)
    try:
        proc = subprocess.Popen([office, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
                                 "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                                 "--accept=pipe,name=%s;urp;" % pipe],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except OSError as e:
        out({"ok": False, "error": "cannot start the spreadsheet application " + office + ": " + str(e)})
        sys.exit(0)
    deadline = time.monotonic() + float(start_seconds)
    while ctx is None:
        if proc.poll() is not None:
            out({"ok": False, "error": "the spreadsheet application ended while starting (code %d)" % proc.returncode})
            sys.exit(0)
        if time.monotonic() > deadline:
            proc.kill()
            out({"ok": False, "error": "the spreadsheet application did not answer within %s s" % start_seconds})
            sys.exit(0)
        time.sleep(0.1)
        ctx = connect()
desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
out({"ok": True, "started": proc is not None})

objects = {}
counter = [0]
def keep(obj):
    counter[0] += 1
    objects[counter[0]] = obj
    return counter[0]

FILTERS = {".xlsx": "Calc MS Excel 2007 XML", ".xls": "MS Excel 97", ".ods": "calc8",
           ".csv": "Text - txt - csv (StarCalc)"}

def end():
    if proc is not None:
        try:
            desktop.terminate()
        except Exception:
            pass
        try:
            proc.wait(timeout=float(start_seconds))
        except subprocess.TimeoutExpired:
            proc.kill()

WRITER_FILTERS = {".doc": "MS Word 97", ".docx": "MS Word 2007 XML", ".odt": "writer8",
                  ".rtf": "Rich Text Format"}

def save_as(doc, file, filters, kind):
    path = os.path.abspath(file)
    ext = os.path.splitext(path)[1].lower()
    if ext not in filters:
        raise RuntimeError("no " + kind + " format for the extension " + ext)
    doc.storeAsURL(uno.systemPathToFileUrl(path), (prop("FilterName", filters[ext]), prop("Overwrite", True)))

def cell_value(v):
    return None if v == "" else v

def column_letters(c):
    s = ""
    c += 1
    while c > 0:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s

# Import filters that read any file as plain text: a damaged or foreign
# file given as a workbook would open through them as a sheet of its bytes.
TEXT_FILTERS = {"Text - txt - csv (StarCalc)"}
TEXT_EXTENSIONS = {".csv", ".txt"}

def filter_of(doc):
    for a in doc.getArgs():
        if a.Name == "FilterName":
            return a.Value
    return ""

def is_sheet_doc(c):
    return c is not None and hasattr(c, "Sheets")

def is_text_doc(c):
    return c is not None and hasattr(c, "supportsService") and c.supportsService("com.sun.star.text.TextDocument")

def open_docs(test):
    found = []
    e = desktop.getComponents().createEnumeration()
    while e.hasMoreElements():
        c = e.nextElement()
        if test(c):
            found.append(c)
    return found

def active_doc(test):
    c = desktop.getCurrentComponent()
    if test(c):
        return c
    docs = open_docs(test)
    return docs[-1] if docs else None

def id_of(obj):
    for k, v in objects.items():
        if v is obj:
            return k
    return keep(obj)

# Where a document's typing goes: its start until text is typed.
selections = {}
def selection(doc):
    key = id(doc)
    if key not in selections:
        selections[key] = doc.Text.createTextCursorByRange(doc.Text.getStart())
    return selections[key]

for line in sys.stdin:
    req = json.loads(line)
    op = req["op"]
    try:
        if op == "open":
            path = os.path.abspath(req["file"])
            if not os.path.isfile(path):
                raise RuntimeError("cannot open the workbook " + req["file"] + ": no such file")
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, (prop("Hidden", True),))
            if doc is None:
                raise RuntimeError("cannot open the workbook " + req["file"])
            if not hasattr(doc, "Sheets") or (filter_of(doc) in TEXT_FILTERS and
                                              os.path.splitext(path)[1].lower() not in TEXT_EXTENSIONS):
                doc.close(True)
                raise RuntimeError("cannot open the workbook " + req["file"] +
                                   ": it is no spreadsheet that LibreOffice can read")
            out({"ok": True, "id": keep(doc)})
        elif op == "add":
            doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
            out({"ok": True, "id": keep(doc)})
        elif op == "count":
            out({"ok": True, "value": objects[req["book"]].Sheets.Count})
        elif op == "sheet":
            doc = objects[req["book"]]
            sheets = doc.Sheets
            if "index" in req:
                i = req["index"]
                if i < 1 or i > sheets.Count:
                    raise RuntimeError("no worksheet %d" % i)
                sheet = sheets.getByIndex(i - 1)
            else:
                if not sheets.hasByName(req["name"]):
                    raise RuntimeError("no worksheet named " + req["name"])
                sheet = sheets.getByName(req["name"])
            out({"ok": True, "id": keep((doc, sheet))})
        elif op == "name":
            out({"ok": True, "value": objects[req["sheet"]][1].Name})
        elif op in ("activate", "select"):
            doc, sheet = objects[req["sheet"]]
            controller = doc.CurrentController
            if controller is not None:
                controller.setActiveSheet(sheet)
            out({"ok": True})
        elif op == "range":
            sheet = objects[req["sheet"]][1]
            rng = sheet.getCellRangeByName(req["from"] + ":" + req["to"])
            rows = [[cell_value(v) for v in row] for row in rng.getDataArray()]
            if req.get("errors"):
                base = rng.getRangeAddress()
                # Formula cells whose result is an error (FormulaResult.ERROR).
                for a in rng.queryFormulaCells(4).getRangeAddresses():
                    for r in range(a.StartRow, a.EndRow + 1):
                        for c in range(a.StartColumn, a.EndColumn + 1):
                            rows[r - base.StartRow][c - base.StartColumn] = {"error": True}
            if len(rows) == 1 and len(rows[0]) == 1:
                out({"ok": True, "value": rows[0][0]})
            else:
                out({"ok": True, "value": rows})
        elif op == "used":
            sheet = objects[req["sheet"]][1]
            cursor = sheet.createCursor()
            cursor.gotoStartOfUsedArea(False)
            cursor.gotoEndOfUsedArea(True)
            a = cursor.getRangeAddress()
            first = "$%s$%d" % (column_letters(a.StartColumn), a.StartRow + 1)
            last = "$%s$%d" % (column_letters(a.EndColumn), a.EndRow + 1)
            out({"ok": True, "address": first if first == last else first + ":" + last,
                 "rows": a.EndRow - a.StartRow + 1, "columns": a.EndColumn - a.StartColumn + 1})
        elif op == "setrange":
            sheet = objects[req["sheet"]][1]
            rows = tuple(tuple("" if v is None else v for v in row) for row in req["rows"])
            sheet.getCellRangeByName(req["from"] + ":" + req["to"]).setDataArray(rows)
            out({"ok": True})
        elif op == "activerow":
            doc, sheet = objects[req["sheet"]]
            row = 1
            controller = doc.CurrentController
            if controller is not None:
                sel = controller.getSelection()
                if hasattr(sel, "getCellAddress"):
                    row = sel.getCellAddress().Row + 1
                elif hasattr(sel, "getRangeAddress"):
                    row = sel.getRangeAddress().StartRow + 1
            out({"ok": True, "value": row})
        elif op == "activebook":
            doc = active_doc(is_sheet_doc)
            out({"ok": True, "id": None if doc is None else id_of(doc)})
        elif op == "activesheet":
            doc = objects[req["book"]]
            controller = doc.CurrentController
            sheet = controller.getActiveSheet() if controller is not None else doc.Sheets.getByIndex(0)
            out({"ok": True, "id": keep((doc, sheet))})
        elif op == "addsheet":
            doc = objects[req["book"]]
            doc.Sheets.insertNewByName(req["name"], doc.Sheets.Count)
            out({"ok": True, "id": keep((doc, doc.Sheets.getByName(req["name"])))})
        elif op == "store":
            objects[req["book"]].store()
            out({"ok": True})
        elif op == "wopen":
            path = os.path.abspath(req["file"])
            if not os.path.isfile(path):
                raise RuntimeError("cannot open the document " + req["file"] + ": no such file")
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, (prop("Hidden", True),))
            if not is_text_doc(doc):
                raise RuntimeError("cannot open the document " + req["file"])
            out({"ok": True, "id": keep(doc)})
        elif op == "wadd":
            doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, (prop("Hidden", True),))
            out({"ok": True, "id": keep(doc)})
        elif op == "wcount":
            out({"ok": True, "value": len(open_docs(is_text_doc))})
        elif op == "wactive":
            doc = active_doc(is_text_doc)
            out({"ok": True, "id": None if doc is None else id_of(doc)})
        elif op == "wtype":
            doc = objects[req["doc"]]
            cursor = selection(doc)
            doc.Text.insertString(cursor, req["text"], False)
            if req.get("paragraph"):
                doc.Text.insertControlCharacter(cursor, 0, False)
            out({"ok": True})
        elif op == "wbookmark":
            out({"ok": True, "value": bool(objects[req["doc"]].Bookmarks.hasByName(req["name"]))})
        elif op == "wtable":
            doc = objects[req["doc"]]
            cells = req["cells"]
            rows = len(cells)
            cols = max([len(r) for r in cells] + [1])
            table = doc.createInstance("com.sun.star.text.TextTable")
            table.initialize(rows, cols)
            where = req["where"]
            if where == "bookmark":
                anchor = doc.Bookmarks.getByName(req["bookmark"]).getAnchor()
                anchor.getText().insertTextContent(anchor, table, False)
            elif where == "end":
                text = doc.Text
                text.insertControlCharacter(text.getEnd(), 0, False)
                text.insertTextContent(text.getEnd(), table, False)
            else:
                doc.Text.insertTextContent(doc.Text.getStart(), table, False)
            align = req.get("align", [])
            for r, row in enumerate(cells):
                for c, value in enumerate(row):
                    cell = table.getCellByPosition(c, r)
                    cell.setString(value)
                    a = align[r][c] if r < len(align) and c < len(align[r]) else 0
                    if a:
                        # The word processor's codes (1 centred, 2 right) as paragraph adjustments.
                        cursor = cell.createTextCursor()
                        cursor.gotoEnd(True)
                        cursor.ParaAdjust = 3 if a == 1 else 1
            out({"ok": True})
        elif op == "wsaveas":
            save_as(objects[req["doc"]], req["file"], WRITER_FILTERS, "document")
            out({"ok": True})
        elif op == "set":
            cell = objects[req["sheet"]][1].getCellRangeByName(req["cell"])
            v = req.get("value")
            if v is None or v == "":
                cell.setFormula("")
            elif isinstance(v, str):
                cell.setString(v)
            else:
                cell.setValue(float(v))
            out({"ok": True})
        elif op == "saveas":
            save_as(objects[req["book"]], req["file"], FILTERS, "spreadsheet")
            out({"ok": True})
        elif op == "close":
            doc = objects.pop(req["book"])
            if req.get("save") and doc.hasLocation() and doc.isModified():
                doc.store()
            doc.close(True)
            out({"ok": True})
        elif op == "quit":
            end()
            out({"ok": True})
            sys.exit(0)
        else:
            raise RuntimeError("unknown request " + op)
    except SystemExit:
        raise
    except Exception as e:
        out({"ok": False, "error": reason(e)})
# Standard input closed: the last reference went.
end()
)PY";

// Shared by all connections. The pipe, profile, Python and office entries are read when a helper
// starts; the time limits are read again at each request and at shutdown, so changing those also
// affects connections already open.
TSpreadsheetBridgeSettings BridgeSettings;

// A configured folder wins over the one in the user's cache. LibreOffice runs one instance per
// profile, so a folder of its own lets the office started here run beside the one the user has
// open.
String ProfileFolder()
{
  if (!BridgeSettings.Profile.isEmpty())
    return BridgeSettings.Profile;
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
         QStringLiteral("/fathomix/office-profile");
}

// One helper process: the connection to one instance.
class TSpreadsheetHelper {
public:
  // Mode: "probe", "attach" or "start". Raises when the helper does not
  // start or the connection fails; Hello is the helper's first answer.
  explicit TSpreadsheetHelper(const char* Mode)
  {
    const TSpreadsheetBridgeSettings& S = BridgeSettings;
    // Standard output must carry nothing but answer lines. Error output stays apart, and
    // ReadAnswer quotes it when the helper dies.
    FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    // The order of the arguments after the script is fixed by the script's sys.argv[1:6]: pipe,
    // profile, office, start seconds, mode. Adding or moving one means changing both ends.
    FProcess.start(S.Python, {QStringLiteral("-c"), QString::fromUtf8(SpreadsheetHelperScript), S.Pipe, ProfileFolder(),
                              S.Office, QString::number(S.StartSeconds), QString::fromLatin1(Mode)});
    // This catches a Python that cannot be run at all. A Python that runs but lacks the UNO module
    // ends a little later, and ReadAnswer reports it with the tail of its traceback.
    if (!FProcess.waitForStarted(S.AnswerSeconds * 1000))
      throw ESpreadsheetError(
          QStringLiteral("The spreadsheet bridge (%1 with LibreOffice's UNO module) cannot start: %2")
              .arg(S.Python, FProcess.errorString()));
    // While starting an office the helper keeps its own limit of StartSeconds. The extra 5 seconds
    // let its error message arrive before this side gives up: with limits of 60 and 30 seconds the
    // wait is 65.
    Hello = ReadAnswer(std::max(S.StartSeconds, S.AnswerSeconds) + 5);
  }

  ~TSpreadsheetHelper()
  {
    // Closing its input tells the helper the last reference went.
    FProcess.closeWriteChannel();
    // At the end of its input the helper asks an office it started to terminate and waits up to
    // StartSeconds for that, so the wait here must be longer. An office it merely connected to
    // keeps running.
    if (!FProcess.waitForFinished((BridgeSettings.StartSeconds + 5) * 1000))
      FProcess.kill();
    // Collects the process after a kill; returns at once when the helper had already ended.
    FProcess.waitForFinished(5000);
  }

  // In probe mode it carries "running"; in the other modes "started", which is true when this
  // helper launched the office and false when it found one answering on the pipe.
  QJsonObject Hello;

  // Sends one request and waits for its answer. Requests and answers carry no matching number, so
  // they pair up by order alone and a second request may not be sent before the first is answered.
  QJsonObject Ask(const QJsonObject& Request)
  {
    if (FProcess.state() != QProcess::Running)
      throw ESpreadsheetError(QStringLiteral("The spreadsheet application has gone"));
    // Compact JSON escapes line breaks inside strings, so a text of several lines still travels as
    // one line, which is the unit the helper reads. The write is buffered, and the wait in
    // ReadAnswer pushes it out.
    FProcess.write(QJsonDocument(Request).toJson(QJsonDocument::Compact) + '\n');
    // The helper answers "quit" after the office has ended, which may take up to StartSeconds, so
    // this request gets the longer limit.
    return ReadAnswer(Request.value(QStringLiteral("op")).toString() == QLatin1String("quit")
                          ? BridgeSettings.StartSeconds + 5
                          : BridgeSettings.AnswerSeconds);
  }

private:
  // Returns the next whole line as an object, or raises. Seconds limits each single wait, not the
  // total: output that arrives without completing a line starts the wait anew.
  QJsonObject ReadAnswer(int32_t Seconds)
  {
    while (!FProcess.canReadLine()) {
      // A helper that has ended may still have left output to read, so its end counts as a failure
      // once nothing more comes.
      if (FProcess.state() != QProcess::Running && !FProcess.waitForReadyRead(0)) {
        // The last 400 bytes are kept because a Python traceback names the exception at its end.
        const QByteArray Err = FProcess.readAllStandardError().trimmed();
        throw ESpreadsheetError(
            QStringLiteral("The spreadsheet bridge ended without an answer%1")
                .arg(Err.isEmpty() ? String() : QStringLiteral(": ") + QString::fromUtf8(Err.right(400))));
      }
      // A wait can also fail because the process ended. That case goes round the loop again and is
      // reported above with the helper's error output, not as a timeout.
      if (!FProcess.waitForReadyRead(Seconds * 1000) && !FProcess.canReadLine() &&
          FProcess.state() == QProcess::Running)
        throw ESpreadsheetError(QStringLiteral("The spreadsheet application did not answer within %1 s").arg(Seconds));
    }
    // A line that is not a JSON object parses to an empty one, has no "ok", and so raises with the
    // general text below.
    const QJsonObject A = QJsonDocument::fromJson(FProcess.readLine()).object();
    if (!A.value(QStringLiteral("ok")).toBool())
      throw ESpreadsheetError(
          A.value(QStringLiteral("error")).toString(QStringLiteral("Spreadsheet automation failed")));
    return A;
  }

  QProcess FProcess;
};

// Turns one cell into a double, a QString, the error marker or an invalid QVariant. Dates arrive
// as plain numbers, since the helper passes on the cell's raw data.
QVariant JsonCell(const QJsonValue& V)
{
  if (V.isDouble())
    return V.toDouble();
  if (V.isString())
    return V.toString();
  // The helper sends an object in place of a cell's value only when the request asked for errors.
  if (V.isObject() && V.toObject().contains(QStringLiteral("error")))
    return SpreadsheetErrorValue();
  // Null marks an empty cell. The helper sends null for empty text too, so a formula resulting in
  // "" cannot be told from a blank cell.
  return QVariant();
}

// The shape depends on the size of the range: A1:A1 gives the bare cell value, while A1:C2 gives a
// list of 2 rows, each a list of 3 cells. Callers must be ready for both.
QVariant JsonRange(const QJsonValue& V)
{
  if (!V.isArray())
    return JsonCell(V);
  QVariantList Rows;
  for (const QJsonValue& Row : V.toArray()) {
    QVariantList Cells;
    for (const QJsonValue& C : Row.toArray())
      Cells << JsonCell(C);
    // The wrapping in QVariant matters: streaming a QVariantList into another appends its
    // elements, so a range of 2 rows by 3 columns would become one flat list of 6.
    Rows << QVariant(Cells);
  }
  return Rows;
}

// Being noreturn, it lets the default methods below that return a value consist of this call
// alone.
[[noreturn]] void RaiseNotAutomated(const char* Call)
{
  throw ESpreadsheetError(QStringLiteral("The office automation cannot do %1").arg(QLatin1String(Call)));
}

// A sheet, known to the helper as a pair of workbook and sheet. Each request for a sheet stores a
// new pair, so two objects for the same sheet have different numbers. A number has meaning only in
// the helper that gave it, which is why it is kept together with FHelper.
class TOfficeSheet : public ISpreadsheetSheet {
public:
  TOfficeSheet(std::shared_ptr<TSpreadsheetHelper> Helper, int Id) : FHelper(std::move(Helper)), FId(Id) {}
  String Name() override { return Ask(QStringLiteral("name")).value(QStringLiteral("value")).toString(); }
  // Activate and Select are the same step in the helper: it makes the sheet current in the
  // document's view. Without a view nothing happens and the call still succeeds.
  void Activate() override { Ask(QStringLiteral("activate")); }
  void Select() override { Ask(QStringLiteral("select")); }
  // Corners are cell names such as "B4" and "D6", which the helper joins to "B4:D6". See JsonRange
  // for the shape of the result.
  QVariant RangeValue(const String& From, const String& To) override
  {
    return JsonRange(Ask(QStringLiteral("range"), {{QStringLiteral("from"), From}, {QStringLiteral("to"), To}})
                         .value(QStringLiteral("value")));
  }
  // As RangeValue, but formula cells whose result is an error come back as
  // SpreadsheetErrorValue(). The helper finds them by query and overwrites their places relative
  // to the range's corner: an error in C5 of B4:D6 lands in row 1, column 1, counted from 0.
  QVariant RangeValueWithErrors(const String& From, const String& To) override
  {
    return JsonRange(Ask(QStringLiteral("range"),
                         {{QStringLiteral("from"), From}, {QStringLiteral("to"), To}, {QStringLiteral("errors"), true}})
                         .value(QStringLiteral("value")));
  }
  // The area begins at the first used cell, not at A1: data in B3:D10 gives "$B$3:$D$10" with 8
  // rows and 3 columns. An area of one cell has an address without a colon, such as "$B$3".
  TUsedRange UsedRange() override
  {
    const QJsonObject A = Ask(QStringLiteral("used"));
    return TUsedRange{A.value(QStringLiteral("address")).toString(), A.value(QStringLiteral("rows")).toInt(),
                      A.value(QStringLiteral("columns")).toInt()};
  }
  // Writes a block in one request. Rows must have exactly the height and width of From:To, because
  // the office refuses an array of another size. Each entry must itself be a list; anything else
  // becomes a row without cells.
  void SetRangeValue(const String& From, const String& To, const QVariantList& Rows) override
  {
    QJsonArray JRows;
    for (const QVariant& Row : Rows) {
      QJsonArray JRow;
      for (const QVariant& Cell : Row.toList()) {
        const int Type = Cell.typeId();
        // Just these three types are written as numbers. Others go as their text, so a bool
        // arrives as "true", and an invalid value as empty text. Numbers travel as doubles, which
        // hold integers exactly up to 2^53.
        const bool Number = Type == QMetaType::Double || Type == QMetaType::Int || Type == QMetaType::LongLong;
        JRow.append(Number ? QJsonValue(Cell.toDouble()) : QJsonValue(Cell.toString()));
      }
      JRows.append(JRow);
    }
    Ask(QStringLiteral("setrange"),
        {{QStringLiteral("from"), From}, {QStringLiteral("to"), To}, {QStringLiteral("rows"), JRows}});
  }
  // Counted from 1. A selected range gives its first row; row 1 is also the answer when the
  // document has no view or the selection has no cell address.
  int32_t ActiveCellRow() override { return Ask(QStringLiteral("activerow")).value(QStringLiteral("value")).toInt(1); }
  // Strings are stored as text without being interpreted, so "12" stays text and "=A1" does not
  // become a formula. Other valid values become numbers, so true is written as 1 here, unlike in
  // SetRangeValue.
  void SetCellValue(const String& Cell, const QVariant& Value) override
  {
    // Stays null for an invalid value, which empties the cell, as an empty string does.
    QJsonValue V;
    if (Value.typeId() == QMetaType::QString)
      V = Value.toString();
    else if (Value.isValid())
      V = Value.toDouble();
    Ask(QStringLiteral("set"), {{QStringLiteral("cell"), Cell}, {QStringLiteral("value"), V}});
  }

private:
  // Adds the operation and the sheet's number, so callers list just their own arguments. Request
  // is taken by value because it is extended here.
  QJsonObject Ask(const String& Op, QJsonObject Request = {})
  {
    Request.insert(QStringLiteral("op"), Op);
    Request.insert(QStringLiteral("sheet"), FId);
    return FHelper->Ask(Request);
  }
  // Keeps the connection alive even after the application and workbook objects are released.
  std::shared_ptr<TSpreadsheetHelper> FHelper;
  int FId;
};

// A workbook, held by the helper under its number until Close. Sheets obtained from it share the
// same connection.
class TOfficeWorkbook : public ISpreadsheetWorkbook {
public:
  TOfficeWorkbook(std::shared_ptr<TSpreadsheetHelper> Helper, int Id) : FHelper(std::move(Helper)), FId(Id) {}
  int32_t WorksheetCount() override { return Ask(QStringLiteral("count")).value(QStringLiteral("value")).toInt(); }
  // Index counts from 1 up to WorksheetCount(); the helper raises for anything outside and
  // subtracts 1 for the office's own count from 0.
  std::shared_ptr<ISpreadsheetSheet> Worksheet(int32_t Index) override
  {
    return Sheet(Ask(QStringLiteral("sheet"), {{QStringLiteral("index"), Index}}));
  }
  // Raises when no sheet has this name. The helper chooses between name and index by which key is
  // present, so a sheet named "2" is found by its name.
  std::shared_ptr<ISpreadsheetSheet> Worksheet(const String& Name) override
  {
    return Sheet(Ask(QStringLiteral("sheet"), {{QStringLiteral("name"), Name}}));
  }
  // The extension picks the format, in either case of letters: .xlsx, .xls, .ods or .csv, and
  // others raise. An existing file is overwritten. The book then belongs to the new file, so a
  // later Save writes there.
  void SaveAs(const String& FileName) override { Ask(QStringLiteral("saveas"), {{QStringLiteral("file"), FileName}}); }
  // Saves only if asked, and then only a modified book that already has a file; a new book never
  // given one through SaveAs loses its contents without an error. The helper forgets the number,
  // so later calls on this object raise.
  void Close(bool SaveChanges) override { Ask(QStringLiteral("close"), {{QStringLiteral("save"), SaveChanges}}); }
  // Falls back to the first sheet when the document has no view.
  std::shared_ptr<ISpreadsheetSheet> ActiveSheet() override { return Sheet(Ask(QStringLiteral("activesheet"))); }
  // The new sheet goes behind the existing ones.
  std::shared_ptr<ISpreadsheetSheet> AddWorksheet(const String& Name) override
  {
    return Sheet(Ask(QStringLiteral("addsheet"), {{QStringLiteral("name"), Name}}));
  }
  // Writes to the book's own file, so a book from AddWorkbook needs SaveAs first.
  void Save() override { Ask(QStringLiteral("store")); }

private:
  // Wraps the "id" of an answer. A failed request has already raised in ReadAnswer, so no sheet is
  // built from an error.
  std::shared_ptr<ISpreadsheetSheet> Sheet(const QJsonObject& A)
  {
    return std::make_shared<TOfficeSheet>(FHelper, A.value(QStringLiteral("id")).toInt());
  }
  QJsonObject Ask(const String& Op, QJsonObject Request = {})
  {
    Request.insert(QStringLiteral("op"), Op);
    Request.insert(QStringLiteral("book"), FId);
    return FHelper->Ask(Request);
  }
  std::shared_ptr<TSpreadsheetHelper> FHelper;
  int FId;
};

// A text document in the helper. Its numbers come from the same counter as those of workbooks and
// sheets, so a number alone does not tell the kind of object.
class TOfficeDocument : public IWordDocument {
public:
  TOfficeDocument(std::shared_ptr<TSpreadsheetHelper> Helper, int Id) : FHelper(std::move(Helper)), FId(Id) {}
  // The helper keeps one typing position per document. It begins at the start of the text and
  // moves on behind what was typed, so successive calls append to each other. With Paragraph a
  // paragraph break follows the text.
  void TypeText(const String& Text, bool Paragraph) override
  {
    Ask(QStringLiteral("wtype"), {{QStringLiteral("text"), Text}, {QStringLiteral("paragraph"), Paragraph}});
  }
  bool BookmarkExists(const String& Name) override
  {
    return Ask(QStringLiteral("wbookmark"), {{QStringLiteral("name"), Name}}).value(QStringLiteral("value")).toBool();
  }
  // The table is as wide as the longest row, so rows of 2 and 3 cells make 2 rows by 3 columns
  // with one cell left empty. Bookmark is used only when Place asks for it and must then exist, or
  // the call raises; BookmarkExists tells beforehand. At the end of the document a new paragraph
  // is inserted before the table.
  void AddTable(TTablePlace Place, const String& Bookmark, const std::vector<std::vector<String>>& Cells,
                const std::vector<std::vector<int32_t>>& Alignments) override
  {
    // Indexed by Place, so the values of TTablePlace must run from 0 in this order.
    static const char* const Places[] = {"start", "end", "bookmark"};
    QJsonArray JCells;
    for (const auto& Row : Cells) {
      QJsonArray JRow;
      for (const String& C : Row)
        JRow.append(C);
      JCells.append(JRow);
    }
    QJsonArray JAlign;
    // Alignments may have fewer rows or cells than the table. A missing entry counts as 0 and
    // leaves the cell as it is; 1 centres it, and other values align it right.
    for (const auto& Row : Alignments) {
      QJsonArray JRow;
      for (const int32_t A : Row)
        JRow.append(A);
      JAlign.append(JRow);
    }
    Ask(QStringLiteral("wtable"), {{QStringLiteral("where"), QLatin1String(Places[Place])},
                                   {QStringLiteral("bookmark"), Bookmark},
                                   {QStringLiteral("cells"), JCells},
                                   {QStringLiteral("align"), JAlign}});
  }
  // Accepts .doc, .docx, .odt and .rtf, chosen by the extension, and raises for others. An
  // existing file is overwritten.
  void SaveAs(const String& FileName) override { Ask(QStringLiteral("wsaveas"), {{QStringLiteral("file"), FileName}}); }

private:
  QJsonObject Ask(const String& Op, QJsonObject Request = {})
  {
    Request.insert(QStringLiteral("op"), Op);
    Request.insert(QStringLiteral("doc"), FId);
    return FHelper->Ask(Request);
  }
  std::shared_ptr<TSpreadsheetHelper> FHelper;
  int FId;
};

// One connection serves both applications' calls.
class TOfficeApplication : public ISpreadsheetApplication, public IWordProcessorApplication {
public:
  explicit TOfficeApplication(std::shared_ptr<TSpreadsheetHelper> Helper) : FHelper(std::move(Helper)) {}
  // Takes the office's current component if that is a spreadsheet, otherwise the last open
  // spreadsheet it lists. Returns null when none is open.
  std::shared_ptr<ISpreadsheetWorkbook> ActiveWorkbook() override
  {
    const QJsonValue Id =
        FHelper->Ask({{QStringLiteral("op"), QStringLiteral("activebook")}}).value(QStringLiteral("id"));
    // The helper sends a null id when there is no workbook, so a number here means one was found.
    return Id.isDouble() ? std::make_shared<TOfficeWorkbook>(FHelper, Id.toInt()) : nullptr;
  }
  // Loads the file without a window. Raises when the file does not exist or does not open as a
  // text document.
  std::shared_ptr<IWordDocument> OpenDocument(const String& FileName) override
  {
    return Document(
        FHelper->Ask({{QStringLiteral("op"), QStringLiteral("wopen")}, {QStringLiteral("file"), FileName}}));
  }
  // Counts text documents alone; open spreadsheets in the same office are left out.
  int32_t DocumentCount() override
  {
    return FHelper->Ask({{QStringLiteral("op"), QStringLiteral("wcount")}}).value(QStringLiteral("value")).toInt();
  }
  // Chosen as in ActiveWorkbook, but among text documents; null when none is open.
  std::shared_ptr<IWordDocument> ActiveDocument() override
  {
    const QJsonObject A = FHelper->Ask({{QStringLiteral("op"), QStringLiteral("wactive")}});
    return A.value(QStringLiteral("id")).isDouble() ? Document(A) : nullptr;
  }
  std::shared_ptr<IWordDocument> AddDocument() override
  {
    return Document(FHelper->Ask({{QStringLiteral("op"), QStringLiteral("wadd")}}));
  }
  // Loads the file without a window. Besides missing files, the helper refuses one the office
  // could read merely as plain text, unless its extension is .csv or .txt, so a damaged .xlsx
  // raises and does not open as a sheet of its bytes.
  std::shared_ptr<ISpreadsheetWorkbook> OpenWorkbook(const String& FileName) override
  {
    return Book(FHelper->Ask({{QStringLiteral("op"), QStringLiteral("open")}, {QStringLiteral("file"), FileName}}));
  }
  std::shared_ptr<ISpreadsheetWorkbook> AddWorkbook() override
  {
    return Book(FHelper->Ask({{QStringLiteral("op"), QStringLiteral("add")}}));
  }
  // Ends the office only if this connection started it; one that was already running stays. The
  // helper itself exits in both cases, so later calls through any object of this connection raise.
  void Quit() override { FHelper->Ask({{QStringLiteral("op"), QStringLiteral("quit")}}); }

private:
  std::shared_ptr<ISpreadsheetWorkbook> Book(const QJsonObject& A)
  {
    return std::make_shared<TOfficeWorkbook>(FHelper, A.value(QStringLiteral("id")).toInt());
  }
  std::shared_ptr<IWordDocument> Document(const QJsonObject& A)
  {
    return std::make_shared<TOfficeDocument>(FHelper, A.value(QStringLiteral("id")).toInt());
  }
  std::shared_ptr<TSpreadsheetHelper> FHelper;
};

} // namespace

ISpreadsheetSheet::~ISpreadsheetSheet() = default;
ISpreadsheetWorkbook::~ISpreadsheetWorkbook() = default;
ISpreadsheetApplication::~ISpreadsheetApplication() = default;
IWordDocument::~IWordDocument() = default;
IWordProcessorApplication::~IWordProcessorApplication() = default;

// Defaults for calls that an implementation of the interfaces may leave out: they raise with the
// name of the call. The office classes above override all of them.
QVariant ISpreadsheetSheet::RangeValueWithErrors(const String&, const String&)
{
  RaiseNotAutomated("RangeValueWithErrors");
}
ISpreadsheetSheet::TUsedRange ISpreadsheetSheet::UsedRange() { RaiseNotAutomated("UsedRange"); }
void ISpreadsheetSheet::SetRangeValue(const String&, const String&, const QVariantList&)
{
  RaiseNotAutomated("SetRangeValue");
}
int32_t ISpreadsheetSheet::ActiveCellRow() { RaiseNotAutomated("ActiveCell"); }
std::shared_ptr<ISpreadsheetSheet> ISpreadsheetWorkbook::ActiveSheet() { RaiseNotAutomated("ActiveSheet"); }
std::shared_ptr<ISpreadsheetSheet> ISpreadsheetWorkbook::AddWorksheet(const String&)
{
  RaiseNotAutomated("WorkSheets.Add");
}
void ISpreadsheetWorkbook::Save() { RaiseNotAutomated("Save"); }
std::shared_ptr<ISpreadsheetWorkbook> ISpreadsheetApplication::ActiveWorkbook() { RaiseNotAutomated("ActiveWorkbook"); }

// The marker is recognised by its type. Cells otherwise come back as double, QString or invalid,
// so a QJsonObject cannot be mistaken for a value.
QVariant SpreadsheetErrorValue() { return QJsonObject{{QStringLiteral("error"), true}}; }

// Looks at the type alone and not at the contents, so it is true for any QJsonObject.
bool IsSpreadsheetErrorValue(const QVariant& Value) { return Value.typeId() == QMetaType::QJsonObject; }

// Gives the live settings, not a copy. Set the pipe and the paths before connecting, since a
// running helper keeps those it was started with.
TSpreadsheetBridgeSettings& SpreadsheetBridgeSettings() { return BridgeSettings; }

// Starts a helper that tries the pipe once, answers and exits, without starting an office. A
// bridge that cannot run raises and does not count as "not running".
bool DefaultSpreadsheetApplicationRunning()
{
  const TSpreadsheetHelper Probe("probe");
  return Probe.Hello.value(QStringLiteral("running")).toBool();
}

// Raises when no office answers on the configured pipe. An office the user opened without that
// pipe is not found.
std::shared_ptr<ISpreadsheetApplication> DefaultGetSpreadsheetApplication()
{
  return std::make_shared<TOfficeApplication>(std::make_shared<TSpreadsheetHelper>("attach"));
}

// Connects to an office already answering on the pipe and starts one only if there is none, so the
// result may share its open documents with other users of that office.
std::shared_ptr<ISpreadsheetApplication> DefaultCreateSpreadsheetApplication()
{
  return std::make_shared<TOfficeApplication>(std::make_shared<TSpreadsheetHelper>("start"));
}

// Callers go through these variables, and assigning one swaps the implementation. There is no
// fallback as in SetShellOpenHandler: calling an emptied one throws std::bad_function_call.
std::function<bool()> SpreadsheetApplicationRunning = DefaultSpreadsheetApplicationRunning;
std::function<std::shared_ptr<ISpreadsheetApplication>()> GetSpreadsheetApplication = DefaultGetSpreadsheetApplication;
std::function<std::shared_ptr<ISpreadsheetApplication>()> CreateSpreadsheetApplication =
    DefaultCreateSpreadsheetApplication;

// Each call opens a connection with a helper of its own, even when a spreadsheet connection to the
// same office exists.
std::shared_ptr<IWordProcessorApplication> DefaultGetWordProcessorApplication()
{
  return std::make_shared<TOfficeApplication>(std::make_shared<TSpreadsheetHelper>("attach"));
}

std::shared_ptr<IWordProcessorApplication> DefaultCreateWordProcessorApplication()
{
  return std::make_shared<TOfficeApplication>(std::make_shared<TSpreadsheetHelper>("start"));
}

// The same check as for spreadsheets, because one office instance serves both kinds of document.
// The variables are still separate, so replacing the spreadsheet ones leaves these unchanged.
std::function<bool()> WordProcessorRunning = DefaultSpreadsheetApplicationRunning;
std::function<std::shared_ptr<IWordProcessorApplication>()> GetWordProcessorApplication =
    DefaultGetWordProcessorApplication;
std::function<std::shared_ptr<IWordProcessorApplication>()> CreateWordProcessorApplication =
    DefaultCreateWordProcessorApplication;
