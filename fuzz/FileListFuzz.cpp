// ImportFileList into the headless main window whose game folder is C:\Game.
//
// Input: the file list. Questions (the missing files) are answered Yes when its length is even.
//
// Properties: the tree is one of groups and files, and no file leaves the game folder
// (CheckMainWindow); the tree exported, imported into an empty tree and exported again gives
// the same tree but for its groups without files (a line without children below it reads as a
// file), and from then on the same list.

#include <string>

#include "FuzzSupport.h"
#include "Main/MainForm.h"
#include "components/TApplication.h"
#include "components/TEdit.h"
#include "components/TTreeView.h"
#include "system/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    world.WriteOnC("P/Fuzz.flst", std::string(reinterpret_cast<const char*>(data), size));
    world.Desk().Yes = size % 2 == 0;
    world.App().CreateForm(MainForm);
    TMainForm& w = *MainForm;
    w.UnrealAppPath->SetText(FuzzWorld::GamePath);
    bool imported = true;
    try {
        w.ImportFileList("C:\\P\\Fuzz.flst");
    } catch (const Exception& e) {
        FUZZ_CHECK(e.Message().rfind("Invalid level (", 0) == 0,
                   "the import failed otherwise: " + e.Message());
        imported = false;
    }
    CheckMainWindow(w, false);
    if (imported) {
        // A group left without files exports as a line that reads as a missing file: the imports
        // below go on past the question.
        world.Desk().Yes = true;
        std::string tree;
        for (TTreeNode* n = w.TreeView1->Items().GetFirstNode(); n != nullptr; n = n->GetNext())
            if (n->Level() == 1 || n->Count() > 0)
                tree += std::string(static_cast<size_t>(n->Level()), '\t') + n->Text() + "\n";
        w.ExportFileList("C:\\P\\A.flst");
        w.ClearFileList(false);
        w.ImportFileList("C:\\P\\A.flst");
        FUZZ_CHECK(TreeText(w) == tree, "the exported list imports as another tree:\n" + tree);
        w.ExportFileList("C:\\P\\B.flst");
        w.ClearFileList(false);
        w.ImportFileList("C:\\P\\B.flst");
        w.ExportFileList("C:\\P\\A.flst");
        FUZZ_CHECK(world.ReadOnC("P/B.flst") == world.ReadOnC("P/A.flst"), "the list exports otherwise");
    }
    world.App().DestroyForms();
    MainForm = nullptr;
    return 0;
}
