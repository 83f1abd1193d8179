/*
 * Checks three rules for a project's MOD information: which characters are dropped from a file
 * name, when the information counts as complete, and how missing or bare texts are completed. The
 * tests run against a project without a main window, whose edits append their names to one shared
 * log. Table rows that need a project build a fresh one, so no text passes from one row to the
 * next. The completion test sets its texts, empties the log, runs the rule and then compares both
 * the texts and the log. A second run must log nothing.
 */
#include <gtest/gtest.h>

#include "components/TEdit.h"
#include "components/TMaskEdit.h"
#include "project/Project.h"

#include <string>
#include <vector>

namespace {

// A project whose MOD-information edits stand alone and log their change events in order, so a
// test sees which writes the rules make and which they leave out.
class ModInfoProject : public TProject {
  public:
    ModInfoProject() {
        ProductNameEdit = Edit<TEdit>("ProductNameEdit");
        VersionEdit = Edit<TMaskEdit>("VersionEdit");
        // The mask has five optional digit places and fills the unused ones with blanks, so a
        // version can read back longer than it was set: 100 becomes 100 and two blanks.
        VersionEdit->SetEditMask("99999;1; ");
        DeveloperEdit = Edit<TEdit>("DeveloperEdit");
        ProductURLEdit = Edit<TEdit>("ProductURLEdit");
        VersionURLEdit = Edit<TEdit>("VersionURLEdit");
        DeveloperURLEdit = Edit<TEdit>("DeveloperURLEdit");
        SetupWndTitleEdit = Edit<TEdit>("SetupWndTitleEdit");
        ReadMeEdit = Edit<TEdit>("ReadMeEdit");
        umodNameEdit = Edit<TEdit>("umodNameEdit");
    }

    // Setting up a row logs as well, so a test that looks at the log empties it just before the
    // call it measures.
    std::vector<std::string> changes;

  protected:
    // These hooks would update a window; this project has no panels, buttons or lists, so they do
    // nothing.
    void ShowRequirementInfo(int) override {}
    void ResetPages(bool) override {}
    void ShowPage(int) override {}
    void UpdateNavButtons() override {}
    void ClearFileList(bool) override {}
    void ResetBtnClick(TObject*) override {}
    void CloseMainWindow() override {}

