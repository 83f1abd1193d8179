#include "Main/MainForm.h"

#include "components/Layout.h"
#include "components/TApplication.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) {
    // The form library's part: the layout, then the creation handler, then showing the window,
    // which the layout marks visible.
    Construct([this] {
        // Must come first: it creates the seven panels, so page controls can be placed on them
        // only after it has run.
        BuildFrame();
        BuildPage1();
        BuildPage2();
        BuildPage3();
        BuildPage4();
        BuildPage5();
        BuildPage6();
        BuildPage7();
    });
    // The constructor body. It runs after FormCreate, so the start-up page state below replaces
    // whatever restoring the game path did to it.
    PagePanels = {Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, Panel7};
    // Page n is entry n - 1 here and in PagePanels, while ActivePage counts from 1. The entries
    // are copies of pointers, so the controls must already exist.
    PageMenuItems = {Page1, Page2, Page3, Page4, Page5, Page6, Page7};
    // This and the lines below also discard anything FormCreate stored in these members.
    Requirements = {};
    INIChanges = {};
    ReadMeIncludeFile = "";
    LogoIncludeFile = "";
    ActivePage = 1;
    LastPage = 1;
    // In page order: pages 1, 3, 4 and 7 start as done, pages 2, 5 and 6 do not. ResetPages sets
    // the same flags except for page 1, which it marks as not done.
    PageDone = {true, false, true, true, false, false, true};
}

TMainForm::~TMainForm() {
    // Emptied before Destroying, so FormDestroy finds both names blank.
    LogoIncludeFile.clear();
    ReadMeIncludeFile.clear();
    // FormDestroy runs now, while every control still exists.
    Destroying();
    // No global is left pointing at a destroyed window.
    if (MainForm == this) MainForm = nullptr;
}

// Keeps the trailing backslash because callers append names directly: "C:\Tools\prog.exe" has its
// last one at 8, so the first 9 characters, "C:\Tools\", are returned. A path without a backslash
// gives "", which makes the callers' paths relative.
std::string TMainForm::GetProgramFolder() const {
    const std::string path = ParamStr(0);
    const size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos)
        return "";
    return path.substr(0, slash + 1);
}

