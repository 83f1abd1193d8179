// A screenshot of a small form with every kind of control, for a person to look at; the test
// asserts that the peers mirror the model and that the image was written at the form's size.

#include "qt/QtFixture.h"

#include <filesystem>

#include "components/Layout.h"
#include "components/TBevel.h"
#include "components/TBitBtn.h"
#include "components/TButton.h"
#include "components/TCheckBox.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TImageList.h"
#include "components/TLabel.h"
#include "components/TListBox.h"
#include "components/TMaskEdit.h"
#include "components/TPanel.h"
#include "components/TRadioGroup.h"
#include "components/TSpeedButton.h"
#include "components/TToolBar.h"
#include "components/TToolButton.h"
#include "components/TTreeView.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTreeWidget>

using QtScreenshot = QtFixture;

// The whole form is built in the model before it is shown, and the peers are then looked up by the
// names given here. The checks read Qt's widgets rather than the model, so a value that never
// reaches its peer makes them fail.
TEST_F(QtScreenshot, SmallFormIsSavedAtItsClientSize) {
    MakeForm([](TestForm& f) {
        f.SetName("Form1");
        f.SetCaption("Kelvane controls");
        // The title panel leaves 8 pixels on each side: 8 + 321 + 8 = 337. This width and the
        // height of 300 appear again where the picture is saved, so both places must change
        // together.
        f.SetClientWidth(337);
        f.SetClientHeight(300);
        f.SetFont(TFont{"MS Sans Serif", 8, 0});
        auto* title = Captioned<TPanel>(&f, &f, "TitlePanel", "Kelvane", 8, 8, 321, 57);
        title->SetBevelInner(bvRaised);
        title->SetBevelOuter(bvLowered);
        title->SetFont(TFont{"Arial", 0, 40});
        auto* label = Captioned<TLabel>(&f, &f, "Label1",
                                        "&Game path, wrapped over two lines of this label:", 8, 72, 150, 28);
        label->SetWordWrap(true);
        Place<TEdit>(&f, &f, "Edit1", 8, 104, 150, 21)->SetText("C:\\UnrealTournament");
        auto* mask = Place<TMaskEdit>(&f, &f, "MaskEdit1", 8, 130, 60, 21);
        // Five optional digit places, with a space shown in each empty one. "436" fills three, so
        // the peer has to display the digits and two trailing spaces.
        mask->SetEditMask("99999;1; ");
        mask->SetText("436");
        auto* combo = Place<TComboBox>(&f, &f, "ComboBox1", 8, 156, 150, 21);
        combo->Items().Add("Unreal Tournament");
        // Index 0 needs an item to point at, so the item is added first; the radio group and the
        // list box keep the same order.
        combo->SetItemIndex(0);
        auto* check = Captioned<TCheckBox>(&f, &f, "CheckBox1", "Clean up files", 8, 182, 150, 17);
        check->SetChecked(true);
        auto* radio = Captioned<TRadioGroup>(&f, &f, "RadioGroup1", "File options", 8, 202, 150, 60);
        radio->Items().Add("Build umod file");
        radio->Items().Add("Only generate files");
        radio->SetItemIndex(0);
        auto* images = Component<TImageList>(&f, "ImageList1");
        // The order of these calls fixes the image numbers: the folder becomes 0 and the file 1,
        // which the tree's nodes use below.
        images->Add("folder", "SP_DirIcon");
        images->Add("text-x-generic", "SP_FileIcon");
        auto* tree = Place<TTreeView>(&f, &f, "TreeView1", 168, 72, 161, 90);
        tree->SetImages(images);
        TTreeNode* group = tree->Items().Add(nullptr, "umodIncludeFiles");
        group->SetImageIndex(0);
        // Same number as the normal image, so the node keeps its picture when it is selected.
        group->SetSelectedIndex(0);
        TTreeNode* file = tree->Items().AddChild(group, "Help\\ReadMe.txt");
        file->SetImageIndex(1);
        file->SetSelectedIndex(1);
        // Opened after its child exists, so that the selected file has a visible row in the
        // picture.
        group->Expand(false);
        tree->SetSelected(file);
        auto* list = Place<TListBox>(&f, &f, "ListBox1", 168, 168, 161, 50);
        list->Items().Add("File: UnrealTournament.ini,  Engine.GameEngine=Kel");
        list->Items().Add("File: User.ini,  Input.F1=Kel");
        list->SetItemIndex(1);
        Place<TBevel>(&f, &f, "Bevel3", 8, 268, 321, 2)->SetShape(bsTopLine);
        auto* hints = Captioned<TSpeedButton>(&f, &f, "HintSpBtn", "Hints on", 168, 224, 57, 17);
        hints->SetFlat(true);
        Captioned<TButton>(&f, &f, "Btn1", "Cancel", 168, 244, 75, 25);
        auto* next = Captioned<TBitBtn>(&f, &f, "Btn3", "&Next >", 254, 244, 75, 25);
        next->SetDefault(true);
        // The bar ends exactly at the form's lower edge: 274 + 26 = 300.
        auto* bar = Place<TToolBar>(&f, &f, "ToolBar", 8, 274, 160, 26);
        bar->SetFlat(true);
        bar->SetEdgeBorders(true);
        auto* barImages = Component<TImageList>(&f, "ImageList2");
        barImages->Add("document-open", "SP_DialogOpenButton");
        barImages->Add("go-jump", "SP_ArrowForward");
        bar->SetImages(barImages);
        bar->SetDisabledImages(barImages);
        // The form owns the buttons but the bar is their parent. All three are given the position
        // 0, 0, so their places side by side have to come from the bar.
        Place<TToolButton>(&f, bar, "LoadConfigBtn", 0, 0, 23, 22)->SetImageIndex(0);
        Place<TToolButton>(&f, bar, "ToolButton3", 0, 0, 8, 22)->SetStyle(tbsSeparator);
        auto* page = Place<TToolButton>(&f, bar, "PageBtn", 0, 0, 36, 22);
        page->SetStyle(tbsDropDown);
        page->SetImageIndex(1);
        f.SetVisible(true);
    });
    QWidget* window = Find("Form1");
    WaitShown(window);
    QCoreApplication::processEvents();
    // An ASSERT, because a null from one of these three would be dereferenced below.
    ASSERT_TRUE(Find<QLineEdit>("Edit1") && Find<QComboBox>("ComboBox1") && Find<QTreeWidget>("TreeView1"));
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), QStringLiteral("C:\\UnrealTournament"));
    EXPECT_EQ(Find<QLineEdit>("MaskEdit1")->displayText(), QStringLiteral("436  "));
    EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Unreal Tournament"));
    EXPECT_EQ(Find<QTreeWidget>("TreeView1")->selectedItems().size(), 1);
    EXPECT_TRUE(Find<QListWidget>("ListBox1")->item(1)->isSelected());

    SaveScreenshot(window, "qt-controls.png", QSize(337, 300));
}
