/*
 * Registers the record classes of the grid stream with their published properties, and defines
 * their constructors, destructors and class names. Registration runs during static initialisation,
 * through the namespace-scope references below, so no function here has to be called for it.
 * Records that carry an object create it in their constructor and hand it out through a getter, so
 * it exists before any property is read or filled. Cell coordinates are the one input checked
 * here: both setters pass through the same range check.
 */
#include "grid/core/GridCellIO.h"

#include "grid/base/CellProperties.h"
#include "grid/base/FilePicture.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Bitmap.h"
#include "platform/ImgList.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

namespace {

// Nothing reads this reference or the ones after it; they exist so that their initialisers call
// PublishClass. The property names are string literals tied to accessors, so renaming a C++ member
// leaves the name in the stream unchanged, while editing the literal changes the format.
[[maybe_unused]] const TClassInfo& GridPropIOClass =
    PublishClass<TGridPropIO>("TGridPropIO", "TComponent",
                              {
                                  PropInt("ColCount", &TGridPropIO::ColCount, &TGridPropIO::SetColCount),
                                  PropInt("RowCount", &TGridPropIO::RowCount, &TGridPropIO::SetRowCount),
                                  PropStr("ColWidths", &TGridPropIO::ColWidths, &TGridPropIO::SetColWidths),
                                  PropStr("RowHeights", &TGridPropIO::RowHeights, &TGridPropIO::SetRowHeights),
                                  PropBool("FullGrid", &TGridPropIO::FullGrid, &TGridPropIO::SetFullGrid),
                                  PropInt("ID", &TGridPropIO::ID, &TGridPropIO::SetID),
                              });

// Col and Row are published with their checking setters, so a coordinate set through the property
// meets the same range check as one set from code.
[[maybe_unused]] const TClassInfo& GridCellIOClass =
    PublishClass<TGridCellIO>("TGridCellIO", "TComponent",
                              {
                                  PropInt("Col", &TGridCellIO::Col, &TGridCellIO::SetCol),
                                  PropInt("Row", &TGridCellIO::Row, &TGridCellIO::SetRow),
                                  PropStr("Cell", &TGridCellIO::Cell, &TGridCellIO::SetCell),
                                  PropBool("HasProp", &TGridCellIO::HasProp, &TGridCellIO::SetHasProp),
                              });

// CellProperties is published with a getter alone: the record keeps the object it made, and its
// contents are changed in place. HasGraphic is a plain value and has a setter.
[[maybe_unused]] const TClassInfo& GridCellPropIOClass = PublishClass<TGridCellPropIO>(
    "TGridCellPropIO", "TComponent",
    {
        PropObj("CellProperties", &TGridCellPropIO::CellProperties),
        PropBool("HasGraphic", &TGridCellPropIO::HasGraphic, &TGridCellPropIO::SetHasGraphic),
    });

[[maybe_unused]] const TClassInfo& GridGraphicIOClass = PublishClass<TGridGraphicIO>(
    "TGridGraphicIO", "TComponent", {PropObj("CellGraphic", &TGridGraphicIO::CellGraphic)});

[[maybe_unused]] const TClassInfo& GridBMPIOClass =
    PublishClass<TGridBMPIO>("TGridBMPIO", "TComponent", {PropObj("Bitmap", &TGridBMPIO::Bitmap)});

[[maybe_unused]] const TClassInfo& GridIconIOClass =
    PublishClass<TGridIconIO>("TGridIconIO", "TComponent", {PropObj("Icon", &TGridIconIO::Icon)});

[[maybe_unused]] const TClassInfo& GridPicIOClass =
    PublishClass<TGridPicIO>("TGridPicIO", "TComponent", {PropObj("Picture", &TGridPicIO::Picture)});

// Publishes the same property name as TGridPicIO but for a TFilePicture, so the class name is what
// tells the two records apart.
[[maybe_unused]] const TClassInfo& GridFilePicIOClass =
    PublishClass<TGridFilePicIO>("TGridFilePicIO", "TComponent", {PropObj("Picture", &TGridFilePicIO::Picture)});

[[maybe_unused]] const TClassInfo& GridSLIOClass =
    PublishClass<TGridSLIO>("TGridSLIO", "TComponent", {PropStrings("Strings", &TGridSLIO::Strings)});

// Returns the value unchanged when it is in range, so a setter can check and assign in one
// expression. Both ends are allowed: 0 and 65535 pass, -1 and 65536 throw. Cut to 16 bits, 65536
// would have become 0 and named the first column or row.
int32_t CheckedCellIndex(int32_t Value)
{
  if (Value < 0 || Value > GridCellIOMaxIndex)
    throw ERangeError(QStringLiteral("Cell index %1 is outside 0..%2").arg(Value).arg(GridCellIOMaxIndex));
  return Value;
}

} // namespace

