// LoadProjectFile into the headless main window, its companion file list beside it.
//
// Input: the project file, then (after a "=====" line) the file list "Fuzz.flst" that a project
// names with FileListName=Fuzz.flst. Questions are answered Yes when the list's length is even.
//
// Properties: whatever the load leaves is a window the program can hold (CheckMainWindow): no
// file of the tree leaves the game folder; a project saved after the load, loaded and saved
// again gives the same project file and file list (after one more round when the tree held a
// group without files, which its file list cannot keep).

#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "Main/MainForm.h"
#include "components/TApplication.h"
#include "components/TTreeView.h"
#include "system/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    const std::vector<std::string> parts = InputParts(data, size, 2);
    world.WriteOnC("P/Fuzz.kvpj", parts[0]);
    world.WriteOnC("P/Fuzz.flst", parts[1]);
    world.Desk().Yes = parts[1].size() % 2 == 0;
    world.App().CreateForm(MainForm);
    TMainForm& w = *MainForm;
    bool loaded = true;
    try {
        w.LoadProjectFile("C:\\P\\Fuzz.kvpj");
    } catch (const Exception&) {
        loaded = false;  // the companion list's read errors stop the load, as they should
    }
    CheckMainWindow(w, loaded);
    if (loaded) {
        world.Desk().Yes = true;  // the loads below import the saved list past any question
        bool emptyGroup = false;
        for (int r = 0; r < w.TreeView1->Items().RootCount(); ++r)
            emptyGroup = emptyGroup || w.TreeView1->Items().Root(r)->Count() == 0;
        for (int round = emptyGroup ? 0 : 1; round < 2; ++round) {
            // A save without files writes no list: none of an earlier round may stand there.
            std::filesystem::remove(world.OnC("P/A/Round.flst"));
            std::filesystem::remove(world.OnC("P/B/Round.flst"));
            w.SaveProjectFile("C:\\P\\A\\Round.kvpj");
            const std::string first = world.ReadOnC("P/A/Round.kvpj"), list = world.ReadOnC("P/A/Round.flst");
            w.LoadProjectFile("C:\\P\\A\\Round.kvpj");
            CheckMainWindow(w, true);
            w.SaveProjectFile("C:\\P\\B\\Round.kvpj");
            if (round == 1) {
                FUZZ_CHECK(world.ReadOnC("P/B/Round.kvpj") == first,
                           "a saved project loads otherwise:\n" + first);
                FUZZ_CHECK(world.ReadOnC("P/B/Round.flst") == list, "a saved file list loads otherwise");
            }
        }
    }
    world.App().DestroyForms();
    MainForm = nullptr;
    return 0;
}