void TMainForm::BuildFrame() {
    SetName("MainForm");
    SetCaption("Kelvane v1.25 - [Game Path]");
    SetBorderStyle(bsSingle);
    SetBorderIcons(false);
    SetPosition(poScreenCenter);
    SetFont(TFont{"MS Sans Serif", 8, 0});
    SetShowHint(true);
    SetClientWidth(337);
    // Tall enough for the tool bar, which ends at 359 + 26 = 385. ToolbarSpBtnClick shows or hides
    // the bar through the window height alone.
    SetClientHeight(388);
    SetVisible(true);
    // Bound during the layout because Construct runs the creation handler right after it; a later
    // binding would miss the call.
    OnCreate = Bind(this, &TMainForm::FormCreate);
    OnDestroy = Bind(this, &TMainForm::FormDestroy);

    // Window-level tab order: Btn3, Btn2, Btn1, then the page shown.
    Btn3 = Captioned<TButton>(this, this, "Btn3", "&Next >", 248, 320, 75, 25);
    Btn3->SetDefault(true);
    Btn3->SetEnabled(false);
    Btn3->OnClick = Bind(this, &TMainForm::Btn3Click);
    Btn2 = Captioned<TButton>(this, this, "Btn2", "< &Back", 168, 320, 75, 25);
    Btn2->SetEnabled(false);
    Btn2->OnClick = Bind(this, &TMainForm::Btn2Click);
    Btn1 = Captioned<TButton>(this, this, "Btn1", "Cancel", 88, 320, 75, 25);
    // Escape therefore acts as this button and leads to the same question before quitting.
    Btn1->SetCancel(true);
    Btn1->OnClick = Bind(this, &TMainForm::Btn1Click);

    TitlePanel = Captioned<TPanel>(this, this, "TitlePanel", "Kelvane", 8, 8, 321, 57);
    TitlePanel->SetBevelInner(bvRaised);
    TitlePanel->SetBevelOuter(bvLowered);
    TitlePanel->SetFont(TFont{"Arial", 0, 40});

    // The names must stay in the order of the member pointers, since one index serves both arrays.
    TPanel** panels[] = {&Panel1, &Panel2, &Panel3, &Panel4, &Panel5, &Panel6, &Panel7};
    const char* names[] = {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6", "Panel7"};
    for (int p = 0; p < 7; ++p) {
        // All seven panels share one rectangle, so just one may be visible at a time. Its lower
        // edge, 72 + 233 = 305, is where Bevel3 draws its line.
        TPanel* panel = Place<TPanel>(this, this, names[p], 8, 72, 321, 233);
        panel->SetBevelInner(bvNone);
        panel->SetBevelOuter(bvNone);
        panel->SetVisible(p == 0);
        *panels[p] = panel;
    }

    Bevel3 = Place<TBevel>(this, this, "Bevel3", 8, 305, 321, 2);
    Bevel3->SetShape(bsTopLine);

    // HintSpBtnClick reads the current state from this caption, so it must agree with
    // SetShowHint(true) above and keep the exact text "Hints on".
    HintSpBtn = Captioned<TSpeedButton>(this, this, "HintSpBtn", "Hints on", 16, 314, 57, 17);
    HintSpBtn->SetFlat(true);
    HintSpBtn->SetHint("Turn hints off");
    HintSpBtn->OnClick = Bind(this, &TMainForm::HintSpBtnClick);
    ToolbarSpBtn = Captioned<TSpeedButton>(this, this, "ToolbarSpBtn", "Toolbar >>", 16, 333, 57, 17);
    ToolbarSpBtn->SetFlat(true);
    ToolbarSpBtn->SetHint("Show Toolbar");
    ToolbarSpBtn->OnClick = Bind(this, &TMainForm::ToolbarSpBtnClick);

    // Pictures of the tree and of the tool bar, from the desktop's icon theme.
    ImageList1 = Component<TImageList>(this, "ImageList1");
    ImageList1->Add("folder", "SP_DirIcon");
    ImageList1->Add("text-x-generic", "SP_FileIcon");
    const std::pair<const char*, const char*> toolImages[] = {
        {"document-open", "SP_DialogOpenButton"},
        {"document-save", "SP_DialogSaveButton"},
        {"go-jump", "SP_ArrowForward"},
        {"document-import", "SP_FileDialogContentsView"},
        {"document-export", "SP_FileDialogListView"},
        {"document-new", "SP_FileDialogNewFolder"},
        {"document-properties", "SP_FileDialogDetailedView"},
    };
    ImageList2 = Component<TImageList>(this, "ImageList2");
    ImageList3 = Component<TImageList>(this, "ImageList3");
    // Both lists get the same pictures in the same order, so one index fits the enabled and the
    // disabled look. The tool buttons below use these positions, 0 for open up to 6 for
    // properties; an entry inserted in the middle would shift the later ones.
    for (const auto& [theme, fallback] : toolImages) {
        ImageList2->Add(theme, fallback);
        ImageList3->Add(theme, fallback);
    }

    OpenDialog = Component<TOpenDialog>(this, "OpenDialog");
    OpenDialog->SetFilter("All Files (*.*)|*.*");
    // Multiple selection is the resting state; SingleChoice removes it while a project file is
    // chosen and then puts it back.
    OpenDialog->SetOptions(ofHideReadOnly | ofAllowMultiSelect | ofExtensionDifferent | ofPathMustExist |
                           ofFileMustExist | ofNoNetworkButton | ofNoDereferenceLinks);
    SaveDialog = Component<TSaveDialog>(this, "SaveDialog");
    SaveDialog->SetOptions(ofOverwritePrompt | ofHideReadOnly | ofPathMustExist);

    // The page menu that PageBtn drops down: one radio item per page.
    PopupMenu2 = Component<TPopupMenu>(this, "PopupMenu2");
    PopupMenu2->OnPopup = Bind(this, &TMainForm::PopupMenu2Popup);
    TMenuItem** pageItems[] = {&Page1, &Page2, &Page3, &Page4, &Page5, &Page6, &Page7};
    const char* pageNames[] = {"Page1", "Page2", "Page3", "Page4", "Page5", "Page6", "Page7"};
    const char* pageCaptions[] = {"Page 1: Game Path",        "Page 2: File Groups",
                                  "Page 3: INI file Changes", "Page 4: Requirement Groups",
                                  "Page 5: MOD Information",  "Page 6: Archive Name",
                                  "Page 7: File Options"};
    void (TMainForm::*pageClicks[])(TObject*) = {
        &TMainForm::Page1Click, &TMainForm::Page2Click, &TMainForm::Page3Click, &TMainForm::Page4Click,
        &TMainForm::Page5Click, &TMainForm::Page6Click, &TMainForm::Page7Click};
    for (int p = 0; p < 7; ++p) {
        TMenuItem* item = Component<TMenuItem>(this, pageNames[p]);
        item->SetCaption(pageCaptions[p]);
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
        item->SetEnabled(p == 0);
        item->SetChecked(p == 0);
        item->OnClick = Bind(this, pageClicks[p]);
        PopupMenu2->Items().Add(item);
        *pageItems[p] = item;
    }

    ToolBar = Place<TToolBar>(this, this, "ToolBar", 16, 359, 305, 26);
    ToolBar->SetFlat(true);
    ToolBar->SetEdgeBorders(true);
    ToolBar->SetShowCaptions(false);
    ToolBar->SetImages(ImageList2);
    ToolBar->SetDisabledImages(ImageList3);

    // The bar lines its items up from the left: buttons 23 wide, the drop-down button 36,
    // separators 8.
    int left = 0;
    // Each call places its button at left and moves left on, so the order of the calls is the
    // order on the bar.
    auto toolButton = [this, &left](const char* name, int image, const char* hint, TNotifyEvent click,
                                    int width = 23) {
        TToolButton* button = Place<TToolButton>(this, ToolBar, name, left, 0, width, 22);
        left += width;
        button->SetImageIndex(image);
        button->SetHint(hint);
        button->OnClick = std::move(click);
        return button;
    };
    auto separator = [this, &left](const char* name) {
        TToolButton* button = Place<TToolButton>(this, ToolBar, name, left, 0, 8, 22);
        left += 8;
        button->SetStyle(tbsSeparator);
        return button;
    };
    LoadConfigBtn =
        toolButton("LoadConfigBtn", 0, "Load information", Bind(this, &TMainForm::LoadConfigBtnClick));
    SaveConfigBtn =
        toolButton("SaveConfigBtn", 1, "Save information", Bind(this, &TMainForm::SaveConfigBtnClick));
    ToolButton3 = separator("ToolButton3");
    PageBtn = toolButton("PageBtn", 2, "Go to page number", Bind(this, &TMainForm::PageBtnClick), 36);
    PageBtn->SetStyle(tbsDropDown);
    PageBtn->SetDropdownMenu(PopupMenu2);
    ToolButton7 = separator("ToolButton7");
    LoadList = toolButton("LoadList", 3, "Import file list", Bind(this, &TMainForm::LoadListClick));
    SaveList = toolButton("SaveList", 4, "Export file list", Bind(this, &TMainForm::SaveListClick));
    ToolButton1 = separator("ToolButton1");
    ResetBtn = toolButton("ResetBtn", 5, "Start new umod file", Bind(this, &TMainForm::ResetBtnClick));
    ToolButton2 = separator("ToolButton2");
    PresetBtn = toolButton("PresetBtn", 6, "Edit presets", Bind(this, &TMainForm::PresetBtnClick));
    ToolButton5 = separator("ToolButton5");

    // Starts where the items end: six buttons of 23, the page button of 36 and five separators of
    // 8 give 138 + 36 + 40 = 214. With its width of 87 it reaches 301, inside the bar's 305; a
    // further button would not fit without widening the bar.
    Panel8 = Place<TPanel>(this, ToolBar, "Panel8", left, 0, 87, 22);
    Panel8->SetBevelInner(bvNone);
    Panel8->SetBevelOuter(bvNone);
    SpeedButton1 = Captioned<TSpeedButton>(this, Panel8, "SpeedButton1", "Kelvane", 0, 0, 87, 22);
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetGlyph("go-home");
    SpeedButton1->SetNumGlyphs(2);
    SpeedButton1->SetCursor(crHandPoint);
    SpeedButton1->SetHint("Visit Kelvane hompage");
    SpeedButton1->OnClick = Bind(this, &TMainForm::SpeedButton1Click);
}

// Closes on an explicit Yes; any other answer leaves the window open.
void TMainForm::Btn1Click(TObject* Sender) {
    if (Application->MessageBox("Are you sure you want to quit?", "Question", MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        Close();
}
