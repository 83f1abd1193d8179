#include "support/ScriptedApp.h"

#include "system/Paths.h"

namespace {
std::string ProgramFolderText(const TempDir& dir) {
    return PathTextOf(dir.Path().string()) + "\\";
}
}  // namespace

ScriptedApp::ScriptedApp() : App(Desk, ProgramFolderText(ProgramDir) + "kelvane") {
    App.SetTitle("Kelvane");
}

void ScriptedApp::TearDown() {
    App.DestroyForms();
    Desk.Verify();
}

// A test that stopped before TearDown still has its forms destroyed before the desktop goes.
ScriptedApp::~ScriptedApp() {
    App.DestroyForms();
}

std::string ScriptedApp::ProgramFolder() const {
    return ProgramFolderText(ProgramDir);
}
