/*
 * Moves the wizard between its seven pages and, on the last one, starts the build. ActivePage is
 * the page in view, and LastPage caps how far the user may go; it is refreshed from what
 * SetPageDone and ClearPageDone return. Next goes through NextPage, which validates and tidies the
 * page being left, while Back goes through PreviousPage and a menu jump through JumpTo, and all
 * three end up in ShowPage. The caption of Btn3 is shared state too, since it selects between
 * stepping on and building.
 */
#include "Main/MainForm.h"

#include <algorithm>

#include "components/Dialogs.h"
#include "components/TApplication.h"
#include "system/Ansi.h"
#include "system/Files.h"
#include "system/Paths.h"

namespace {

// Indexed by page - 1, so the order must follow the page numbers: page 2 takes element 1, " -
// [File Groups]".
const char* const PageCaptionSuffixes[7] = {
    " - [Game Path]",       " - [File Groups]",  " - [INI file Changes]", " - [Requirement Groups]",
    " - [MOD Information]", " - [Archive Name]", " - [File Options]",
};

// Btn3Click compares the button's caption with this text, so the button must be given this
// constant and not a copy spelled differently.
const char* const NextCaption = "&Next >";
const char* const FinishCaption = "&Finish";

int Ask(const std::string& text, const std::string& caption) {
    return Application->MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION);
}

// A jump from the page menu runs none of Next's checks.
void JumpTo(TMainForm& form, int page) {
    // ActivePage has to be set before UpdateNavButtons, which reads it to choose the button
    // states. No limit is applied here; the menu items that UpdatePageMenu disables beyond
    // LastPage are what hold a jump back.
    form.ActivePage = page;
    form.ShowPage(page);
    form.UpdateNavButtons();
}

}  // namespace

void TMainForm::Btn3Click(TObject* Sender) {
    // The caption alone decides what the button does.
    if (Btn3->Caption() == NextCaption) {
        NextPage();
        return;
    }

    PlaySystemSound("SystemInformation");
    // Upper case serves the message only; the path in the edit stays as typed.
    const std::string folder = AnsiUpperCase(Trim(UnrealAppPath->Text())) + "\\SYSTEM\\";
    std::string what;
    // Choice 0 announces the single file named on page 6. Any other choice announces two files
    // built from the product name: "Foo" gives "FooMOD.ini" and "FooMOD.int".
    if (RadioGroup->ItemIndex() == 0) {
        what = "The file \"" + Trim(umodNameEdit->Text()) + "\"";
    } else {
        const std::string product = Trim(ProductNameEdit->Text());
        what = "The files \"" + product + "MOD.ini\" and \"" + product + "MOD.int\"";
    }
    const std::string text =
        what + " will be created in the\nfollowing folder:\n\n" + folder + "\n\nClick OK to continue.";
    // Only OK goes on; cancelling leaves the form on page 7 with nothing saved or built.
    if (MessageDlg(text, mtInformation, mbOK | mbCancel, -1) != mrOk)
        return;

    // Whether the project is saved or its dialog cancelled, the build goes on.
    if (Ask("Would you like to save the MOD information to file for later use?", "Queston") == IDYES)
        SaveConfigBtnClick(nullptr);
    CreateUmodFile();
}