  private:
    template <class T>
    T* Edit(const char* name) {
        // The edit belongs to m_owner, which frees it; no test deletes one.
        T* edit = new T(&m_owner);
        edit->SetName(name);
        // The handler keeps a pointer to this project and to the edit, and reads the name when the
        // event fires.
        edit->OnChange = [this, edit](TObject*) { changes.push_back(edit->Name()); };
        return edit;
    }
    // Declared after the log and so destroyed before it: the edits are gone while the vector their
    // handlers write to still exists.
    TComponent m_owner{nullptr};
};

// Trimming happens once, before the removal. For " ? My Mod" the trim gives "? My Mod", and
// dropping the question mark leaves " My Mod", whose new leading blank stays.
TEST(StripInvalidFileChars, TrimsThenDropsTheNineCharacters) {
    struct Row {
        const char* name;
        std::string text, clean;
    } rows[] = {
        {"plain name", "My Mod", "My Mod"},
        {"blanks and control characters around it", " \t My Mod\r\n ", "My Mod"},
        {"trim runs before the removal", " ? My Mod", " My Mod"},
        {"every invalid character", "a\\b/c:d*e?f<g>h|i\"j", "abcdefghij"},
        {"only invalid characters", "\\/:*?<>|\"", ""},
        {"empty", "", ""},
        {"inner blanks and letters above 127 stay", "Caf\xE9  Mod\xA0X", "Caf\xE9  Mod\xA0X"},
        {"product name for the archive default", "My:Mod?", "MyMod"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TProject::StripInvalidFileChars(row.text), row.clean);
    }
}

// The failing rows each lack one thing from an otherwise complete set, so a failure points at one
// condition. One URL of the three is enough, and a bare mail address such as me@x counts as one;
// texts of blanks count as missing.
TEST(IsMODInfoComplete, NeedsNameVersionDeveloperReadmeAndOneURL) {
    struct Row {
        const char* name;
        std::string product, version, developer, readme, productURL, versionURL, developerURL;
        bool complete;
    } rows[] = {
        {"everything with the product URL", "My Mod", "100", "Me", "Help\\r.txt", "http://a", "", "", true},
        {"only the version URL", "My Mod", "100", "Me", "r.txt", "", "http://v", "", true},
        {"only the developer URL", "My Mod", "100", "Me", "r.txt", "", "", "me@x", true},
        {"no URL", "My Mod", "100", "Me", "r.txt", "", "", "", false},
        {"URLs of blanks only", "My Mod", "100", "Me", "r.txt", "  ", " ", "\t", false},
        {"no product name", " ", "100", "Me", "r.txt", "http://a", "", "", false},
        {"version of blanks only", "My Mod", "     ", "Me", "r.txt", "http://a", "", "", false},
        {"version without digits", "My Mod", "abc", "Me", "r.txt", "http://a", "", "", false},
        {"no developer", "My Mod", "1", "", "r.txt", "http://a", "", "", false},
        {"no readme", "My Mod", "1", "Me", "", "http://a", "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModInfoProject project;
        project.ProductNameEdit->SetText(row.product);
        project.VersionEdit->SetText(row.version);
        project.DeveloperEdit->SetText(row.developer);
        project.ReadMeEdit->SetText(row.readme);
        project.ProductURLEdit->SetText(row.productURL);
        project.VersionURLEdit->SetText(row.versionURL);
        project.DeveloperURLEdit->SetText(row.developerURL);
        EXPECT_EQ(project.IsMODInfoComplete(), row.complete);
    }
}

// The first check shows that five texts are enough; the second shows that emptying the title and
// the archive name by hand changes nothing. The project here makes no logo edit at all.
TEST(IsMODInfoComplete, IgnoresTitleLogoAndArchiveName) {
    ModInfoProject project;
    project.ProductNameEdit->SetText("My Mod");
    project.VersionEdit->SetText("1");
    project.DeveloperEdit->SetText("Me");
    project.ReadMeEdit->SetText("r.txt");
    project.ProductURLEdit->SetText("http://a");
    EXPECT_TRUE(project.IsMODInfoComplete());
    project.SetupWndTitleEdit->SetText("");
    project.umodNameEdit->SetText("");
    EXPECT_TRUE(project.IsMODInfoComplete());
}

// A title that is blank after trimming becomes the trimmed product name plus " Setup". The URLs
// are trimmed, and one with an at sign before its last character gets "mailto:" unless it already
// starts so. Empty URLs then take the first given one in the order product, version, developer.
// With only a@b as version URL, all three end as mailto:a@b.
TEST(CompleteMODInfo, FillsTitlePrefixesMailAndFillsEmptyURLs) {
    struct Row {
        const char* name;
        std::string product, title, productURL, versionURL, developerURL;
        std::string wantTitle, wantProductURL, wantVersionURL, wantDeveloperURL;
        // The expected log, in the order title, product, version, developer. An edit whose text is
        // already right must be missing from it, and one that is both trimmed and prefixed appears
        // once.
        std::vector<std::string> changes;
    } rows[] = {
        {"web and mail address fill the product URL",
         "My Mod",
         "",
         "",
         "http://w",
         "me@x.org",
         "My Mod Setup",
         "http://w",
         "http://w",
         "mailto:me@x.org",
         {"SetupWndTitleEdit", "ProductURLEdit", "DeveloperURLEdit"}},
        {"every URL empty stays empty",
         "My Mod",
         "",
         "",
         "",
         "",
         "My Mod Setup",
         "",
         "",
         "",
         {"SetupWndTitleEdit"}},
        {"empty product name gives a blank before Setup",
         "",
         " ",
         "http://p",
         "",
         "",
         " Setup",
         "http://p",
         "http://p",
         "http://p",
         {"SetupWndTitleEdit", "VersionURLEdit", "DeveloperURLEdit"}},
        {"title of the product name trimmed",
         "  My Mod ",
         "",
         "http://p",
         "http://v",
         "http://d",
         "My Mod Setup",
         "http://p",
         "http://v",
         "http://d",
         {"SetupWndTitleEdit"}},
        {"a given title stays untrimmed",
         "My Mod",
         "  Title ",
         "http://p",
         "",
         "",
         "  Title ",
         "http://p",
         "http://p",
         "http://p",
         {"VersionURLEdit", "DeveloperURLEdit"}},
        {"URLs are written back trimmed",
         "M",
         "T",
         " http://p ",
         "http://v\t",
         "http://d",
         "T",
         "http://p",
         "http://v",
         "http://d",
         {"ProductURLEdit", "VersionURLEdit"}},
        {"at sign as last character is no address",
         "M",
         "T",
         "me@",
         "me@x",
         "",
         "T",
         "me@",
         "mailto:me@x",
         "me@",
         {"VersionURLEdit", "DeveloperURLEdit"}},
        {"mailto: heeds case",
         "M",
         "T",
         "MAILTO:me@x",
         "mailto:me@x",
         "",
         "T",
         "mailto:MAILTO:me@x",
         "mailto:me@x",
         "mailto:MAILTO:me@x",
         {"ProductURLEdit", "DeveloperURLEdit"}},
        {"first given URL fills, already prefixed",
         "M",
         "T",
         "",
         "a@b",
         "",
         "T",
         "mailto:a@b",
         "mailto:a@b",
         "mailto:a@b",
         {"ProductURLEdit", "VersionURLEdit", "DeveloperURLEdit"}},
        {"version URL comes before the developer URL",
         "M",
         "T",
         "",
         "http://v",
         "http://d",
         "T",
         "http://v",
         "http://v",
         "http://d",
         {"ProductURLEdit"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModInfoProject project;
        project.ProductNameEdit->SetText(row.product);
        project.SetupWndTitleEdit->SetText(row.title);
        project.ProductURLEdit->SetText(row.productURL);
        project.VersionURLEdit->SetText(row.versionURL);
        project.DeveloperURLEdit->SetText(row.developerURL);
        // The texts set above have logged their own changes, which would otherwise stand before
        // those of the completion.
        project.changes.clear();

        project.CompleteMODInfo();

        EXPECT_EQ(project.SetupWndTitleEdit->Text(), row.wantTitle);
        EXPECT_EQ(project.ProductURLEdit->Text(), row.wantProductURL);
        EXPECT_EQ(project.VersionURLEdit->Text(), row.wantVersionURL);
        EXPECT_EQ(project.DeveloperURLEdit->Text(), row.wantDeveloperURL);
        EXPECT_EQ(project.changes, row.changes);

        // A second completion finds nothing left to do.
        project.changes.clear();
        // The results must not trigger the rules again: " Setup" is not blank once trimmed, and
        // mailto:MAILTO:me@x now starts with the lower-case prefix.
        project.CompleteMODInfo();
        EXPECT_EQ(project.changes, std::vector<std::string>{});
    }
}

}  // namespace
