// The image picker drop-down: items from an image list and from a folder,
// choosing by index and by image, the open list with its columns, keys,
// wheel and search, and the chosen image in the closed control.
#include "PickerHost.h"

#include "grid/dropdown/RurImagePickerDropDown.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ImgList.h"
#include "platform/tests/GoldenImage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

#include <sys/stat.h>

namespace {

// Image I of the list is a square of colour Colors[I].
constexpr TColor ImagePickerColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};

// A picker on a list of five plain 16 by 16 squares, so that one pixel tells which image is drawn.
// Both handlers log their name with the index at that moment, which lets a test check the order of
// the events and that the index has already changed when they come.
struct TImageHost : TPickerHost<TRurImagePickerDropDown> {
  std::unique_ptr<TImageList> List = std::make_unique<TImageList>(nullptr);
  std::vector<std::string> Events;
  TImageHost()
  {
    for (const TColor C : ImagePickerColours) {
      TBitmap B;
      B.SetSize(16, 16);
      B.Canvas()->Brush()->SetColor(C);
      B.Canvas()->FillRect(TRect{0, 0, 16, 16});
      List->Add(&B);
    }
    Edit->SetImages(List.get());
    Edit->OnChange = [this](TObject*) { Events.push_back("change " + std::to_string(Edit->ItemIndex())); };
    Edit->OnSelect = [this](TObject*) { Events.push_back("select " + std::to_string(Edit->ItemIndex())); };
  }
  // List and Events belong to this struct and are destroyed before the base that holds the picker.
  // The handlers, the open window and the image list are therefore taken from the picker first, or
  // it could reach members that no longer exist.
  ~TImageHost()
  {
    Edit->OnChange = nullptr;
    Edit->OnSelect = nullptr;
    if (Edit->DroppedDown())
      Edit->HideDropDown(false);
    Edit->SetImages(nullptr);
  }
  // The handlers capture this, so a copy would share a picker that still logs into the first host.
  TImageHost(const TImageHost&) = delete;
  TImageHost& operator=(const TImageHost&) = delete;
  // Ten items: the five images twice, captioned "Item 0" to "Item 9".
  void AddTen()
  {
    Edit->AddImagesFromImageList();
    Edit->AddImagesFromImageList();
    for (int32_t I = 0; I < 10; ++I)
      Edit->Items()->GetItem(I)->SetCaption(QStringLiteral("Item %1").arg(I));
  }
};

} // namespace

TEST(ImagePickerDropDown, ItemsFromTheImageListAndChoosingByImage)
{
  TImageHost H;
  TRurImagePickerDropDown* E = H.Edit;
  EXPECT_FALSE(E->EditorEnabled());
  E->AddImagesFromImageList();
  ASSERT_EQ(E->Items()->Count(), 5);
  for (int32_t I = 0; I < 5; ++I) {
    EXPECT_EQ(E->Items()->GetItem(I)->ImageIndex(), I);
    EXPECT_TRUE(E->Items()->GetItem(I)->Caption().isEmpty());
  }
  E->AddImagesFromImageList();
  EXPECT_EQ(E->Items()->Count(), 10) << "existing items stay";

  // Images 0 to 4 now occur twice, so image 3 belongs to items 3 and 8. The first of them is
  // chosen.
  E->SetImageIndex(3);
  EXPECT_EQ(E->ItemIndex(), 3);
  EXPECT_EQ(E->GetImageIndex(), 3);
  EXPECT_EQ(H.Events, (std::vector<std::string>{"change 3", "select 3"})) << "OnChange comes before OnSelect";
  H.Events.clear();
  E->SetItemIndex(3);
  EXPECT_TRUE(H.Events.empty()) << "the current index raises nothing";
  // Ten items end at index 9, so 10 is just out of range and the call is ignored.
  E->SetItemIndex(10);
  EXPECT_EQ(E->ItemIndex(), 3) << "beyond the items";
  // The argument is an image, not an item: item 7 exists but shows image 2, and no item has image
  // 7. Unlike an item index out of range, this clears the choice.
  E->SetImageIndex(7);
  EXPECT_EQ(E->ItemIndex(), -1);
  EXPECT_EQ(E->GetImageIndex(), -1);

  TRurImagePickerDropDown Bare(nullptr);
  Bare.AddImagesFromImageList();
  EXPECT_EQ(Bare.Items()->Count(), 0) << "no image list, no items";
}