void TMainForm::NextPage() {
    // Each block is keyed on the page being entered; a failed check steps back one page, so no
    // later block runs in the same click.
    ActivePage = std::min(ActivePage + 1, 7);

    if (ActivePage == 2) {
        // An empty tree is no reason to refuse entry to page 2, since this is where files get
        // added; it only blocks the way onward.
        if (TreeView1->Items().Count() == 0) {
            Btn3->SetEnabled(false);
            LastPage = ClearPageDone(2);
        }
        // Each write runs UnrealAppPathChange when it changes the text.
        UnrealAppPath->SetText(Trim(UnrealAppPath->Text()));
        std::string path = UnrealAppPath->Text();
        if (!path.empty() && SamePathChar(path.back(), '\\')) {
            path.pop_back();
            UnrealAppPath->SetText(path);
        }
        if (!FileExists(UnrealAppPath->Text() + "\\System\\ucc.exe")) {
            Application->MessageBox(
                "Can't find \"UCC.EXE\" in \"" + AnsiUpperCase(UnrealAppPath->Text()) +
                    "\\SYSTEM\". Please check that the path is correct, and that you have the latest version "
                    "of the game installed on your system. UCC.EXE is distrubuted with the latest versions "
                    "of the Unreal Engine.",
                "Can't find UCC.EXE", MB_OK | MB_ICONINFORMATION);
            // The empty-tree test above may have switched Next off. Back on page 1 the user needs
            // it to try again with another path.
            Btn3->SetEnabled(true);
            ActivePage = 1;
        }
    }

    if (ActivePage == 3) {
        // Empty groups go first, so that a tree holding nothing but empty groups counts as empty
        // in the next test and sends the user back to page 2.
        RemoveEmptyGroups();
        if (TreeView1->Items().Count() == 0) {
            Btn3->SetEnabled(false);
            LastPage = ClearPageDone(2);
            ActivePage = 2;
        }
    }

    if (ActivePage == 5) {
        // The casts give the braced list a single element type, without which the loop could not
        // deduce it. Trimming comes before IsMODInfoComplete so that it sees the cleaned texts.
        for (TEdit* edit :
             {static_cast<TEdit*>(ProductNameEdit), ProductURLEdit, static_cast<TEdit*>(VersionEdit),
              VersionURLEdit, DeveloperEdit, DeveloperURLEdit, ReadMeEdit, SetupWndTitleEdit})
            edit->SetText(Trim(edit->Text()));
        if (!IsMODInfoComplete()) {
            Btn3->SetEnabled(false);
            LastPage = ClearPageDone(5);
        }
    }

    if (ActivePage == 6) {
        // Only a blank name gets the default, so a name the user has typed survives further passes
        // through this page.
        if (Trim(umodNameEdit->Text()).empty())
            umodNameEdit->SetText(StripInvalidFileChars(ProductNameEdit->Text()) + ".umod");
        CompleteMODInfo();
        // The existence test takes the texts as they stand; the inclusion takes the trimmed path.
        if (!ReadMeEdit->Text().empty() && !FileExists(UnrealAppPath->Text() + "\\" + ReadMeEdit->Text())) {
            Application->MessageBox("Readme file does not exist. Please check that you entered it correctly.",
                                    "Warning", MB_OK);
            ReadMeEdit->SetFocus();
            ActivePage = 5;
        } else {
            const std::string readme = Trim(ReadMeEdit->Text());
            // The path is remembered only when AddIncludeFile returns false, and a later pass
            // removes the remembered entry before adding the current one. Changing the readme from
            // a.txt to b.txt therefore does not leave a.txt behind. When it returns true the field
            // is emptied, and the next pass removes nothing.
            if (!readme.empty()) {
                if (!ReadMeIncludeFile.empty())
                    RemoveFileNode(ReadMeIncludeFile);
                ReadMeIncludeFile = AddIncludeFile(readme) ? "" : readme;
            }
        }
    }

    if (ActivePage == 7) {
        const std::string logo = Trim(LogoPathEdit->Text());
        // The logo is optional: a blank path skips both the file test and the inclusion, and page
        // 7 opens.
        if (!logo.empty()) {
            if (!FileExists(UnrealAppPath->Text() + "\\" + LogoPathEdit->Text())) {
                Application->MessageBox(
                    "Logo file does not exist. Please check that you entered it correctly.", "Warning",
                    MB_OK);
                LogoPathEdit->SetFocus();
                ActivePage = 6;
            } else {
                if (!LogoIncludeFile.empty())
                    RemoveFileNode(LogoIncludeFile);
                LogoIncludeFile = AddIncludeFile(logo) ? "" : logo;
            }
        }
    }

    if (ActivePage == 7)
        Btn3->SetCaption(FinishCaption);
    // LastPage has the final say over the checks above: with ActivePage at 4 and LastPage at 3,
    // page 3 is shown.
    if (LastPage < ActivePage)
        ActivePage = LastPage;
    Btn2->SetEnabled(ActivePage > 1);
    ShowPage(ActivePage);
}

void TMainForm::Btn2Click(TObject* Sender) {
    PreviousPage();
}