TGridPropIO::TGridPropIO(TComponent* AOwner) : TComponent(AOwner) {}
// Defaulted here rather than in the header, like the other destructors: a unique_ptr member needs
// its complete type to delete it, and the header only forward-declares those types.
TGridPropIO::~TGridPropIO() = default;
// Must stay the same text as the name passed to PublishClass above; the same holds for each record
// class below.
String TGridPropIO::ClassName() const { return QStringLiteral("TGridPropIO"); }

TGridCellIO::TGridCellIO(TComponent* AOwner) : TComponent(AOwner) {}
TGridCellIO::~TGridCellIO() = default;
String TGridCellIO::ClassName() const { return QStringLiteral("TGridCellIO"); }
// The check throws before the assignment happens, so a refused value leaves the earlier column in
// place.
void TGridCellIO::SetCol(int32_t Value) { FCol = CheckedCellIndex(Value); }
void TGridCellIO::SetRow(int32_t Value) { FRow = CheckedCellIndex(Value); }

// The owner and the grid are separate arguments: AOwner goes to the component base, AGrid only to
// the property record.
TGridCellPropIO::TGridCellPropIO(TComponent* AOwner, TZurEvoderOzod* AGrid)
    : TComponent(AOwner), FCellProperties(std::make_unique<TCellProperties>(AGrid, 0, 0))
{
}
TGridCellPropIO::~TGridCellPropIO() = default;
String TGridCellPropIO::ClassName() const { return QStringLiteral("TGridCellPropIO"); }

TGridGraphicIO::TGridGraphicIO(TComponent* AOwner)
    : TComponent(AOwner), FCellGraphic(std::make_unique<TBaseCellGraphic>())
{
}
TGridGraphicIO::~TGridGraphicIO() = default;
String TGridGraphicIO::ClassName() const { return QStringLiteral("TGridGraphicIO"); }

TGridBMPIO::TGridBMPIO(TComponent* AOwner) : TComponent(AOwner), FBitmap(std::make_unique<TBitmap>()) {}
TGridBMPIO::~TGridBMPIO() = default;
String TGridBMPIO::ClassName() const { return QStringLiteral("TGridBMPIO"); }

TGridIconIO::TGridIconIO(TComponent* AOwner) : TComponent(AOwner), FIcon(std::make_unique<TIcon>()) {}
TGridIconIO::~TGridIconIO() = default;
String TGridIconIO::ClassName() const { return QStringLiteral("TGridIconIO"); }

TGridPicIO::TGridPicIO(TComponent* AOwner) : TComponent(AOwner), FPicture(std::make_unique<TPicture>()) {}
TGridPicIO::~TGridPicIO() = default;
String TGridPicIO::ClassName() const { return QStringLiteral("TGridPicIO"); }

TGridFilePicIO::TGridFilePicIO(TComponent* AOwner) : TComponent(AOwner), FPicture(std::make_unique<TFilePicture>()) {}
TGridFilePicIO::~TGridFilePicIO() = default;
String TGridFilePicIO::ClassName() const { return QStringLiteral("TGridFilePicIO"); }

TGridSLIO::TGridSLIO(TComponent* AOwner) : TComponent(AOwner), FStrings(std::make_unique<TStringList>()) {}
TGridSLIO::~TGridSLIO() = default;
String TGridSLIO::ClassName() const { return QStringLiteral("TGridSLIO"); }