TEST(ImagePickerDropDown, KeyboardOnlyUse)
{
  struct TCase {
    const char* Name;
    int32_t Start;
    bool EditorEnabled;
    std::vector<Qt::Key> Keys;
    int32_t ItemIndex;
    bool Open;
  };
  // With four columns the rows are items 0-3, 4-7 and 8-9. Down from 1 therefore gives 5, and in
  // the Escape case the keys go from 1 to 5 to 6 before the choice returns to 1. While closed,
  // Down steps by single items instead: 1, 2, 3. In the search the typed letters add up; every
  // caption fits "Item ", and only the digit settles on item 7.
  const TCase Cases[] = {
      {"Down moves a row of four", 1, false, {Qt::Key_F4, Qt::Key_Down}, 5, true},
      {"Up from the first row does nothing", 1, false, {Qt::Key_F4, Qt::Key_Up}, 1, true},
      {"Right moves one", 1, false, {Qt::Key_F4, Qt::Key_Right}, 2, true},
      {"Right with a typing editor: the caret's", 1, true, {Qt::Key_F4, Qt::Key_Right}, 1, true},
      {"End and Return", 1, false, {Qt::Key_F4, Qt::Key_End, Qt::Key_Return}, 9, false},
      {"browsing then Escape restores", 1, false, {Qt::Key_F4, Qt::Key_Down, Qt::Key_Right, Qt::Key_Escape}, 1, false},
      {"closed: Down steps one", 1, false, {Qt::Key_Down, Qt::Key_Down}, 3, false},
      {"closed: Home", 6, false, {Qt::Key_Home}, 0, false},
      {"search by caption",
       1,
       false,
       {Qt::Key_F4, Qt::Key_I, Qt::Key_T, Qt::Key_E, Qt::Key_M, Qt::Key_Space, Qt::Key_7},
       7,
       true},
  };
  for (const TCase& C : Cases) {
    // Each case gets a fresh host, so no choice, open window or half-typed search carries over
    // into the next.
    TImageHost H;
    H.AddTen();
    H.Edit->SetColumns(4);
    H.Edit->SetItemIndex(C.Start);
    H.Edit->SetEditorEnabled(C.EditorEnabled);
    for (const Qt::Key K : C.Keys)
      H.Key(K);
    EXPECT_EQ(H.Edit->ItemIndex(), C.ItemIndex) << C.Name;
    EXPECT_EQ(H.Open(), C.Open) << C.Name;
  }
}

// The grid sets each cell's image with SetImageIndex while the window is
// closed; the keys then go on from that item, not from the one the list
// showed at its last drop-down.
TEST(ImagePickerDropDown, ClosedKeysGoOnFromTheCurrentItem)
{
  struct TCase {
    const char* Name;
    int32_t Start;
    Qt::Key Key;
    // Pages of the list's visible count from Start (0: Expected as it is).
    int32_t Pages;
    int32_t Expected;
  };
  const TCase Cases[] = {
      {"a letter searches on from the current item", 5, Qt::Key_I, 0, 6},
      {"Page Down pages from the current item", 12, Qt::Key_PageDown, 1, 0},
      {"Page Up pages from the current item", 12, Qt::Key_PageUp, -1, 0},
  };
  for (const TCase& C : Cases) {
    TImageHost H;
    // Four runs of five images make twenty items, 0 to 19. Only the first ten have captions, which
    // is enough for the letter search from 5 to find 6.
    H.AddTen();
    H.Edit->AddImagesFromImageList();
    H.Edit->AddImagesFromImageList();
    H.Edit->SetColumns(4);
    // A window of fewer rows than the items.
    H.Edit->SetDropDownHeight(80);
    // The list last showed item 4.
    H.Key(Qt::Key_F4);
    H.Key(Qt::Key_Down);
    H.Key(Qt::Key_Down);
    H.Key(Qt::Key_Return);
    ASSERT_EQ(H.Edit->ItemIndex(), 4) << C.Name;
    // Moves the choice while the window is closed, so the picker and the list's last shown item
    // now disagree.
    H.Edit->SetItemIndex(C.Start);
    // The page size depends on how many items fit the window, so the expected index is worked out
    // at run time and clamped to 0 and 19. With N = 4, Page Down from 12 gives 16 and Page Up
    // gives 8; starting wrongly from item 4 they would give 8 and 0.
    const int32_t N = H.Edit->ItemSelector()->GetVisibleItemCount();
    ASSERT_GT(N, 0);
    ASSERT_LT(N, 8) << "a page from item 4 must differ from one from item 12";
    const int32_t Expected = C.Pages > 0   ? std::min(C.Start + N, 19)
                             : C.Pages < 0 ? std::max(C.Start - N, 0)
                                           : C.Expected;
    H.Key(C.Key);
    EXPECT_EQ(H.Edit->ItemIndex(), Expected) << C.Name;
    EXPECT_FALSE(H.Open()) << C.Name;
  }
}