void TMainForm::PreviousPage() {
    // Back checks nothing and never clears a flag; it only re-enables Next where the page reached
    // is complete.
    ActivePage = std::max(ActivePage - 1, 1);
    // Page 3 needs no case, because it is reached from page 4, where Next is enabled. Page 4
    // enables it without a condition, as page 5 may have turned it off.
    switch (ActivePage) {
        case 1:
            Btn2->SetEnabled(false);
            if (!UnrealAppPath->Text().empty())
                Btn3->SetEnabled(true);
            break;
        case 2:
            if (TreeView1->Items().Count() > 0) {
                Btn3->SetEnabled(true);
                LastPage = SetPageDone(2);
            }
            break;
        case 4:
            Btn3->SetEnabled(true);
            break;
        case 5:
            for (TEdit* edit :
                 {static_cast<TEdit*>(ProductNameEdit), ProductURLEdit, static_cast<TEdit*>(VersionEdit),
                  VersionURLEdit, DeveloperEdit, DeveloperURLEdit, ReadMeEdit, SetupWndTitleEdit})
                edit->SetText(Trim(edit->Text()));
            // SetPageDone raises the flag again, because the fields may have been completed since
            // NextPage cleared it.
            if (IsMODInfoComplete()) {
                Btn3->SetEnabled(true);
                LastPage = SetPageDone(5);
            }
            break;
        case 6:
            if (!umodNameEdit->Text().empty()) {
                Btn3->SetEnabled(true);
                LastPage = SetPageDone(6);
            }
            break;
        default:
            break;
    }
    // A step back lands on page 6 at most, so the button must read Next again; with the Finish
    // caption left on it, a click would start the build instead of calling NextPage.
    Btn3->SetCaption(NextCaption);
    ShowPage(ActivePage);
}

void TMainForm::ShowPage(int page) {
    // Every caller passes 1 to 7; another number shows nothing new.
    if (page < 1 || page > 7)
        return;
    // One pass shows the wanted panel and hides the other six. ActivePage and the buttons are left
    // alone, so callers set those themselves.
    for (int p = 1; p <= 7; ++p)
        PagePanels[p - 1]->SetVisible(p == page);
    PageMenuItems[page - 1]->SetChecked(true);
    SetCaption(std::string("Kelvane v1.25") + PageCaptionSuffixes[page - 1]);
}

void TMainForm::UpdateNavButtons() {
    Btn2->SetEnabled(ActivePage > 1);
    // Next starts enabled and the cases below only take that away, so this line must come before
    // the switch. Pages 3, 4 and 7 have no condition and keep it enabled.
    Btn3->SetEnabled(true);
    Btn3->SetCaption(ActivePage >= 7 ? FinishCaption : NextCaption);
    switch (ActivePage) {
        case 1:
            if (Trim(UnrealAppPath->Text()).empty())
                Btn3->SetEnabled(false);
            break;
        case 2:
            if (TreeView1->Items().Count() == 0)
                Btn3->SetEnabled(false);
            break;
        case 5:
            // Page 5 has no test of its own here; the edit's change handler is run by hand, with
            // no sender, as if the product name had been edited.
            ProductNameEditChange(nullptr);
            break;
        case 6:
            if (Trim(umodNameEdit->Text()).empty())
                Btn3->SetEnabled(false);
            break;
        default:
            break;
    }
}

void TMainForm::PopupMenu2Popup(TObject* Sender) {
    UpdatePageMenu();
}

void TMainForm::UpdatePageMenu() {
    // Run as the menu opens, so the items match the current LastPage: a value of 3 enables pages 1
    // to 3 and greys out 4 to 7.
    for (int p = 1; p <= 7; ++p)
        PageMenuItems[p - 1]->SetEnabled(p <= LastPage);
    // The two list buttons follow the same limit as the Page2 item, as the file groups they work
    // with belong to that page.
    LoadList->SetEnabled(LastPage >= 2);
    SaveList->SetEnabled(LastPage >= 2);
}

void TMainForm::Page1Click(TObject* Sender) {
    JumpTo(*this, 1);
}
void TMainForm::Page2Click(TObject* Sender) {
    JumpTo(*this, 2);
}
void TMainForm::Page3Click(TObject* Sender) {
    JumpTo(*this, 3);
}
void TMainForm::Page4Click(TObject* Sender) {
    JumpTo(*this, 4);
}
void TMainForm::Page5Click(TObject* Sender) {
    JumpTo(*this, 5);
}
void TMainForm::Page6Click(TObject* Sender) {
    JumpTo(*this, 6);
}
void TMainForm::Page7Click(TObject* Sender) {
    JumpTo(*this, 7);
}

void TMainForm::PageBtnClick(TObject* Sender) {
    // The button's own part does nothing; its drop-down part opens the page menu.
}