TEST(ImagePickerDropDown, WheelNeedsTheFilledList)
{
  TImageHost H;
  H.AddTen();
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->ItemIndex(), -1) << "before the first drop-down the list is empty";
  // The first drop-down fills the list, and the wheel has an effect from here on.
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->ItemSelector()->GetItemHot(), 0) << "open: the hot item moves";
  // Escape drops the hot item, so the choice is still -1. The two closed wheel steps then lead to
  // 0 and 1.
  H.Key(Qt::Key_Escape);
  H.Edit->HandleMouseWheelDown();
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->ItemIndex(), 1);
  H.Edit->SetItemIndex(6);
  H.Edit->HandleMouseWheelUp();
  EXPECT_EQ(H.Edit->ItemIndex(), 5) << "steps from the current choice";
  EXPECT_FALSE(H.Open());
}

TEST(ImagePickerDropDown, ChoosingWithTheMouseAndTheClosedImage)
{
  TImageHost H;
  H.AddTen();
  H.Edit->SetColumns(4);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  TCustomItemSelector* Panel = H.Edit->ItemSelector()->Panel();
  // Taken while the window is open, because the click closes it. Item 6 lies in the second row,
  // third column, and a point 8 pixels in from its corner is well inside it.
  const TRect R = Panel->GetItemRect(6);
  EXPECT_EQ(Panel->GetItemRect(4).Top, Panel->GetItemRect(0).Bottom) << "four columns";
  // Cleared so that the log shows what the click alone raises: one change and one select, both
  // already with the new index.
  H.Events.clear();
  QTest::mouseClick(Panel->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 8, R.Top + 8));
  PumpDropDown();
  EXPECT_EQ(H.Edit->ItemIndex(), 6);
  EXPECT_FALSE(H.Open());
  EXPECT_EQ(H.Events, (std::vector<std::string>{"change 6", "select 6"}));
  const QImage Closed = GrabWidget(H.EditWidget());
  const TRect E = H.Edit->GetEditRect();
  EXPECT_EQ(PixelOf(Closed, E.Left + E.Width() / 2, E.Top + E.Height() / 2), ImagePickerColours[1])
      << "image 1 centred in the edit area";
}

TEST(ImagePickerDropDown, ItemsFromAFolder)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  // The two pictures differ in width, 8 against 5, so the widths below show which file ended up in
  // which item.
  QImage Red(8, 6, QImage::Format_RGB32);
  Red.fill(Qt::red);
  ASSERT_TRUE(Red.save(Dir.filePath(QStringLiteral("a.bmp")), "BMP"));
  QImage Blue(5, 5, QImage::Format_RGB32);
  Blue.fill(Qt::blue);
  ASSERT_TRUE(Blue.save(Dir.filePath(QStringLiteral("c.bmp")), "BMP"));
  QFile Broken(Dir.filePath(QStringLiteral("b.bmp")));
  ASSERT_TRUE(Broken.open(QIODevice::WriteOnly));
  // The name matches but the content cannot be read as a picture. The entry must still give an
  // item, with no caption and an image of width 0, just as the sub-folder does.
  Broken.write("not a picture at all");
  Broken.close();
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("sub.bmp")));

  TImageHost H;
  H.Edit->AddImagesFromFolder(Dir.filePath(QStringLiteral("*")), true);
  ASSERT_EQ(H.Edit->Items()->Count(), 4) << "one item per entry, the sub-folder's included";
  const struct {
    const char* Caption;
    int32_t Width;
  } Expected[] = {{"a.bmp", 8}, {"", 0}, {"c.bmp", 5}, {"", 0}};
  // The items follow the names in order: a.bmp, b.bmp, c.bmp, sub.bmp. The two without a picture
  // keep their places.
  for (int32_t I = 0; I < 4; ++I) {
    EXPECT_EQ(H.Edit->Items()->GetItem(I)->Caption(), QString::fromLatin1(Expected[I].Caption)) << I;
    EXPECT_EQ(H.Edit->Items()->GetItem(I)->Image()->Width(), Expected[I].Width) << I;
  }
  // Adding keeps existing items, so without this the second call would end with nine items instead
  // of five.
  H.Edit->Items()->Clear();
  // A pipe among the pictures is read by nobody: it gives an empty item at
  // once instead of waiting for a writer.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Dir.filePath(QStringLiteral("d.bmp"))).constData(), 0600), 0);
  H.Edit->AddImagesFromFolder(Dir.filePath(QStringLiteral("*.bmp")), false);
  ASSERT_EQ(H.Edit->Items()->Count(), 5);
  // The pipe's name sorts between c.bmp and sub.bmp, which puts it at index 3.
  EXPECT_EQ(H.Edit->Items()->GetItem(3)->Image()->Width(), 0) << "the pipe";
  EXPECT_TRUE(H.Edit->Items()->GetItem(0)->Caption().isEmpty()) << "no captions asked for";
  EXPECT_EQ(H.Edit->Items()->GetItem(0)->Image()->Height(), 6);
}
